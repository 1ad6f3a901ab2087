// What tracked positions pass through (the point snap of descendants, the
// angle steps, the cell centres, the node filter), and the container's
// cursors: the mode's, the fixed one and the cross through the pointer.

#include "containers/custom_container.h"

#include "foundation/geometry/angle_snapping.h"
#include "foundation/cursors/input_state.h"
#include "platform/forms/control_canvas.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QCursor>

#include <cmath>
#include <numbers>

namespace {

// Ctrl steps the pointer's direction by multiples of this many degrees in SnapAngle.
constexpr int AngleStepDegrees = 15;

// X moved to the centre of its cell of width W; unchanged for no width.
double CellCentre(double X, double W)
{
    // A zero or non-finite width returns X untouched, so an axis without a cell size lets the
    // coordinate pass through.
    if (W == 0 || !std::isfinite(W))
        return X;
    // Rounds to the nearest cell index, offset by half a cell. With W = 10 and X = 23, (23 - 5) /
    // 10 = 1.8 rounds to 2, giving 5 + 20 = 25; X = 14 gives 0.9, rounds to 1, and so 15. Exact
    // ties follow the current rounding mode.
    return W / 2 + W * std::nearbyint((X - W / 2) / W);
}

} // namespace

// These are the base container's neutral hooks. Snapping reports off, SnapPoint and
// FilterCursorPoint copy P to Q, and the node hooks leave their outputs as they were.
bool TCustomContainer::GetSnapEnabled() { return false; }

void TCustomContainer::SetSnapEnabled(bool) {}

void TCustomContainer::SnapPoint(const TFlatPoint& P, int, TFlatPoint& Q) { Q = P; }

void TCustomContainer::FilterCursorPoint(const TFlatPoint& P, TFlatPoint& Q) { Q = P; }

void TCustomContainer::SnapToNode(const TFlatPoint&, TFlatPoint&) {}

void TCustomContainer::SnapTrackedNode(TFlatPoint&, bool&) {}

void TCustomContainer::SnapTrackPoint(TFlatPoint& P)
{
    // Shift reverses the descendant's snapping for this one position.
    const bool invert = KeyIsDown(VK_SHIFT);
    if (invert)
        SetSnapEnabled(!GetSnapEnabled());
    // Flips the switch a second time when leaving, even if SnapPoint throws. Without this guard, a
    // held Shift would leave the descendant's snapping inverted after this one position.
    struct TInvertBack {
        TCustomContainer& Container;
        bool Invert;
        ~TInvertBack()
        {
            if (Invert)
                Container.SetSnapEnabled(!Container.GetSnapEnabled());
        }
    } back{*this, invert};
    // Q starts as P, so a SnapPoint that leaves Q alone returns the position unchanged. P is
    // written only after the call, so the input and the output are never the same object.
    TFlatPoint q = P;
    SnapPoint(P, 0, q);
    P = q;
}

void TCustomContainer::SnapAngle(const TFlatPoint& P, TFlatPoint& Q)
{
    Q = P;
    const int count = TrackState->GetPointCount();
    // Angle steps need Ctrl held and at least one entered point to measure from; otherwise Q stays
    // equal to P.
    if (!KeyIsDown(VK_CONTROL) || count < 1)
        return;
    const TFlatPoint& last = TrackState->GetPoint(count - 1);
    // With one point, the direction from it is stepped absolutely. With more points, the step is
    // relative to the last segment, from point count - 2 to the last point.
    if (count == 1)
        SnapToAngleStep(last, Q, AngleStepDegrees);
    else
        SnapToRelativeAngleStep(TrackState->GetPoint(count - 2), last, Q, true, AngleStepDegrees);
}

void TCustomContainer::CellSnap(TFlatPoint& P) const
{
    // Each axis is centred on its own cell.
    P.X = CellCentre(P.X, TrackState->CellSize.X);
    P.Y = CellCentre(P.Y, TrackState->CellSize.Y);
}

TFlatPoint TCustomContainer::PointerFlatPos() const
{
    const QPoint screen = QCursor::pos();
    // Goes from the screen position to client pixels, then to flat coordinates.
    return DeviceToFlat(ScreenToClient({screen.x(), screen.y()}));
}

void TCustomContainer::UpdateCursor()
{
    TCursor cursor = FixedCursor;
    // A non-zero fixed cursor takes priority over the mode's cursor. The format cursor turns into
    // its multi form while Ctrl or Shift is held.
    if (cursor != 0) {
        if (cursor == CursorFormat && (KeyIsDown(VK_CONTROL) || KeyIsDown(VK_SHIFT)))
            cursor = CursorFormatMulti;
    } else {
        const QPoint screen = QCursor::pos();
        const TPoint p = ScreenToClient({screen.x(), screen.y()});
        // With no fixed cursor, the current mode chooses a cursor from the shift state and the
        // pointer's client position.
        cursor = GetModeCursor(GetCurrentShiftState(), p.X, p.Y);
    }
    // Unless this container holds the capture, the cursor is left as it is while the pointer is
    // over another widget that is not a descendant.
    if (GetCapture() != this) {
        QWidget* over = QApplication::widgetAt(QCursor::pos());
        if (over && over != this && !isAncestorOf(over))
            return;
    }
    SetCursor(cursor);
}

void TCustomContainer::SetFixedCursor(TCursor Value)
{
    if (Value == FixedCursor)
        return;
    FixedCursor = Value;
    UpdateCursor();
}

void TCustomContainer::GetCrossCursorLines(TPoint& A1, TPoint& A2, TPoint& B1, TPoint& B2) const
{
    // Converts degrees to radians. A half-length of 2 × (width + height) reaches past every client
    // edge from any point inside. At angle 0, s = 0 and c = length, so line A is vertical and line
    // B horizontal. B's direction (c, -s) is always perpendicular to A's direction (s, c).
    const double a = CrossCursorAngle * std::numbers::pi / 180;
    const double length = 2.0 * (ClientWidth() + ClientHeight());
    const int s = int(std::lround(std::sin(a) * length));
    const int c = int(std::lround(std::cos(a) * length));
    const int x = CrossCursorPos.X, y = CrossCursorPos.Y;
    A1 = {x + s, y + c};
    A2 = {x - s, y - c};
    B1 = {x - c, y + s};
    B2 = {x + c, y - s};
}

void TCustomContainer::DrawCrossCursor(TCanvas& Canvas)
{
    TPoint a1, a2, b1, b2;
    GetCrossCursorLines(a1, a2, b1, b2);
    // The not mode inverts pixels, so drawing the same lines a second time erases them.
    Canvas.Pen.Mode = pmNot;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.MoveTo(a1.X, a1.Y);
    Canvas.LineTo(a2.X, a2.Y);
    Canvas.MoveTo(b2.X, b2.Y);
    Canvas.LineTo(b1.X, b1.Y);
    Canvas.Pen.Mode = pmCopy;
}

void TCustomContainer::ShowCrossCursor()
{
    // Draws nothing while the container is disabled or the cross is hidden, or when there is no
    // position (X < 0, as HideCrossCursor leaves it).
    if (!Enabled() || !CrossCursorVisible || CrossCursorPos.X < 0)
        return;
    // Draws straight onto the control's canvas, then frees the handle it obtained.
    TDirectDrawing direct(*this);
    DrawCrossCursor(*Canvas());
    Canvas()->FreeHandle();
}

void TCustomContainer::HideCrossCursor()
{
    // Inverting the cross once more erases it. The position is then cleared so that later
    // ShowCrossCursor calls return early.
    ShowCrossCursor();
    CrossCursorPos = {-1, -1};
}
