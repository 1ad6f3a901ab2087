#include "foundation/geometry/polylines.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Nothing = 1.7e308;

void ExpectRect(const TModelRect& r, double left, double top, double right, double bottom)
{
    EXPECT_EQ(r.Left, left);
    EXPECT_EQ(r.Top, top);
    EXPECT_EQ(r.Right, right);
    EXPECT_EQ(r.Bottom, bottom);
}

// The square 0..10 x 0..10, listed clockwise with the Y axis up.
const TModelPointDynArray Square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
// An open hook: along the X axis to (10, 0), then up to (10, 10).
const TModelPointDynArray Hook{{0, 0}, {10, 0}, {10, 10}};

} // namespace

// --- Arrays and bounds ---------------------------------------------------

TEST(PointBounds, DeviceBoundsHaveTopAsLeastY)
{
    const TPoint pts[] = {{3, -1}, {-2, 5}, {4, 2}};
    EXPECT_EQ(PointsBounds(pts, 3), (TRect{-2, -1, 4, 5}));
    EXPECT_EQ(PointsBounds(pts, 0), EmptyRect);
    EXPECT_EQ(PointsBounds(nullptr, -1), EmptyRect);
}

TEST(PointBounds, RealBoundsHaveTopAsGreatestY)
{
    const TModelPoint pts[] = {{3, -1}, {-2, 5}, {4, 2}};
    ExpectRect(ModelPointsBounds(pts, 3), -2, 5, 4, -1);
    ExpectRect(FlatPointsBounds(pts, 1), 3, -1, 3, -1);
    ExpectRect(ModelPointArrayBounds(pts, 2), -2, 5, 4, -1);
    ExpectRect(ModelPointArrayBounds(pts, -1), 1.7e308, -1.7e308, -1.7e308, 1.7e308);
}

TEST(PointBounds, MatrixBoundsJoinThePartsAndSkipEmptyOnes)
{
    ExpectRect(ModelPointMatrixBounds({}), 1.7e308, -1.7e308, -1.7e308, 1.7e308);
    ExpectRect(ModelPointMatrixBounds({{}, {}}), 1.7e308, -1.7e308, -1.7e308, 1.7e308);
    ExpectRect(ModelPointMatrixBounds({{}, {{1, 2}, {3, -4}}, {}, {{-5, 0}}}), -5, 2, 3, -4);
}

TEST(ValueRanges, LeastAndGreatestOrZerosWhenThereAreNone)
{
    double lo = 9, hi = 9;
    DoubleMatrixRange({{}, {3, -2}, {}, {7}}, lo, hi);
    EXPECT_EQ(lo, -2);
    EXPECT_EQ(hi, 7);
    DoubleMatrixRange({{}, {}}, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);

    DoubleArrayRange({4, 8, -1, 6}, lo, hi);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 8);
    lo = hi = 9;
    DoubleValuesRange(nullptr, 0, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
}

TEST(PointMatrix, CopyIsIndependent)
{
    TModelPointDynMatrix source{{{1, 2}}, {}, {{3, 4}, {5, 6}}};
    TModelPointDynMatrix copy{{{9, 9}}};
    CopyModelPointMatrix(source, copy);
    ASSERT_EQ(copy.size(), 3u);
    source[2][1].X = 100;
    EXPECT_EQ(copy[2][1].X, 5);
    EXPECT_TRUE(copy[1].empty());
}

// --- Means and lengths ---------------------------------------------------

TEST(PointMeans, MeanOfPointsAndOfParts)
{
    const TModelPoint m = AverageModelPoint({{1, 2}, {3, 4}, {5, 9}});
    EXPECT_EQ(m.X, 3);
    EXPECT_EQ(m.Y, 5);

    const TModelPoint none = AverageModelPointMatrix({{}, {}});
    EXPECT_EQ(none.X, 0);
    EXPECT_EQ(none.Y, 0);
    const TModelPoint mid = AverageModelPointMatrix({{{0, 0}}, {}, {{4, 6}}});
    EXPECT_EQ(mid.X, 2);
    EXPECT_EQ(mid.Y, 3);

    // A mean of no points has no value; nothing is read.
    EXPECT_TRUE(std::isnan(AverageModelPoints(nullptr, 0).X));
}

