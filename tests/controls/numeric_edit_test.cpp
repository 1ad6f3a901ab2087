/*
 * Tests the integer and float edits: key steps, ranges, precision and digits, typed characters and
 * their handling at leaving, the drop-down calculator worked by keys, combo items, and the larger
 * calculator dialog. NumericForm builds, per test, a form holding the edit under test with focus
 * and a plain edit to move focus to, and logs each OnModify as "exit" or "modify" followed by the
 * text. The decimal separator is forced to a point for the form's life, so texts compare the same
 * under any locale. The dialog tests answer the dialog through a scripted responder and point the
 * current-user registry at a scratch file.
 */
#include "gui_application_environment.h"

#include "edit_input.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "test_folders.h"

#include "controls/calculator/calculator_panel.h"
#include "controls/edits/float_edit.h"
#include "controls/edits/integer_edit.h"
#include "controls/edits/popup_list_box.h"
#include "platform/widgets/edit.h"
#include "platform/forms/forms.h"
#include "platform/text/locale_format.h"
#include "platform/system/registry.h"
#include "platform/widgets/speed_button.h"
#include "platform/system/timers.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A form with one numeric edit of type T and a plain edit to leave to.
template <class T>
class NumericForm {
public:
    NumericForm()
    {
        SetDecimalSeparatorOverride(".");
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Edit = new T(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 120, 21);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 100, 120, 21);
        // Log entries read "exit " plus the text when the reason is mrExit and "modify " plus the
        // text otherwise.
        Edit->OnModify = [this](TObject*, TModifyReason reason) {
            Log.push_back((reason == mrExit ? "exit " : "modify ") + Edit->EditText());
        };
        ShowWithFocus(*Form, *Edit);
    }
    // Events are processed after the delete so deferred work for the destroyed controls runs
    // before the separator is handed back.
    ~NumericForm()
    {
        delete Form;
        QCoreApplication::processEvents();
        SetDecimalSeparatorOverride(std::nullopt);
    }

    void Type(const std::string& text) { TypeInto(Edit->NativeWidget(), text); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        PressKey(Edit->NativeWidget(), key, modifiers);
    }
    // Moving focus to the plain edit is how a test leaves the numeric one; events are processed so
    // the leaving is handled before the checks.
    void Leave()
    {
        Other->SetFocus();
        QCoreApplication::processEvents();
    }

    TForm* Form;
    T* Edit;
    TEdit* Other;
    std::vector<std::string> Log;
};

TEST(IntegerEdit, StepsOntoTheGridOrByTheStep)
{
    struct TCase {
        int From;
        bool Round;
        Qt::Key Key;
        int Expected;
    };
    // Step 10: with RoundUpDown the keys go to the next multiple of 10 (23 up 30, 30 down 20),
    // without it they add or take 10 (23 up 33, 23 down 13).
    const TCase cases[] = {
        {23, true, Qt::Key_Up, 30},   {23, true, Qt::Key_Down, 20},  {30, true, Qt::Key_Up, 40},
        {30, true, Qt::Key_Down, 20}, {23, false, Qt::Key_Up, 33},   {23, false, Qt::Key_Down, 13},
    };
    NumericForm<TIntegerEdit> form;
    form.Edit->SetStep(10);
    for (const TCase& c : cases) {
        form.Edit->RoundUpDown = c.Round;
        form.Edit->SetValue(c.From);
        form.Press(c.Key);
        EXPECT_EQ(form.Edit->Value(), c.Expected) << c.From << " " << c.Round;
    }
}

TEST(IntegerEdit, AutomaticStepsAndPrecision)
{
    NumericForm<TIntegerEdit> form;
    // By default the small step is 1 and the large 10; Step 25 gives LargeStep 10 * 25 = 250 and
    // SmallStep 2.5, read back as 3.
    EXPECT_EQ(form.Edit->SmallStep(), 1);
    EXPECT_EQ(form.Edit->LargeStep(), 10);
    form.Edit->SetStep(25);
    EXPECT_EQ(form.Edit->SmallStep(), 3);
    EXPECT_EQ(form.Edit->LargeStep(), 250);
    // Precision 5 shows values on multiples of 5: 12 as 10 and 13 as 15.
    form.Edit->SetPrecision(5);
    form.Edit->SetValue(12);
    EXPECT_EQ(form.Edit->EditText(), "10");
    form.Edit->SetValue(13);
    EXPECT_EQ(form.Edit->EditText(), "15");
}

