/*
 * Tests TTextEdit: the grey none text, character validation, change and modify events, the size of
 * the drop-down list in combo mode, choosing from it by key and by mouse, wheel scrolling, and
 * Return in multiline mode. The fixture places the edit and a plain TEdit on a shown form, so the
 * focus has somewhere else to go. Its OnChange and OnModify handlers push "change", "modify" or
 * "enter" followed by the edit's text into Log. TakeLog drains Log, so each check sees only the
 * events since the last call. DropList turns on combo mode, sets the items, shows the button,
 * drops down and returns the popup list, or null when no list opened.
 */
#include "gui_application_environment.h"

#include "edit_input.h"
#include "test_folders.h"

#include "controls/edits/popup_list_box.h"
#include "controls/edits/text_edit.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/system_metrics.h"
#include "platform/widgets/edit.h"
#include "platform/forms/forms.h"
#include "platform/forms/popup_window.h"
#include "platform/widgets/scroll_bars.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Form owns both controls, so deleting it in TearDown releases them too.
class TextEditFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Edit = new TTextEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 120, 21);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 100, 120, 21);
        Edit->OnChange = [this](TObject*) { Log.push_back("change " + Edit->EditText()); };
        Edit->OnModify = [this](TObject*, TModifyReason reason) {
            Log.push_back(std::string(reason == mrEnter ? "enter " : "modify ") + Edit->EditText());
        };
        ShowWithFocus(*Form, *Edit);
    }
    // Processing events after the delete lets deferred deletions and queued events run before the
    // next test starts.
    void TearDown() override
    {
        delete Form;
        QCoreApplication::processEvents();
    }

    void Type(const std::string& text) { TypeInto(Edit->NativeWidget(), text); }
    void Press(Qt::Key key, const QString& text = {}) { PressKey(Edit->NativeWidget(), key, Qt::NoModifier, text); }
    // For a move, the changing button is NoButton; for a press or release it is the left button.
    // buttons gives the state of the buttons after the event.
    void Mouse(QEvent::Type type, QWidget* widget, QPoint p, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(p), QPointF(widget->mapToGlobal(p)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    // Opens the list of Items in combo mode.
    TPopupListBox* DropList(const std::vector<std::string>& items)
    {
        Edit->ComboMode = true;
        Edit->SetComboItems(items);
        Edit->SetButtonShow(true);
        Edit->DropDown();
        return Edit->ComboList();
    }
    static std::vector<std::string> Numbered(int count)
    {
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i)
            items.push_back("item " + std::to_string(i));
        return items;
    }
    // std::exchange returns the collected entries and leaves Log empty.
    std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }

    using Lines = std::vector<std::string>;
    TForm* Form = nullptr;
    TTextEdit* Edit = nullptr;
    TEdit* Other = nullptr;
    std::vector<std::string> Log;
};

// The darkest pixel of the edit's face, where its text is.
QColor DarkestTextPixel(TTextEdit& edit)
{
    // All forms are repainted first, so the grab shows the current state of the edit.
    Application()->RepaintAllForms();
    QImage image = edit.grab().toImage();
    QColor darkest = Qt::white;
    // Pixels are compared by lightness inside a 3-pixel margin and only in the first 60 columns,
    // where the text begins.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < 60; ++x)
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
    return darkest;
}

using TextEdit = TextEditFixture;

// The arrows and the button do not exist until they are shown. NoneTextStored becomes true only
// once the none text is changed from its default.
TEST_F(TextEdit, Defaults)
{
    EXPECT_FALSE(Edit->ArrowsShow());
    EXPECT_FALSE(Edit->ButtonShow());
    EXPECT_EQ(Edit->Arrows(), nullptr);
    EXPECT_EQ(Edit->Button(), nullptr);
    EXPECT_EQ(Edit->NoneText(), "(нет)");
    EXPECT_FALSE(Edit->NoneTextStored());
    Edit->SetNoneText("пусто");
    EXPECT_TRUE(Edit->NoneTextStored());
}

