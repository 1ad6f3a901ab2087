// The modal frame drag of a layered container: the outline of the frame
// follows the pointer as the drag would map it, until the left button is
// released or Esc cancels.

#include "containers/layered_container.h"

#include "containers/container_drag_scope.h"
#include "foundation/cursors/input_state.h"
#include "foundation/geometry/rect_handles.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/canvas.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/forms/messages.h"
#include "platform/system/virtual_keys.h"

#include <array>

namespace {

using TOutline = std::array<TPoint, 4>;

// The frame's device corners taken through Matrix in flat coordinates,
// moved outwards as the dotted frame is drawn.
TOutline FrameOutline(TCustomContainer& Container, const TRect& R, const TAffineMatrix& M)
{
    // The outline starts from the device corners of the frame rectangle, clockwise from the
    // top-left.
    const TPoint corners[4] = {{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}};
    // Each corner is pushed outwards, two pixels left or up and three right or down, matching the
    // inflated rectangle drawn on the first step, so the identity outline covers it exactly.
    const TPoint offsets[4] = {{-2, -2}, {3, -2}, {3, 3}, {-2, 3}};
    TOutline outline;
    for (int i = 0; i < 4; ++i) {
        // Each corner goes to flat coordinates, through the matrix and back to device pixels,
        // since the matrix maps flat coordinates.
        const TFlatPoint p = Container.DeviceToFlat(corners[i]);
        const TPoint q = Container.FlatToDevice(ApplyMatrix(M, p));
        outline[i] = {q.X + offsets[i].X, q.Y + offsets[i].Y};
    }
    return outline;
}

bool SameOutline(const TOutline& A, const TOutline& B)
{
    for (int i = 0; i < 4; ++i)
        if (A[i].X != B[i].X || A[i].Y != B[i].Y)
            return false;
    return true;
}

}  // namespace

bool TLayeredContainer::TrackFrameTransform(TContainerLayer*, int X, int Y, TFrameAction& Action,
                                            const TFrameTransformCallback& Callback, TAffineMatrix& Matrix,
                                            bool AllowMove, const TFlatRect& Frame)
{
    Action = faNone;
    Matrix = {};
    // A press whose button is already up, or an empty frame, returns false at once with the reset
    // outputs.
    if (!KeyIsDown(VK_LBUTTON) || IsEmptyFlatRect(Frame))
        return false;
    TRect r;
    FlatRectToDevice(Frame, r);
    const TPoint start{X, Y};
    const int handle = HandleAtPoint(r, start);
    // A negative handle is a press off the handles, a move, refused unless AllowMove; a move then
    // shares faStretch with the stretch handles.
    if (handle < 0 && !AllowMove)
        return false;
    Action = handle < 0 ? faStretch : FrameActionOfHandle(handle);
    bool result = false;
    try {
        const TContainerDragScope scope(*this, Cursor());
        StatusMessage(Action == faStretch ? ProportionalStretchPrompt : "");
        TControlCanvas& own = *Canvas();
        TOutline drawn{};
        bool first = true;
        TPoint p = start;
        TPoint end = start;
        TInputLoopScope loop;
        for (;;) {
            const TMsg msg = GetMessage();
            if (msg.Message == WM_LBUTTONUP) {
                end = {LParamX(msg.LParam), LParamY(msg.LParam)};
                break;
            }
            if (msg.Message == WM_KEYDOWN && msg.WParam == VK_ESCAPE) {
                // Esc repaints everything to remove the outline; the catch below resets the
                // outputs before EAbort leaves.
                RedrawAll(true, true);
                throw EAbort();
            }
            // Other input is dropped; paint, timer and posted events go on
            // while the loop waits.
            if (msg.Message != WM_MOUSEMOVE && msg.Message != WM_KEYDOWN && msg.Message != WM_KEYUP)
                continue;
            // Key messages keep the last pointer position, so pressing or releasing Ctrl
            // recomputes the step without a move.
            if (msg.Message == WM_MOUSEMOVE)
                p = {LParamX(msg.LParam), LParamY(msg.LParam)};
            MouseMove(GetCurrentShiftState(), p.X, p.Y);
            const TFrameDragStep step = FrameDragStep(*this, Frame, handle, start, p, KeyIsDown(VK_CONTROL));
            TCanvas* canvas = &own;
            if (Callback)
                Callback(0, canvas, step.Matrix);
            const TOutline outline = FrameOutline(*this, r, step.Matrix);
            // In NotXor mode drawing a figure twice restores the pixels: the first step draws over
            // the inflated frame rectangle, later steps redraw the previous outline to remove it,
            // and an unchanged outline is left alone since redrawing would erase it.
            if (first || !SameOutline(outline, drawn)) {
                canvas->Pen.Mode = pmNotXor;
                canvas->Pen.Style = psDot;
                canvas->Pen.Width = 1;
                canvas->Pen.Color = clBlack;
                canvas->Brush.Style = bsClear;
                // On a canvas the callback substituted, nothing old is drawn again; only the new
                // outline goes on.
                if (canvas == &own) {
                    if (first)
                        canvas->Rectangle(r.Left - 2, r.Top - 2, r.Right + 3, r.Bottom + 3);
                    else
                        canvas->Polygon(drawn);
                }
                canvas->Polygon(outline);
                drawn = outline;
                first = false;
            }
            if (Callback)
                Callback(1, canvas, step.Matrix);
            own.FreeHandle();
        }
        ClearStatusMessage();
        // The result comes from the release point and the Ctrl state at release, not from the last
        // drawn step.
        const TFrameDragStep last = FrameDragStep(*this, Frame, handle, start, end, KeyIsDown(VK_CONTROL));
        Matrix = last.Matrix;
        // A release at the press point gives false even if the pointer moved in between.
        result = (end.X != start.X || end.Y != start.Y) && !last.Collapsed;
        RedrawAll(true, true);
    } catch (...) {
        Action = faNone;
        Matrix = {};
        throw;
    }
    if (!result) {
        Action = faNone;
        Matrix = {};
    }
    return result;
}
