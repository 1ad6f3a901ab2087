// The view operations on top of SetView: centring, zooming, fitting,
// bringing into view, scrolling by a flat offset, auto-scroll and the wheel.

#include "containers/custom_container.h"

#include "foundation/geometry/rect_operations.h"

#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

bool IsZeroScale(double Scale) { return std::fabs(Scale) <= 1e-12; }

// Equal within max(min(|a|, |b|) * 1e-12, 1e-12).
bool SameViewValue(double a, double b)
{
    // A relative tolerance with a floor: for 1e6 against 1e6 + 1e-7 the bound is 1e-6, so the two
    // count as equal.
    return std::fabs(a - b) <= std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
}

double FlatWidth(const TFlatRect& R) { return R.Right - R.Left; }
// Top minus Bottom, since flat Y points up.
double FlatHeight(const TFlatRect& R) { return R.Top - R.Bottom; }

// Auto-scroll directions, clockwise from up; X, Y in flat axes (Y up).
constexpr int DirectionX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Index 1 (up-right) is (1, 1), index 4 (down) is (0, -1).
constexpr int DirectionY[8] = {1, 1, 0, -1, -1, -1, 0, 1};
// By row (above, level, below) and column (left, level, right); -1 none.
constexpr int DirectionTable[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};

}  // namespace

bool TCustomContainer::SameView(double A, double B) { return SameViewValue(A, B); }

void TCustomContainer::SetViewCentered(const TFlatPoint& P, int Animation, double Scale)
{
    if (IsZeroScale(Scale))
        return;
    // The origin is the top-left corner, half a client width to the left of P and, with Y up, half
    // a client height above it. Example: client 800 x 600, scale 2, P (100, 50) gives origin
    // (-100, 200).
    SetView({P.X - (ClientWidth() / 2.0) / Scale, P.Y + (ClientHeight() / 2.0) / Scale}, Animation, Scale);
}

void TCustomContainer::SetViewCenter(const TFlatPoint& P) { SetViewCentered(P, 2, FViewScale); }

void TCustomContainer::SetScaleCentered(int Animation, double Scale)
{
    if (IsZeroScale(Scale))
        return;
    // Validated first, so a request clamped to the current scale changes nothing.
    const double s = ValidateScale(Scale);
    if (SameViewValue(s, FViewScale))
        return;
    const double w = ClientWidth(), h = ClientHeight();
    // Keeps the client centre's flat point in place: width 800, scale 1 to 2 moves origin X by
    // (800 - 400) / 2 = 200.
    SetView({FViewOrigin.X + (w / FViewScale - w / s) / 2, FViewOrigin.Y - (h / FViewScale - h / s) / 2}, Animation,
            s);
}

void TCustomContainer::ZoomBy(const TPoint* P, int Animation, double Factor)
{
    if (!P) {
        SetScaleCentered(Animation, FViewScale * Factor);
        return;
    }
    // Each edge of the visible rectangle moves towards the point's flat position by 1 / Factor, so
    // that point keeps its pixel while the aspect ratio stays the same.
    const TFlatPoint f = DeviceToFlat(*P);
    const TFlatRect v = GetVisibleRect();
    auto edge = [Factor](double e, double centre) { return centre + (e - centre) / Factor; };
    ZoomToRect({edge(v.Left, f.X), edge(v.Top, f.Y), edge(v.Right, f.X), edge(v.Bottom, f.Y)}, Animation);
}

// One step is 1.25, a fine step 1.1; zooming out divides by the same values.
void TCustomContainer::ZoomIn(int Animation, bool Fine) { ZoomBy(nullptr, Animation, Fine ? 1.1 : 1.25); }

void TCustomContainer::ZoomIn(const TPoint& P, int Animation, bool Fine) { ZoomBy(&P, Animation, Fine ? 1.1 : 1.25); }

void TCustomContainer::ZoomOut(int Animation, bool Fine) { ZoomBy(nullptr, Animation, 1 / (Fine ? 1.1 : 1.25)); }

void TCustomContainer::ZoomOut(const TPoint& P, int Animation, bool Fine)
{
    ZoomBy(&P, Animation, 1 / (Fine ? 1.1 : 1.25));
}