// With None set, the text is empty and the display shows the none text, and no change event fires.
// Its darkest pixel must be within 40 lightness levels of clGrayText and no more than 10 darker.
// Typing ends None and fires a change.
TEST_F(TextEdit, NoValueShowsTheGreyNoneTextUntilTyping)
{
    Edit->SetText("abc");
    TakeLog();
    QColor text = DarkestTextPixel(*Edit);
    EXPECT_LT(text.lightness(), 60);
    Edit->SetNone(true);
    EXPECT_TRUE(Edit->GetNone());
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_EQ(Edit->GetDisplayText(), "(нет)");
    EXPECT_EQ(TakeLog(), Lines{});
    ASSERT_TRUE(Edit->Focused());
    QColor grey = ToQColor(ColorToRGB(clGrayText));
    QColor none = DarkestTextPixel(*Edit);
    EXPECT_NEAR(none.lightness(), grey.lightness(), 40);
    EXPECT_GE(none.lightness(), grey.lightness() - 10);
    Edit->grab().toImage().save(PicturePath("text_edit_none.png"));
    Type("x");
    EXPECT_FALSE(Edit->GetNone());
    EXPECT_EQ(Edit->Text(), "x");
    EXPECT_EQ(TakeLog(), Lines{"change x"});
}

// The validator refuses 'q', so "aqb" becomes "ab" with two change entries. Moving the focus away
// adds one "modify" entry and calls OnCheckValue at least once.
TEST_F(TextEdit, ValidationEvents)
{
    Edit->OnCharValidate = [](TObject*, char32_t key, bool& valid) { valid = key != U'q'; };
    int checks = 0;
    Edit->OnCheckValue = [&](TObject*) { ++checks; };
    Type("aqb");
    EXPECT_EQ(Edit->Text(), "ab");
    Other->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_GE(checks, 1);
    EXPECT_EQ(TakeLog(), (Lines{"change a", "change ab", "modify ab"}));
}

// Each case gives the item count, the drop-down count, the expected rows and whether a scroll bar
// shows. With a count of 0, 10 items show as 10 rows, while 11 items show 8 rows and a bar. With a
// count of 5, 6 items need a bar and 3 items show just 3 rows.
TEST_F(TextEdit, ComboRowsAndScrollBar)
{
    struct TCase {
        int Items;
        int DropDownCount;
        int Rows;
        bool Bar;
    };
    const TCase cases[] = {{10, 0, 10, false}, {11, 0, 8, true}, {6, 5, 5, true}, {3, 5, 3, false}};
    for (const TCase& c : cases) {
        Edit->SetComboDropDownCount(c.DropDownCount);
        TPopupListBox* list = DropList(Numbered(c.Items));
        ASSERT_NE(list, nullptr);
        int h = list->ItemHeight();
        // The list is two pixels taller than its rows.
        EXPECT_EQ(list->Height(), h * c.Rows + 2) << c.Items;
        EXPECT_EQ(list->VisibleRows(), c.Rows) << c.Items;
        EXPECT_EQ(ScrollBarVisible(list, SB_VERT), c.Bar) << c.Items;
        EXPECT_GE(list->Width(), Edit->Width());
        Edit->CloseUp(false);
    }
}

// The edit is only 20 wide, so the list's width comes from its widest text plus 5.
TEST_F(TextEdit, ComboWidthGrowsByTheScrollBar)
{
    Edit->SetWidth(20);
    TPopupListBox* list = DropList(Numbered(10));
    EXPECT_EQ(list->Width(), list->Canvas()->TextWidth("item 0") + 5);
    Edit->CloseUp(false);
    list = DropList(Numbered(11));
    // With 11 items the bar appears, so the list also grows by the system's vertical scroll bar
    // width, and "item 10" is now the widest text.
    EXPECT_EQ(list->Width(), list->Canvas()->TextWidth("item 10") + 5 + GetSystemMetrics(SM_CXVSCROLL));
}

