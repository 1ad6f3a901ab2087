// How a container hands mouse and key input to its mode handlers, and its
// context menu.

#include "containers/custom_container.h"

#include "foundation/geometry/rect_operations.h"
#include "platform/drawing/system_metrics.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"

#include <QContextMenuEvent>

namespace {

// Set while any container handles its context menu.
bool ContextPopupRunning = false;

} // namespace

// The current handler always comes first and is called whether or not it listens. Each other
// registered handler follows in list order, but only if IsListener returned true while the copy
// was built.
template <class F>
void TCustomContainer::ForInputHandlers(bool (TContainerModeHandler::*IsListener)(), F Call)
{
    // A handler may register others while it runs: walk a copy.
    std::vector<TContainerModeHandler*> handlers;
    if (FModeHandler)
        handlers.push_back(FModeHandler);
    for (const auto& handler : ModeHandlers)
        if (handler.get() != FModeHandler && (handler.get()->*IsListener)())
            handlers.push_back(handler.get());
    for (TContainerModeHandler* handler : handlers)
        Call(*handler);
}

void TCustomContainer::KeyDown(uint16_t& Key, TShiftState Shift)
{
    ForInputHandlers(&TContainerModeHandler::IsKeyListener,
                     [&](TContainerModeHandler& handler) { handler.KeyDown(Key, Shift); });
    // The handlers see the key before the base class. Because Key is passed by reference, a
    // handler may change it before the base receives it.
    TCustomControl::KeyDown(Key, Shift);
}

void TCustomContainer::KeyUp(uint16_t& Key, TShiftState Shift)
{
    ForInputHandlers(&TContainerModeHandler::IsKeyListener,
                     [&](TContainerModeHandler& handler) { handler.KeyUp(Key, Shift); });
    TCustomControl::KeyUp(Key, Shift);
}

void TCustomContainer::KeyPress(char32_t& Key)
{
    ForInputHandlers(&TContainerModeHandler::IsKeyListener,
                     [&](TContainerModeHandler& handler) { handler.KeyPress(Key); });
    TCustomControl::KeyPress(Key);
}

void TCustomContainer::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    MouseReleased = false;
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // The press point is stored before any handler runs.
    LastMouseDown = {X, Y};
    // The form takes the keyboard, so its shortcuts work over the plan.
    if (TForm* form = GetParentForm(this))
        form->activateWindow();
    // While Tracking, the handlers get no press. A left press then goes only to TrackMouseDown,
    // and other buttons fall through to the menu or pan handling.
    if (!Tracking) {
        bool handled = false;
        ForInputHandlers(&TContainerModeHandler::IsMouseListener, [&](TContainerModeHandler& handler) {
            handler.MouseDown(Button, Shift, X, Y, handled);
        });
        // All handlers are called even after one sets handled. If any did, there is no context
        // menu and no pan drag.
        if (handled)
            return;
    }
    if (!Tracking || Button != mbLeft) {
        if (Button == mbRight) {
            // ContextPopup reads this point and shows the menu 10 pixels right of and below it.
            PopupPoint = {X, Y};
            ContextPopup();
        } else if (Button == mbMiddle) {
            DragPan(true, mbMiddle);
        }
    } else {
        TrackMouseDown(Shift, X, Y);
    }
}

void TCustomContainer::MouseMove(TShiftState Shift, int X, int Y)
{
    TPoint p{X, Y};
    // The snapped point p is what DoCursorPosChange, tracking, the handlers, the cross cursor and
    // the base class all receive.
    if (SnapToNodes) {
        // The position snapped to a node stands for the pointer from here
        // on; the system cursor stays where it is.
        TFlatPoint flat = DeviceToFlat(p), filtered = flat;
        FilterCursorPoint(flat, filtered);
        SnapToNode(filtered, filtered);
        p = FlatToDevice(filtered);
    }
    DoCursorPosChange(DeviceToFlat(p));
    if (Tracking)
        TrackMouseMove(p.X, p.Y);
    ForInputHandlers(&TContainerModeHandler::IsMouseListener,
                     [&](TContainerModeHandler& handler) { handler.MouseMove(Shift, p.X, p.Y); });
    // The cross cursor is hidden at its old position before CrossCursorPos changes, so the old
    // mark is removed where it was drawn.
    if (CrossCursorVisible && (p.X != CrossCursorPos.X || p.Y != CrossCursorPos.Y)) {
        HideCrossCursor();
        CrossCursorPos = p;
        ShowCrossCursor();
    }
    UpdateCursor();
    TCustomControl::MouseMove(Shift, p.X, p.Y);
}

void TCustomContainer::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // TrackMouseUp and the handlers both run whatever happens. The handled flag decides only
    // whether the base class sees the release.
    if (Tracking && Button == mbLeft)
        TrackMouseUp(X, Y);
    bool handled = false;
    ForInputHandlers(&TContainerModeHandler::IsMouseListener, [&](TContainerModeHandler& handler) {
        handler.MouseUp(Button, Shift, X, Y, handled);
    });
    // The right button belongs to the context menu and the pan drag.
    if (!handled && Button != mbRight)
        TCustomControl::MouseUp(Button, Shift, X, Y);
}

// Every registered handler is called, listener or not.
void TCustomContainer::InitiateAction()
{
    for (const auto& handler : ModeHandlers)
        handler->InitiateAction();
}

