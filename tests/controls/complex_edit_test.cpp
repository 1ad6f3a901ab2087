/*
 * These tests cover an edit with step arrows, a drop button and an optional postfix. It logs each
 * text change through OnChange, and a reported modification through OnModify with a reason of
 * exit, enter, updown or timeout. The fixture puts the edit on a form beside a plain edit that
 * takes the focus away and a default OK button. Every handler appends to Log, which TakeLog
 * drains. The step handler reads the text as an integer and adds the step chosen by direction.
 * Timeouts fire only when a TManualTimerService is advanced, and PopupPosition is also checked on
 * its own with fixed numbers.
 */
#include "gui_application_environment.h"

#include "edit_input.h"
#include "test_folders.h"
#include "platform/pixel_art.h"

#include "controls/edits/complex_edit_parts.h"
#include "controls/edits/modify_timer.h"
#include "controls/edits/text_edits.h"
#include "platform/widgets/buttons.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/system_metrics.h"
#include "platform/widgets/edit.h"
#include "platform/forms/forms.h"
#include "platform/forms/popup_window.h"
#include "platform/system/timers.h"
#include "platform/widgets/up_down.h"
#include "platform/system/virtual_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Any value outside the four reasons prints "?".
const char* ReasonName(TModifyReason reason)
{
    switch (reason) {
    case mrExit: return "exit";
    case mrEnter: return "enter";
    case mrUpDown: return "updown";
    case mrTimeout: return "timeout";
    }
    return "?";
}

// An edit whose popup is its own control, counted as it is made and freed.
class TOwnPopupEdit : public TCustomUpDownEdit {
public:
    using TCustomUpDownEdit::TCustomUpDownEdit;
    // Counts CreatePopup calls, so a test can tell a popup that was reused from one built anew.
    int Made = 0;
    // A QPointer becomes null once the panel is destroyed, which shows that closing freed the
    // popup.
    QPointer<TCustomControl> Last;

protected:
    // Each call builds a new 100 x 60 panel with the edit as its parent.
    TControl* CreatePopup() override
    {
        ++Made;
        auto* panel = new TCustomControl(this);
        panel->resize(100, 60);
        Last = panel;
        return panel;
    }
};

// The press holds the left button and the release reports none, at the same point, (3, 3) unless
// given.
void SendClick(QWidget* widget, QPoint p = {3, 3})
{
    QPointF global(widget->mapToGlobal(p));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class ComplexEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Edit = MakeEdit(10);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 100, 120, 21);
        Ok = new TButton(Form);
        Ok->SetParent(Form);
        Ok->SetBounds(150, 100, 75, 25);
        // As the default button, Ok is clicked by a Return that reaches the form, logging "ok".
        Ok->Default = true;
        Ok->OnClick = [this](TObject*) { Log.push_back("ok"); };
        ShowWithFocus(*Form, *Edit);
    }
    void TearDown() override
    {
        delete Form;
        // Events still queued when the form is deleted are handled here, before the next test
        // starts.
        QCoreApplication::processEvents();
    }

    TComplexEdit* MakeEdit(int top)
    {
        auto* edit = new TComplexEdit(Form);
        edit->SetParent(Form);
        edit->SetBounds(10, top, 120, 21);
        edit->Show();
        edit->OnChange = [this, edit](TObject*) { Log.push_back("change " + edit->EditText()); };
        edit->OnModify = [this, edit](TObject*, TModifyReason reason) {
            Log.push_back(std::string(ReasonName(reason)) + " " + edit->EditText());
        };
        // Steps of 1, 10 (large) and 100 (small) on an integer text.
        edit->OnUpDown = [edit](TObject*, TUpDownDirection direction) {
            // The table index is the direction. The tests below rely on Up giving +1, Ctrl+Down
            // -10, Shift+Up +100, PageUp +10 and Shift+PageDown -1.
            static const int steps[] = {1, -1, 10, -10, 100, -100};
            // Empty text counts as 0; std::stoi throws on text that does not start with a number.
            int value = edit->EditText().empty() ? 0 : std::stoi(edit->EditText());
            edit->SetEditText(std::to_string(value + steps[direction]));
        };
        return edit;
    }

    void Type(const std::string& text) { TypeInto(Edit->NativeWidget(), text); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        PressKey(Edit->NativeWidget(), key, modifiers, text);
    }
    // The delta is vertical; 120 is one wheel notch.
    void Wheel(int delta, QPoint at = {5, 5})
    {
        QWheelEvent wheel(QPointF(at), QPointF(Edit->NativeWidget()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Edit->NativeWidget(), &wheel);
    }
    // Focus moves to the plain edit, and the queued focus-out events are processed so the exit
    // report is logged.
    void Leave()
    {
        Other->SetFocus();
        QCoreApplication::processEvents();
    }
    std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }

    using Lines = std::vector<std::string>;
    TForm* Form = nullptr;
    TComplexEdit* Edit = nullptr;
    TEdit* Other = nullptr;
    TButton* Ok = nullptr;
    std::vector<std::string> Log;
};

