// The matrix of a frame drag step.

#include "containers/frame_transform.h"

#include "containers/custom_container.h"
#include "foundation/geometry/rect_handles.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/numbers/values.h"

#include <cmath>
#include <numbers>

namespace {

// Shear handles come in pairs: 16–17 drag the top edge, 20–21 the bottom edge and 18–19 the right
// edge. Any other shear handle takes the left-edge branch.
bool IsTopShear(int Handle) { return Handle == 16 || Handle == 17; }
bool IsBottomShear(int Handle) { return Handle == 20 || Handle == 21; }
bool IsRightShear(int Handle) { return Handle == 18 || Handle == 19; }

// The frame point a rotate handle (8..15) stands beside.
TFlatPoint RotateHandleFramePoint(const TFlatRect& Frame, int Handle)
{
    const double midX = (Frame.Left + Frame.Right) / 2;
    const double midY = (Frame.Top + Frame.Bottom) / 2;
    // Handles go round the frame from the top-left corner, with corners alternating with edge
    // midpoints. Handle 15 and any unmatched value fall to the left midpoint.
    switch (Handle - 8) {
    case 0: return {Frame.Left, Frame.Top};
    case 1: return {midX, Frame.Top};
    case 2: return {Frame.Right, Frame.Top};
    case 3: return {Frame.Right, midY};
    case 4: return {Frame.Right, Frame.Bottom};
    case 5: return {midX, Frame.Bottom};
    case 6: return {Frame.Left, Frame.Bottom};
    default: return {Frame.Left, midY};
    }
}

// The direction from Z to P; straight up or down when dx is 0.
double Direction(const TFlatPoint& Z, const TFlatPoint& P)
{
    const double dx = P.X - Z.X;
    const double dy = P.Y - Z.Y;
    if (dx == 0)
        return dy >= 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    return std::atan2(dy, dx);
}

bool HasArea(const TRect& R) { return R.Right != R.Left && R.Bottom != R.Top; }

// Turns by the angle between the handle's direction and the pointer's direction as seen from the
// frame centre. C and F are chosen so the centre maps onto itself under x' = A·x + B·y + C, y' =
// D·x + E·y + F.
void Rotate(TFrameDragStep& Step, const TFlatRect& Frame, int Handle, const TFlatPoint& P)
{
    const TFlatPoint z = FlatRectCenter(Frame);
    const TFlatPoint handlePoint = RotateHandleFramePoint(Frame, Handle);
    // No direction exists when the handle or the pointer sits on the centre, so the step is marked
    // collapsed instead.
    if ((handlePoint.X == z.X && handlePoint.Y == z.Y) || (P.X == z.X && P.Y == z.Y)) {
        Step.Collapsed = true;
        return;
    }
    const double phi = Direction(z, handlePoint) - Direction(z, P);
    TAffineMatrix& m = Step.Matrix;
    m.A = m.E = std::cos(phi);
    m.B = std::sin(phi);
    m.D = -std::sin(phi);
    m.C = z.X - m.A * z.X - m.B * z.Y;
    m.F = z.Y - m.D * z.X - m.E * z.Y;
}

// Shears about the opposite edge: the dragged edge shifts by the pointer delta while the opposite
// edge stays put.
void Shear(TFrameDragStep& Step, const TFlatRect& Frame, int Handle, const TFlatPoint& S, const TFlatPoint& P)
{
    TAffineMatrix& m = Step.Matrix;
    const bool horizontal = IsTopShear(Handle) || IsBottomShear(Handle);
    if (horizontal ? Frame.Top == Frame.Bottom : Frame.Right == Frame.Left) {
        Step.Collapsed = true;
        return;
    }
    if (horizontal) {
        const double dx = P.X - S.X;
        // A zero delta returns without touching the matrix or flagging a collapse.
        if (dx == 0)
            return;
        if (IsTopShear(Handle)) {
            // With Top 10, Bottom 0 and dx 5, B is 0.5 and C is 0, so x gains 0.5·y: 5 at the top
            // edge and nothing at the bottom edge.
            m.B = dx / (Frame.Top - Frame.Bottom);
            m.C = -m.B * Frame.Bottom;
        } else {
            m.B = dx / (Frame.Bottom - Frame.Top);
            m.C = -m.B * Frame.Top;
        }
    } else {
        const double dy = P.Y - S.Y;
        if (dy == 0)
            return;
        if (IsRightShear(Handle)) {
            m.D = dy / (Frame.Right - Frame.Left);
            m.F = -m.D * Frame.Left;
        } else {
            m.D = dy / (Frame.Left - Frame.Right);
            m.F = -m.D * Frame.Right;
        }
    }
}

// Moves the dragged edges of the device rectangle by the device delta. It then scales in flat
// coordinates about the edge or centre that stays fixed.
void Stretch(TFrameDragStep& Step, const TCustomContainer& View, const TFlatRect& Frame, int Handle, const TRect& R,
             const TPoint& S, const TPoint& P, bool Ctrl)
{
    TRect& r2 = Step.Rect;
    const int dx = P.X - S.X;
    const int dy = P.Y - S.Y;
    // Handles 0–2 touch the top edge, 2–4 the right, 4–6 the bottom, and 6, 7 and 0 the left.
    if (Handle <= 2)
        r2.Top += dy;
    if (Handle >= 4 && Handle <= 6)
        r2.Bottom += dy;
    if (Handle >= 2 && Handle <= 4)
        r2.Right += dx;
    if (Handle >= 6 || Handle == 0)
        r2.Left += dx;
    if (Ctrl)
        ResizeRectProportionally(r2, Handle, Frame.Right - Frame.Left, Frame.Top - Frame.Bottom);
    TFlatRect old;
    View.DeviceRectToFlat(R, old);
    // This check comes after the Ctrl adjustment, which may change r2. A zero-width or zero-height
    // rectangle, or a degenerate old flat frame, would give a zero scale or a division by zero.
    if (!HasArea(r2) || SameValue(old.Right, old.Left) || SameValue(old.Top, old.Bottom)) {
        Step.Collapsed = true;
        return;
    }
    TFlatRect stretched;
    View.DeviceRectToFlat(r2, stretched);
    const double sx = (stretched.Right - stretched.Left) / (old.Right - old.Left);
    const double sy = (stretched.Bottom - stretched.Top) / (old.Bottom - old.Top);
    // x0 and y0 are the anchor point that stays fixed. Ctrl on a mid-edge handle anchors the other
    // axis at the centre.
    double x0 = Handle >= 2 && Handle <= 5 ? old.Left : old.Right;
    if (Ctrl && (Handle == 1 || Handle == 5))
        x0 = (old.Left + old.Right) / 2;
    double y0 = Handle <= 3 ? old.Bottom : old.Top;
    if (Ctrl && (Handle == 3 || Handle == 7))
        y0 = (old.Top + old.Bottom) / 2;
    TAffineMatrix& m = Step.Matrix;
    m.A = sx;
    m.E = sy;
    // (1 − s)·anchor keeps the anchor fixed. For example, old Left 0 and Right 10 with a new width
    // of 20 give sx 2; anchored at Left 0, C is 0, while anchored at Right 10, C is −10, so 10
    // maps to 10.
    m.C = (1 - sx) * x0;
    m.F = (1 - sy) * y0;
}

}  // namespace

