/*
 * Tests the scale selector and the combo edit it is built on. ScaleToText and TextToScale, which
 * convert between a ratio and text such as "1:500", are checked against tables of cases. The
 * ScaleSelectorTest fixture puts one selector on a form, and its OnChange, OnEnter and
 * OnEnterNoChange handlers append tags to Log, so each test checks the order of events as a single
 * string. Typed text goes through TypeInto after the line's text is selected, so every keystroke
 * fires its own Change. The ComboEdit tests cover the grey placeholder shown for None, the
 * dropped-width rules and the auto hint.
 */
#include "gui_application_environment.h"

#include "edit_input.h"
#include "test_folders.h"

#include "controls/edits/scale_selector.h"
#include "platform/drawing/system_colors.h"
#include "platform/forms/forms.h"
#include "platform/system/virtual_keys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Scales below 1 come out as 1:N and scales above 1 as N:1. For example, 0.0005 gives 1/0.0005 =
// 2000, so the text is "1:2000". Zero, negative and NaN scales give empty text. In the last case
// 1/1234.5678 is expected to print as 1234.5.
TEST(ScaleTexts, ScaleToText)
{
    struct Case {
        double Scale;
        const char* Text;
    } cases[] = {
        {0.0005, "1:2000"},
        {0.002, "1:500"},
        {2, "2:1"},
        {1, "1:1"},
        {0, ""},
        {-3, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {1 / 1234.5678, "1:1234.5"}, // six characters, cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleToText(c.Scale), c.Text) << c.Scale;
}

// Text of the form a:b reads as a/b, so "1,5:3" gives 1.5/3 = 0.5. Spaces, a trailing note in
// parentheses, a comma as the decimal separator and exponent notation are all accepted. A single
// number is read as the scale itself. A zero or missing denominator, or text that is not a number,
// makes the read fail.
TEST(ScaleTexts, TextToScale)
{
    struct Case {
        const char* Text;
        bool Reads;
        double Scale;
    } cases[] = {
        {"1:500", true, 0.002},
        {" 1 : 500 ", true, 0.002},
        {"1:500 (Ctrl+3)", true, 0.002},
        {"250", true, 250},
        {"1,5:3", true, 0.5},
        {"2e3", true, 2000},
        {"1:0", false, 0},
        {"1:", false, 0},
        {"масштаб", false, 0},
    };
    for (const Case& c : cases) {
        // The result starts at -1, so a read reported as successful must have actually written the
        // scale to pass the EXPECT_NEAR check.
        double scale = -1;
        EXPECT_EQ(TextToScale(c.Text, scale), c.Reads) << c.Text;
        if (c.Reads) {
            // The 1e-15 tolerance absorbs rounding in divisions such as 1/500.
            EXPECT_NEAR(scale, c.Scale, 1e-15) << c.Text;
        }
    }
}

class ScaleSelectorTest : public ::testing::Test {
protected:
    // The selector is owned by Form, so it is destroyed with it. SetParent makes it a child widget
    // that can take the focus. Each handler adds its tag followed by a comma.
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Selector = new TScaleSelector(Form.get());
        Selector->SetParent(Form.get());
        Selector->OnChange = [this](TObject*) { Log += "Change,"; };
        Selector->OnEnter = [this](TObject*) { Log += "Enter,"; };
        Selector->OnEnterNoChange = [this](TObject*) { Log += "NoChange,"; };
    }

    // Selecting all the text first makes the first typed character replace the old text, and the
    // rest are appended after it. Within the text, "\r" acts as Enter and "\x1b" as Escape.
    void Type(const std::string& text)
    {
        Selector->EditLine()->selectAll();
        TypeInto(Selector->Box(), text);
    }

    std::unique_ptr<TForm> Form;
    TScaleSelector* Selector = nullptr;
    std::string Log;
};

// The default row has ten entries, from 1:100 to 1:100000.
TEST_F(ScaleSelectorTest, StartsAtOneToOneWithTheHundredsRow)
{
    EXPECT_EQ(Selector->Text(), "1:1");
    EXPECT_EQ(Selector->Scale(), 1);
    ASSERT_EQ(Selector->Count(), 10);
    EXPECT_EQ(Selector->Items()[0], "1:100");
    EXPECT_EQ(Selector->Items()[9], "1:100000");
    // The srCtrl100 row adds shortcut notes Ctrl+1 to Ctrl+9 to items 0 to 8, and Ctrl+0 to item
    // 9.
    Selector->SetScaleRow(srCtrl100);
    EXPECT_EQ(Selector->Items()[0], "1:100 (Ctrl+1)");
    EXPECT_EQ(Selector->Items()[8], "1:50000 (Ctrl+9)");
    EXPECT_EQ(Selector->Items()[9], "1:100000 (Ctrl+0)");
    // ScaleShortCuts is offset by one from the items: entry 10 holds the Ctrl+0 shortcut that goes
    // with item 9.
    EXPECT_EQ(ScaleShortCuts[0], 0); // no shortcut
    EXPECT_EQ(ScaleShortCuts[10], ShortCut('0', ssCtrl));
    // Giving the selector items of its own switches the row to srCustom.
    Selector->SetItems({"1:25000"});
    EXPECT_EQ(Selector->ScaleRow(), srCustom);
}

// A new scale fires Change and then Enter. Setting the same scale again fires only NoChange.
// UpdateScale changes the text and the scale without firing any event.
TEST_F(ScaleSelectorTest, EventsOfSettingAndUpdating)
{
    Selector->SetScale(0.002);
    EXPECT_EQ(Log, "Change,Enter,");
    EXPECT_EQ(Selector->Text(), "1:500");
    Log.clear();
    Selector->SetScale(0.002);
    EXPECT_EQ(Log, "NoChange,");
    Log.clear();
    Selector->UpdateScale(0.001);
    EXPECT_EQ(Log, "");
    EXPECT_EQ(Selector->Text(), "1:1000");
    EXPECT_EQ(Selector->Scale(), 0.001);
}

TEST_F(ScaleSelectorTest, TypedTextAppliesOnEnterAndRestoresOnEscape)
{
    // SetMaxScale pulls the starting scale of 1 down to the limit of 0.0005, which is 1:2000.
    Selector->SetMaxScale(0.0005);
    EXPECT_EQ(Selector->Scale(), 0.0005);
    Log.clear();
    // The six typed characters fire six Changes. On Enter, 1/1000 = 0.001 is above the 0.0005
    // limit, so the scale stays as it was: NoChange fires and the text is rewritten to 1:2000.
    Type("1:1000\r");
    EXPECT_EQ(Selector->Scale(), 0.0005); // clamped to the scale it had
    EXPECT_EQ(Selector->Text(), "1:2000");
    EXPECT_EQ(Log, "Change,Change,Change,Change,Change,Change,NoChange,");
    Log.clear();

    // "1:0" cannot be read, so Enter fires no event after the three Changes and the typed text
    // stays in the box.
    Type("1:0\r");
    EXPECT_EQ(Selector->Text(), "1:0");
    EXPECT_EQ(Log, "Change,Change,Change,");
    // Escape puts back the text of the scale the selector holds.
    Type("\x1b");
    EXPECT_EQ(Selector->Text(), "1:2000");
    EXPECT_EQ(Selector->Scale(), 0.0005);

    // As dialog keys they count only when the text changes.
    EXPECT_FALSE(Selector->DialogKey(VK_ESCAPE, 0));
    // DialogKey returns true only when the text differs from the current scale. Return then
    // applies 1/4000 = 0.00025. A second Return finds matching text and returns false.
    Type("1:4000");
    EXPECT_TRUE(Selector->DialogKey(VK_RETURN, 0));
    EXPECT_EQ(Selector->Scale(), 0.00025);
    EXPECT_FALSE(Selector->DialogKey(VK_RETURN, 0));
}

TEST_F(ScaleSelectorTest, ChoosingTheSameItemAgainIsForced)
{
    Selector->SetScale(0.002);
    Log.clear();
    // Choosing index 2, which is 1:500 and already current, still runs the selection. The log
    // shows two Changes and an Enter although the scale does not change. processEvents lets the
    // work queued by closing the popup run before the checks.
    Selector->Box()->setCurrentIndex(2);
    emit Selector->Box()->activated(2);
    Selector->Box()->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(Log, "Change,Change,Enter,");
    EXPECT_EQ(Selector->Text(), "1:500");
    EXPECT_EQ(Selector->Scale(), 0.002);
}

TEST_F(ScaleSelectorTest, LosingTheFocusApplies)
{
    // A second combo, placed lower on the form, gives the focus somewhere to go. Moving the focus
    // to it applies the typed 1:250, which is 0.004.
    auto* other = new TComboEdit(Form.get());
    other->SetParent(Form.get());
    other->SetTop(40);
    ShowWithFocus(*Form, *Selector);
    Type("1:250");
    other->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Selector->Scale(), 0.004);
}

