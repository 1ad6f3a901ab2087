/*
 * Tests the point helpers across device, double, flat and model point types: arithmetic, equality
 * within a tolerance, NaN and undefined checks, and distances.
 */
#include "foundation/geometry/point_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/point_matchers.h"

TEST(PointOperations, Arithmetic)
{
    EXPECT_TRUE(PointNear(AddFlatPoints({1, 2}, {3, 5}), {4, 7}));
    // The second minus the first.
    EXPECT_TRUE(PointNear(SubtractFlatPoints({1, 2}, {3, 5}), {2, 3}));
    EXPECT_TRUE(PointNear(ModelMidPoint({1, 2}, {4, 8}), {2.5, 5}));
    // Length 2 at pi/6 adds (2 cos 30, 2 sin 30) = (sqrt 3, 1) to (1, 1).
    EXPECT_TRUE(PointNear(PolarPoint({1, 1}, 2, std::numbers::pi / 6), {1 + std::sqrt(3.0), 2}));
    EXPECT_TRUE(PointNear(PolarPoint({0, 0}, 3, -std::numbers::pi / 2), {0, -3}));

    double a = 1.5, b = -2;
    SwapDoubles(a, b);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 1.5);
}

TEST(PointOperations, EqualityWithinTolerance)
{
    struct Case { TModelPoint a, b; bool same; };
    const Case cases[] = {
        {{1e6, 0}, {1e6 + 1e-7, 1e-13}, true},   // relative 1e-12 of 1e6, absolute 1e-12 near 0
        {{1, 0}, {1 + 1e-11, 0}, false},
        {{0, 5}, {0, 5 + 1e-11}, false},      // tolerance 5e-12 at 5
        {{-3, 4}, {-3, 4}, true},
    };
    // The model and double comparisons must agree on every case.
    for (const auto& c : cases) {
        EXPECT_EQ(SameModelPoint(c.a, c.b), c.same) << c.a.X << " " << c.b.X;
        EXPECT_EQ(SameDoublePoint(c.a, c.b), c.same);
    }
    EXPECT_TRUE(SamePoint({3, -4}, {3, -4}));
    EXPECT_FALSE(SamePoint({3, -4}, {3, 4}));
}

TEST(PointOperations, NanAndUndefinedTests)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(IsNanModelPoint({nan, 0}));
    EXPECT_TRUE(IsNanModelPoint({0, NaN}));
    // UndefinedValue is a finite sentinel, so it does not count as NaN.
    EXPECT_FALSE(IsNanModelPoint({UndefinedValue, 0}));

    EXPECT_TRUE(IsUndefinedModelPoint(UndefinedModelPoint));
    // One coordinate at or slightly above 1.7e308 is enough to make the point undefined.
    EXPECT_TRUE(IsUndefinedModelPoint({0, 1.7e308 * (1 + 1e-13)}));
    EXPECT_TRUE(IsUndefinedFlatPoint({1.7e308, 2}));
    // The sign counts: -1.7e308 is no undefined coordinate here.
    EXPECT_FALSE(IsUndefinedModelPoint({-1.7e308, -1.7e308}));
    // NaN coordinates do not count as undefined; the two checks are separate.
    EXPECT_FALSE(IsUndefinedModelPoint({nan, nan}));
    EXPECT_FALSE(IsUndefinedFlatPoint({1e308, 0}));
}

TEST(PointOperations, Distances)
{
    EXPECT_EQ(VectorLength({3, -4}), 5);
    EXPECT_EQ(PointDistance({1, 1}, {4, 5}), 5);
    // Device coordinates across the whole 32-bit range do not overflow.
    EXPECT_EQ(PointDistance({std::numeric_limits<int32_t>::min(), 0}, {std::numeric_limits<int32_t>::max(), 0}),
              4294967295.0);
    EXPECT_EQ(DoublePointDistance({-1, -1}, {2, 3}), 5);
    EXPECT_EQ(FlatPointDistance({0, 0}, {5, 12}), 13);
    EXPECT_EQ(ModelPointDistance({0.5, 0}, {0.5, -2}), 2);
}