TEST(IntegerEdit, TypingOutOfRangeIsHeldAtLeaving)
{
    NumericForm<TIntegerEdit> form;
    form.Edit->SelectAll();
    // With the minimum at 0 the minus is refused and "250" is kept while typing; leaving holds it
    // to the maximum of 100 and logs one exit.
    form.Type("-250");
    EXPECT_EQ(form.Edit->EditText(), "250");
    form.Leave();
    EXPECT_EQ(form.Edit->EditText(), "100");
    EXPECT_EQ(form.Log, std::vector<std::string>{"exit 100"});
}

TEST(IntegerEdit, NormalFormAndAnOpenRange)
{
    NumericForm<TIntegerEdit> form;
    form.Edit->SetEditText("007");
    form.Leave();
    EXPECT_EQ(form.Edit->EditText(), "7");
    // A maximum of 0 lifts the upper limit, so 12345 is kept as it is.
    form.Edit->SetMaxValue(0);
    form.Edit->SetValue(12345);
    EXPECT_EQ(form.Edit->Value(), 12345);
    form.Edit->SetLeadingDigits(3);
    form.Edit->SetValue(-7);
    // Three leading digits pad after the sign: -7 is shown as "-007".
    EXPECT_EQ(form.Edit->EditText(), "-007");
}

TEST(IntegerEdit, AFractionReadsAsItsWholePartSignKept)
{
    NumericForm<TIntegerEdit> form;
    form.Edit->SetMinValue(-100);
    struct TCase {
        const char* Text;
        int Value;
    };
    // The text is read up to its separator and the fraction dropped, toward zero, with a comma
    // also taken; a text with no whole part, such as ".5" or "x", reads as the minimum -100.
    for (TCase c : {TCase{"12.7", 12}, TCase{"-3.7", -3}, TCase{"-2,5", -2}, TCase{".5", -100}, TCase{"x", -100}}) {
        form.Edit->SetEditText(c.Text);
        EXPECT_EQ(form.Edit->Value(), c.Value) << c.Text;
    }
}

TEST(IntegerEdit, InitValueIsNoModification)
{
    NumericForm<TIntegerEdit> form;
    // InitValue sets the text without marking a change, so leaving logs nothing.
    form.Edit->InitValue(42);
    form.Leave();
    EXPECT_EQ(form.Edit->EditText(), "42");
    EXPECT_TRUE(form.Log.empty());
}

TEST(IntegerEdit, CtrlPageUpGoesToTheMaximum)
{
    NumericForm<TIntegerEdit> form;
    // Ctrl+PageUp goes to the maximum, 100 by default, and Ctrl+PageDown to the minimum, 0.
    form.Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(form.Edit->Value(), 100);
    form.Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(form.Edit->Value(), 0);
}

TEST(FloatEdit, PercentStepsUndoEachOther)
{
    NumericForm<TFloatEdit> form;
    form.Edit->SetMaxValue(1000);
    form.Edit->StepStyle = ssByPercent;
    form.Edit->SetStep(10);
    form.Edit->RoundUpDown = false;
    form.Edit->SetValue(100);
    // By percent, Up from 100 gives 110 and Down from 110 gives 100, not 110 - 11 = 99, so the two
    // undo each other; from 0, Up gives 0.01.
    form.Press(Qt::Key_Up);
    EXPECT_EQ(form.Edit->EditText(), "110");
    form.Press(Qt::Key_Down);
    EXPECT_EQ(form.Edit->EditText(), "100");
    form.Edit->SetValue(0);
    form.Press(Qt::Key_Up);
    EXPECT_EQ(form.Edit->EditText(), "0.01");
}

TEST(FloatEdit, StepsNotAboveZeroBecomeOne)
{
    NumericForm<TFloatEdit> form;
    // A step of 0 or less becomes 1, and SmallStep is a tenth of it, 0.1.
    form.Edit->SetStep(0);
    EXPECT_EQ(form.Edit->Step(), 1);
    form.Edit->SetStep(-2);
    EXPECT_EQ(form.Edit->Step(), 1);
    EXPECT_EQ(form.Edit->SmallStep(), 0.1L);
}