// SetNone drops the chosen item, so ItemIndex becomes -1 and the text becomes empty. The rendered
// face must then show grey text, and choosing an item again clears None.
TEST(ComboEdit, NoneShowsGreyPlaceholderUntilAnItemIsChosen)
{
    TForm form(nullptr);
    auto* combo = new TComboEdit(&form);
    combo->SetParent(&form);
    combo->SetStyle(csDropDownList);
    combo->SetItems({"Первый", "Второй"});
    combo->SetItemIndex(1);
    combo->SetNone(true);
    EXPECT_TRUE(combo->None());
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    form.Show();
    const QImage image = combo->grab().toImage();
    image.save(PicturePath("combo_edit_none.png"));
    // The darkest pixel of the text is grey, not the black of a value.
    int darkest = 255;
    // The scan skips a 4-pixel margin and the right half of the box, so the frame and the
    // right-hand side do not count as text.
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() / 2; ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    // The darkest pixel must be within 30 grey levels of clGrayText.
    EXPECT_NEAR(darkest, qGray(ToQColor(clGrayText).rgb()), 30);

    combo->SetItemIndex(0);
    EXPECT_FALSE(combo->None());
}

// A negative dropped width is stored as 0, and the list then takes the box's width. Turning on
// auto width resets the stored width to 0. Setting an explicit width afterwards turns auto width
// off.
TEST(ComboEdit, DroppedWidthRules)
{
    TForm form(nullptr);
    auto* combo = new TComboEdit(&form);
    combo->SetParent(&form);
    combo->SetDroppedWidth(-5);
    EXPECT_EQ(combo->DroppedWidth(), 0);
    EXPECT_EQ(combo->ListDropWidth(), combo->Width()); // below 5: the box's width
    combo->SetDroppedWidth(300);
    EXPECT_EQ(combo->ListDropWidth(), 300);
    combo->SetAutoDroppedWidth(true);
    EXPECT_EQ(combo->DroppedWidth(), 0);
    combo->SetDroppedWidth(250);
    EXPECT_FALSE(combo->AutoDroppedWidth());
}

// At width 60 the long item does not fit, so its text is added to the simple hint as "\r(" + text
// + ")". A format string replaces the simple hint, with %s taking the text. Turning AutoHint off
// clears the hint.
TEST(ComboEdit, AutoHintShowsTheTextThatDoesNotFit)
{
    TForm form(nullptr);
    auto* combo = new TComboEdit(&form);
    combo->SetParent(&form);
    combo->SetWidth(60);
    combo->SetItems({"1", "Очень длинная строка списка"});
    combo->SetAutoHint(true);
    combo->SetAutoHintSimple("Список");
    combo->SetItemIndex(0);
    // After SetItemIndex the hint is refreshed explicitly. The later SetText and SetAutoHintFormat
    // calls update the hint without this step.
    combo->UpdateAutoHint();
    EXPECT_EQ(combo->Hint(), "Список");
    combo->SetText("Очень длинная строка списка");
    EXPECT_EQ(combo->Hint(), "Список\r(Очень длинная строка списка)");
    combo->SetAutoHintFormat("Весь текст: %s");
    EXPECT_EQ(combo->Hint(), "Весь текст: Очень длинная строка списка");
    combo->SetAutoHint(false);
    EXPECT_EQ(combo->Hint(), "");
}

} // namespace
