/*
 * Draws polylines, polygons and arrows in a canvas pen's style, producing dashed styles by walking
 * the line rather than leaving them to the pen. DrawExtPolyPolyline turns the pen style into a
 * dash pattern scaled by the pen width. A dashed style goes part by part through
 * DrawDashedPolyline, which selects a solid copy of the pen, checks the pattern and lets
 * WalkDashes cut the line, with TContextDashSink drawing each batch of dashes. Other styles, and
 * patterns too short to dash, are drawn plain, with closed shapes only outlined. Arrow lines and
 * open heads go through the same styled path.
 */
#include "graphics/ext_lines.h"

#include "graphics/clear_brush.h"
#include "graphics/dash_walk.h"
#include "platform/text/rounding.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

namespace {

// The device context with a solid copy of its pen selected for a scope;
// the previous pen comes back when the scope ends, also through an
// exception.
class TSolidPen {
public:
    explicit TSolidPen(TDeviceContext& Context) : context_(Context), saved_(Context.State().Pen)
    {
        TPen solid = saved_;
        solid.Style = psSolid;
        Context.SelectPen(solid);
    }
    ~TSolidPen() { context_.SelectPen(saved_); }
    TSolidPen(const TSolidPen&) = delete;
    TSolidPen& operator=(const TSolidPen&) = delete;

private:
    TDeviceContext& context_;
    TPen saved_;
};

// The device context with the null brush selected for a scope.
class TNullBrush {
public:
    explicit TNullBrush(TDeviceContext& Context) : context_(Context), saved_(Context.State().Brush)
    {
        Context.SelectBrush(TBrush{saved_.Color, bsClear, nullptr});
    }
    ~TNullBrush() { context_.SelectBrush(saved_); }
    TNullBrush(const TNullBrush&) = delete;
    TNullBrush& operator=(const TNullBrush&) = delete;

private:
    TDeviceContext& context_;
    TBrush saved_;
};

// Draws the dash segments on a context, each as a polyline of two points.
class TContextDashSink : public TDashSink {
public:
    explicit TContextDashSink(TDeviceContext& Context) : context_(Context) {}

    void DashSegments(const TPoint* Points, int SegmentCount) override
    {
        // Every dash is a two-point polyline. One table of 2s, sized to the largest batch, serves
        // every call, since a batch never holds more than DashBatchSegments segments.
        static constexpr std::array<int, DashBatchSegments> pairs = [] {
            std::array<int, DashBatchSegments> counts{};
            counts.fill(2);
            return counts;
        }();
        // A pair with equal ends, as MarkVertexGaps leaves at a vertex, is passed like any other.
        context_.PolyPolyline(Points, pairs.data(), SegmentCount);
    }

private:
    TDeviceContext& context_;
};

// Drawn without dashes: a closed polyline outlined without filling.
void DrawPlainPolyline(TDeviceContext& Context, const TPoint* Points, int Count, bool Closed)
{
    // The null brush lets Polygon draw only the closed outline.
    if (Closed) {
        const TNullBrush outline(Context);
        Context.Polygon(Points, Count);
    } else {
        Context.Polyline(Points, Count);
    }
}

int TotalCount(const int* Counts, int PartCount)
{
    int total = 0;
    for (int i = 0; i < PartCount; ++i)
        total += Counts[i];
    return total;
}

// One side of an arrow head: Tip + (-6 Direction) U + Side 2 (U.y, -U.x).
TPoint HeadCorner(TPoint Tip, double Direction, double UX, double UY, double Side)
{
    // With Tip (100, 0), U (1, 0), Direction 1 and Side 1, the corner is (94, -2); Side -1 gives
    // (94, 2). Direction -1 puts the corners past the tip instead, for the head at the line's
    // start.
    return {RoundToInt32(Tip.X - 6 * Direction * UX + Side * 2 * UY),
            RoundToInt32(Tip.Y - 6 * Direction * UY - Side * 2 * UX)};
}

void DrawArrowHead(TCanvas& Canvas, TPoint Tip, double Direction, double UX, double UY, bool Filled)
{
    const TPoint c1 = HeadCorner(Tip, Direction, UX, UY, 1);
    const TPoint c2 = HeadCorner(Tip, Direction, UX, UY, -1);
    if (Filled) {
        // A filled head is painted in the pen colour with a solid brush.
        Canvas.Brush.Color = Canvas.Pen.Color;
        Canvas.Brush.Style = bsSolid;
        const TPoint triangle[] = {c1, Tip, c2};
        Canvas.Polygon(triangle);
        return;
    }
    const TPoint side1[] = {c1, Tip};
    const TPoint side2[] = {c2, Tip};
    // The open sides go through the styled path, so they take the pen's dash style. High 1 means
    // two points.
    DrawExtPolylineArray(Canvas, side1, 1);
    DrawExtPolylineArray(Canvas, side2, 1);
}

}  // namespace