TEST(FloatEdit, PrecisionDigitsAndLeadingDigits)
{
    NumericForm<TFloatEdit> form;
    form.Edit->SetMinValue(-100);
    // Precision 0.5 shows the nearest multiple: 1.3 as 1.5 and 1.2 as 1.
    form.Edit->SetPrecision(0.5);
    form.Edit->SetValue(1.3);
    EXPECT_EQ(form.Edit->EditText(), "1.5");
    form.Edit->SetValue(1.2);
    EXPECT_EQ(form.Edit->EditText(), "1");
    form.Edit->SetPrecision(0);
    form.Edit->SetDigits(2);
    form.Edit->SetLeadingDigits(3);
    form.Edit->SetValue(-1.5);
    // Digits 2 and leading digits 3 show -1.5 as "-001.50"; Digits is capped at 18.
    EXPECT_EQ(form.Edit->EditText(), "-001.50");
    form.Edit->SetDigits(40);
    EXPECT_EQ(form.Edit->Digits(), 18);
}

TEST(FloatEdit, NaNMeansNoValueOnlyWithAllowNone)
{
    NumericForm<TFloatEdit> form;
    form.Edit->SetValue(5);
    // Without AllowNone a NaN is ignored and 5 stays; with it, NaN empties the text and GetNone
    // reads true.
    form.Edit->SetValue(NAN);
    EXPECT_EQ(form.Edit->EditText(), "5");
    EXPECT_FALSE(std::isnan(form.Edit->GetValueOrNaN()));
    form.Edit->SetAllowNone(true);
    form.Edit->SetValue(NAN);
    EXPECT_EQ(form.Edit->EditText(), "");
    EXPECT_TRUE(form.Edit->GetNone());
    EXPECT_TRUE(std::isnan(form.Edit->GetValueOrNaN()));
}

TEST(FloatEdit, HandlersSeeTheExactValueBeingSet)
{
    NumericForm<TFloatEdit> form;
    form.Edit->SetMaxSigns(4);
    long double seen = 0;
    form.Edit->OnChange = [&](TObject*) { seen = form.Edit->Value(); };
    // The text is cut to "1.23" while OnChange reads the exact value, on the second identical
    // SetValue as well.
    form.Edit->SetValue(1.23456789L);
    EXPECT_EQ(form.Edit->EditText(), "1.23");
    EXPECT_EQ(seen, 1.23456789L);
    seen = 0;
    form.Edit->SetValue(1.23456789L);
    EXPECT_EQ(seen, 1.23456789L);
}

// A value with more decimals than Digits shows stays the edit's value
// behind its rounded text: given by code, or typed and then shown rounded
// at leaving. Left without typing it reports nothing; typed again, even to
// a text that rounds to the one shown, it reports the typed value.
TEST(FloatEdit, AValueWithMoreDecimalsThanShownStaysTheValue)
{
    NumericForm<TFloatEdit> form;
    // Range checking is off, so 2000.123 stays although it is above the default maximum.
    form.Edit->SetRangeCheck(false);
    form.Edit->SetDigits(2);
    // Digits 2 shows "2000.12" while Value keeps the third decimal.
    form.Edit->InitValue(2000.123L);
    EXPECT_EQ(form.Edit->EditText(), "2000.12");
    EXPECT_EQ(form.Edit->Value(), 2000.123L);
    form.Leave();
    form.Edit->SetFocus();
    form.Leave();
    EXPECT_TRUE(form.Log.empty());
    EXPECT_EQ(form.Edit->Value(), 2000.123L);

    struct TCase {
        int Digits;
        const char* Typed;
        const char* Shown;
        long double Value;
    };
    const TCase cases[] = {
        {2, "2000.456", "2000.46", 2000.456L},
        // The text shown typed again is the value typed.
        {2, "2000.46", "2000.46", 2000.46L},
        {0, "143.7745", "144", 143.7745L},
        // Rounds to the text shown before, and is still a change.
        {0, "143.7746", "144", 143.7746L},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        form.Edit->SetDigits(c.Digits);
        form.Log.clear();
        form.Edit->SetFocus();
        // Home then Shift+End selects the whole text, so the typed text replaces it.
        form.Press(Qt::Key_Home);
        form.Press(Qt::Key_End, Qt::ShiftModifier);
        form.Type(c.Typed);
        form.Leave();
        EXPECT_EQ(form.Edit->EditText(), c.Shown);
        // The value is read back from typed text, so it is compared within 1e-9.
        EXPECT_NEAR(double(form.Edit->Value()), double(c.Value), 1e-9);
        EXPECT_EQ(form.Log, std::vector<std::string>{std::string("exit ") + c.Shown});
    }
    // A text set by code speaks for the value again.
    form.Edit->SetText("144");
    // SetText("144") makes the value exactly 144, dropping the typed 143.7746 behind the old text.
    EXPECT_EQ(form.Edit->Value(), 144);
}

