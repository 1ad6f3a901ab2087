// Dragging of controls: the drag runs as a modal input loop with the mouse
// captured by the dragged control and offers the control under the mouse
// DragOver as it moves, and again when Ctrl or Shift goes down or up, so the
// target can show what the keys make of the drop. The release of either
// button drops; the drop runs with the capture gone and input delivered as
// usual, so that it may show a menu or ask a question. Escape ends the drag
// without a drop, and so does the end of the press as the window system
// reports it (no button held any more, the window no longer shown or
// active, the program ending) when its release never came as a record: a
// press handled late, after the window was busy, may have had its release
// seen and gone before the loop began.

#include "platform/forms/controls.h"

#include "platform/system/application.h"
#include "platform/forms/control_at_point.h"
#include "platform/system/cursor_table.h"
#include "platform/system/key_state.h"
#include "platform/drawing/system_metrics.h"
#include "platform/system/input_queue.h"
#include "platform/system/virtual_keys.h"

#include <QGuiApplication>
#include <QPointer>

#include <cstdlib>

void TControl::DoStartDrag()
{
    if (OnStartDrag)
        OnStartDrag(this);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    accept = false;
    if (OnDragOver) {
        accept = true;
        OnDragOver(this, source, x, y, state, accept);
    }
}

void TControl::DragDrop(TObject* source, int x, int y)
{
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y)
{
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}

void TControl::BeginDrag(bool immediate, int threshold)
{
    if (InDrag)
        return;
    InDrag = true;
    QPointer<TControl> self(this);
    QPointer<TControl> target;
    bool accepted = false;
    bool started = immediate;
    TPoint start = LastPress;
    TPoint last{-1, -1};
    if (threshold < 0)
        threshold = GetSystemMetrics(SM_CXDRAG);
    struct TEnd {
        QPointer<TControl>& Self;
        ~TEnd()
        {
            if (Self)
                Self->InDrag = false;
            ReleaseCapture();
            QGuiApplication::restoreOverrideCursor();
        }
    } end{self};
    QGuiApplication::setOverrideCursor(CursorById(crNoDrop));
    TInputLoopScope loop;
    SetCapture(this);
    // A window shown, or active, at the start must stay so: closing it or
    // leaving it ends the press.
    QPointer<QWidget> window = this->window();
    const bool shown = window->isVisible();
    const bool active = window->isActiveWindow();
    const auto pressHolds = [&window, shown, active] {
        const auto* application = Application();
        return (KeyIsDown(VK_LBUTTON) || KeyIsDown(VK_RBUTTON)) && (!shown || (window && window->isVisible())) &&
               (!active || (window && window->isActiveWindow())) && !(application && application->Terminated());
    };
    // Ends the drag without a drop.
    const auto cancel = [&] {
        if (target) {
            bool ignored = false;
            TPoint p = target->ScreenToClient(last);
            target->DragOver(this, p.X, p.Y, dsDragLeave, ignored);
        }
        if (started && self)
            DoEndDrag(nullptr, 0, 0);
    };
    if (started)
        DoStartDrag();
    // Offers the target the drag at the last point; false when the dragged
    // control went away meanwhile.
    const auto offer = [&](TDragState State) {
        if (target) {
            TPoint p = target->ScreenToClient(last);
            target->DragOver(this, p.X, p.Y, State, accepted);
        }
        if (!target)
            accepted = false;
        if (self)
            QGuiApplication::changeOverrideCursor(CursorById(accepted ? DragCursor : crNoDrop));
        return !self.isNull();
    };
    for (;;) {
        TMsg msg;
        if (!GetMessageWhile(msg, pressHolds)) {
            if (self)
                cancel();
            return;
        }
        if (!self)
            return;
        switch (msg.Message) {
        case WM_MOUSEMOVE: {
            TPoint client{LParamX(msg.LParam), LParamY(msg.LParam)};
            if (!started) {
                if (std::abs(client.X - start.X) < threshold && std::abs(client.Y - start.Y) < threshold)
                    break;
                started = true;
                DoStartDrag();
                if (!self)
                    return;
            }
            last = ClientToScreen(client);
            TControl* over = FindVCLWindow(last);
            if (over != target) {
                if (target) {
                    TPoint p = target->ScreenToClient(last);
                    bool ignored = false;
                    target->DragOver(this, p.X, p.Y, dsDragLeave, ignored);
                }
                target = over;
                if (!offer(dsDragEnter))
                    return;
            } else if (!offer(dsDragMove)) {
                return;
            }
            break;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            if (!started)
                return;
            TPoint client{LParamX(msg.LParam), LParamY(msg.LParam)};
            last = ClientToScreen(client);
            ReleaseCapture();
            TInputLoopPause deliver;
            if (target && accepted) {
                TPoint p = target->ScreenToClient(last);
                target->DragDrop(this, p.X, p.Y);
                if (self && target)
                    DoEndDrag(target, p.X, p.Y);
            } else if (self) {
                DoEndDrag(nullptr, 0, 0);
            }
            return;
        }
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (msg.WParam == VK_CONTROL || msg.WParam == VK_SHIFT) {
                if (started && !offer(dsDragMove))
                    return;
            } else if (msg.WParam == VK_ESCAPE && msg.Message == WM_KEYDOWN) {
                cancel();
                return;
            }
            break;
        default: break;
        }
    }
}
