/*
 * Tests the input queue, which turns user input into records while a TInputLoopScope is alive, and
 * the loops that read those records. TDragControl runs such a loop from its mouse press and reads
 * records with GetMessage until the left button goes up. The DragLoop fixture puts it beside a
 * neighbour control on a shown form. Records are pushed before the press with PushInputMessage, or
 * fed from a timer while the loop waits. The fixture's TScriptedResponder records any modal
 * request, so a test can show that none came up. Further tests cover drag and drop between
 * controls, peeking with and without removal, and modal windows shown around a loop.
 */
#include "gui_application_environment.h"
#include "held_ctrl.h"
#include "scripted_responder.h"

#include "platform/forms/controls.h"
#include "platform/system/cursor_table.h"
#include "platform/system/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/system/timers.h"
#include "platform/system/virtual_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A control that drags a rubber band: the press starts a loop that reads
// records until the button goes up, Escape aborts it.
class TDragControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

    // Client positions of the mouse-move records the loop read, in the order it read them.
    std::vector<TPoint> Positions;
    // Set only when the loop ends on a left-button-up record; stays false when Escape aborts the
    // loop.
    bool Finished = false;
    // Characters that reached KeyPress, which the loop produces by translating key-down records.
    std::vector<char32_t> Typed;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        TCustomControl::MouseDown(button, shift, x, y);
        // A press arriving while the loop already runs, for example from a dispatched record, must
        // not start a nested loop. Other buttons get only the base handling.
        if (button != mbLeft || InLoop)
            return;
        InLoop = true;
        // Clears InLoop and releases the capture on every way out, including the EAbort thrown for
        // Escape. This lets the next press loop again and leaves no capture behind.
        struct TEnd {
            TDragControl& Control;
            ~TEnd()
            {
                Control.InLoop = false;
                ReleaseCapture();
            }
        } end{*this};
        // Keeps user input as records until this method leaves, whether by return or by EAbort.
        TInputLoopScope loop;
        // While the capture is held, input over other controls comes here in this control's
        // coordinates, as the first test checks.
        SetCapture(this);
        for (;;) {
            TMsg msg = GetMessage();
            switch (msg.Message) {
            // LParamX and LParamY unpack the client x and y, which MakeLParam packs, as the peek
            // test shows with (3, 4).
            case WM_MOUSEMOVE: Positions.push_back({LParamX(msg.LParam), LParamY(msg.LParam)}); break;
            case WM_LBUTTONUP: Finished = true; return;
            case WM_KEYDOWN:
                // Escape leaves by EAbort, which the tests expect to end the loop silently, with
                // no modal request.
                if (msg.WParam == VK_ESCAPE)
                    throw EAbort();
                // Other keys become character records; the next GetMessage reads them and the
                // default case dispatches them to KeyPress.
                TranslateMessage(msg);
                break;
            // Everything else, including the translated character records, goes to its target
            // control.
            default: DispatchMessage(msg);
            }
        }
    }

    void KeyPress(char32_t& key) override
    {
        Typed.push_back(key);
        TCustomControl::KeyPress(key);
    }

private:
    // Guards against starting a loop inside a running one.
    bool InLoop = false;
};

class DragLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetBounds(50, 50, 400, 300);
        Drag = new TDragControl(Form);
        Drag->SetParent(Form);
        Drag->SetBounds(10, 10, 100, 100);
        Neighbour = new TCustomControl(Form);
        Neighbour->SetParent(Form);
        Neighbour->SetBounds(200, 10, 100, 100);
        Form->Show();
    }
    void TearDown() override { delete Form; }

    // Sends a real left press at (5, 5) inside Drag, which starts its loop. The call returns only
    // after that loop ends.
    void PressOnDrag()
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(Drag->mapToGlobal(QPoint(5, 5))),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Drag, &press);
    }

    TScriptedResponder Responder;
    TForm* Form = nullptr;
    TDragControl* Drag = nullptr;
    TCustomControl* Neighbour = nullptr;
};

TEST_F(DragLoop, RecordsInPositionsOutWithCaptureRouting)
{
    // Records arrive while the loop waits, from a timer; input over the
    // neighbour goes to the capturing control in its own coordinates.
    TTimer feeder(nullptr);
    // A 1 ms timer delivers one step per tick while the loop inside PressOnDrag waits in
    // GetMessage.
    feeder.SetInterval(1);
    int step = 0;
    feeder.OnTimer = [&](TObject*) {
        switch (step++) {
        // A real mouse move over the neighbour at its (10, 20). Under the capture it reaches Drag
        // in Drag's coordinates.
        case 0: {
            QMouseEvent move(QEvent::MouseMove, QPointF(10, 20), QPointF(Neighbour->mapToGlobal(QPoint(10, 20))),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Neighbour, &move);
            break;
        }
        case 1: PushInputMessage(MouseMessage(WM_MOUSEMOVE, Drag, {40, 45}, MK_LBUTTON)); break;
        case 2: PushInputMessage(MouseMessage(WM_LBUTTONUP, Drag, {40, 45})); break;
        // Past the last step the timer stops. A late tick can still bump step, which is why the
        // test checks step with EXPECT_GE and not EXPECT_EQ.
        default: feeder.SetEnabled(false);
        }
    };
    PressOnDrag();
    EXPECT_TRUE(Drag->Finished);
    ASSERT_EQ(Drag->Positions.size(), 2u);
    // Neighbour sits at form x 200 and Drag at form x 10, so neighbour x 10 becomes 200 - 10 + 10
    // = 200 in Drag. The y stays 20 because both tops are at 10.
    EXPECT_EQ(Drag->Positions[0], (TPoint{200 - 10 + 10, 20}));
    EXPECT_EQ(Drag->Positions[1], (TPoint{40, 45}));
    // The loop released the capture on its way out.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_GE(step, 3);
}