TDashPattern PenDashPattern(TPenStyle Style, int Width)
{
    // The unit is twice the pen width, so width 1 gives psDash 6, 6 and psDot 2, 2. Width 0 gives
    // elements of 0, which IsDashPatternDrawable refuses, so such a line is drawn plain.
    const double d = 2.0 * Width;
    TDashPattern pattern;
    const auto set = [&](std::initializer_list<double> elements) {
        for (double e : elements)
            pattern.Elements[pattern.Count++] = e;
    };
    switch (Style) {
    case psDash: set({3 * d, 3 * d}); break;
    case psDot: set({d, d}); break;
    case psDashDot: set({3 * d, d, d, d}); break;
    case psDashDotDot: set({3 * d, d, d, d, d, d}); break;
    // Any other style leaves Count at 0, which sends the caller to plain drawing.
    default: break;
    }
    return pattern;
}

void DrawExtPolyPolyline(TCanvas& Canvas, const TPoint* Points, const int* Counts, int PartCount, bool Closed)
{
    const TDashPattern pattern = PenDashPattern(Canvas.Pen.Style, Canvas.Pen.Width);
    if (pattern.Count > 0) {
        // Vertex gaps are not marked, and the pattern is already in pixels, so the scale is 1.
        DrawDashedPolyPolyline(Canvas.GetHandle(), Points, Counts, PartCount, pattern.Elements, pattern.Count - 1,
                               false, 1.0, Closed);
        return;
    }
    // The span over the points is sized by summing the part counts.
    const std::span<const TPoint> points(Points, size_t(TotalCount(Counts, PartCount)));
    const std::span<const int> counts(Counts, size_t(PartCount));
    if (Closed) {
        TClearBrush outline(Canvas);
        Canvas.PolyPolygon(points, counts);
    } else {
        Canvas.PolyPolyline(points, counts);
    }
}

void DrawExtPolyline(TCanvas& Canvas, const TPoint* Points, int Count)
{
    DrawExtPolyPolyline(Canvas, Points, &Count, 1, false);
}

void DrawExtPolylineArray(TCanvas& Canvas, const TPoint* Points, int High)
{
    DrawExtPolyline(Canvas, Points, High + 1);
}

void DrawDashedPolyline(HDC DC, const TPoint* Points, int Count, const double* Pattern, int PatternHigh,
                        bool MarkVertexGaps, double Scale, bool Closed)
{
    if (Count < 2)
        return;
    TDeviceContext& context = DeviceContext(DC);
    // The pen is made solid before either path, so the pieces are drawn solid and the dashes come
    // only from the walk. The saved pen returns when the function exits.
    const TSolidPen solid(context);
    if (!IsDashPatternDrawable(Pattern, PatternHigh, Scale)) {
        DrawPlainPolyline(context, Points, Count, Closed);
        return;
    }
    TContextDashSink sink(context);
    WalkDashes(Points, Count, Pattern, PatternHigh, MarkVertexGaps, Scale, Closed, sink);
}

void DrawDashedPolyPolyline(HDC DC, const TPoint* Points, const int* Counts, int PartCount, const double* Pattern,
                            int PatternHigh, bool MarkVertexGaps, double Scale, bool Closed)
{
    // Points moves on by each part's count, and Closed applies to each part on its own.
    for (int i = 0; i < PartCount; Points += Counts[i], ++i)
        DrawDashedPolyline(DC, Points, Counts[i], Pattern, PatternHigh, MarkVertexGaps, Scale, Closed);
}

void DrawArrow(TCanvas& Canvas, TPoint P1, TPoint P2, bool BothEnds, double Factor, bool Filled)
{
    const TPoint line[] = {P1, P2};
    DrawExtPolylineArray(Canvas, line, 1);
    const double dx = double(P2.X) - P1.X, dy = double(P2.Y) - P1.Y;
    const double length = std::hypot(dx, dy);
    // A line of length 8 or less gets no head, though the line itself is still drawn.
    if (length <= 8)
        return;
    // U has length Factor, so a head reaches 6·Factor back from the tip and 2·Factor to each side.
    const double ux = dx / length * Factor, uy = dy / length * Factor;
    if (BothEnds)
        DrawArrowHead(Canvas, P1, -1, ux, uy, Filled);
    DrawArrowHead(Canvas, P2, 1, ux, uy, Filled);
}
