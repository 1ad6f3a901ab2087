/*
 * Turns Qt input into message records while an input loop run by the program is active, and lets
 * that loop read, translate and dispatch the records like a window-system message queue.
 * CaptureInputRecord stores an incoming event as a record through RecordOf and reports true.
 * PeekMessage, GetMessage and WaitMessage pump Qt events so that records arrive, and
 * DispatchMessage rebuilds a Qt event from a record and sends it. TInputLoopScope counts loop
 * depth, TDispatchGuard keeps dispatched events from being recorded again, and a mouse capture
 * aims mouse records at one control.
 */
#include "platform/system/input_queue.h"

#include "platform/forms/controls.h"
#include "platform/drawing/screen_image.h"
#include "platform/system/input_conversion.h"
#include "platform/system/system_info.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <deque>

namespace {

// All queue state lives in one static shared by every loop level; Records keeps arrival order,
// except for characters that TranslateMessage puts in front.
struct TQueueState {
    std::deque<TMsg> Records;
    int LoopDepth = 0;
    // The loop depth at which DispatchMessage hands a record on, -1 outside
    // it: input then reaching the same depth is the record itself (or what
    // its handler processes meanwhile) and is delivered, while a loop the
    // handler starts keeps input as records again.
    int DispatchDepth = -1;
    // The modal window in front when the innermost loop began: its input
    // is the loop's, that of a modal window come up since is its own.
    QPointer<QWidget> LoopModal;
    // A QPointer turns null when its control is destroyed, so a destroyed control stops receiving
    // mouse records.
    QPointer<TControl> Capture;
};

TQueueState& State()
{
    static TQueueState state;
    return state;
}

TPoint PointOf(const QPoint& p) { return {p.x(), p.y()}; }

uintptr_t MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    return MouseKeysOf(ShiftStateOf(modifiers, buttons));
}

uint32_t ButtonMessage(QEvent::Type type, Qt::MouseButton button)
{
    // The code takes each button's up and double-click messages to be its down message plus 1 and
    // plus 2, so a right-button release gives WM_RBUTTONDOWN + 1.
    int base = button == Qt::RightButton ? WM_RBUTTONDOWN : button == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                                                       : WM_LBUTTONDOWN;
    switch (type) {
    case QEvent::MouseButtonPress: return uint32_t(base);
    case QEvent::MouseButtonRelease: return uint32_t(base + 1);
    case QEvent::MouseButtonDblClick: return uint32_t(base + 2);
    default: return WM_MOUSEMOVE;
    }
}

// The mouse record's target: the capturing control, else the receiver.
QWidget* MouseTarget(QWidget* receiver)
{
    if (TControl* capture = State().Capture)
        return capture;
    return receiver;
}

TMsg RecordOf(QWidget* receiver, const QEvent& event)
{
    TMsg msg;
    // Every record gets the time and the cursor position; the mouse, wheel and menu cases replace
    // Pt with the event's own position.
    msg.Time = TickCount();
    msg.Pt = PointOf(QCursor::pos());
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        bool alt = key.modifiers() & Qt::AltModifier;
        bool press = event.type() == QEvent::KeyPress;
        msg.Window = receiver;
        msg.Message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        msg.WParam = VirtualKeyFromQtKey(key.key(), key.modifiers() & Qt::KeypadModifier);
        // Repeat count 1, bit 29 set with Alt, and bit 30 set for an auto-repeat; DispatchMessage
        // reads bit 30 back.
        msg.LParam = 1 | (alt ? 1 << 29 : 0) | (key.isAutoRepeat() ? 1 << 30 : 0);
        msg.QtKey = key.key();
        msg.Modifiers = key.modifiers();
        // The typed text travels with the key-down so that TranslateMessage can build the
        // character record from it.
        msg.Text = key.text().toStdString();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        QWidget* target = MouseTarget(receiver);
        QPoint global = mouse.globalPosition().toPoint();
        // Positions are taken relative to the target's client area, not the receiver's, because a
        // capturing control can lie elsewhere; DispatchMessage adds ClientAreaOrigin back.
        QPoint local = target->mapFromGlobal(global) - ClientAreaOrigin(target);
        msg.Window = target;
        msg.Message = ButtonMessage(event.type(), mouse.button());
        msg.WParam = MouseKeys(mouse.buttons(), mouse.modifiers());
        msg.LParam = MakeLParam(local.x(), local.y());
        msg.Pt = PointOf(global);
        msg.Modifiers = mouse.modifiers();
        break;
    }
    case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        QPoint global = wheel.globalPosition().toPoint();
        int delta = wheel.angleDelta().y();
        msg.Window = MouseTarget(receiver);
        msg.Message = WM_MOUSEWHEEL;
        // The vertical delta goes in the high word as 16-bit two's complement: -120 becomes
        // 0xFF88.
        msg.WParam = MouseKeys(wheel.buttons(), wheel.modifiers()) | uintptr_t(uint16_t(int16_t(delta))) << 16;
        msg.LParam = MakeLParam(global.x(), global.y());
        msg.Pt = PointOf(global);
        msg.Modifiers = wheel.modifiers();
        break;
    }
    case QEvent::ContextMenu: {
        const auto& menu = static_cast<const QContextMenuEvent&>(event);
        bool keyboard = menu.reason() == QContextMenuEvent::Keyboard;
        msg.Window = receiver;
        msg.Message = WM_CONTEXTMENU;
        // (-1, -1) marks a menu asked for from the keyboard; DispatchMessage tests for it.
        msg.LParam = keyboard ? MakeLParam(-1, -1) : MakeLParam(menu.globalPos().x(), menu.globalPos().y());
        msg.Pt = PointOf(menu.globalPos());
        break;
    }
    default: break;
    }
    return msg;
}