void TCustomContainer::WndProc(TMessage& Message)
{
    // The current handler sees each message first. Handled stops all further processing, the base
    // WndProc included.
    if (FModeHandler) {
        bool handled = false;
        FModeHandler->WndProc(Message, handled);
        if (handled)
            return;
    }
    switch (Message.Msg) {
    case WM_CONTEXTMENU: return;  // the menu comes only from the right press
    case CM_MOUSEENTER:
        TCustomControl::WndProc(Message);
        ForInputHandlers(&TContainerModeHandler::IsMouseListener,
                         [](TContainerModeHandler& handler) { handler.MouseEnter(); });
        return;
    case CM_MOUSELEAVE:
        TCustomControl::WndProc(Message);
        ForInputHandlers(&TContainerModeHandler::IsMouseListener,
                         [](TContainerModeHandler& handler) { handler.MouseLeave(); });
        return;
    case WM_SIZE:
        TCustomControl::WndProc(Message);
        // The base class runs first so that the new client size is known when the buffer is
        // resized.
        UpdateBufferSize();
        return;
    case WM_ERASEBKGND: return;  // the back buffer covers the whole client area
    case CM_EXIT:
        HideCrossCursor();
        TCustomControl::WndProc(Message);
        return;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The low word is the scroll code and the high word is a signed position. For example,
        // WParam 0xFFFF0005 gives code 5 and position -1.
        HandleScroll(int(Message.WParam & 0xFFFF), Message.Msg == WM_HSCROLL, int(int16_t(Message.WParam >> 16)));
        Message.Result = 0;
        return;
    case CM_VISIBLECHANGED:
        TCustomControl::WndProc(Message);
        RedrawAll(true, true);
        return;
    case CM_ENABLEDCHANGED:
        TCustomControl::WndProc(Message);
        UpdateScrollBars();
        return;
    default: TCustomControl::WndProc(Message);
    }
}

void TCustomContainer::contextMenuEvent(QContextMenuEvent* Event)
{
    // The screen position is packed into LParam. This lets the current handler take the request in
    // WndProc before it is dropped there.
    TMessage message{WM_CONTEXTMENU, 0, MakeLParam(Event->globalPos().x(), Event->globalPos().y()), 0};
    WndProc(message);
    Event->accept();
}

void TCustomContainer::ContextPopup()
{
    // The flag is shared by all containers. A request made while any menu runs is ignored, and
    // TClear resets the flag on every return and on exceptions.
    if (ContextPopupRunning)
        return;
    ContextPopupRunning = true;
    struct TClear {
        ~TClear() { ContextPopupRunning = false; }
    } clear;
    TPopupMenu* menu = PopupMenu();
    // Without a menu, the right press starts a pan drag instead.
    if (!menu) {
        DragPan(true, mbRight);
        return;
    }
    PopupActive = true;
    bool handled = false;
    if (FModeHandler)
        FModeHandler->ContextPopup(PopupPoint.X, PopupPoint.Y, menu, handled);
    // When the handler has dealt with the menu, no menu appears and the closing callbacks do not
    // run.
    if (handled) {
        PopupActive = false;
        return;
    }
    auto closed = [this] {
        ContextPopupClosed();
        if (FModeHandler)
            FModeHandler->ContextPopupClosed();
        PopupActive = false;
    };
    const TPoint at = ClientToScreen({PopupPoint.X + 10, PopupPoint.Y + 10});
    menu->PopupComponent = this;
    // Closed runs exactly once, whether Popup returns or raises. An exception is passed on after
    // the cleanup.
    try {
        menu->Popup(at.X, at.Y);
    } catch (...) {
        closed();
        throw;
    }
    closed();
}

// An empty hook, called before the mode handler is told that the menu closed.
void TCustomContainer::ContextPopupClosed() {}

// The wheel after OnMouseWheel: the mode handlers first, then scrolling
// or zooming by the keys held.
void TCustomContainer::Wheel(TShiftState Shift, TPoint MousePos, bool Down)
{
    bool handled = false;
    ForInputHandlers(&TContainerModeHandler::IsMouseListener, [&](TContainerModeHandler& handler) {
        handler.MouseWheel(Shift, MousePos, Down, handled);
    });
    if (handled)
        return;
    const TPoint p = ScreenToClient(MousePos);
    const TFlatRect v = GetVisibleRect();
    // A setting of no lines would divide by zero: the usual three.
    int lines = WheelScrollLines();
    if (lines <= 0)
        lines = 3;
    // With the usual 3 lines, 120 / 3 / 300 gives about 0.133, so each notch scrolls about 13% of
    // the visible width or height.
    const double step = (120.0 / lines) / 300;
    const double sign = Down ? -1 : 1;
    // Only exact combinations act: Shift alone scrolls sideways, Ctrl alone scrolls vertically,
    // and no key zooms. Any other mix, such as Shift with Ctrl, does nothing.
    const TShiftState keys = Shift & (ssShift | ssCtrl | ssAlt);
    if (keys == ssShift)
        ScrollByFlat(nullptr, 1, sign * step * (v.Right - v.Left), 0);
    else if (keys == ssCtrl)
        ScrollByFlat(nullptr, 1, 0, sign * step * (v.Top - v.Bottom));
    else if (keys == 0) {
        // Turning the wheel down zooms out and turning it up zooms in, both centred on the
        // pointer's client position.
        if (Down)
            ZoomOut(p, 1, true);
        else
            ZoomIn(p, 1, true);
    }
}