TEST_F(ComplexEdit, DefaultsAndClampedSettings)
{
    // The default key 32808 equals Alt+Down.
    EXPECT_EQ(Edit->ButtonKey(), 32808);
    EXPECT_EQ(Edit->ButtonKey(), ShortCut(VK_DOWN, ssAlt));
    EXPECT_TRUE(Edit->ArrowsShow());
    EXPECT_TRUE(Edit->ButtonShow());
    EXPECT_EQ(Edit->ArrowsWidth(), 16);
    EXPECT_EQ(Edit->ButtonWidth(), 16);
    EXPECT_TRUE(Edit->EditorEnabled());
    EXPECT_EQ(Edit->ModifyByReturn, mbrNone);
    EXPECT_EQ(Edit->Height(), 21);
    // The timeout is clamped to 0..1000000.
    Edit->SetModifyTimeout(-5);
    EXPECT_EQ(Edit->ModifyTimeout(), 0);
    Edit->SetModifyTimeout(2000000);
    EXPECT_EQ(Edit->ModifyTimeout(), 1000000);
    // A width of 0 or less removes the postfix control; a positive width creates it.
    Edit->SetPostfixWidth(-3);
    EXPECT_EQ(Edit->Postfix(), nullptr);
    EXPECT_EQ(Edit->PostfixWidth(), 0);
    Edit->SetPostfixWidth(12);
    ASSERT_NE(Edit->Postfix(), nullptr);
    EXPECT_EQ(Edit->PostfixWidth(), 12);
}

TEST_F(ComplexEdit, PartsSitAtTheRightEdgeArrowsLeftOfTheButton)
{
    // Client 116 x 17 inside the two-pixel edge.
    ASSERT_NE(Edit->Button(), nullptr);
    ASSERT_NE(Edit->Arrows(), nullptr);
    QWidget* buttonPanel = Edit->Button()->parentWidget();
    QWidget* arrowsPanel = Edit->Arrows()->parentWidget();
    // The edit is 120 wide, so the client is 116 wide. The 16 px button sits at 2 + 100, with the
    // arrows to its left at 2 + 84.
    EXPECT_EQ(buttonPanel->geometry(), QRect(2 + 100, 2, 16, 17));
    EXPECT_EQ(arrowsPanel->geometry(), QRect(2 + 84, 2, 16, 17));
    Edit->SetPostfixWidth(10);
    EXPECT_EQ(Edit->Postfix()->geometry(), QRect(2 + 74, 2, 10, 17));
    Edit->SetArrowsShow(false);
    EXPECT_FALSE(arrowsPanel->isVisible());
    // With the arrows hidden, the postfix moves right by their 16 px, from 76 to 92.
    EXPECT_EQ(Edit->Postfix()->geometry(), QRect(2 + 90, 2, 10, 17));
}

TEST_F(ComplexEdit, TextSetInCodeIsReportedOnlyWhenLeaving)
{
    Edit->SetText("abc");
    EXPECT_EQ(TakeLog(), Lines{});
    Leave();
    EXPECT_EQ(TakeLog(), Lines{"exit abc"});
    Edit->SetFocus();
    QCoreApplication::processEvents();
    Leave();
    // Leaving again without any change reports nothing.
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(ComplexEdit, StepsChangeOnceAndReportOnlyWithModifyByUpDown)
{
    Edit->SetText("5");
    Press(Qt::Key_Up);
    Press(Qt::Key_Down, Qt::ControlModifier);
    Press(Qt::Key_Up, Qt::ShiftModifier);
    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageDown, Qt::ShiftModifier);
    // From 5: Up +1 gives 6, Ctrl+Down -10 gives -4, Shift+Up +100 gives 96, PageUp +10 gives 106,
    // and Shift+PageDown -1 gives 105.
    EXPECT_EQ(TakeLog(), (Lines{"change 6", "change -4", "change 96", "change 106", "change 105"}));
    Edit->SetModifyByUpDown(true);
    Wheel(120);
    Wheel(-120);
    // With ModifyByUpDown, each step logs its change and then an updown report.
    EXPECT_EQ(TakeLog(), (Lines{"change 106", "updown 106", "change 105", "updown 105"}));
}