// Empty strings are removed from the list, so {"a", "", "b", "c"} becomes {"a", "b", "c"}. The
// current text "b" is then highlighted at index 1.
TEST_F(TextEdit, EmptyItemsAreDroppedAndTheCurrentTextIsPreselected)
{
    Edit->SetText("b");
    TPopupListBox* list = DropList({"a", "", "b", "c"});
    EXPECT_EQ(list->Items(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list->ItemIndex(), 1);
    Edit->CloseUp(false);
    // OnComboDropDown can change the index that gets highlighted: here 1 becomes 2.
    Edit->OnComboDropDown = [](TObject*, int& index) { index += 1; };
    list = DropList({"a", "b", "c"});
    EXPECT_EQ(list->ItemIndex(), 2);
}

// An empty item list opens no popup.
TEST_F(TextEdit, ComboModeWithoutItemsOpensNothing)
{
    EXPECT_EQ(DropList({}), nullptr);
    EXPECT_FALSE(Edit->DroppedDown());
}

// The current text "a" starts the highlight at 0, and two Downs move it to 2. Return closes the
// list and takes "c" with one change entry and no enter entry. Escape after Up closes the list and
// leaves the text as it was.
TEST_F(TextEdit, KeysMoveTheListAndReturnChooses)
{
    Edit->SetText("a");
    TPopupListBox* list = DropList({"a", "b", "c"});
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 2);
    Press(Qt::Key_Return, "\r");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "c");
    EXPECT_EQ(TakeLog(), Lines{"change c"});
    DropList({"a", "b", "c"});
    Press(Qt::Key_Up);
    Press(Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "c");
}

// The text "z" is not in the list, so nothing is highlighted and Return reports -1. After one
// Down, Return reports 0. With this handler set, the text stays "z" both times.
TEST_F(TextEdit, ASelectionHandlerGetsMinusOneWithoutAHighlight)
{
    std::vector<int> chosen;
    Edit->OnComboSelected = [&](TObject*, int index) { chosen.push_back(index); };
    Edit->SetText("z");
    TPopupListBox* list = DropList({"a", "b"});
    EXPECT_EQ(list->ItemIndex(), -1);
    Press(Qt::Key_Return, "\r");
    DropList({"a", "b"});
    Press(Qt::Key_Down);
    Press(Qt::Key_Return, "\r");
    EXPECT_EQ(chosen, (std::vector<int>{-1, 0}));
    EXPECT_EQ(Edit->Text(), "z");
}

TEST_F(TextEdit, AMouseReleaseOnARowChoosesAndReports)
{
    TPopupListBox* list = DropList({"a", "b", "c"});
    // The QPointer becomes null once the list is deleted, which is what the end of the test
    // checks.
    QPointer<TPopupListBox> alive(list);
    int h = list->ItemHeight();
    // The row's y position is a 1-pixel top offset plus one full row plus half a row. For example,
    // with h = 16 that gives 25, which falls inside row 1 (pixels 17 to 32).
    QPoint row(10, 1 + h + h / 2);
    Mouse(QEvent::MouseMove, list, row, Qt::NoButton);
    EXPECT_EQ(list->ItemIndex(), 1);
    Mouse(QEvent::MouseButtonPress, list, row, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, list, row, Qt::NoButton);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "b");
    // A mouse choice logs an enter after the change, unlike Return, which logs only the change.
    EXPECT_EQ(TakeLog(), (Lines{"change b", "enter b"}));
    // Delivering the pending DeferredDelete events lets the closed list actually be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(TextEdit, TheWheelScrollsAShownList)
{
    TPopupListBox* list = DropList(Numbered(20));
    QPoint at(5, 5);
    // One notch down (-120) scrolls TopIndex from 0 to 1 without choosing anything.
    QWheelEvent wheel(QPointF(at), QPointF(Edit->NativeWidget()->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Edit->NativeWidget(), &wheel);
    EXPECT_EQ(list->TopIndex(), 1);
    EXPECT_EQ(Edit->Text(), "");
}

// With ssVertical the native QPlainTextEdit always shows its vertical bar.
TEST_F(TextEdit, MultilineLeavesReturnToTheText)
{
    Edit->SetScrollBars(ssVertical);
    Edit->SetMultiline(true);
    Edit->SetWordWrap(true);
    auto* lines = dynamic_cast<QPlainTextEdit*>(Edit->NativeWidget());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    Edit->SetFocus();
    QCoreApplication::processEvents();
    // With mbrDisableDialogEnter, Return puts a newline into the text, and each step logs only a
    // change, with no modify or enter entry.
    Edit->ModifyByReturn = mbrDisableDialogEnter;
    Type("a");
    Press(Qt::Key_Return, "\r");
    Type("b");
    EXPECT_EQ(Edit->Text(), "a\nb");
    EXPECT_EQ(TakeLog(), (Lines{"change a", "change a\n", "change a\nb"}));
}

} // namespace
