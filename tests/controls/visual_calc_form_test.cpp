// The calculator dialog: inserting texts at the caret, the form driven as
// a user drives it (keypad, calculation, modes, history, OK), and the two
// entry points answered through the modal responder.

#include "edit_input.h"
#include "gui_application_environment.h"
#include "scratch_folder.h"
#include "scripted_responder.h"
#include "test_folders.h"

#include "controls/calculator/calculator_history.h"
#include "controls/text/ex_status_bar.h"
#include "controls/edits/text_edit.h"
#include "controls/calculator/visual_calc_form.h"
#include "foundation/storage/storage_manager.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edit.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/list_view.h"
#include "platform/text/locale_format.h"
#include "platform/system/registry.h"
#include "platform/widgets/speed_button.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>

#include <string>
#include <vector>

namespace {

// One row of the insertion table: the edit's text and selection before the insert, the template
// inserted, and the text and caret expected after it.
struct InsertCase {
    std::string Text;
    // Zero-based and in characters; with SelLength it names the text the insert replaces or wraps.
    int SelStart;
    int SelLength;
    std::string Insert;
    std::string Expected;
    // The caret expected after the insert, in characters from zero.
    int Caret;
};

// Each row checks both the resulting text and where the caret ends up.
TEST(CalcInsertText, CaretAndSelection)
{
    // A "$" in the template takes the selected text, and the caret goes just behind it. For
    // example, "1+x*2" with x selected and "Sqrt($)" gives 2 + 5 for "Sqrt(" + 1 for "x" = 8. With
    // nothing selected the "$" vanishes and the caret stays inside the brackets: "Abs()" at 4.
    // Positions count characters, not bytes: "ж+" is three bytes, yet 2 is its end, and 7 is the
    // length of "ж+Left(".
    const InsertCase cases[] = {
        {"", 0, 0, "Abs($)", "Abs()", 4},
        {"x", 0, 1, "Abs($)", "Abs(x)", 5},
        {"1+x*2", 2, 1, "Sqrt($)", "1+Sqrt(x)*2", 8},
        {"yy", 0, 2, "If($, , )", "If(yy, , )", 5},
        {"12", 2, 0, "Pi", "12Pi", 4},
        {"ab", 0, 2, "Today", "Today", 5},  // no "(": the selection is replaced
        {"ж+", 2, 0, "Left($, 1)", "ж+Left(, 1)", 7},
        {"7", 1, 0, " div ", "7 div ", 6},
    };
    for (const InsertCase& c : cases) {
        const TCalcInsertion result = InsertCalculatorText(c.Text, c.SelStart, c.SelLength, c.Insert);
        // The template is streamed with each failure so the failing row can be told apart.
        EXPECT_EQ(result.Text, c.Expected) << c.Insert;
        EXPECT_EQ(result.Caret, c.Caret) << c.Insert;
    }
}

TEST(CalcInsertText, StartTextKeepsFifteenDigitsWithAPoint)
{
    // The separator is forced to a comma to show that the start text still uses a point. The
    // override is set back to none at the end for the tests that follow.
    SetDecimalSeparatorOverride(",");
    EXPECT_EQ(CalculatorStartText(6123456.789), "6123456.789");
    EXPECT_EQ(CalculatorStartText(2.5), "2.5");
    // A third keeps fifteen significant digits, all after the leading zero.
    EXPECT_EQ(CalculatorStartText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(CalculatorStartText(-40), "-40");
    // A NaN start value leaves the expression empty.
    EXPECT_EQ(CalculatorStartText(NAN), "");
    SetDecimalSeparatorOverride(std::nullopt);
}

// Every form test runs in a scratch folder with the current user's registry redirected to an ini
// file inside it, so the calculator history a test stores and reads lives in that folder.
class CalcFormTest : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
    }
    void TearDown() override
    {
        // The override is dropped before the scratch folder is torn down, the reverse of SetUp's
        // order.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // The form shown with Start selected in the expression.
    void Open(TVisualCalcForm& form, const std::string& start)
    {
        // The start text is set before the form is shown and selected after, so the first typed
        // text replaces it. The first test selects "5", types "5*2" and gets 10, not the value of
        // "55*2".
        form.EditExpression->SetText(start);
        ShowWithFocus(form, *form.EditExpression);
        form.EditExpression->SelectAll();
    }

    static void Type(TVisualCalcForm& form, const std::string& text)
    {
        // Typing goes through the native widget as key input, so the form's change handling runs;
        // that is what disables OK after an edit.
        TypeInto(form.EditExpression->NativeWidget(), text);
    }

    static std::vector<std::string> StoredHistory()
    {
        std::vector<std::string> history;
        // Reads the history kept under the application's registry key with "Calculator" appended,
        // where the dialog entry points below store it.
        LoadCalculatorHistory(ApplicationRegistryKey() + "Calculator", &history);
        return history;
    }
};

TEST_F(CalcFormTest, IntegerModeCalculatesAndRejectsFractions)
{
    TVisualCalcForm form(nullptr);
    form.ResultMode = crmInteger;
    EXPECT_EQ(form.Caption(), "Калькулятор");
    // Before the first calculation the status bar says nothing is calculated, OK is disabled and
    // Calc is the default button.
    EXPECT_EQ(form.StatusBar->SimpleText(), "Выражение не вычислено");
    EXPECT_TRUE(form.StatusBar->SimplePanel());
    EXPECT_FALSE(form.ButtonOk->Enabled());
    EXPECT_TRUE(form.ButtonCalc->Default);
    Open(form, "5");
    EXPECT_EQ(form.EditExpression->SelText(), "5");
    EXPECT_EQ(form.ListView->Items().Count(), 41) << "no record source: the functions only";
    EXPECT_EQ(form.ListView->Items().Item(0)->Caption(), "Pi");
    EXPECT_EQ(form.ListView->Columns().Items(0)->Width(), 84);
    EXPECT_EQ(form.ListView->Columns().Items(1)->Width(), 170);

    Type(form, "5*2");
    // A successful calculation clears the status text, enables OK and makes OK the default instead
    // of Calc.
    form.ButtonCalc->Click();
    EXPECT_EQ(form.EditResult->Text(), "10");
    EXPECT_EQ(form.StatusBar->SimpleText(), "");
    EXPECT_TRUE(form.ButtonOk->Enabled());
    EXPECT_TRUE(form.ButtonOk->Default);
    EXPECT_FALSE(form.ButtonCalc->Default);

    form.EditExpression->SelectAll();
    Type(form, "7/2");
    EXPECT_FALSE(form.ButtonOk->Enabled()) << "editing disables OK";
    EXPECT_TRUE(form.ButtonCalc->Default);
    form.ButtonCalc->Click();
    // 7/2 is 3.5, so integer mode shows the error word and the status bar names the integer rule.
    EXPECT_EQ(form.EditResult->Text(), "Ошибка");
    EXPECT_EQ(form.StatusBar->SimpleText(), "Результат выражения должен быть целочисленным");
    EXPECT_FALSE(form.ButtonOk->Enabled());
    // The history is newest first and keeps "7/2" although its result was rejected; the expression
    // combo lists the same entries.
    EXPECT_EQ(form.History(), (std::vector<std::string>{"7/2", "5*2"}));
    EXPECT_EQ(form.EditExpression->ComboItems(), form.History());
}

TEST_F(CalcFormTest, ErrorsPlaceTheCaretAndStayOutOfTheHistory)
{
    TVisualCalcForm form(nullptr);
    form.ResultMode = crmNumeric;
    Open(form, "");
    // The unclosed quote makes the expression fail to evaluate.
    Type(form, "1 + 'a");
    form.ButtonCalc->Click();
    EXPECT_EQ(form.EditResult->Text(), "Ошибка");
    EXPECT_NE(form.StatusBar->SimpleText(), "");
    // The caret is put on the error: SelStart, counted from zero, is one less than the
    // calculator's ErrorPos.
    EXPECT_EQ(form.EditExpression->SelStart(), form.Calculator.Result().ErrorPos - 1);
    // A failed evaluation adds nothing to the history.
    EXPECT_TRUE(form.History().empty());

    form.EditExpression->SelectAll();
    Type(form, "'a'");
    form.ButtonCalc->Click();
    // A string is a valid result of the wrong kind: the numeric rule is reported, yet the
    // expression is recorded.
    EXPECT_EQ(form.StatusBar->SimpleText(), "Результат выражения должен быть числовым");
    EXPECT_EQ(form.History(), std::vector<std::string>{"'a'"}) << "a rejected kind is no error";
}

TEST_F(CalcFormTest, AFormulaNestedTooDeepIsShownAsAnError)
{
    TVisualCalcForm form(nullptr);
    form.ResultMode = crmNumeric;
    Open(form, "");
    // A hundred thousand brackets on each side, set directly rather than typed key by key.
    form.EditExpression->SetText(std::string(100000, '(') + "1" + std::string(100000, ')'));
    form.ButtonCalc->Click();
    EXPECT_EQ(form.EditResult->Text(), "Ошибка");
    EXPECT_EQ(form.StatusBar->SimpleText(), "Слишком глубокая вложенность скобок и вызовов функций");
    // The depth check stops inside the run of opening brackets, and the caret lands at MaxNesting
    // + 1.
    EXPECT_EQ(form.EditExpression->SelStart(), TCalculator::MaxNesting + 1);
    EXPECT_FALSE(form.ButtonOk->Enabled());
}

TEST_F(CalcFormTest, KeypadAndListInsertAtTheCaret)
{
    TVisualCalcForm form(nullptr);
    Open(form, "x");
    // The keypad is the form's direct children that are speed buttons, 28 in all.
    std::vector<TSpeedButton*> keys;
    for (QObject* child : form.children())
        if (auto* key = dynamic_cast<TSpeedButton*>(child))
            keys.push_back(key);
    ASSERT_EQ(keys.size(), 28u);
    // Looks a key up by caption. A missing key records a failure and returns the first key, so the
    // test goes on without a null pointer.
    auto key = [&](const std::string& caption) {
        for (TSpeedButton* k : keys)
            if (k->Caption() == caption)
                return k;
        ADD_FAILURE() << caption;
        return keys[0];
    };
    // Digit keys are navy and bold, operator keys such as mod maroon.
    EXPECT_EQ(key("7")->Font().Color, clNavy);
    EXPECT_TRUE(key("7")->Font().Style & fsBold);
    EXPECT_EQ(key("mod")->Font().Color, clMaroon);
    key("or");  // the second logical key

    // x selected, Abs chosen from the list: Abs(x) with the caret behind x.
    TListItem* abs = nullptr;
    // List rows show the function with an upper-case argument, while the text inserted wraps the
    // selected x.
    for (int i = 0; i < form.ListView->Items().Count(); ++i)
        if (form.ListView->Items().Item(i)->Caption() == "Abs(X)")
            abs = form.ListView->Items().Item(i);
    ASSERT_NE(abs, nullptr);
    EXPECT_EQ(abs->SubItem(0), "Модуль числа");
    // Double-clicking the selected row inserts its template around the selection, with the caret
    // at 5 behind x, as in the insertion table.
    form.ListView->SetSelected(abs);
    form.ListViewDblClick(form.ListView);
    EXPECT_EQ(form.EditExpression->Text(), "Abs(x)");
    EXPECT_EQ(form.EditExpression->SelStart(), 5);
    // The ≤ key inserts "<=" at the caret, and 2 follows it.
    key("≤")->Click();
    key("2")->Click();
    EXPECT_EQ(form.EditExpression->Text(), "Abs(x<=2)");

    // Dragging the row over the edit moves the caret under the mouse; the
    // drop inserts there.
    form.EditExpression->SetText("1+2");
    bool accept = false;
    // A row dragged from the list is accepted, and the caret moves under the mouse, here to the
    // start of "1+2".
    form.EditExpression->DragOver(form.ListView, 1, 5, dsDragMove, accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(form.EditExpression->SelStart(), 0);
    // The caret is put at the end before the drop, so with no selection the drop adds "Abs()"
    // there.
    form.EditExpression->SetSelStart(3);
    form.EditExpression->DragDrop(form.ListView, 1, 5);
    EXPECT_EQ(form.EditExpression->Text(), "1+2Abs()");

    form.grab().save(PicturePath("calculator_dialog.png"));
}

TEST_F(CalcFormTest, IntegerDialogThroughTheResponder)
{
    // The responder answers each modal form in order. An answer is a modal result plus texts for
    // named controls, and each shown form is logged in Requests.
    TScriptedResponder responder;
    responder.Answers.push_back({mrOk, {{"EditExpression", "5*2"}}});
    // The answer sets the expression to "5*2", so 10 comes back instead of the start value 5.
    EXPECT_EQ(CalculatorDialogInteger(5), 10);
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Text, "TVisualCalcForm");
    EXPECT_EQ(StoredHistory(), std::vector<std::string>{"5*2"});

    responder.Answers.push_back({mrCancel, {{"EditExpression", "6*7"}}});
    // Cancel throws EAbort, and the "6*7" set before it never reaches the history.
    EXPECT_THROW(CalculatorDialogInteger(5), EAbort);
    EXPECT_EQ(StoredHistory(), std::vector<std::string>{"5*2"}) << "saved, unchanged";

    responder.Answers.push_back({mrOk, {}});
    // With no control texts the start text is accepted as it stands; this call names a key of its
    // own.
    EXPECT_EQ(CalculatorDialogInteger(-17, "Software\\Tests\\Calculator"), -17) << "the start value comes back";
}

TEST_F(CalcFormTest, FloatDialogReturnsTheExactValue)
{
    TScriptedResponder responder;
    SetDecimalSeparatorOverride(",");
    responder.Answers.push_back({mrOk, {}});
    // The start value goes out as point-formatted text and comes back as the same double, comma
    // separator notwithstanding.
    EXPECT_EQ(double(CalculatorDialogFloat(6123456.789)), 6123456.789);
    responder.Answers.push_back({mrOk, {{"EditExpression", "10 div 4"}}});
    // div divides whole numbers: 10 div 4 gives 2.
    EXPECT_EQ(CalculatorDialogFloat(0), 2);
    responder.Answers.push_back({mrOk, {{"EditExpression", "1/3"}}});
    // The value returned is the calculated one, not its fifteen-digit text, so it equals 1.0 / 3.0
    // exactly.
    EXPECT_EQ(double(CalculatorDialogFloat(0)), 1.0 / 3.0);
    SetDecimalSeparatorOverride(std::nullopt);
    // Newest first; the start text accepted unedited is stored too, written with its point.
    EXPECT_EQ(StoredHistory(), (std::vector<std::string>{"1/3", "10 div 4", "6123456.789"}));
}

}  // namespace