TEST(FloatEdit, AcceptedCharacters)
{
    NumericForm<TFloatEdit> form;
    form.Edit->SetMinValue(-100);
    form.Edit->SelectAll();
    // The minimum is -100 so a minus is taken; the "x" is dropped from "-1x.5e1", and with
    // AllowMinus false the minus of "-2" is dropped too.
    form.Type("-1x.5e1");
    EXPECT_EQ(form.Edit->EditText(), "-1.5e1");
    form.Edit->AllowMinus = false;
    form.Edit->SelectAll();
    form.Type("-2");
    EXPECT_EQ(form.Edit->EditText(), "2");
}

TEST(NumericCalculator, KeySequences)
{
    struct TCase {
        const char* Keys;
        const char* Display;
    };
    const TCase cases[] = {
        {"12+3\r", "15"},   {"7/0\r", "0"},   {"2^10\r", "1024"},   {"2=5\r", "7"},
        {"9s", "3"},        {"4r", "0.25"},   {"0r", "0"},          {"6123456.789+0\r", "6123456.789"},
        {"5n", "-5"},       {"1.5.2", "1.52"},
    };
    NumericForm<TFloatEdit> form;
    // A maximum of 0 lifts the upper limit, so results such as 1024 are shown whole.
    form.Edit->SetMaxValue(0);
    for (const TCase& c : cases) {
        // Each case opens the calculator with F4, clears it, types the keys, reads the edit's
        // text, and closes with Escape; "1.5.2" shows that a second point is ignored, giving 1.52.
        form.Press(Qt::Key_F4);
        ASSERT_NE(form.Edit->Calculator(), nullptr);
        form.Edit->CalcClear();
        form.Type(c.Keys);
        EXPECT_EQ(form.Edit->EditText(), c.Display) << c.Keys;
        form.Type("\x1b");
        EXPECT_FALSE(form.Edit->DroppedDown());
    }
}

TEST(NumericCalculator, KeysFlashTheirButtons)
{
    // The manual timer service drives timers only when advanced, so the button flash is released
    // exactly at Advance(50).
    TManualTimerService clock;
    NumericForm<TIntegerEdit> form;
    form.Press(Qt::Key_F4);
    TCalculatorPanel* panel = form.Edit->Calculator();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Width(), 163);
    EXPECT_EQ(panel->Height(), 138);
    EXPECT_EQ(panel->Buttons().size(), 23u);
    TSpeedButton* equals = panel->ButtonByCaption("=");
    ASSERT_NE(equals, nullptr);
    EXPECT_EQ(equals->BoundsRect().Left, 129);
    Application()->RepaintAllForms();
    panel->grab().save(PicturePath("calculator_panel.png"));
    form.Type("\r");
    // Return holds "=" down until the clock advances 50 milliseconds.
    EXPECT_TRUE(equals->Down());
    clock.Advance(50);
    EXPECT_FALSE(equals->Down());
}

TEST(NumericCalculator, AnIntegerEditTakesTheWholePartOfAResult)
{
    NumericForm<TIntegerEdit> form;
    form.Edit->SetMinValue(-100);
    form.Press(Qt::Key_F4);
    form.Type("10n/4\r");
    // The calculator's result -2.5 stays in the text until leaving, when the integer edit keeps
    // the whole part, -2.
    EXPECT_EQ(form.Edit->EditText(), "-2.5");
    form.Leave();
    EXPECT_EQ(form.Edit->EditText(), "-2");
}