void TCustomContainer::ZoomToRect(const TFlatRect& Rect, int Animation)
{
    if (IsEmptyFlatRect(Rect))
        return;
    TFlatRect r = Rect;
    const double w = FlatWidth(r), h = FlatHeight(r);
    // A rectangle with no size is ignored; one with a single zero side is widened by a thousandth
    // of the other side, so the scale below stays finite.
    if (w == 0 && h == 0)
        return;
    if (w == 0) {
        r.Left -= 0.001 * h;
        r.Right += 0.001 * h;
    } else if (h == 0) {
        r.Top += 0.001 * w;
        r.Bottom -= 0.001 * w;
    }
    // A fit that cannot be made (no client area, a scale out of reach)
    // leaves the view as it is.
    try {
        // The smaller fit wins, so the whole rectangle is shown and the other axis has room to
        // spare: client 800 x 600 and a 400 x 100 rectangle give min(2, 6) = 2.
        const double scale = std::min(ClientWidth() / FlatWidth(r), ClientHeight() / FlatHeight(r));
        SetViewCentered(FlatRectCenter(r), Animation, scale);
    } catch (...) {
    }
}

void TCustomContainer::ShowRect(const TFlatRect& Rect) { ZoomToRect(Rect, 2); }

bool TCustomContainer::ScaleCanChange(double Factor)
{
    const double wanted = FViewScale * Factor;
    // True unless the clamp would move the wanted scale by more than 1e-10 of the current one, so
    // a container already at a bound refuses to zoom further that way.
    return std::fabs(ValidateScale(wanted) - wanted) <= FViewScale * 1e-10;
}

TPoint TCustomContainer::ClickPoint() const
{
    // The first tracked point when the track has points, else the last mouse press.
    return TrackState->GetPointCount() > 0 ? TrackState->GetDevicePoint(0) : LastMouseDown;
}

// Both zooms: a cancelled track changes nothing; a click zooms one step
// there (the control is invalidated when even that fails); any other
// error goes on.
void TCustomContainer::ZoomInByRect()
{
    // A factor of 1.001 tests whether even a tiny step in is possible.
    if (!ScaleCanChange(1.001))
        return;
    try {
        TFlatRect r;
        {
            TFixedCursorScope cursor(*this, CursorZoomIn);
            r = TrackViewRect();
        }
        ShowRect(r);
    } catch (const EEscapeAbort&) {
        return;
    } catch (const EPointTracked&) {
        try {
            ZoomIn(ClickPoint(), 2, false);
        } catch (...) {
            Invalidate();
            throw;
        }
    }
}

void TCustomContainer::ZoomOutByRect()
{
    if (!ScaleCanChange(0.999))
        return;
    try {
        TFlatRect r;
        {
            TFixedCursorScope cursor(*this, CursorZoomOut);
            HideCrossCursor();
            DrawMasterFrame(ContentBitmap->Canvas());
            r = TrackViewRect();
        }
        const TFlatRect v = GetVisibleRect();
        // b is the tracked width over the visible width. Example: visible 400 wide, tracked 100
        // from left 100, scale 2, origin X 0: b = 0.25, scale 0.5, origin X -400, so the old left
        // edge lands at pixel 200, where the tracked left edge was.
        const double b = (r.Right - r.Left) / (v.Right - v.Left);
        const double c = ValidateScale(FViewScale * b);
        if (std::fabs(c - FViewScale * b) <= FViewScale * 1e-10) {
            // The whole current view lands in the tracked rectangle.
            const TFlatPoint o = FViewOrigin;
            SetView({o.X - (r.Left - o.X) / b, o.Y - (r.Top - o.Y) / b}, 2, c);
        } else {
            // When the clamp moved the scale, the zoom out is centred at the clamped scale
            // instead.
            SetScaleCentered(2, c);
        }
    } catch (const EEscapeAbort&) {
        // A cancelled zoom out invalidates the control, repainting over the master frame drawn
        // while tracking.
        Invalidate();
    } catch (const EPointTracked&) {
        try {
            ZoomOut(ClickPoint(), 2, false);
        } catch (...) {
            Invalidate();
            throw;
        }
    }
}

void TCustomContainer::ZoomToFullExtent(int Animation)
{
    TFlatRect extent;
    GetFullExtent(extent);
    // An empty full extent leaves the view as it is.
    if (!IsEmptyFlatRect(extent))
        ZoomToRect(extent, Animation);
}

TFlatRect TCustomContainer::VisibleArea() const
{
    const TPoint origin = ClientOffset();
    // The visible region's bounding box in client coordinates, cut to the client area; QRect's
    // right and bottom are inclusive, hence the + 1 below.
    const QRect box = visibleRegion().boundingRect().translated(-origin.X, -origin.Y) &
                      QRect(0, 0, ClientWidth(), ClientHeight());
    // With nothing visible, the whole client area stands in.
    if (box.isEmpty())
        return GetVisibleRect();
    TFlatRect r;
    DeviceRectToFlat({box.left(), box.top(), box.right() + 1, box.bottom() + 1}, r);
    return r;
}