TEST_F(ComplexEdit, AStepThatLeavesTheTextFiresNothing)
{
    Edit->SetModifyByUpDown(true);
    Edit->SetText("5");
    // A step handler that writes back the same text causes neither a change nor an updown report.
    Edit->OnUpDown = [this](TObject*, TUpDownDirection) { Edit->SetEditText("5"); };
    Press(Qt::Key_Up);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(ComplexEdit, TheWheelStepsOnlyNearTheEdit)
{
    Edit->SetText("0");
    Wheel(120, {5, 5});
    Wheel(120, {-29, 66});
    Wheel(120, {-31, 5});
    Wheel(120, {5, -51});
    // Only (5, 5) inside the edit and (-29, 66) below and left of it step. Points 31 px to the
    // left or 51 px above are ignored.
    EXPECT_EQ(TakeLog(), (Lines{"change 1", "change 2"}));
}

TEST_F(ComplexEdit, TimeoutZeroNeverReportsByTime)
{
    // With the default timeout of 0, even 5000 ms of idle time brings no timeout report and leaves
    // no pending edit.
    TManualTimerService clock;
    Type("1");
    clock.Advance(5000);
    EXPECT_EQ(TakeLog(), Lines{"change 1"});
    EXPECT_EQ(PendingModifyEdit(), nullptr);
}

TEST_F(ComplexEdit, TimeoutReportsQuietTypingAndFlushesAtTheNextChange)
{
    TManualTimerService clock;
    Edit->SetModifyTimeout(50);
    Type("1");
    clock.Advance(49);
    EXPECT_EQ(TakeLog(), Lines{"change 1"});
    clock.Advance(1);
    // The timeout fires at exactly 50 ms after the keystroke, not at 49.
    EXPECT_EQ(TakeLog(), Lines{"timeout 1"});
    // While the typing goes on, each further keystroke reports at once.
    Type("2");
    Type("3");
    // Once the timeout has reported, the next keystroke arms it again. The keystroke after that
    // reports the pending timeout at once, so only the last text, 123, is reported.
    EXPECT_EQ(TakeLog(), (Lines{"change 12", "change 123", "timeout 123"}));
    clock.Advance(50);
    EXPECT_EQ(TakeLog(), Lines{});
    Type("4");
    clock.Advance(50);
    // After a quiet period, one keystroke again waits the full 50 ms.
    EXPECT_EQ(TakeLog(), (Lines{"change 1234", "timeout 1234"}));
}

TEST_F(ComplexEdit, AChangeInAnotherEditFlushesAPendingTimeout)
{
    TManualTimerService clock;
    TComplexEdit* second = MakeEdit(40);
    Edit->SetModifyTimeout(50);
    Type("7");
    EXPECT_EQ(PendingModifyEdit(), Edit);
    second->SetEditText("x");
    // A change in another edit first logs its own change, then flushes the timeout that was
    // pending in the first edit.
    EXPECT_EQ(TakeLog(), (Lines{"change 7", "change x", "timeout 7"}));
    EXPECT_EQ(PendingModifyEdit(), nullptr);
}

TEST_F(ComplexEdit, DestroyingTheEditFlushesItsTimeout)
{
    TManualTimerService clock;
    Edit->SetModifyTimeout(50);
    Type("8");
    std::vector<TModifyReason> reasons;
    // The handler is replaced so the report can still be recorded while the edit is being deleted,
    // since its log lambda refers to the edit.
    Edit->OnModify = [&](TObject*, TModifyReason reason) { reasons.push_back(reason); };
    delete Edit;
    EXPECT_EQ(reasons, std::vector<TModifyReason>{mrTimeout});
    EXPECT_EQ(PendingModifyEdit(), nullptr);
    // Advancing the clock after the deletion runs with the edit gone and must log nothing.
    clock.Advance(100);
}

TEST_F(ComplexEdit, ReturnByModifyByReturn)
{
    struct TCase {
        TModifyByReturn Mode;
        Lines Expected;
    };
    const TCase cases[] = {
        {mbrNone, {"change 5", "ok"}},
        {mbrDisableDialogEnter, {"change 5", "enter 5"}},
        {mbrEnableDialogEnter, {"change 5", "enter 5", "ok"}},
    };
    for (const TCase& c : cases) {
        // Empty text and a forced exit check clear what was left from the previous case; TakeLog
        // then throws those entries away.
        Edit->SetText("");
        Edit->CheckModified(mrExit);
        TakeLog();
        Edit->ModifyByReturn = c.Mode;
        Type("5");
        Press(Qt::Key_Return, Qt::NoModifier, "\r");
        // mbrNone passes Return on to the default button. mbrDisableDialogEnter reports enter and
        // keeps Return from the form. mbrEnableDialogEnter does both.
        EXPECT_EQ(TakeLog(), c.Expected) << int(c.Mode);
    }
}

TEST_F(ComplexEdit, ReturnWhilePoppedUpReachesTheForm)
{
    auto* panel = new TCustomControl(Form);
    panel->resize(80, 40);
    Edit->SetPopupControl(panel);
    Edit->ModifyByReturn = mbrDisableDialogEnter;
    Type("3");
    Press(Qt::Key_F4);
    ASSERT_TRUE(Edit->DroppedDown());
    Press(Qt::Key_Return, Qt::NoModifier, "\r");
    // While the popup is down, Return goes to the default button and no enter report is made, even
    // under mbrDisableDialogEnter.
    EXPECT_EQ(TakeLog(), (Lines{"change 3", "ok"}));
    Press(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_FALSE(Edit->DroppedDown());
    // After closing, the panel is no longer a child of the popup window.
    EXPECT_NE(panel->parentWidget(), Edit->PopupWindow());
}

TEST_F(ComplexEdit, WithoutTheEditorOnlyTheButtonWorks)
{
    auto* panel = new TCustomControl(Form);
    panel->resize(80, 40);
    Edit->SetPopupControl(panel);
    Edit->SetText("12");
    Edit->SetEditorEnabled(false);
    // With the editor disabled, the arrows are disabled but the drop button stays enabled.
    EXPECT_FALSE(Edit->Arrows()->Enabled());
    EXPECT_TRUE(Edit->Button()->Enabled());
    Edit->SetSelStart(1);
    Type("9");
    Press(Qt::Key_Backspace, Qt::NoModifier, "\b");
    Press(Qt::Key_Delete);
    Press(Qt::Key_Up);
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    Wheel(120);
    // Typing, deleting, key steps and the wheel all leave "12" in place, and nothing is logged.
    EXPECT_EQ(Edit->EditText(), "12");
    EXPECT_EQ(TakeLog(), Lines{});
    Press(Qt::Key_F4);
    EXPECT_TRUE(Edit->DroppedDown());
    Press(Qt::Key_F4);
    EXPECT_FALSE(Edit->DroppedDown());
    Press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(Edit->DroppedDown());
    SendClick(Edit->Button());
    EXPECT_FALSE(Edit->DroppedDown());
}

TEST_F(ComplexEdit, TheArrowsStepUpAndDown)
{
    Edit->SetText("0");
    TUpDown* arrows = Edit->Arrows();
    // A click near the top of the arrows steps up, and one near the bottom steps down.
    SendClick(arrows, {3, 2});
    SendClick(arrows, {3, arrows->height() - 2});
    SendClick(arrows, {3, arrows->height() - 2});
    EXPECT_EQ(TakeLog(), (Lines{"change 1", "change 0", "change -1"}));
}

TEST_F(ComplexEdit, DropButtonTogglesWithoutAskingOnClosing)
{
    auto* edit = new TOwnPopupEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 40, 120, 21);
    edit->Show();
    int asked = 0;
    bool refuse = true;
    edit->OnDropDown = [&](TObject*, bool& handled) {
        ++asked;
        handled = refuse;
    };
    SendClick(edit->Button());
    // A refused open still builds the popup once, and the next open reuses it.
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Made, 1);
    refuse = false;
    SendClick(edit->Button());
    EXPECT_TRUE(edit->DroppedDown());
    EXPECT_EQ(edit->Made, 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(edit->PopupControl(), edit->Last.data());
    SendClick(edit->Button());
    EXPECT_FALSE(edit->DroppedDown());
    // Closing does not call OnDropDown; it destroys the popup, so the next open builds a second
    // one.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(edit->Last.isNull());
    EXPECT_EQ(edit->PopupControl(), nullptr);
    SendClick(edit->Button());
    EXPECT_EQ(edit->Made, 2);
    EXPECT_TRUE(edit->DroppedDown());
}

TEST(ComplexEditPopupPosition, BelowAboveAndPinned)
{
    struct TCase {
        TPoint Origin;
        bool Border;
        TSize Popup;
        TPoint Expected;
        bool Above;
    };
    const TSize screen{800, 600};
    const TCase cases[] = {
        {{100, 100}, true, {150, 200}, {98, 119}, false},   // below: origin + height - 2
        {{100, 100}, false, {150, 200}, {100, 121}, false}, // no border
        {{100, 500}, true, {150, 200}, {98, 298}, true},    // above: origin - height - 2
        {{100, 250}, true, {150, 400}, {98, 200}, true},    // pinned to the bottom (more room below)
        {{100, 350}, true, {150, 400}, {98, 0}, true},      // pinned to the top
        {{-20, 100}, true, {150, 200}, {0, 119}, false},    // clamped left
        {{700, 100}, true, {150, 200}, {650, 119}, false},  // clamped right
    };
    for (const TCase& c : cases) {
        bool above = false;
        // The edit height is 21. With a border, x moves 2 px left and the vertical offsets lose 2
        // px: below, 100 + 21 - 2 = 119; above, 500 - 200 - 2 = 298.
        TPoint p = PopupPosition(c.Origin, 21, c.Border, c.Popup, screen, above);
        EXPECT_EQ(p.X, c.Expected.X) << c.Origin.X << "," << c.Origin.Y;
        EXPECT_EQ(p.Y, c.Expected.Y) << c.Origin.X << "," << c.Origin.Y;
        EXPECT_EQ(above, c.Above) << c.Origin.Y;
    }
}

TEST_F(ComplexEdit, PopupOpensAboveNearTheScreenBottom)
{
    TPoint origin = Edit->ClientToScreen(Edit->ClientOffset());
    // The screen is made to end 60 px below the edit's client origin, so a 50 px popup cannot fit
    // below the 21 px edit.
    SetScreenRectOverride(TRect{0, 0, 1024, origin.Y + 60}, std::nullopt);
    auto* panel = new TCustomControl(Form);
    panel->resize(90, 50);
    Edit->SetPopupControl(panel);
    Press(Qt::Key_F4);
    // The override is needed only while the popup is placed, so it is cleared straight after
    // opening.
    SetScreenRectOverride(std::nullopt, std::nullopt);
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Edit->PopupWindow()->pos(), QPoint(origin.X - 2, origin.Y - 50 - 2));
    EXPECT_EQ(Edit->PopupWindow()->size(), QSize(90, 50));
    // Opening the popup leaves the keyboard focus in the edit.
    EXPECT_TRUE(Edit->Focused());
}

} // namespace

