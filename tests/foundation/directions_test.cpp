/*
 * Checks the direction functions. Angles lie in (-pi, pi], or with the positive flag in [0, 2pi);
 * a zero vector gives 0, and NaN coordinates give UndefinedValue. Both device (integer) and model
 * (double) vectors are covered. PseudoAngle is checked as a signed measure that grows
 * counterclockwise from a reference vector, runs up to 2 at the opposite direction and ignores
 * lengths.
 */
#include "foundation/geometry/directions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr double pi = std::numbers::pi;
}

// Device vectors use the same orientation as model ones here: (0, 5) points at pi/2 and (0, -5) at
// 3pi/2 under the positive flag.
TEST(Directions, DeviceVectors)
{
    struct Case { TPoint v; bool positive; double angle; };
    const Case cases[] = {
        {{0, 5}, false, pi / 2},
        {{0, 0}, false, 0},
        {{0, 0}, true, 0},
        {{-1, 0}, false, pi},
        {{1, -1}, false, -pi / 4},
        {{1, -1}, true, 7 * pi / 4},
        {{0, -5}, true, 3 * pi / 2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PointVectorDirection(c.v, c.positive), c.angle, 1e-15) << c.v.X << "," << c.v.Y;

    EXPECT_NEAR(PointDirection({1, 1}, {1, 6}, false), pi / 2, 1e-15);
    // Equal points give a zero vector, which reports 0 even with the positive flag.
    EXPECT_EQ(PointDirection({4, 4}, {4, 4}, true), 0);
    // The difference of extreme device points does not overflow.
    EXPECT_NEAR(PointDirection({std::numeric_limits<int32_t>::max(), 0}, {std::numeric_limits<int32_t>::min(), 0}, false),
                pi, 1e-15);
}

TEST(Directions, ModelVectors)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { TModelPoint v; bool positive; double angle; };
    // With atan2 alone, y = -0.0 and x = -1 would give -pi; these cases pin pi for both flags. NaN
    // in either coordinate yields UndefinedValue rather than NaN.
    const Case cases[] = {
        {{0, -1}, true, 3 * pi / 2},
        {{0, -1}, false, -pi / 2},
        {{1, 1}, false, pi / 4},
        {{-2, 2}, true, 3 * pi / 4},
        {{1e-13, -1e-13}, true, 0},   // zero within tolerance
        {{-1, -0.0}, false, pi},      // the range is (-pi, pi]
        {{-1, -0.0}, true, pi},
        {{nan, 1}, false, UndefinedValue},
        {{1, nan}, true, UndefinedValue},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(VectorDirection(c.v, c.positive), c.angle, 1e-15) << c.v.X << "," << c.v.Y;
}

TEST(Directions, DirectionAngle)
{
    // DirectionAngle measures the vector from the first point to the second: (1,1) to (1,-3) is
    // (0,-4), so -pi/2, or 3pi/2 with the positive flag; (0,0) to (3,4) gives atan(4/3).
    EXPECT_NEAR(DirectionAngle({1, 1}, {1, -3}, false), -pi / 2, 1e-15);
    EXPECT_NEAR(DirectionAngle({1, 1}, {1, -3}, true), 3 * pi / 2, 1e-15);
    EXPECT_NEAR(DirectionAngle({0, 0}, {3, 4}, false), std::atan(4.0 / 3.0), 1e-15);
    EXPECT_EQ(DirectionAngle({2, 2}, {2, 2}, false), 0);
    // NaN in any coordinate of either point makes the result UndefinedValue.
    EXPECT_EQ(DirectionAngle({NaN, 0}, {1, 1}, false), UndefinedValue);
    EXPECT_EQ(DirectionAngle({0, 0}, {1, NaN}, true), UndefinedValue);
}

TEST(Directions, PseudoAngleGrowsCounterClockwise)
{
    // Against U = (1, 0); V at 0, 45, 90, 135, 180, -135, -90, -45 degrees.
    // Between the quarters the value is 1 - cos^2 = 1/2 away from the axis.
    struct Case { TModelPoint v; double value; };
    const Case cases[] = {
        {{1, 0}, 0}, {{1, 1}, 0.5}, {{0, 1}, 1}, {{-1, 1}, 1.5}, {{-1, 0}, 2},
        {{-1, -1}, -1.5}, {{0, -1}, -1}, {{1, -1}, -0.5},
    };
    // Each 45-degree step adds 0.5, so the value rises by 1 per quarter turn up to 2 at 180
    // degrees, and continues from -2 on the clockwise side.
    for (const auto& c : cases)
        EXPECT_NEAR(PseudoAngle({1, 0}, c.v), c.value, 1e-15) << c.v.X << "," << c.v.Y;

    // Only directions count, not lengths.
    EXPECT_NEAR(PseudoAngle({2, 0}, {0, 3}), 1, 1e-15);
    EXPECT_NEAR(PseudoAngle({0, 1}, {-5, 0}), 1, 1e-15);
    // A zero reference vector has no direction, so the result is NaN, not UndefinedValue.
    EXPECT_TRUE(std::isnan(PseudoAngle({0, 0}, {1, 0})));
}