bool TCustomContainer::EnsurePointVisible(const TFlatPoint& P, int Animation)
{
    const TFlatRect area = VisibleArea();
    // A point on or inside the area's edges needs no change and returns false; otherwise the view
    // is centred on it at the current scale.
    if (P.X >= area.Left && P.X <= area.Right && P.Y <= area.Top && P.Y >= area.Bottom)
        return false;
    SetViewCentered(P, Animation, FViewScale);
    return true;
}

bool TCustomContainer::EnsureRectVisible(const TFlatRect& R, int Animation)
{
    if (IsEmptyFlatRect(R))
        return false;
    const TFlatRect area = VisibleArea();
    const double w = FlatWidth(R), h = FlatHeight(R);
    // A rectangle larger than the area is fitted together with a margin of its own width and
    // height on each side, three times its size.
    if (w > FlatWidth(area) || h > FlatHeight(area)) {
        ZoomToRect({R.Left - w, R.Top + h, R.Right + w, R.Bottom - h}, Animation);
        return true;
    }
    if (R.Left >= area.Left && R.Right <= area.Right && R.Top <= area.Top && R.Bottom >= area.Bottom)
        return false;
    const TFlatRect visible = GetVisibleRect();
    TFlatRect centred;
    // A rectangle of the visible rectangle's size whose left and bottom edges lie half the area's
    // width and height from R's centre; its size matches the view, so ZoomToRect keeps the scale
    // and only moves it.
    centred.Left = (R.Left + R.Right - FlatWidth(area)) / 2;
    centred.Right = centred.Left + FlatWidth(visible);
    centred.Bottom = (R.Top + R.Bottom - FlatHeight(area)) / 2;
    centred.Top = centred.Bottom + FlatHeight(visible);
    ZoomToRect(centred, Animation);
    return true;
}

void TCustomContainer::ScrollByFlat(TPoint* DeviceOffset, int Animation, double DX, double DY)
{
    TFlatRect v = GetVisibleRect();
    if (IsEmptyFlatRect(v))
        return;
    v = {v.Left + DX, v.Top + DY, v.Right + DX, v.Bottom + DY};
    if (DeviceOffset)
        *DeviceOffset = {int(std::lround(DX * FViewScale)), int(std::lround(DY * FViewScale))};
    // The shifted visible rectangle has the view's own size, so ZoomToRect scrolls without
    // changing the scale.
    ZoomToRect(v, Animation);
}

bool TCustomContainer::AutoScroll(const TPoint& P, int Animation)
{
    const TRect client = ClientRect();
    // The distance is the larger overshoot of the two axes; more than 24 pixels scrolls fast.
    int column = 1, row = 1, distance = 0;
    if (P.X < client.Left) {
        column = 0;
        distance = client.Left - P.X;
    } else if (P.X > client.Right) {
        column = 2;
        distance = P.X - client.Right;
    }
    if (P.Y < client.Top) {
        row = 0;
        distance = std::max(distance, client.Top - P.Y);
    } else if (P.Y > client.Bottom) {
        row = 2;
        distance = std::max(distance, P.Y - client.Bottom);
    }
    const int direction = DirectionTable[row][column];
    // A point inside the client rectangle scrolls nothing and returns false.
    if (direction < 0)
        return false;
    AutoScrollStep(direction, distance > 24, Animation);
    return true;
}

void TCustomContainer::AutoScrollStep(int Direction, bool Fast, int Animation)
{
    if (Direction < 0 || Direction > 7)
        return;
    const int k = Fast ? 2 : 1;
    const TFlatRect v = GetVisibleRect();
    // A fifth of the visible width and height per step, two fifths when fast: up-right on a 500 x
    // 300 view scrolls by (100, 60).
    ScrollByFlat(nullptr, Animation, FlatWidth(v) * k * DirectionX[Direction] / 5,
                 FlatHeight(v) * k * DirectionY[Direction] / 5);
}

// --- The wheel -----------------------------------------------------------

bool TCustomContainer::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    // The inherited handler goes first; when it handles the wheel, nothing else runs.
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    // The position goes to the up and down handlers in screen coordinates; a negative delta is a
    // turn down.
    const TPoint screen = ClientToScreen(MousePos);
    return WheelDelta < 0 ? DoMouseWheelDown(Shift, screen) : DoMouseWheelUp(Shift, screen);
}

bool TCustomContainer::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // Both directions always report the wheel as handled.
    Wheel(Shift, MousePos, true);
    return true;
}

bool TCustomContainer::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    Wheel(Shift, MousePos, false);
    return true;
}
