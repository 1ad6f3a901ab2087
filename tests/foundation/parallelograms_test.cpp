/*
 * Tests the parallelogram helpers on device shapes with integer corners (TParallelogram) and model
 * shapes with real corners (TModelParallelogram). Each shape is given by corners P0, P1 and P2,
 * with P1 as the main corner. Properties read back width, height, rotation, skew, area and the
 * fourth corner. Builders and setters write the corners from those values, and device results
 * round ties to even. Containment and distance checks return a caller-given value for points
 * inside.
 */
#include "foundation/geometry/parallelograms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Main corner at the origin, 10 along X, 20 up Y: a plain rectangle.
const TParallelogram Upright{{0, 20}, {0, 0}, {10, 0}};
const TModelParallelogram ModelUpright{{0, 20}, {0, 0}, {10, 0}};

// Compares every coordinate exactly, with no tolerance, so a setter that moved a corner by one
// rounding step fails.
void ExpectSame(const TModelParallelogram& a, const TModelParallelogram& b)
{
    EXPECT_EQ(a.P0.X, b.P0.X);
    EXPECT_EQ(a.P0.Y, b.P0.Y);
    EXPECT_EQ(a.P1.X, b.P1.X);
    EXPECT_EQ(a.P1.Y, b.P1.Y);
    EXPECT_EQ(a.P2.X, b.P2.X);
    EXPECT_EQ(a.P2.Y, b.P2.Y);
}

} // namespace

TEST(ParallelogramProperties, PlainRectangle)
{
    double w, h, r, s;
    // Width is the length P1 -> P2 = 10, height the length P1 -> P0 = 20, and rotation is the
    // direction of P1 -> P2. A side straight up at right angles gives skew 0.
    ParallelogramParams(Upright, w, h, r, s);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(s, 0);
    // The fourth corner is P0 + P2 - P1 = (0 + 10 - 0, 20 + 0 - 0).
    EXPECT_EQ(ParallelogramSquare(Upright), 200);
    EXPECT_EQ(ParallelogramCorner(Upright), (TPoint{10, 20}));
    const auto corners = ParallelogramCorners(Upright);
    // The corner list starts at P0 and ends with the fourth corner.
    EXPECT_EQ(corners[0], (TPoint{0, 20}));
    EXPECT_EQ(corners[3], (TPoint{10, 20}));

    ModelParallelogramParams(ModelUpright, w, h, r, s);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(ModelParallelogramSquare(ModelUpright), 200);
    const TModelPoint c = ModelParallelogramCorner(ModelUpright);
    EXPECT_EQ(c.X, 10);
    EXPECT_EQ(c.Y, 20);
    // Traced: (1 + 7 - 2, 5 + 4 - 3) = (6, 6).
    const TDoublePoint d = DoubleParallelogramCorner({{1, 5}, {2, 3}, {7, 4}});
    EXPECT_EQ(d.X, 6);
    EXPECT_EQ(d.Y, 6);
}

TEST(ParallelogramProperties, SkewTurnsTheSideTowardOrAwayFromP2)
{
    // The side P1 -> P0 of length 20 at 60 degrees leans 30 degrees toward
    // P2 (skew pi/6); at 120 degrees it leans away (skew 2 pi - pi/6).
    const double h = 20;
    const TModelParallelogram toward{{h * std::cos(std::numbers::pi / 3), h * std::sin(std::numbers::pi / 3)}, {0, 0}, {10, 0}};
    const TModelParallelogram away{{h * std::cos(2 * std::numbers::pi / 3), h * std::sin(2 * std::numbers::pi / 3)}, {0, 0}, {10, 0}};
    EXPECT_NEAR(ModelParallelogramSkew(toward), std::numbers::pi / 6, 1e-12);
    EXPECT_NEAR(ModelParallelogramSkew(away), 2 * std::numbers::pi - std::numbers::pi / 6, 1e-12);
    // Height is the length of the side P1 -> P0, not the perpendicular distance, so the slant
    // shows up only in the area.
    EXPECT_NEAR(ModelParallelogramHeight(toward), 20, 1e-12);
    // Base 10, height 20 sin 60.
    EXPECT_NEAR(ModelParallelogramSquare(toward), 200 * std::sin(std::numbers::pi / 3), 1e-9);

    // Turned half round: rotation pi, side direction -pi/2, skew exactly 2 pi.
    const TParallelogram reversed{{0, -20}, {0, 0}, {-10, 0}};
    // Skew works out as rotation + pi/2 minus the side direction: 0 + pi/2 - pi/3 = pi/6 above.
    // Here pi + pi/2 + pi/2 lands on 2 pi, not 0.
    EXPECT_EQ(ParallelogramRotation(reversed), std::numbers::pi);
    EXPECT_EQ(ParallelogramSkew(reversed), 2 * std::numbers::pi);
}

