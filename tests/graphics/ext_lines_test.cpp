// Wide dashed lines and arrows: the dash walk read through a recording
// sink (the segments worked out by hand from the pattern), then the
// drawing on a canvas: pens, closed outlines and arrow heads.

#include "graphics/dash_walk.h"
#include "graphics/ext_lines.h"

#include "gui_application_environment.h"
#include "test_folders.h"
#include "platform/drawing/bitmap.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TSegment = std::pair<TPoint, TPoint>;
using TSegments = std::vector<TSegment>;

// Records the segment count of each call and the segments it received, so tests can check both the
// dash geometry and how the walk splits its output into calls.
class TRecordingSink : public TDashSink {
public:
    // Points holds SegmentCount pairs, each a start point followed by an end point.
    void DashSegments(const TPoint* Points, int SegmentCount) override
    {
        Batches.push_back(SegmentCount);
        for (int i = 0; i < SegmentCount; ++i)
            Segments.push_back({Points[2 * i], Points[2 * i + 1]});
    }
    TSegments Segments;
    std::vector<int> Batches;
};

// Runs the dash walk over one polyline and returns every segment in the order it was produced.
TSegments Walk(const std::vector<TPoint>& Points, const std::vector<double>& Pattern, bool Closed = false,
               bool MarkVertexGaps = false, double Scale = 1)
{
    TRecordingSink sink;
    // The walk takes the index of the last pattern element, so an empty pattern passes -1.
    WalkDashes(Points.data(), int(Points.size()), Pattern.data(), int(Pattern.size()) - 1, MarkVertexGaps, Scale,
               Closed, sink);
    return sink.Segments;
}

std::vector<double> Elements(const TDashPattern& Pattern)
{
    return {Pattern.Elements, Pattern.Elements + Pattern.Count};
}

TEST(DashWalk, PenStylesGiveDashesProportionalToTheWidth)
{
    // Each element is a multiple of the pen width: dash 6, dot 2, dash-dot 6 2 2 2 and
    // dash-dot-dot 6 2 2 2 2 2, all times the width. Solid and inside-frame have no pattern.
    EXPECT_EQ(Elements(PenDashPattern(psDash, 3)), (std::vector<double>{18, 18}));
    EXPECT_EQ(Elements(PenDashPattern(psDot, 1)), (std::vector<double>{2, 2}));
    EXPECT_EQ(Elements(PenDashPattern(psDashDot, 2)), (std::vector<double>{12, 4, 4, 4}));
    EXPECT_EQ(Elements(PenDashPattern(psDashDotDot, 1)), (std::vector<double>{6, 2, 2, 2, 2, 2}));
    EXPECT_EQ(PenDashPattern(psSolid, 3).Count, 0);
    EXPECT_EQ(PenDashPattern(psInsideFrame, 3).Count, 0);

    // 18 on and 18 off over 100 pixels gives dashes that start at 0, 36 and 72; the next would
    // start at 108, past the end.
    EXPECT_EQ(Walk({{0, 0}, {100, 0}}, Elements(PenDashPattern(psDash, 3))),
              (TSegments{{{0, 0}, {18, 0}}, {{36, 0}, {54, 0}}, {{72, 0}, {90, 0}}}));
    // Dots of 2 from y 5 give 5-7 and 9-11, and a dot that starts exactly on the end point comes
    // out as an empty segment at 13.
    EXPECT_EQ(Walk({{0, 5}, {0, 13}}, Elements(PenDashPattern(psDot, 1))),
              (TSegments{{{0, 5}, {0, 7}}, {{0, 9}, {0, 11}}, {{0, 13}, {0, 13}}}));
}