TEST(PolylineLengths, OpenLengthAndPerimeterOfParts)
{
    // 3-4-5 leg, a 6 leg, and the closing edge of sqrt(3^2 + 10^2).
    const TModelPointDynMatrix m{{{0, 0}, {3, 4}, {3, 10}}, {}, {{1, 1}}};
    EXPECT_DOUBLE_EQ(PolylinesLength(m), 11);
    EXPECT_DOUBLE_EQ(PolygonsPerimeter(m), 11 + 10.44030650891055);
    EXPECT_EQ(PolygonsPerimeter({}), 0);
}

TEST(PolylineLengths, SpatialLengthsUseTheHeights)
{
    EXPECT_DOUBLE_EQ(PointDistance3D({0, 0}, {3, 4}, 1, 13), 13);

    // (3, 4) rising 12 is 13 long, then straight up 12, then 5 back.
    const TModelPoint pts[] = {{0, 0}, {3, 4}, {3, 4}};
    const double h[] = {0, 12, 0};
    EXPECT_DOUBLE_EQ(Polyline3DLength(pts, h, 3), 25);
    EXPECT_DOUBLE_EQ(Polygon3DPerimeter(pts, h, 3), 30);
    EXPECT_EQ(Polygon3DPerimeter(pts, h, 0), 0);

    // Parts of 2, 0 and 3 points: 5 and 0 + 5 open, each closing edge 5 more.
    const TModelPoint run[] = {{0, 0}, {0, 3}, {10, 0}, {10, 0}, {13, 4}};
    const double runH[] = {0, 4, 1, 1, 1};
    const int counts[] = {2, 0, 3};
    EXPECT_DOUBLE_EQ(Polylines3DLength(run, runH, counts, 3), 10);
    EXPECT_DOUBLE_EQ(Polygons3DPerimeter(run, runH, counts, 3), 20);
}

// --- Areas ---------------------------------------------------------------

TEST(PolygonAreas, SignFollowsTheTurningDirection)
{
    const TModelPoint cw[] = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    const TModelPoint ccw[] = {{2, 0}, {2, 2}, {0, 2}, {0, 0}};
    const TModelPoint line[] = {{0, 0}, {1, 1}, {2, 2}};
    const int four = 4;
    EXPECT_EQ(ModelPolygonsArea(cw, &four, 1, false), 4);
    EXPECT_EQ(ModelPolygonsArea(ccw, &four, 1, false), -4);
    EXPECT_EQ(ModelPolygonsArea(ccw, &four, 1, true), 4);
    EXPECT_TRUE(IsClockwise(cw, 4));
    EXPECT_FALSE(IsClockwise(ccw, 4));
    EXPECT_TRUE(IsClockwise(line, 3)); // degenerate: area 0
    EXPECT_TRUE(IsClockwise(cw, 0));
}

TEST(PolygonAreas, PartsAddSignedAndTurnAbsoluteAtTheEnd)
{
    // A clockwise 10 x 10 outline (100) with a counter-clockwise 2 x 2 hole (-4).
    const TModelPointDynMatrix holed{Square, {{5, 5}, {7, 5}, {7, 7}, {5, 7}}, {}};
    EXPECT_EQ(PolygonsArea(holed, false), 96);
    EXPECT_EQ(PolygonsArea(holed, true), 96);
    // Both counter-clockwise: -104, absolute 104.
    const TModelPointDynMatrix both{{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                    {{5, 5}, {7, 5}, {7, 7}, {5, 7}}};
    EXPECT_EQ(PolygonsArea(both, false), -104);
    EXPECT_EQ(PolygonsArea(both, true), 104);

    const TModelPoint run[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}, {7, 5}, {7, 7}, {5, 7}};
    const int counts[] = {4, 0, 4};
    EXPECT_EQ(ModelPolygonsArea(run, counts, 3, false), 96);
}