namespace {

// A text too long for the face, typed and left, ends in an ellipsis left
// or right aligned, so that a cut number does not read as another one; the
// edit as wide as TextFitWidth shows it whole.
TEST_F(ComplexEdit, ATextTooLongForTheFaceEndsInAnEllipsis)
{
    const std::string number = "6123456.78";
    int top = 10;
    for (const TAlignment alignment : {taLeftJustify, taRightJustify}) {
        SCOPED_TRACE(int(alignment));
        // Each alignment gets its own edit, 30 px below the last one.
        TComplexEdit* edit = MakeEdit(top += 30);
        // The face alone, without the arrows and the button beside it.
        edit->SetArrowsShow(false);
        edit->SetButtonShow(false);
        edit->SetAlignment(alignment);
        // This is the width at which the whole number just fits.
        const int whole = edit->TextFitWidth(number);
        edit->SetFocus();
        TypeInto(edit->NativeWidget(), number);
        Leave();
        // At two thirds of that width the text must be cut and end in an ellipsis; at the full
        // width it must not.
        for (const int width : {whole * 2 / 3, whole}) {
            edit->SetWidth(width);
            Application()->RepaintAllForms();
            const QImage image = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The face lies inside the 2 px edge on every side.
            const QRect face(2, 2, edit->Width() - 4, edit->Height() - 4);
            EXPECT_EQ(EndsInEllipsis(image, face, clWindowText, clWindow), width < whole) << width;
        }
    }
}

TEST_F(ComplexEdit, PaintsItsOwnFaceWhileNotEditing)
{
    Edit->SetText("123");
    Edit->SetPostfixWidth(12);
    // Moving the focus away makes the edit paint its own face rather than the editing control.
    Leave();
    Application()->RepaintAllForms();
    QImage image = Edit->grab().toImage();
    image.save(PicturePath("complex_edit.png"));
    // The sunken edge's outer shadow, then the window colour inside.
    EXPECT_EQ(image.pixelColor(0, 10), ToQColor(ColorToRGB(clBtnShadow)));
    EXPECT_EQ(image.pixelColor(40, 10), ToQColor(ColorToRGB(clWindow)));
}

} // namespace