TEST(NumericCombo, ItemsBecomeNumbers)
{
    {
        NumericForm<TFloatEdit> form;
        // The comma is set after the form's constructor forced a point, and the form's destructor
        // clears it at the end of the block.
        SetDecimalSeparatorOverride(",");
        form.Edit->ComboMode = true;
        form.Edit->SetComboItems({"1.5", "abc", "2,25"});
        form.Edit->DropDown();
        ASSERT_NE(form.Edit->ComboList(), nullptr);
        // Items are read as numbers and shown with the comma: "1.5" becomes "1,5" and "abc" is
        // dropped.
        EXPECT_EQ(form.Edit->ComboList()->Items(), (std::vector<std::string>{"1,5", "2,25"}));
    }
    NumericForm<TIntegerEdit> form;
    form.Edit->SetValue(7);
    form.Edit->ComboMode = true;
    form.Edit->SetComboItems({"007", "x"});
    form.Edit->DropDown();
    ASSERT_NE(form.Edit->ComboList(), nullptr);
    EXPECT_EQ(form.Edit->ComboList()->Items(), std::vector<std::string>{"7"});
    // "007" becomes "7", "x" is dropped, and the item equal to the value 7 is selected.
    EXPECT_EQ(form.Edit->ComboList()->ItemIndex(), 0);
}

TEST(EnsureRangeInt, Table)
{
    // EnsureRangeInt holds the value within the bounds: 5 in 1 to 3 gives 3 and -5 gives 1.
    EXPECT_EQ(EnsureRangeInt(5, 1, 3), 3);
    EXPECT_EQ(EnsureRangeInt(-5, 1, 3), 1);
    EXPECT_EQ(EnsureRangeInt(2, 1, 3), 2);
}

} // namespace

namespace {

// The calculator dialog answered by the responder, its history in a
// scratch settings file.
class NumericCalculatorDialog : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        // The dialog's history goes to a scratch settings file; TearDown clears the override
        // before the base class tidies the folder.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("registry.ini"));
    }
    void TearDown() override
    {
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // Presses "Еще..." of the shown calculator and lets the posted dialog run.
    template <class T>
    static void More(NumericForm<T>& form)
    {
        form.Press(Qt::Key_F4);
        ASSERT_NE(form.Edit->Calculator(), nullptr);
        // CalcMore closes the drop-down calculator and posts the dialog, which runs while events
        // are processed.
        form.Edit->CalcMore();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.Edit->Calculator(), nullptr) << "the calculator closes first";
    }
};

TEST_F(NumericCalculatorDialog, IntegerEditTakesTheResult)
{
    TScriptedResponder responder;
    NumericForm<TIntegerEdit> form;
    form.Edit->SetValue(5);
    // The responder answers the one request, made for TVisualCalcForm, with OK and "5*2", so the
    // edit takes 10; a cancelled answer leaves 10.
    responder.Answers.push_back({mrOk, {{"EditExpression", "5*2"}}});
    More(form);
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Text, "TVisualCalcForm");
    EXPECT_EQ(form.Edit->Value(), 10);
    responder.Answers.push_back({mrCancel, {{"EditExpression", "99"}}});
    More(form);
    EXPECT_EQ(form.Edit->Value(), 10) << "cancelled: unchanged";
}

TEST_F(NumericCalculatorDialog, FloatEditTakesTheResult)
{
    TScriptedResponder responder;
    NumericForm<TFloatEdit> form;
    form.Edit->SetMaxValue(1e9);
    form.Edit->SetValue(2.5);
    // 2.5 * 4 + 0.125 = 10.125 is taken; a cancel keeps it, and 6123456.789 is shown with all its
    // decimals.
    responder.Answers.push_back({mrOk, {{"EditExpression", "2.5*4 + 0.125"}}});
    More(form);
    EXPECT_EQ(double(form.Edit->Value()), 10.125);
    responder.Answers.push_back({mrCancel, {}});
    More(form);
    EXPECT_EQ(double(form.Edit->Value()), 10.125);
    responder.Answers.push_back({mrOk, {{"EditExpression", "6123456.789"}}});
    More(form);
    EXPECT_EQ(form.Edit->EditText(), "6123456.789");
}

}  // namespace