TEST(DashWalk, PatternsOfTwoPixelsOrLessAreDrawnPlain)
{
    const TDashPattern zero = PenDashPattern(psDash, 0);
    // A width of 0 gives zero-length elements, which cannot be dashed.
    EXPECT_FALSE(IsDashPatternDrawable(zero.Elements, zero.Count - 1, 1));
    const double pattern[] = {6, 1.99};
    // At scale 1 the gap of 1.99 keeps the pattern plain. At scale 1.01 it becomes 2.0099 and the
    // pattern is dashed. An empty pattern is never dashed.
    EXPECT_FALSE(IsDashPatternDrawable(pattern, 1, 1));
    EXPECT_TRUE(IsDashPatternDrawable(pattern, 1, 1.01));
    EXPECT_FALSE(IsDashPatternDrawable(pattern, -1, 1));
}

TEST(DashWalk, ADashBendsAroundAVertex)
{
    // The first dash of 6 covers the 5 pixels up to the corner and 1 past it, and is sent as two
    // segments.
    EXPECT_EQ(Walk({{0, 0}, {5, 0}, {5, 5}}, {6, 6}), (TSegments{{{0, 0}, {5, 0}}, {{5, 0}, {5, 1}}}));
}

TEST(DashWalk, AGapOverAVertexLeavesItUndrawn)
{
    const std::vector<TPoint> corner = {{0, 0}, {10, 0}, {10, 10}};
    // The dash runs 0-8; the gap of 4 then runs 2 pixels to the corner and 2 down, so the next
    // dash starts at (10, 2) and reaches the end after 8.
    EXPECT_EQ(Walk(corner, {8, 4}), (TSegments{{{0, 0}, {8, 0}}, {{10, 2}, {10, 10}}}));
    // Marked, the gap leaves an empty dash at the vertex.
    EXPECT_EQ(Walk(corner, {8, 4}, false, true),
              (TSegments{{{0, 0}, {8, 0}}, {{10, 0}, {10, 0}}, {{10, 2}, {10, 10}}, {{10, 10}, {10, 10}}}));
}

TEST(DashWalk, RepeatedPointsDoNotShiftThePattern)
{
    const TSegments expected = {
        {{0, 0}, {6, 0}}, {{10, 0}, {12, 0}}, {{12, 0}, {16, 0}}, {{20, 0}, {26, 0}}, {{30, 0}, {30, 0}}};
    // Dash 6, gap 4 along 30 gives 0-6, then 10-16 split at the vertex 12, then 20-26, then an
    // empty dash at 30. In the second polyline the repeated points add no distance, so the output
    // is the same.
    EXPECT_EQ(Walk({{0, 0}, {12, 0}, {30, 0}}, {6, 4}), expected);
    EXPECT_EQ(Walk({{0, 0}, {0, 0}, {12, 0}, {12, 0}, {12, 0}, {30, 0}}, {6, 4}), expected);
}

TEST(DashWalk, AClosedPolylineDashesItsClosingSegment)
{
    const std::vector<TPoint> square = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    // Gaps end exactly on the corners, where the next dash starts with an
    // empty piece.
    const TSegments open = {{{0, 0}, {10, 0}},   {{20, 0}, {20, 0}},   {{20, 0}, {20, 10}},
                            {{20, 20}, {20, 20}}, {{20, 20}, {10, 20}}, {{0, 20}, {0, 20}}};
    // A pattern of 10 on and 10 off around sides of 20 makes each gap end on a corner.
    EXPECT_EQ(Walk(square, {10, 10}), open);
    TSegments closed = open;
    closed.push_back({{0, 20}, {0, 10}});
    closed.push_back({{0, 0}, {0, 0}});
    // Closing adds the side from (0, 20) back to (0, 0): a dash to (0, 10), a gap, and an empty
    // dash at the start point.
    EXPECT_EQ(Walk(square, {10, 10}, true), closed);
}