TEST_F(DragLoop, EscapeAbortsSilently)
{
    // Both records are queued before the press, so the loop reads them at once: one move, then
    // Escape, which ends it with one position and no finish.
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, Drag, {1, 2}, MK_LBUTTON));
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_ESCAPE));
    PressOnDrag();
    EXPECT_FALSE(Drag->Finished);
    EXPECT_EQ(Drag->Positions.size(), 1u);
    EXPECT_TRUE(Responder.Requests.empty());
    // The scope ended together with the aborted loop.
    EXPECT_FALSE(InputLoopActive());
}

TEST_F(DragLoop, TranslatedKeysArriveAsCharacters)
{
    // A key-down carrying the text a, which TranslateMessage turns into a character record.
    PushInputMessage(KeyMessage(WM_KEYDOWN, 'A', Drag, "a"));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, Drag, {0, 0}));
    PressOnDrag();
    // The character record was read and dispatched to the control.
    EXPECT_EQ(Drag->Typed, std::vector<char32_t>{U'a'});
}

TEST_F(DragLoop, DragAndDropBetweenControls)
{
    // The neighbour accepts what is dragged over its right half.
    std::vector<std::string> log;
    Neighbour->OnDragDrop = [&](TObject*, TObject*, int x, int y) {
        log.push_back("drop " + std::to_string(x) + "," + std::to_string(y));
    };
    TObject* endedOn = nullptr;
    auto* source = new TCustomControl(Form);
    source->SetParent(Form);
    source->SetBounds(10, 150, 50, 50);
    source->OnStartDrag = [&](TObject*) { log.push_back("start"); };
    source->OnEndDrag = [&](TObject*, TObject* target, int, int) { endedOn = target; };
    // Accepts only this source, and only at x 50 or more inside the neighbour's 100-pixel-wide
    // client area.
    Neighbour->OnDragOver = [&, source](TObject*, TObject* from, int x, int, TDragState state, bool& accept) {
        accept = from == source && x >= 50;
        log.push_back(state == dsDragEnter ? "enter" : state == dsDragLeave ? "leave" : "move");
    };
    // Mouse records are addressed to the source, so neighbour points must be expressed in the
    // source's coordinates.
    auto at = [&](int x, int y) {
        // A point of the neighbour in the source's coordinates.
        TPoint screen = Neighbour->ClientToScreen({x, y});
        return source->ScreenToClient(screen);
    };
    // First a move inside the source, then neighbour point (10, 10), which is refused, then (60,
    // 10), which is accepted, and finally the release at (60, 12).
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, source, {2, 1}, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, source, at(10, 10), MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, source, at(60, 10), MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, source, at(60, 12)));
    // BeginDrag runs over the queued records and returns after the release. The log shows the drag
    // entering the neighbour, moving, and dropping at the release point in the neighbour's
    // coordinates.
    source->BeginDrag(false);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "enter", "move", "drop 60,12"}));
    EXPECT_EQ(endedOn, Neighbour);
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
}

// While the target accepts, the cursor is the source's DragCursor; where
// nothing accepts, the no-drop cursor.
TEST_F(DragLoop, TheSourcesDragCursorShowsOverAnAcceptingTarget)
{
    auto* source = new TCustomControl(Form);
    source->SetParent(Form);
    source->SetBounds(10, 150, 50, 50);
    // A new control's DragCursor starts as crDrag.
    EXPECT_EQ(source->DragCursor, crDrag);
    source->DragCursor = crHandPoint;
    std::vector<Qt::CursorShape> shapes;
    Neighbour->OnDragOver = [&](TObject*, TObject*, int x, int, TDragState state, bool& accept) {
        accept = x >= 50;
        if (state == dsDragMove)
            shapes.push_back(QGuiApplication::overrideCursor()->shape());
    };
    Neighbour->OnDragDrop = [&](TObject*, TObject*, int, int) {
        shapes.push_back(QGuiApplication::overrideCursor()->shape());
    };
    auto at = [&](int x, int y) { return source->ScreenToClient(Neighbour->ClientToScreen({x, y})); };
    // Trace of the three shapes. The enter at (10, 10) is refused, so the move to (12, 10) sees
    // no-drop. That move is refused too, so the move to (60, 10) also sees no-drop. The drop
    // follows the accepted (60, 10), so it sees hand point.
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, source, at(10, 10), MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, source, at(12, 10), MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, source, at(60, 10), MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, source, at(60, 10)));
    source->BeginDrag(true);
    // Each move is seen under the cursor the move before left.
    EXPECT_EQ(shapes, (std::vector<Qt::CursorShape>{CursorById(crNoDrop).shape(), CursorById(crNoDrop).shape(),
                                                    CursorById(crHandPoint).shape()}));
}

