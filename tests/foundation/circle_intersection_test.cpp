#include "foundation/geometry/circle_intersection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/point_matchers.h"

TEST(IntersectCircles, MeetingPoints)
{
    struct Case { TModelPoint c1, c2; double r1, r2; TModelPoint p1, p2; };
    const Case cases[] = {
        // 3-4-5 triangles; centres apart in X: P1 has the greater Y.
        {{0, 0}, {6, 0}, 5, 5, {3, 4}, {3, -4}},
        // Centres apart in Y: P1 has the greater X.
        {{0, 0}, {0, 6}, 5, 5, {4, 3}, {-4, 3}},
        // Chord (4, 6)-(5, -1); C2 on its bisector at (4.5, 2.5) + (7, 1).
        {{1, 2}, {11.5, 3.5}, 5, std::sqrt(62.5), {4, 6}, {5, -1}},
        // Touching from outside and from inside: D is exactly 0.
        {{0, 0}, {10, 0}, 5, 5, {5, 0}, {5, 0}},
        {{0, 0}, {2, 0}, 5, 3, {5, 0}, {5, 0}},
    };
    for (const auto& c : cases) {
        TModelPoint p1, p2;
        ASSERT_TRUE(IntersectCircles(c.c1, c.c2, c.r1, c.r2, p1, p2));
        EXPECT_TRUE(PointNear(p1, c.p1, 1e-12));
        EXPECT_TRUE(PointNear(p2, c.p2, 1e-12));
    }
}

TEST(IntersectCircles, NoMeetingLeavesTheOutputsUntouched)
{
    struct Case { TModelPoint c1, c2; double r1, r2; };
    const Case cases[] = {
        {{0, 0}, {10, 0}, 4, 5},       // too far apart
        {{1, 1}, {1, 1}, 2, 3},        // concentric
        {{1, 1}, {1, 1}, 2, 2},        // the same circle
        {{0, 0}, {1, 0}, 10, 2},       // one inside the other: D < 0
        {{1e200, 0}, {1e200, 1}, 1, 1},  // the squares overflow
    };
    for (const auto& c : cases) {
        TModelPoint p1{-7, -7}, p2{-8, -8};
        EXPECT_FALSE(IntersectCircles(c.c1, c.c2, c.r1, c.r2, p1, p2));
        EXPECT_TRUE(PointNear(p1, {-7, -7}, 0));
        EXPECT_TRUE(PointNear(p2, {-8, -8}, 0));
    }
}