TEST(DashWalk, ObliqueSegmentsFollowTheirMajorAxis)
{
    // 3-4-5 triangles: a dash of 5 ends 3 across and 4 down; the scale
    // multiplies the pattern.
    EXPECT_EQ(Walk({{0, 0}, {30, 40}}, {5, 10}), (TSegments{{{0, 0}, {3, 4}}, {{9, 12}, {12, 16}},
                                                              {{18, 24}, {21, 28}}, {{27, 36}, {30, 40}}}));
    // Scale 2 turns {2.5, 5} into {5, 10}, so each dash is again a 3-4-5 step, here 4 to the left
    // and 3 down along the major x axis.
    EXPECT_EQ(Walk({{0, 0}, {-40, 30}}, {2.5, 5}, false, false, 2),
              (TSegments{{{0, 0}, {-4, 3}}, {{-12, 9}, {-16, 12}}, {{-24, 18}, {-28, 21}}, {{-36, 27}, {-40, 30}}}));
}

TEST(DashWalk, LongPolylinesArriveInBatchesOf64)
{
    TRecordingSink sink;
    const TPoint line[] = {{0, 0}, {1000, 0}};
    const double pattern[] = {3, 3};
    WalkDashes(line, 2, pattern, 1, false, 1, false, sink);
    // A period of 6 over 1000 pixels gives dashes that start at 0 through 996, 167 in all, sent as
    // 64 + 64 + 39.
    EXPECT_EQ(sink.Batches, (std::vector<int>{64, 64, 39}));
    ASSERT_EQ(sink.Segments.size(), 167u);
    for (int k = 0; k < 167; ++k)
        EXPECT_EQ(sink.Segments[k], (TSegment{{6 * k, 0}, {6 * k + 3, 0}})) << k;
}

// --- On a canvas ---

class ExtLinesCanvas : public testing::Test {
protected:
    ExtLinesCanvas()
    {
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetSize(120, 60);
    }
    TColor At(int X, int Y) { return bitmap.Canvas().GetPixels(X, Y); }
    // The rows holding a pixel of another colour than white.
    std::pair<int, int> InkRows()
    {
        // Both stay -1 when no pixel is inked.
        int top = -1, bottom = -1;
        for (int y = 0; y < bitmap.GetHeight(); ++y)
            for (int x = 0; x < bitmap.GetWidth(); ++x)
                if (At(x, y) != clWhite) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
        return {top, bottom};
    }
    TBitmap bitmap;
};

TEST_F(ExtLinesCanvas, AWideDashedPenIsDashedAndGivenBack)
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen = TPen{clBlack, 2, psDash, pmCopy};
    const TPoint line[] = {{0, 30}, {119, 30}};
    // Width 2 gives dashes and gaps of 12.
    DrawExtPolyline(canvas, line, 2);
    // Dashes of 12 pixels from 0, 24, 48, ...
    EXPECT_EQ(At(6, 30), clBlack);
    EXPECT_EQ(At(18, 30), clWhite);
    EXPECT_EQ(At(30, 30), clBlack);
    EXPECT_EQ(At(42, 30), clWhite);
    // After drawing, the dashed style is back on both the canvas pen and the device context.
    EXPECT_EQ(canvas.Pen.Style, psDash);
    EXPECT_EQ(DeviceContext(canvas.GetHandle()).State().Pen.Style, psDash);
}

TEST_F(ExtLinesCanvas, ClosedPartsAreOutlinedNeverFilled)
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clBlue;
    const TPoint squares[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {60, 10}, {90, 10}, {90, 40}, {60, 40}};
    const int counts[] = {4, 4};
    // Two closed squares of four points each are drawn, and the blue brush must not fill them.
    DrawExtPolyPolyline(canvas, squares, counts, 2, true);
    EXPECT_EQ(At(10, 25), clBlack);
    EXPECT_EQ(At(90, 25), clBlack);
    EXPECT_EQ(At(25, 25), clWhite);
    EXPECT_EQ(At(75, 25), clWhite);
    // Outlining leaves the brush style unchanged.
    EXPECT_EQ(canvas.Brush.Style, bsSolid);

    // Dashed, the closing side is dashed as well.
    canvas.Pen = TPen{clRed, 1, psDot, pmCopy};
    const TPoint triangle[] = {{10, 50}, {110, 50}, {60, 55}};
    const int count = 3;
    DrawExtPolyPolyline(canvas, triangle, &count, 1, true);
    EXPECT_EQ(At(10, 50), clRed);
    EXPECT_EQ(At(110, 50), clRed);
}