TEST(ParallelogramProperties, NanCornerGivesUndefinedSkew)
{
    const TModelParallelogram broken{{NaN, 5}, {0, 0}, {10, 0}};
    // A NaN corner yields the UndefinedValue sentinel rather than NaN, so exact equality can test
    // it.
    EXPECT_EQ(ModelParallelogramSkew(broken), UndefinedValue);
}

TEST(ParallelogramBuild, DeviceCornersRoundTiesToEven)
{
    TParallelogram r{{9, 9}, {0, 0}, {9, 9}};
    // P1 stays at (0, 0) and the old P0 and P2 are overwritten. Width 2.5 rounds to 2 and height
    // 3.5 to 4, each to the even neighbour.
    BuildParallelogram(r, 2.5, 3.5, 0, 0);
    EXPECT_EQ(r.P1, (TPoint{0, 0}));
    EXPECT_EQ(r.P2, (TPoint{2, 0}));
    EXPECT_EQ(r.P0, (TPoint{0, 4}));

    BuildParallelogram(r, 10, 20, std::numbers::pi / 2, 0);
    EXPECT_EQ(r.P2, (TPoint{0, 10}));
    EXPECT_EQ(r.P0, (TPoint{-20, 0}));
}

TEST(ParallelogramBuild, ModelCornersAroundTheMainCorner)
{
    TModelParallelogram r{{0, 0}, {1, 2}, {0, 0}};
    // P1 (1, 2) is kept. P2 = P1 + 10 at pi/2 = (1, 12), and P0 = P1 + 20 at 5 pi/6 = (1 - 10 sqrt
    // 3, 12).
    BuildModelParallelogram(r, 10, 20, std::numbers::pi / 2, std::numbers::pi / 6);
    // P2 straight up; P0 at pi/2 + pi/2 - pi/6 = 5 pi / 6.
    EXPECT_NEAR(r.P2.X, 1, 1e-12);
    EXPECT_NEAR(r.P2.Y, 12, 1e-12);
    EXPECT_NEAR(r.P0.X, 1 - 20 * std::sqrt(3.0) / 2, 1e-12);
    EXPECT_NEAR(r.P0.Y, 2 + 10, 1e-12);
    EXPECT_EQ(r.P1.X, 1);
    EXPECT_EQ(r.P1.Y, 2);
}

TEST(ParallelogramSetters, CurrentValueOrNanLeavesTheCornersExactly)
{
    // Rebuilding this one would move P2 to (7.000000000000001, 3.0000000000000004).
    const TModelParallelogram original{{-1, 5}, {0, 0}, {7, 3}};
    TModelParallelogram r = original;
    // Each setter gets back the value it would read, and a NaN argument means no change. Both must
    // leave the corners bit-identical, even where rebuilding would not.
    SetModelParallelogramWidth(r, ModelParallelogramWidth(r));
    SetModelParallelogramHeight(r, ModelParallelogramHeight(r));
    SetModelParallelogramRotation(r, ModelParallelogramRotation(r));
    SetModelParallelogramSkew(r, ModelParallelogramSkew(r));
    SetModelParallelogramWidth(r, NaN);
    SetModelParallelogramSkew(r, NaN);
    ExpectSame(r, original);

    TParallelogram d = Upright;
    SetParallelogramWidth(d, 10);
    SetParallelogramRotation(d, NaN);
    EXPECT_EQ(d.P0, Upright.P0);
    EXPECT_EQ(d.P2, Upright.P2);
}