bool Matches(const TMsg& msg, TControl* window, uint32_t low, uint32_t high)
{
    if (window && msg.Window != window)
        return false;
    // Zero bounds mean no filter on the message; otherwise the range is inclusive at both ends.
    if (low == 0 && high == 0)
        return true;
    return msg.Message >= low && msg.Message <= high;
}

Qt::MouseButton ButtonOfMessage(uint32_t message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return Qt::LeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return Qt::RightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return Qt::MiddleButton;
    default: return Qt::NoButton;
    }
}

QEvent::Type MouseTypeOfMessage(uint32_t message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: return QEvent::MouseButtonPress;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return QEvent::MouseButtonRelease;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: return QEvent::MouseButtonDblClick;
    default: return QEvent::MouseMove;
    }
}

class TDispatchGuard {
public:
    // DispatchDepth holds the current depth for the length of one dispatch and is restored
    // afterwards, so nested dispatches unwind correctly.
    TDispatchGuard() : Saved(State().DispatchDepth) { State().DispatchDepth = State().LoopDepth; }
    ~TDispatchGuard() { State().DispatchDepth = Saved; }
    TDispatchGuard(const TDispatchGuard&) = delete;
    TDispatchGuard& operator=(const TDispatchGuard&) = delete;

private:
    int Saved;
};

} // namespace

TInputLoopScope::TInputLoopScope() : SavedModal(State().LoopModal)
{
    // The earlier modal was saved in SavedModal, so a nested loop restores it on exit.
    ++State().LoopDepth;
    State().LoopModal = QApplication::activeModalWidget();
}

TInputLoopScope::~TInputLoopScope()
{
    auto& state = State();
    state.LoopModal = SavedModal;
    // Only the outermost loop hands its leftovers on; an inner loop leaves its records to the
    // loops outside it.
    if (--state.LoopDepth > 0 || state.Records.empty())
        return;
    // What the loop left is delivered as the normal event loop would have.
    auto left = std::make_shared<std::deque<TMsg>>(std::move(state.Records));
    state.Records.clear();
    // The zero timer fires once control is back in the event loop; records whose window has been
    // destroyed are skipped.
    QTimer::singleShot(0, [left] {
        for (const TMsg& msg : *left)
            if (msg.Window)
                DispatchMessage(msg);
    });
}

TInputLoopPause::TInputLoopPause() : SavedDepth(State().LoopDepth), SavedDispatchDepth(State().DispatchDepth)
{
    // Depth 0 makes CaptureInputRecord let every event through until the pause ends; both values
    // come back on destruction.
    State().LoopDepth = 0;
    State().DispatchDepth = -1;
}

TInputLoopPause::~TInputLoopPause()
{
    State().LoopDepth = SavedDepth;
    State().DispatchDepth = SavedDispatchDepth;
}