TEST_F(ExtLinesCanvas, ShortArrowsHaveNoHeads)
{
    TCanvas& canvas = bitmap.Canvas();
    // Eight pixels long, with heads asked for at the start: only the shaft in row 30 is drawn.
    DrawArrow(canvas, {10, 30}, {18, 30}, true, 1, true);
    EXPECT_EQ(InkRows(), std::make_pair(30, 30));
    DrawArrow(canvas, {30, 30}, {39, 30}, false, 1, true);
    // One pixel longer, the end gets its head, and the ink spreads two rows to either side.
    EXPECT_EQ(InkRows(), std::make_pair(28, 32));
}

TEST_F(ExtLinesCanvas, TheHeadIsSixLongAndFourWide)
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Color = clRed;
    // From (0, 0) to (100, 0) the head's corners are (94, -2) and (94, 2);
    // here the arrow is moved by (10, 20).
    DrawArrow(canvas, {10, 20}, {110, 20}, false, 1, true);
    EXPECT_EQ(At(104, 18), clRed);
    EXPECT_EQ(At(104, 22), clRed);
    // This point lies between the corners and the tip at (110, 20), so it is inside the filled
    // head.
    EXPECT_EQ(At(107, 20), clRed);  // filled
    EXPECT_EQ(At(104, 17), clWhite);
    // These points lie just outside the head's edges.
    EXPECT_EQ(At(103, 20 - 2), clWhite);
    // Filling leaves the brush in the pen's colour.
    EXPECT_EQ(canvas.Brush.Color, clRed);
    EXPECT_EQ(At(16, 18), clWhite);  // no head at the start

    // Scale 2 doubles the head to 12 long and 8 wide; with false as the last argument the sides
    // are drawn without filling.
    DrawArrow(canvas, {10, 40}, {110, 40}, true, 2, false);
    EXPECT_EQ(At(22, 36), clRed);  // the start's head, 12 long and 8 wide
    EXPECT_EQ(At(22, 44), clRed);
    EXPECT_EQ(At(98, 36), clRed);
    EXPECT_EQ(At(101, 39), clWhite);  // only the sides
}

}  // namespace

// ext_lines.png in the test's working folder, for a human look: the four
// dash styles at widths 1, 2 and 4, a dashed closed outline and arrows.
TEST(ExtLinesSample, SamplePicture)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(260, 200);
    TCanvas& canvas = bitmap.Canvas();
    int y = 10;
    // Each style and width gets a row 12 pixels below the last, each row a polyline with a bend
    // near its end.
    for (const TPenStyle style : {psDash, psDot, psDashDot, psDashDotDot})
        for (const int width : {1, 2, 4}) {
            canvas.Pen = TPen{clNavy, width, style, pmCopy};
            const TPoint line[] = {{10, y}, {120, y}, {150, y + 6}};
            DrawExtPolyline(canvas, line, 3);
            y += 12;
        }
    canvas.Pen = TPen{clGreen, 3, psDashDot, pmCopy};
    const TPoint star[] = {{200, 10}, {230, 90}, {160, 40}, {240, 40}, {170, 90}};
    const int count = 5;
    DrawExtPolyPolyline(canvas, star, &count, 1, true);
    canvas.Pen = TPen{clMaroon, 1, psSolid, pmCopy};
    DrawArrow(canvas, {20, 170}, {120, 150}, true, 1, true);
    canvas.Pen = TPen{clRed, 2, psDash, pmCopy};
    DrawArrow(canvas, {140, 180}, {240, 120}, false, 2, false);
    // The result of the save is this test's only check.
    EXPECT_TRUE(bitmap.Image().save(PicturePath("ext_lines.png")));
}