TEST(PolygonAreas, DeviceAreaTermsDoNotOverflow)
{
    const TPoint triangle[] = {{0, 0}, {4, 0}, {0, 3}};
    EXPECT_EQ(PointPolygonArea(triangle, 3, false), -6);
    EXPECT_EQ(PointPolygonArea(triangle, 3, true), 6);

    // A square of side 4e9: each non-zero edge term is 1.6e19, beyond the
    // 64-bit integer range.
    const TPoint big[] = {{-2000000000, -2000000000},
                          {-2000000000, 2000000000},
                          {2000000000, 2000000000},
                          {2000000000, -2000000000}};
    EXPECT_EQ(PointPolygonArea(big, 4, false), 1.6e19);

    const TPoint run[] = {{0, 0}, {4, 0}, {0, 3}, {0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int counts[] = {3, 0, 4};
    EXPECT_EQ(PointPolygonsArea(run, counts, 3, false), -5);
}

// --- Point in polygon ----------------------------------------------------

TEST(PointInPolygon, EdgeRuleOfTheSquare)
{
    struct Case {
        TModelPoint p;
        bool inside;
    };
    const Case cases[] = {
        {{5, 5}, true},
        {{0, 5}, false},  // left edge
        {{10, 5}, true},  // right edge
        {{5, 0}, false},  // bottom edge
        {{5, 10}, true},  // top edge
        {{15, 5}, false},
        {{-1, -1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointInModelPolygon(c.p, Square.data(), 4), c.inside) << c.p.X << "," << c.p.Y;
        TPoint device[4];
        for (int i = 0; i < 4; ++i)
            device[i] = {int32_t(Square[i].X), int32_t(Square[i].Y)};
        EXPECT_EQ(PointInPointPolygon(c.p, device, 4), c.inside) << c.p.X << "," << c.p.Y;
    }
}

TEST(PointInPolygon, VertexLevelWithThePoint)
{
    // The diamond passes its left vertex (0, 5) from above to below: one crossing.
    const TModelPoint diamond[] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    EXPECT_TRUE(PointInModelPolygon({7, 5}, diamond, 4));
    EXPECT_FALSE(PointInModelPolygon({-1, 5}, diamond, 4));
    // The apex (5, 5) of this triangle only touches the line: two crossings.
    const TModelPoint triangle[] = {{0, 0}, {5, 5}, {10, 0}};
    EXPECT_FALSE(PointInModelPolygon({8, 5}, triangle, 3));
}

TEST(PointInPolygon, PartsFollowTheEvenOddRule)
{
    const TModelPointDynArray inner{{3, 3}, {3, 7}, {7, 7}, {7, 3}};
    const TModelPointDynMatrix nested{Square, inner};
    EXPECT_TRUE(PointInPolygons({1, 5}, nested));
    EXPECT_FALSE(PointInPolygons({5, 5}, nested));

    // Parts of one and two points and empty parts change nothing.
    const TModelPointDynMatrix withSmall{{}, {{-5, 0}, {-5, 10}}, Square, {{20, 5}}};
    EXPECT_TRUE(PointInPolygons({5, 5}, withSmall));
    EXPECT_FALSE(PointInPolygons({5, 5}, {{{-5, 0}, {-5, 10}}}));
    EXPECT_FALSE(PointInPolygons({5, 5}, {}));
    EXPECT_FALSE(PointInModelPolygon({5, 5}, nullptr, 0));

    const TModelPoint run[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {3, 3}, {3, 7}, {7, 7}, {7, 3}};
    const int counts[] = {4, 0, 4};
    EXPECT_TRUE(PointInModelPolygons({1, 5}, run, counts, 3));
    EXPECT_FALSE(PointInModelPolygons({5, 5}, run, counts, 3));

    const TPoint device[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {3, 3}, {3, 7}, {7, 7}, {7, 3}};
    EXPECT_TRUE(PointInPointPolygons({1, 5}, device, counts, 3));
    EXPECT_FALSE(PointInPointPolygons({5.5, 5}, device, counts, 3));
}

// --- Nearest vertex and segment ------------------------------------------

TEST(NearestVertex, LeastDistanceAndFirstIndexOnTies)
{
    int index = 99;
    EXPECT_DOUBLE_EQ(DistanceToNearestVertex({9, 1}, Hook.data(), 2, &index), std::sqrt(2.0));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(DistanceToNearestVertex({5, 0}, Hook.data(), 2, &index), 5);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(DistanceToNearestVertex({5, 0}, Hook.data(), -1, &index), Nothing);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(DistanceToNearestVertex({5, 0}, Hook.data(), 0), 5);
}

TEST(OutlineDistance, OpenAndClosed)
{
    int index = 99;
    EXPECT_EQ(DistanceToPolyline({5, 3}, Hook.data(), 3, index), 3);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(DistanceToPolyline({12, 5}, Hook.data(), 3, index), 2);
    EXPECT_EQ(index, 1);

    // Closed, the hook is a triangle under the line y = x; (5, 3) is inside.
    EXPECT_EQ(DistanceToPolygon({5, 3}, Hook.data(), 3, -1, index), -1);
    EXPECT_EQ(index, -1);
    // Nearest to the closing edge (10, 10) -> (0, 0): 7 / sqrt 2.
    index = 99;
    EXPECT_DOUBLE_EQ(DistanceToPolygon({-2, 5}, Hook.data(), 3, -1, index), 4.949747468305833);
    EXPECT_EQ(index, -1);
}

TEST(OutlineDistance, TooFewPointsForASegment)
{
    int index = 99;
    EXPECT_EQ(DistanceToPolyline({5, 3}, Hook.data(), 1, index), Nothing);
    EXPECT_EQ(index, 99);
    EXPECT_EQ(DistanceToPolygon({5, 3}, nullptr, 0, -1, index), Nothing);
    EXPECT_EQ(index, 99);
    // One point closed on itself: the distance to that point, as the closing edge.
    EXPECT_EQ(DistanceToPolygon({3, 4}, Hook.data(), 1, -1, index), 5);
    EXPECT_EQ(index, -1);
}

TEST(PartsDistance, PolylinesReportTheNearestVertexOrSegment)
{
    int part = 9, vertex = 9;
    bool isVertex = false;
    // (11, -1) is sqrt 2 from the corner (10, 0) and from both segments' ends.
    EXPECT_DOUBLE_EQ(DistanceToPolylines({11, -1}, {Hook}, &part, &vertex, &isVertex),
                     std::sqrt(2.0));
    EXPECT_EQ(part, 0);
    EXPECT_EQ(vertex, 1);
    EXPECT_TRUE(isVertex);

    EXPECT_EQ(DistanceToPolylines({5, 2}, {Hook}, &part, &vertex, &isVertex), 2);
    EXPECT_EQ(vertex, 0);
    EXPECT_FALSE(isVertex);

    const TModelPointDynMatrix two{{}, {{0, 0}, {10, 0}}, {{20, 0}, {20, 10}}};
    EXPECT_EQ(DistanceToPolylines({19, 5}, two, &part, &vertex, &isVertex), 1);
    EXPECT_EQ(part, 2);
    EXPECT_EQ(vertex, 0);
    EXPECT_FALSE(isVertex);
    EXPECT_EQ(DistanceToPolylines({19, 5}, two), 1);

    EXPECT_EQ(DistanceToPolylines({1, 1}, {{}, {}}, &part, &vertex, &isVertex), Nothing);
    EXPECT_EQ(part, -1);
    EXPECT_EQ(vertex, -1);
}

TEST(PartsDistance, PolygonsUseTheClosingEdgeOrTheInsideValue)
{
    int part = 9, vertex = 9;
    bool isVertex = true;
    EXPECT_EQ(DistanceToPolygons({5, 5}, {Square}, -7, &part, &vertex, &isVertex), -7);
    EXPECT_EQ(part, -1);
    EXPECT_EQ(vertex, -1);
    EXPECT_FALSE(isVertex);

    // Square runs (0,0) (0,10) (10,10) (10,0): the edge leaving vertex 3 closes it.
    EXPECT_EQ(DistanceToPolygons({5, -3}, {{}, Square}, -7, &part, &vertex, &isVertex), 3);
    EXPECT_EQ(part, 1);
    EXPECT_EQ(vertex, 3);
    EXPECT_FALSE(isVertex);

    // Each vertex comes before the edge leaving it, and that edge before the
    // next vertex: the corner (0, 0) is reported as a vertex, the corner
    // (10, 10) as the end of the edge from vertex 1.
    EXPECT_EQ(DistanceToPolygons({-3, -4}, {Square}, -7, &part, &vertex, &isVertex), 5);
    EXPECT_EQ(vertex, 0);
    EXPECT_TRUE(isVertex);
    EXPECT_EQ(DistanceToPolygons({13, 14}, {Square}, -7, &part, &vertex, &isVertex), 5);
    EXPECT_EQ(vertex, 1);
    EXPECT_FALSE(isVertex);
}

// --- Crossings -----------------------------------------------------------

TEST(Crossings, SegmentAgainstParts)
{
    // (2, 4) -> (4, 2) crosses only the closing edge (10, 10) -> (0, 0) of the hook.
    EXPECT_FALSE(SegmentCrossesPolylines({2, 4}, {4, 2}, {Hook}, false));
    EXPECT_TRUE(SegmentCrossesPolylines({2, 4}, {4, 2}, {{}, Hook}, true));
    EXPECT_TRUE(SegmentCrossesPolylines({5, -5}, {5, 5}, {Hook}, false));
    // Touching at an end is no crossing.
    EXPECT_FALSE(SegmentCrossesPolylines({5, 0}, {5, -5}, {Hook}, true));
    EXPECT_FALSE(SegmentCrossesPolylines({5, -5}, {5, 5}, {{}, {{1, 1}}}, true));

    const TModelPoint run[] = {{7, 7}, {0, 0}, {10, 0}, {10, 10}};
    const int counts[] = {1, 0, 3};
    EXPECT_FALSE(SegmentCrossesPolylineParts({2, 4}, {4, 2}, run, false, 3, counts));
    EXPECT_TRUE(SegmentCrossesPolylineParts({2, 4}, {4, 2}, run, true, 3, counts));
}

TEST(Crossings, TwoMultipartLines)
{
    const TModelPoint line[] = {{2, 4}, {4, 2}, {20, 20}};
    const int lineCounts[] = {2, 0, 1};
    const TModelPoint hook[] = {{0, 0}, {10, 0}, {10, 10}};
    const int hookCounts[] = {3};
    EXPECT_FALSE(PolylinesCross(line, lineCounts, 3, true, hook, hookCounts, 1, false));
    EXPECT_TRUE(PolylinesCross(line, lineCounts, 3, false, hook, hookCounts, 1, true));
    EXPECT_TRUE(PolylinesCross(hook, hookCounts, 1, true, line, lineCounts, 3, false));
    EXPECT_FALSE(PolylinesCross(line, lineCounts, 0, false, hook, hookCounts, 1, true));
}

// --- Snapping ------------------------------------------------------------

TEST(Snapping, FootAndInterpolatedValues)
{
    const double a[] = {0, 100, 200};
    const double b[] = {5, 5, 25};
    struct Case {
        TModelPoint p;
        double max;
        TModelPoint foot;
        double valueA, valueB;
    };
    const Case cases[] = {
        {{4, 3}, 5, {4, 0}, 40, 5},          // 0.4 along segment 0
        {{12, 7.5}, 5, {10, 7.5}, 175, 20},  // 0.75 along segment 1
        {{4, 3}, 2, {4, 3}, 0, 0},           // beyond the distance
    };
    for (const auto& c : cases) {
        TModelPoint foot{};
        double va = 42, vb = 42;
        SnapToPolyline(c.p, Hook.data(), 3, c.max, foot, a, &va, b, &vb);
        EXPECT_DOUBLE_EQ(foot.X, c.foot.X);
        EXPECT_DOUBLE_EQ(foot.Y, c.foot.Y);
        EXPECT_DOUBLE_EQ(va, c.valueA);
        EXPECT_DOUBLE_EQ(vb, c.valueB);
    }
}

TEST(Snapping, ZeroDistanceAndDegenerateLines)
{
    const double a[] = {7, 9};
    TModelPoint foot{};
    double va = 42;
    SnapToPolyline({4, 3}, Hook.data(), 3, 0, foot, a, &va);
    EXPECT_EQ(foot.X, 4);
    EXPECT_EQ(foot.Y, 3);
    EXPECT_EQ(va, 42);

    // One point has no segment, however far the snap may reach.
    SnapToPolyline({4, 3}, Hook.data(), 1, 1.7e308, foot, a, &va);
    EXPECT_EQ(foot.X, 4);
    EXPECT_EQ(va, 0);

    // Along a segment of zero length the value is taken at its start.
    const TModelPoint dot[] = {{1, 1}, {1, 1}};
    SnapToPolyline({2, 1}, dot, 2, 5, foot, a, &va);
    EXPECT_EQ(foot.X, 1);
    EXPECT_EQ(foot.Y, 1);
    EXPECT_EQ(va, 7);
}
