#include "foundation/geometry/line_geometry.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/point_matchers.h"

TEST(LineGeometry, PointRightOfLine)
{
    EXPECT_TRUE(PointRightOfLine({0, 0}, {1, 0}, {0.5, -1}));
    EXPECT_FALSE(PointRightOfLine({0, 0}, {1, 0}, {0.5, 1}));
    EXPECT_TRUE(PointRightOfLine({0, 0}, {1, 0}, {5, 0}));   // on the line
    EXPECT_TRUE(PointRightOfLine({0, 0}, {0, 1}, {1, 0.5})); // heading north, east is right
}

TEST(LineGeometry, PointToSegmentDistance)
{
    // Positive on the right of A -> B (Y up) and on it, negative on the left.
    struct Case { TModelPoint p, a, b; double signedDistance; };
    const Case cases[] = {
        {{5, -3}, {0, 0}, {10, 0}, 3},
        {{5, 3}, {0, 0}, {10, 0}, -3},
        {{5, 0}, {0, 0}, {10, 0}, 0},
        {{13, 4}, {0, 0}, {10, 0}, -5},    // beyond B: |P - B|
        {{-3, -4}, {0, 0}, {10, 0}, 5},    // before A: |P - A|
        {{6, -1}, {0, 0}, {3, 4}, 5.4},    // (3 x -1 - 4 x 6) / 5 = -27 / 5, right
        {{4, 5}, {1, 1}, {1, 1}, 5},       // A = B: never negated
        {{-2, -3}, {1, 1}, {1, 1}, 5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(PointToSegmentDistance(c.p, c.a, c.b, false), c.signedDistance, 1e-12)
            << c.p.X << "," << c.p.Y;
        EXPECT_NEAR(PointToSegmentDistance(c.p, c.a, c.b, true), std::fabs(c.signedDistance), 1e-12);
    }
}

TEST(LineGeometry, SegmentDistanceFallsBackToTheMiddle)
{
    // The squared length overflows: the distance is taken to the middle
    // (0, 0), then signed (P is on the left).
    const TModelPoint a{-1e200, 0}, b{1e200, 0}, p{3, 4};
    EXPECT_EQ(PointToSegmentDistance(p, a, b, true), 5);
    EXPECT_EQ(PointToSegmentDistance(p, a, b, false), -5);
    EXPECT_EQ(ModelPointToLineDistance(p, a, b, false), 5);
}

TEST(LineGeometry, LineDistances)
{
    struct Case { TModelPoint p, a, b; double signedDistance; };
    const Case cases[] = {
        {{20, -3}, {0, 0}, {10, 0}, 3},    // the line, not the segment
        {{20, 3}, {0, 0}, {10, 0}, -3},
        {{0, 0}, {3, 0}, {0, 4}, -2.4},    // 12 / 5, on the left of (3,0) -> (0,4)
        {{4, 5}, {1, 1}, {1, 1}, 5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ModelPointToLineDistance(c.p, c.a, c.b, false), c.signedDistance, 1e-12);
        EXPECT_NEAR(ModelPointToLineDistance(c.p, c.a, c.b, true), std::fabs(c.signedDistance), 1e-12);
    }

    // Device points: Y down, positive on the right as seen on the screen.
    EXPECT_EQ(PointToLineDistance({3, 5}, {0, 0}, {10, 0}, false), 5);
    EXPECT_EQ(PointToLineDistance({3, -5}, {0, 0}, {10, 0}, false), -5);
    EXPECT_EQ(PointToLineDistance({3, -5}, {0, 0}, {10, 0}, true), 5);
    EXPECT_EQ(PointToLineDistance({4, 5}, {1, 1}, {1, 1}, false), 5);
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(PointToLineDistance({0, 7}, {lo, 0}, {hi, 0}, false), 7);
}

TEST(LineGeometry, ProjectPointToLine)
{
    struct Case { TModelPoint a, b, p, foot; };
    const Case cases[] = {
        {{0, 0}, {4, 2}, {1, 3}, {2, 1}},
        {{1, 0}, {2, 10}, {0, 5}, {1 + 49.0 / 101, 490.0 / 101}},  // steep: t = 49 / 101
        {{0, 2}, {5, 2}, {3, 7}, {3, 2}},
        {{1, 0}, {1, 5}, {4, 3}, {1, 3}},
        {{0, 0}, {4, 2}, {10, 0}, {8, 4}},   // beyond B on the line
        {{2, 3}, {2, 3}, {7, 7}, {2, 3}},    // A = B gives A
        {{0, 0}, {1e-200, 0}, {5, 5}, {0, 0}},  // the arithmetic fails: A
    };
    for (const auto& c : cases) {
        TModelPoint foot{-99, -99};
        ProjectPointToLine(c.a, c.b, c.p, foot);
        EXPECT_TRUE(PointNear(foot, c.foot, 1e-12));
    }
}

TEST(LineGeometry, ProjectPointToSegmentClampsEachCoordinate)
{
    struct Case { TModelPoint a, b, p, foot; };
    const Case cases[] = {
        {{0, 0}, {4, 2}, {1, 3}, {2, 1}},
        {{0, 0}, {4, 2}, {10, 0}, {4, 2}},
        {{0, 0}, {4, 2}, {-3, 1}, {0, 0}},   // foot (-2, -1) before A
        {{0, 2}, {5, 2}, {7, 9}, {5, 2}},
    };
    for (const auto& c : cases) {
        TModelPoint foot;
        ProjectPointToSegment(c.a, c.b, c.p, foot);
        EXPECT_TRUE(PointNear(foot, c.foot, 1e-12));
    }
}

TEST(LineGeometry, SegmentsCrossOnlyProperly)
{
    struct Case { TModelPoint a, b, c, d; bool cross; };
    const Case cases[] = {
        {{0, 0}, {4, 4}, {0, 4}, {4, 0}, true},
        {{0, 0}, {2, 2}, {2, 2}, {4, 0}, false},   // touching at an end
        {{0, 0}, {4, 0}, {2, 0}, {2, 3}, false},   // an end on the other segment
        {{0, 0}, {4, 0}, {2, 0}, {6, 0}, false},   // collinear overlap
        {{0, 0}, {4, 0}, {0, 1}, {4, 1}, false},   // parallel
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false},  // the lines cross beyond AB
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SegmentsCross(c.a, c.b, c.c, c.d), c.cross);
        EXPECT_EQ(SegmentsCross(c.c, c.d, c.a, c.b), c.cross);
    }
}