// A drag begun with the right button drops on its release. Ctrl going down
// offers the target the drag again at once, and the drop runs with the
// capture gone and input delivered, as a menu it opens needs.
TEST_F(DragLoop, RightButtonDropAndCtrlOfferedAgain)
{
    auto* source = new TCustomControl(Form);
    source->SetParent(Form);
    source->SetBounds(10, 150, 50, 50);
    std::vector<std::string> log;
    Neighbour->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& accept) {
        accept = true;
        log.push_back(KeyIsDown(VK_CONTROL) ? "over ctrl" : "over");
    };
    Neighbour->OnDragDrop = [&](TObject*, TObject*, int, int) {
        log.push_back(std::string("drop") + (InputLoopActive() || GetCapture() ? " in loop" : ""));
    };
    auto at = [&](int x, int y) { return source->ScreenToClient(Neighbour->ClientToScreen({x, y})); };
    // The move enters the neighbour with the right button held. Ctrl going down offers the drag
    // again, and the right release then drops.
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, source, at(60, 10), MK_RBUTTON));
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_CONTROL));
    PushInputMessage(MouseMessage(WM_RBUTTONUP, source, at(60, 10)));
    // Ctrl is held from before the drag begins, so both offers log over ctrl.
    const THeldCtrl ctrl(Form);
    source->BeginDrag(true);
    // The drop entry has no in-loop suffix, because the loop scope and the capture were gone when
    // OnDragDrop ran.
    EXPECT_EQ(log, (std::vector<std::string>{"over ctrl", "over ctrl", "drop"}));
    EXPECT_FALSE(source->Dragging());
}

TEST(InputQueue, PeekWithAndWithoutRemoval)
{
    TCustomControl control(nullptr);
    TInputLoopScope loop;
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &control, {3, 4}));
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_RETURN, &control));
    TMsg msg;
    EXPECT_TRUE(InputPending());
    // The range WM_KEYDOWN to WM_CHAR skips the earlier mouse move, and PM_NOREMOVE leaves the
    // key-down queued.
    EXPECT_TRUE(PeekMessage(msg, nullptr, WM_KEYDOWN, WM_CHAR, PM_NOREMOVE));
    EXPECT_EQ(msg.Message, WM_KEYDOWN);
    // A range of 0 to 0 matches any message, so the oldest record, the mouse move, is taken off.
    EXPECT_TRUE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.Message, WM_MOUSEMOVE);
    EXPECT_EQ(msg.LParam, MakeLParam(3, 4));
    // Filtering on the control still finds the key-down, which is addressed to it.
    EXPECT_TRUE(PeekMessage(msg, &control, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(InputPending());
}

TEST(InputQueue, UserInputBecomesRecordsOnlyWhileALoopRuns)
{
    TCustomControl control(nullptr);
    int downs = 0;
    control.OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++downs; };
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&control, &key);
    // Outside a loop, the key goes straight to OnKeyDown.
    EXPECT_EQ(downs, 1);
    {
        TInputLoopScope loop;
        QApplication::sendEvent(&control, &key);
        // Inside the scope, the same key is queued as a record instead of being handled.
        EXPECT_EQ(downs, 1);
        TMsg msg;
        ASSERT_TRUE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.Message, WM_KEYDOWN);
        // F5 maps to VK_F1 + 4.
        EXPECT_EQ(msg.WParam, VK_F1 + 4);
        // Dispatching the record delivers the key to OnKeyDown.
        DispatchMessage(msg);
        EXPECT_EQ(downs, 2);
    }
}

// A modal window that comes up while a loop keeps input as records (a
// question asked meanwhile) takes the mouse from the control that held it
// and its input; one that was in front when the loop began (a dialog whose
// control drags) gives its input to the loop, as every other window does.
TEST(InputQueue, AModalWindowComeUpDuringALoopTakesItsInput)
{
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "modal before the loop" : "modal during the loop");
        TCustomControl holder(nullptr);
        QWidget question;
        question.setWindowModality(Qt::ApplicationModal);
        // Being optional lets the scope begin either before or after the modal window shows.
        std::optional<TInputLoopScope> loop;
        if (!before) {
            loop.emplace();
            SetCapture(&holder);
        }
        question.show();
        if (before) {
            loop.emplace();
            SetCapture(&holder);
        }
        // A modal window shown during the loop takes the capture from holder; one shown before the
        // loop leaves the capture in place.
        EXPECT_EQ(GetCapture(), before ? &holder : nullptr);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(&question, &key);
        // The key sent to the modal window becomes a record only in the before case.
        EXPECT_EQ(InputPending(), before);
        ReleaseCapture();
        TMsg msg;
        // Drains the queue so no record carries over into the next round.
        while (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        question.hide();
    }
}

} // namespace
