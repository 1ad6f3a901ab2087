#include "foundation/geometry/angle_snapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/point_matchers.h"

namespace {
TModelPoint AtDegrees(const TModelPoint& centre, double radius, double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    return {centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)};
}
}  // namespace

TEST(AngleSnapping, SnapToAngleStep)
{
    struct Case { TModelPoint centre, p; int step; TModelPoint result; };
    const Case cases[] = {
        {{0, 0}, AtDegrees({0, 0}, 10, 50), 45, {7.0710678118654755, 7.0710678118654755}},
        {{0, 0}, AtDegrees({0, 0}, 10, 100), 90, {0, 10}},
        {{1, 2}, {4, 6}, 30, {3.5, 6.330127018922193}},   // 53.13 deg -> 60, radius 5
        // No candidate is nearer than the radius: direction 0.
        {{0, 0}, {0, 10}, 180, {10, 0}},
        {{3, 3}, {3, 3}, 15, {3, 3}},                       // radius 0
        // No step: P stays.
        {{0, 0}, {1, 2}, 0, {1, 2}},
        {{0, 0}, {1, 2}, -30, {1, 2}},
    };
    for (const auto& c : cases) {
        TModelPoint p = c.p;
        SnapToAngleStep(c.centre, p, c.step);
        EXPECT_TRUE(PointNear(p, c.result, 1e-12)) << "step " << c.step;
    }

    TModelPoint undefined{NaN, 1};
    SnapToAngleStep({0, 0}, undefined, 45);
    EXPECT_TRUE(std::isnan(undefined.X));
    EXPECT_EQ(undefined.Y, 1);
}

TEST(AngleSnapping, SnapToRelativeAngleStep)
{
    // Previous (0, 0) -> Vertex (10, 0); P (5, 1) points almost back, at
    // 168.7 degrees from the incoming direction, radius sqrt(26).
    const double r = std::sqrt(26.0);
    struct Case { TModelPoint previous, vertex, p; bool reversal; int step; TModelPoint result; };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, 1}, false, 90, {10, r}},
        {{0, 0}, {10, 0}, {5, 1}, true, 90, {10 - r, 0}},
        // Incoming direction (3, 4); P 80 degrees to the right snaps to 90:
        // (3, 4) + 5 x (4, -3) / 5.
        {{0, 0}, {3, 4}, AtDegrees({3, 4}, 5, std::atan2(4.0, 3.0) * 180 / std::numbers::pi - 80), false, 90, {7, 1}},
        // With a half-turn step only straight ahead is left.
        {{0, 0}, {1, 0}, {0, 0.5}, false, 180, {1 + std::sqrt(1.25), 0}},
        {{0, 0}, {10, 0}, {5, 1}, false, 0, {5, 1}},
        {{NaN, 0}, {10, 0}, {5, 1}, false, 90, {5, 1}},    // no incoming direction
    };
    for (const auto& c : cases) {
        TModelPoint p = c.p;
        SnapToRelativeAngleStep(c.previous, c.vertex, p, c.reversal, c.step);
        EXPECT_TRUE(PointNear(p, c.result, 1e-12)) << "step " << c.step;
    }
}

TEST(AngleSnapping, NeverBackTowardPreviousUnlessAllowed)
{
    // P lies exactly on the way back; every step size must avoid it.
    for (int step : {1, 5, 30, 45, 60, 90}) {
        TModelPoint p{4, 0};
        SnapToRelativeAngleStep({0, 0}, {10, 0}, p, false, step);
        EXPECT_GT(std::fabs(p.Y), 0.1) << step;
        TModelPoint q{4, 0};
        SnapToRelativeAngleStep({0, 0}, {10, 0}, q, true, step);
        EXPECT_TRUE(PointNear(q, {4, 0}, 1e-9)) << step;
    }
}
