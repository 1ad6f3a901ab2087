// The state of a track: its points on a local heap and its feedback.

#include "containers/track_state.h"

#include "containers/custom_container.h"
#include "foundation/geometry/point_operations.h"
#include "platform/drawing/canvas.h"
#include "platform/text/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

TRect Normal(TPoint A, TPoint B)
{
    // Orders two corners: (5, 9) and (2, 3) give (2, 3, 5, 9).
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

// A pointer position not yet known lies far outside every window.
constexpr TPoint FarPoint{1000000000, 1000000000};

} // namespace

TTrackState::TTrackState(TCustomContainer* AContainer) : FContainer(AContainer)
{
    // A state without a container cannot map its points to device pixels, so construction fails
    // outright.
    if (!AContainer)
        throw Exception("При создании состояния трассировки необходимо указать контейнер");
}

void TTrackState::Assign(const TTrackState& Source)
{
    if (&Source == this)
        return;
    // The container check comes before Clear, so a refused copy leaves this state untouched.
    if (Source.FContainer != FContainer)
        throw Exception("Параметры состояния трассировки можно копировать только внутри одного контейнера");
    Clear();
    // Each point is copied by value into this state's own heap. The source's pointers belong to
    // the source's heap and would dangle once it clears.
    for (const TFlatPoint* p : Source.Points)
        AddPoint() = *p;
    Kind = Source.Kind;
    CellSize = Source.CellSize;
    DivisionsX = Source.DivisionsX;
    DivisionsY = Source.DivisionsY;
    CursorPos = Source.CursorPos;
}

void TTrackState::Clear()
{
    // The pointers are dropped before the heap is released, so the vector never holds pointers
    // into freed memory.
    Points.clear();
    Heap.Clear();
}

TFlatPoint& TTrackState::AddPoint()
{
    TFlatPoint* p = Heap.New<TFlatPoint>();
    *p = {0, 0};
    Points.push_back(p);
    return *p;
}

void TTrackState::DeleteLastPoint()
{
    // Does nothing on an empty track.
    if (!Points.empty())
        Points.pop_back();
}

// GetPoint uses at(), so an index out of range throws std::out_of_range.
TPoint TTrackState::GetDevicePoint(int Index) const { return FContainer->FlatToDevice(GetPoint(Index)); }

void TTrackState::Draw(TCanvas& Canvas) const
{
    // Without points, only the kinds that can be drawn from the pointer alone give feedback (a
    // point or cell at C; a multipoint track draws its existing marks, which may be none). Every
    // other kind needs its first point.
    if (Points.empty() && Kind != tkPoint && Kind != tkMultipoint && Kind != tkCell)
        return;
    // An unknown pointer position maps to the far point, so rubber-band edges run off every window
    // instead of drawing at some arbitrary spot.
    const TPoint c = IsUndefinedFlatPoint(CursorPos) ? FarPoint : FContainer->FlatToDevice(CursorPos);
    const bool filled = TrackKindIn(Kind, FilledTrackKinds);
    Canvas.Pen.Mode = pmNot;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = clBlack;
    Canvas.Brush.Style = filled ? bsSolid : bsClear;
    // Point and line kinds, and a filled polygon with one point (drawn as a line), use a solid
    // pen. The other filled kinds draw without an outline. The remaining kinds are dotted.
    const bool solid = Kind == tkPoint || Kind == tkMultipoint || Kind == tkPolyline || Kind == tkPolygon ||
                       (Kind == tkFilledPolygon && Points.size() == 1);
    Canvas.Pen.Style = solid ? psSolid : filled ? psClear : psDot;
    // Restores copy mode even if drawing throws.
    struct TRestoreMode {
        TCanvas& Canvas;
        ~TRestoreMode() { Canvas.Pen.Mode = pmCopy; }
    } restore{Canvas};
    DrawFigure(Canvas, c);
}