// Handles below 8 stretch, 8 to 15 rotate, and 16 and up shear.
TFrameAction FrameActionOfHandle(int Handle)
{
    if (Handle < 8)
        return faStretch;
    return Handle < 16 ? faRotate : faShear;
}

// S is where the drag started and P where it is now, both in device coordinates. Geometry is
// worked out in flat coordinates through View, while stretch edges and the moved rectangle shift
// in device units.
TFrameDragStep FrameDragStep(const TCustomContainer& View, const TFlatRect& Frame, int Handle, const TPoint& S,
                             const TPoint& P, bool Ctrl)
{
    TFrameDragStep step;
    TRect r;
    View.FlatRectToDevice(Frame, r);
    step.Rect = r;
    const TFlatPoint s = View.DeviceToFlat(S);
    const TFlatPoint p = View.DeviceToFlat(P);
    // A negative handle moves the whole frame: the device rectangle shifts by the device delta and
    // the matrix translates by the flat delta.
    if (Handle < 0) {
        step.Rect = {r.Left + P.X - S.X, r.Top + P.Y - S.Y, r.Right + P.X - S.X, r.Bottom + P.Y - S.Y};
        step.Matrix.C = p.X - s.X;
        step.Matrix.F = p.Y - s.Y;
        step.Collapsed = !HasArea(step.Rect);
        return step;
    }
    switch (FrameActionOfHandle(Handle)) {
    case faRotate: Rotate(step, Frame, Handle, p); break;
    case faShear: Shear(step, Frame, Handle, s, p); break;
    default: Stretch(step, View, Frame, Handle, r, S, P, Ctrl); break;
    }
    // A collapsed rotate, shear or stretch step drops any partial matrix and returns a
    // default-constructed one.
    if (step.Collapsed)
        step.Matrix = {};
    return step;
}