bool InputLoopActive() { return State().LoopDepth > 0; }

void PushInputMessage(const TMsg& msg) { State().Records.push_back(msg); }

bool PeekMessage(TMsg& msg, TControl* window, uint32_t low, uint32_t high, uint32_t remove)
{
    // Pending Qt events are processed first, so input that has just arrived is recorded before the
    // search.
    QCoreApplication::processEvents();
    auto& records = State().Records;
    // The first match in queue order is returned; without PM_REMOVE it stays in the queue.
    for (auto it = records.begin(); it != records.end(); ++it)
        if (Matches(*it, window, low, high)) {
            msg = *it;
            if (remove & PM_REMOVE)
                records.erase(it);
            return true;
        }
    return false;
}

void WaitMessage()
{
    // Blocks inside Qt's event processing until some event adds a record.
    while (State().Records.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TMsg GetMessage()
{
    TMsg msg;
    GetMessageWhile(msg, [] { return true; });
    return msg;
}

bool GetMessageWhile(TMsg& msg, const std::function<bool()>& waiting)
{
    auto& records = State().Records;
    while (records.empty()) {
        // The predicate is asked before each wait, so a caller can stop while the queue is empty;
        // false leaves msg unchanged.
        if (!waiting())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    msg = records.front();
    records.pop_front();
    return true;
}

bool InputPending() { return !State().Records.empty(); }

void TranslateMessage(const TMsg& msg)
{
    if ((msg.Message != WM_KEYDOWN && msg.Message != WM_SYSKEYDOWN) || msg.Text.empty())
        return;
    TMsg ch = msg;
    ch.Message = msg.Message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The first Unicode code point of the text; the earlier check ensures the text is not empty.
    ch.WParam = uintptr_t(QString::fromStdString(msg.Text).toUcs4().value(0));
    ch.QtKey = 0;
    // Pushed to the front, so the character is the next record read, ahead of any input queued
    // after the key-down.
    State().Records.push_front(ch);
}

intptr_t DispatchMessage(const TMsg& msg)
{
    QWidget* target = msg.Window ? msg.Window.data() : QApplication::focusWidget();
    // With no window and no focus widget there is nowhere to deliver, and 0 is returned.
    if (!target && msg.Window.isNull() && !QApplication::focusWidget())
        return 0;
    // Events sent from here reach CaptureInputRecord at a depth no greater than DispatchDepth, so
    // they are delivered instead of being recorded again.
    TDispatchGuard guard;
    switch (msg.Message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        bool press = msg.Message == WM_KEYDOWN || msg.Message == WM_SYSKEYDOWN;
        // A record with no Qt key has its key converted from the virtual key.
        int key = msg.QtKey ? msg.QtKey : QtKeyFromVirtualKey(uint16_t(msg.WParam));
        // The key event carries no text; the character comes separately as a WM_CHAR record.
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, msg.Modifiers, QString(),
                        (msg.LParam & (1 << 30)) != 0);
        QApplication::sendEvent(target, &event);
        return 0;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
        // The text is preferred; without it, WParam is taken as a single UTF-16 unit.
        QString text = msg.Text.empty() ? QString(QChar(char16_t(msg.WParam))) : QString::fromStdString(msg.Text);
        QKeyEvent event(QEvent::KeyPress, 0, msg.Modifiers, text);
        QApplication::sendEvent(target, &event);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
        // The reverse of RecordOf: client coordinates plus ClientAreaOrigin give widget
        // coordinates.
        QPoint local = QPoint(LParamX(msg.LParam), LParamY(msg.LParam)) + ClientAreaOrigin(target);
        QPoint global = target->mapToGlobal(local);
        TShiftState shift = ShiftStateOfMouseKeys(msg.WParam);
        QMouseEvent event(MouseTypeOfMessage(msg.Message), QPointF(local), QPointF(global),
                          ButtonOfMessage(msg.Message), QtButtonsOf(shift), QtModifiersOf(shift));
        QApplication::sendEvent(target, &event);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        QPoint global(LParamX(msg.LParam), LParamY(msg.LParam));
        // Sign-extends the high word, so 0xFF88 gives -120; the low word holds the MK_ bits.
        int delta = int16_t(uint16_t(msg.WParam >> 16));
        TShiftState shift = ShiftStateOfMouseKeys(msg.WParam & 0xFFFF);
        QWheelEvent event(QPointF(target->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, delta),
                          QtButtonsOf(shift), QtModifiersOf(shift), Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        return 0;
    }
    case WM_CONTEXTMENU: {
        QPoint global(LParamX(msg.LParam), LParamY(msg.LParam));
        bool keyboard = global == QPoint(-1, -1);
        // A menu asked for from the keyboard is placed at the target's top-left corner.
        QContextMenuEvent event(keyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse,
                                keyboard ? QPoint(0, 0) : target->mapFromGlobal(global),
                                keyboard ? target->mapToGlobal(QPoint(0, 0)) : global);
        QApplication::sendEvent(target, &event);
        return 0;
    }
    default:
        // Any other message goes to the control's Perform, whose result is returned; a target that
        // is not a control gets nothing.
        if (auto* control = FindControl(target))
            return control->Perform(msg.Message, msg.WParam, msg.LParam);
        return 0;
    }
}

TMsg KeyMessage(uint32_t message, uint16_t key, TControl* window, const std::string& text)
{
    TMsg msg;
    msg.Window = window;
    msg.Message = message;
    msg.WParam = key;
    msg.LParam = 1;
    msg.Time = TickCount();
    msg.QtKey = QtKeyFromVirtualKey(key);
    msg.Text = text;
    return msg;
}

TMsg CharMessage(const std::string& text, TControl* window)
{
    TMsg msg;
    msg.Window = window;
    msg.Message = WM_CHAR;
    // As in TranslateMessage, WParam holds the first code point of the text.
    msg.WParam = uintptr_t(QString::fromStdString(text).toUcs4().value(0));
    msg.Time = TickCount();
    msg.Text = text;
    return msg;
}

TMsg MouseMessage(uint32_t message, TControl* window, TPoint client, uintptr_t keys)
{
    TMsg msg;
    msg.Window = window;
    msg.Message = message;
    msg.WParam = keys;
    msg.LParam = MakeLParam(client.X, client.Y);
    msg.Time = TickCount();
    // Pt is filled only when there is a window to map the client point through.
    if (window)
        msg.Pt = PointOf(window->mapToGlobal(QPoint(client.X, client.Y) + ClientAreaOrigin(window)));
    return msg;
}

void SetCapture(TControl* control)
{
    auto& state = State();
    // Setting the same control again sends no WM_CAPTURECHANGED.
    if (state.Capture == control)
        return;
    // The old control is told it has lost the capture before the new control takes it.
    ReleaseCapture();
    state.Capture = control;
    // A hidden control holds the capture for routing records but gets no Qt grab.
    if (control && control->isVisible())
        control->grabMouse();
}

void ReleaseCapture()
{
    auto& state = State();
    QPointer<TControl> old = state.Capture;
    // The capture is cleared before the notice is sent, so the old control's WM_CAPTURECHANGED
    // handler sees no capture, and a nested ReleaseCapture returns at once.
    state.Capture = nullptr;
    if (!old)
        return;
    // Only a grab held by this control is released; another widget's grab is left alone.
    if (QWidget::mouseGrabber() == old)
        old->releaseMouse();
    old->Perform(WM_CAPTURECHANGED, 0, 0);
}

TControl* GetCapture() { return State().Capture; }

bool CaptureInputRecord(QObject* receiver, const QEvent& event)
{
    auto& state = State();
    // Outside any loop, or for an event sent by DispatchMessage at this depth, Qt delivers the
    // event as usual.
    if (state.LoopDepth == 0 || state.LoopDepth <= state.DispatchDepth)
        return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    // Input to a modal window opened after the loop began belongs to that window and is not
    // recorded.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal != state.LoopModal && (widget == modal || modal->isAncestorOf(widget)))
        return false;
    state.Records.push_back(RecordOf(widget, event));
    return true;
}

void NoteWidgetShown(const QWidget& widget)
{
    const auto& state = State();
    // A new modal window coming up during a loop ends any mouse capture, so mouse input can reach
    // that window.
    if (state.LoopDepth > 0 && widget.isWindow() && widget.isModal() && &widget != state.LoopModal)
        ReleaseCapture();
}