void TTrackState::DrawFigure(TCanvas& Canvas, TPoint C) const
{
    std::vector<TPoint> device;
    for (int i = 0; i < GetPointCount(); ++i)
        device.push_back(GetDevicePoint(i));
    // With no points, figures that need a first corner collapse onto the pointer.
    const TPoint p0 = device.empty() ? C : device.front();
    switch (Kind) {
    // Draws a 5 × 5 dot centred on C, since the right and bottom edges are exclusive.
    case tkPoint: Canvas.Ellipse(C.X - 2, C.Y - 2, C.X + 3, C.Y + 3); break;
    case tkMultipoint:
        for (TPoint p : device)
            DrawMultipointMark(Canvas, FContainer->MultipointTracker, p.X, p.Y);
        break;
    case tkDividedRect:
    case tkAspectRect:
        Canvas.Rectangle(Normal(p0, C));
        DrawDivisions(Canvas, p0, C);
        // Redraws the outline and the divisions over the first pass with a 3-pixel solid pen. In
        // not mode, pixels covered by both passes are inverted twice.
        if (Kind == tkAspectRect) {
            Canvas.Pen.Style = psSolid;
            Canvas.Pen.Width = 3;
            Canvas.Rectangle(Normal(p0, C));
            DrawDivisions(Canvas, p0, C);
        }
        break;
    case tkFilledRect: Canvas.Rectangle(Normal(p0, C)); break;
    case tkCell: {
        // Converts the cell size to device pixels: a CellSize.X of 10 at view scale 2.5 gives w =
        // 25, so left = C.X - 12.
        const int w = RoundToInt32(CellSize.X * FContainer->ViewScale());
        const int h = RoundToInt32(CellSize.Y * FContainer->ViewScale());
        const int left = C.X - w / 2, top = C.Y - h / 2;
        Canvas.Rectangle(left, top, left + w, top + h);
        break;
    }
    case tkCircle:
    case tkFilledCircle: {
        // The radius is the distance from the first point to the pointer: from (0, 0) to (3, 4) it
        // is 5.
        const int r = RoundToInt32(std::hypot(double(C.X - p0.X), double(C.Y - p0.Y)));
        Canvas.Ellipse(p0.X - r, p0.Y - r, p0.X + r, p0.Y + r);
        break;
    }
    case tkEllipse:
    case tkFilledEllipse: Canvas.Ellipse(Normal(p0, C)); break;
    case tkSegment:
    case tkPolyline:
    case tkPolygon:
        // The pointer becomes the rubber-band end. A polygon with at least two fixed points is
        // closed back to the first point.
        device.push_back(C);
        if (Kind == tkPolygon && GetPointCount() >= 2)
            device.push_back(p0);
        Canvas.Polyline(device);
        break;
    case tkFilledPolygon:
        device.push_back(C);
        // One fixed point plus the pointer has no area, so only the segment is drawn.
        if (GetPointCount() == 1)
            Canvas.Polyline(device);
        else
            Canvas.Polygon(device);
        break;
    default: break;
    }
}

void TTrackState::DrawDivisions(TCanvas& Canvas, TPoint P0, TPoint C) const
{
    // Divisions are drawn only across a non-zero extent. With P0.X = 0, C.X = 30 and DivisionsX =
    // 2, the lines fall at x = 10 and x = 20, each at the fraction i / (DivisionsX + 1).
    if (C.X != P0.X)
        for (int i = 1; i <= DivisionsX; ++i) {
            const int x = P0.X + RoundToInt32(double(C.X - P0.X) * i / (DivisionsX + 1));
            Canvas.MoveTo(x, P0.Y);
            Canvas.LineTo(x, C.Y);
        }
    if (C.Y != P0.Y)
        for (int i = 1; i <= DivisionsY; ++i) {
            const int y = P0.Y + RoundToInt32(double(C.Y - P0.Y) * i / (DivisionsY + 1));
            Canvas.MoveTo(P0.X, y);
            Canvas.LineTo(C.X, y);
        }
}

TRect AspectFittedRect(const TRect& R, int Wa, int Ha)
{
    const int width = R.Right - R.Left, height = R.Bottom - R.Top;
    // A drag or an aspect too small to fit returns a zero-width rectangle one pixel high at the
    // first corner.
    if (std::abs(height) < 2 || std::abs(width) < 2 || Wa <= 4 || Ha <= 4)
        return {R.Left, R.Top, R.Left, R.Top + 1};
    const double w = Wa - 4, h = Ha - 4;
    const bool opposite = (width < 0) != (height < 0);
    TRect result = R;
    // Lengthens the side that is short for the aspect. Take width 100, height 100, Wa 104, Ha 54
    // (w 100, h 50): 5000 < 10000, so Right becomes Left + 100 × 100 / 50 = Left + 200. Take width
    // 200, height 50: 10000 ≥ 5000, so Bottom becomes Top + 100.
    if (std::fabs(width * h) < std::fabs(height * w)) {
        const int derived = RoundToInt32(height * w / h);
        // When the drag's signs differ, the derived length, which carries the other axis's sign,
        // is negated so that each side keeps its own direction: width -200 with height 50 gives
        // Bottom = Top + 100.
        result.Right = R.Left + (opposite ? -derived : derived);
    } else {
        const int derived = RoundToInt32(width * h / w);
        result.Bottom = R.Top + (opposite ? -derived : derived);
    }
    return result;
}

void DrawMultipointMark(TCanvas& Canvas, TMultipointTracker Mark, int X, int Y)
{
    Canvas.Brush.Style = bsClear;
    // box(n) is a (2n + 1)-pixel square centred on (X, Y), so marks 1 to 3 are 5, 7 and 9 pixels
    // across.
    auto box = [&](int n) { return TRect{X - n, Y - n, X + n + 1, Y + n + 1}; };
    auto triangle = [&](int up, int side, int down) {
        // The apex is above the point and the base below it.
        const TPoint points[] = {{X, Y - up}, {X - side, Y + down}, {X + side, Y + down}};
        Canvas.Polygon(points);
    };
    switch (Mark) {
    case mtCircle1: Canvas.Ellipse(box(2)); break;
    case mtCircle2: Canvas.Ellipse(box(3)); break;
    case mtCircle3: Canvas.Ellipse(box(4)); break;
    case mtSquare1: Canvas.Rectangle(box(2)); break;
    case mtSquare2: Canvas.Rectangle(box(3)); break;
    case mtSquare3: Canvas.Rectangle(box(4)); break;
    case mtTriangle1: triangle(3, 3, 2); break;
    case mtTriangle2: triangle(4, 4, 3); break;
    case mtTriangle3: triangle(5, 5, 4); break;
    // An unlisted mark draws nothing.
    default: break;
    }
}