TEST(ParallelogramSetters, OnePropertyChangesTheOthersStay)
{
    TModelParallelogram r{{-1, 5}, {0, 0}, {7, 3}};
    // The old width is sqrt(7^2 + 3^2) = sqrt 58. Doubling it moves P2 along its own direction to
    // (14, 6), while P0 stays.
    SetModelParallelogramWidth(r, 2 * std::sqrt(58.0));
    EXPECT_NEAR(r.P2.X, 14, 1e-12);
    EXPECT_NEAR(r.P2.Y, 6, 1e-12);
    EXPECT_NEAR(r.P0.X, -1, 1e-12);
    EXPECT_NEAR(r.P0.Y, 5, 1e-12);

    TModelParallelogram m = ModelUpright;
    SetModelParallelogramHeight(m, 5);
    EXPECT_NEAR(m.P0.X, 0, 1e-12);
    EXPECT_NEAR(m.P0.Y, 5, 1e-12);

    TParallelogram d = Upright;
    SetParallelogramRotation(d, std::numbers::pi / 2);
    EXPECT_EQ(d.P2, (TPoint{0, 10}));
    EXPECT_EQ(d.P0, (TPoint{-20, 0}));

    d = Upright;
    SetParallelogramSkew(d, std::numbers::pi / 4); // P0 at 45 degrees: 20 / sqrt 2 = 14.14
    EXPECT_EQ(d.P0, (TPoint{14, 14}));
    EXPECT_EQ(d.P2, (TPoint{10, 0}));

    d = Upright;
    SetParallelogramHeight(d, 7.5); // ties to even: 8
    EXPECT_EQ(d.P0, (TPoint{0, 8}));
}

TEST(ParallelogramContainment, EdgesAndDistances)
{
    // Leaning right: corners (5, 10), (0, 0), (10, 0), (15, 10). At y = 5
    // it spans x 2.5 .. 12.5.
    const TParallelogram lean{{5, 10}, {0, 0}, {10, 0}};
    const TModelParallelogram modelLean{{5, 10}, {0, 0}, {10, 0}};
    struct Case {
        TDoublePoint p;
        bool inside;
        double distance;
    };
    // Inside points give the value -1 passed as the last argument. Outside points give the
    // distance to the nearest side or corner, e.g. (20, 10) is 5 from the corner (15, 10).
    const Case cases[] = {
        {{7, 5}, true, -1},
        {{12, 5}, true, -1},
        {{13, 5}, false, 0.5 * 2 / std::sqrt(5.0)}, // 0.5 across a side of slope 2
        {{2, 5}, false, 0.5 * 2 / std::sqrt(5.0)},
        {{5, -3}, false, 3},
        {{20, 10}, false, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointInParallelogram(c.p, lean), c.inside) << c.p.X;
        EXPECT_EQ(PointInModelParallelogram(c.p, modelLean), c.inside) << c.p.X;
        EXPECT_NEAR(DistanceToParallelogram(c.p, lean, -1), c.distance, 1e-12) << c.p.X;
        EXPECT_NEAR(DistanceToModelParallelogram(c.p, modelLean, -1), c.distance, 1e-12) << c.p.X;
    }
    // On the left side outside at distance 0, on the right side inside.
    EXPECT_EQ(DistanceToParallelogram({0, 5}, Upright, -1), 0);
    EXPECT_EQ(DistanceToParallelogram({10, 5}, Upright, -1), -1);
    EXPECT_EQ(ParallelogramSquare(lean), 100);
}

TEST(ParallelogramProperties, DeviceCornerStaysInTheIntegerRange)
{
    const TParallelogram far{{2000000000, 0}, {-2000000000, 0}, {2000000000, 0}};
    // 2e9 + 2e9 + 2e9 = 6e9 is held at the largest 32-bit integer instead of wrapping.
    EXPECT_EQ(ParallelogramCorner(far).X, 2147483647);
}
