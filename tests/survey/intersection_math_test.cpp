// The nine intersection constructions: hand-worked cases in the book's
// default axes (X north, Y east), general cases worked by independent
// methods (tests/data/intersections.py: bearings, the chord construction,
// cross products, Tienstra's resection), and the round trip
// position -> parameters -> position on random cases in every axis
// orientation.

#include "survey/intersection_math.h"

#include "foundation/geometry/point_operations.h"

#include "angle_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace {

constexpr double pi = std::numbers::pi;
constexpr TSystemAxes Geodetic = saXup_Yright;

#define EXPECT_POINT_NEAR(actual, x, y, tolerance)  \
    do {                                            \
        const TModelPoint p_ = (actual);            \
        EXPECT_NEAR(p_.X, (x), (tolerance));        \
        EXPECT_NEAR(p_.Y, (y), (tolerance));        \
    } while (0)

#define EXPECT_NO_POINT(actual)                                   \
    do {                                                          \
        const TModelPoint p_ = (actual);                          \
        EXPECT_TRUE(std::isnan(p_.X) && std::isnan(p_.Y)) << p_.X << ", " << p_.Y; \
    } while (0)

} // namespace

// Worked by hand -------------------------------------------------------------

TEST(IntersectionMath, PolarTurnsFromTheOtherRangePoint)
{
    // Station R1 at the origin, R0 due north: a right angle clockwise gives east.
    EXPECT_POINT_NEAR(PolarIntersection({100, 0}, {0, 0}, pi / 2, 10, 1, Geodetic), 0, 10, 1e-12);
    // Station R0: the same angle turns counter-clockwise on the map, to the west.
    EXPECT_POINT_NEAR(PolarIntersection({0, 0}, {100, 0}, pi / 2, 10, 0, Geodetic), 0, -10, 1e-12);
    const TIntersectionParams params = PolarParams({100, 0}, {0, 0}, {0, 10}, 1, Geodetic);
    EXPECT_NEAR(params.Param1, pi / 2, 1e-15);
    EXPECT_NEAR(params.Param2, 10, 1e-15);
    EXPECT_EQ(params.AdditionalParam, 1);
    // Missing data.
    EXPECT_NO_POINT(PolarIntersection({100, 0}, {0, 0}, UndefinedValue, 10, 1, Geodetic));
    EXPECT_NO_POINT(PolarIntersection({100, 0}, {0, 0}, pi / 2, NaN, 1, Geodetic));
    EXPECT_NO_POINT(PolarIntersection({NaN, 0}, {0, 0}, pi / 2, 10, 1, Geodetic));
}

TEST(IntersectionMath, LinearTakesTheSwitchedSide)
{
    const double d = std::sqrt(50.0);
    EXPECT_POINT_NEAR(LinearIntersection({0, 0}, {0, 10}, d, d, 0, Geodetic), -5, 5, 1e-9);
    EXPECT_POINT_NEAR(LinearIntersection({0, 0}, {0, 10}, d, d, 1, Geodetic), 5, 5, 1e-9);
    const TIntersectionParams params = LinearParams({0, 0}, {0, 10}, {5, 5}, Geodetic);
    EXPECT_NEAR(params.Param1, d, 1e-12);
    EXPECT_NEAR(params.Param2, d, 1e-12);
    EXPECT_EQ(params.AdditionalParam, 1);
    EXPECT_EQ(LinearParams({0, 0}, {0, 10}, {-5, 5}, Geodetic).AdditionalParam, 0);
    // Circles that do not reach each other.
    EXPECT_NO_POINT(LinearIntersection({0, 0}, {0, 10}, 4, 5, 0, Geodetic));
}

TEST(IntersectionMath, AngularCrossesTheTwoRays)
{
    EXPECT_POINT_NEAR(AngularIntersection({0, 0}, {0, 10}, pi / 4, pi / 4, Geodetic), 5, 5, 1e-12);
    const TIntersectionParams params = AngularParams({0, 0}, {0, 10}, {5, 5}, Geodetic);
    EXPECT_NEAR(params.Param1, pi / 4, 1e-15);
    EXPECT_NEAR(params.Param2, -7 * pi / 4, 1e-15);
    // The range line runs north, so both rays at 0 are vertical on the map.
    EXPECT_NO_POINT(AngularIntersection({0, 0}, {10, 0}, 0, 0, Geodetic));
    // Parallel rays.
    EXPECT_NO_POINT(AngularIntersection({0, 0}, {0, 10}, pi / 4, 3 * pi / 4, Geodetic));
    // One ray vertical: from (0, 0) due north, from (0, 10) towards north-west.
    EXPECT_POINT_NEAR(AngularIntersection({0, 0}, {0, 10}, pi / 2, pi / 4, Geodetic), 10, 0, 1e-9);
}

TEST(IntersectionMath, RangeMeasuresAlongTheRangeLine)
{
    EXPECT_POINT_NEAR(RangeIntersection({0, 0}, {0, 10}, 4), 0, 4, 1e-15);
    EXPECT_POINT_NEAR(RangeIntersection({0, 0}, {0, 10}, -4), 0, -4, 1e-15);
    EXPECT_NEAR(RangeParams({0, 0}, {0, 10}, {3, 4}).Param1, 4, 1e-15);
    // A foot behind range point 0 gets a negative distance, so the point
    // stays where it was put.
    EXPECT_NEAR(RangeParams({0, 0}, {0, 10}, {3, -4}).Param1, -4, 1e-15);
}

TEST(IntersectionMath, ParallelAndPerpendiculars)
{
    EXPECT_POINT_NEAR(ParallelIntersection({0, 0}, {10, 0}, {0, 5}, 3), 3, 5, 1e-15);
    EXPECT_NO_POINT(ParallelIntersection({0, 0}, {10, 0}, {NaN, NaN}, 3));
    EXPECT_POINT_NEAR(PerpendicularToRange({0, 0}, {10, 0}, {4, 3}), 4, 0, 1e-15);
    EXPECT_NO_POINT(PerpendicularToRange({0, 0}, {10, 0}, {NaN, 3}));
    // Right of the range line running north is east on the map.
    EXPECT_POINT_NEAR(PerpendicularFromRange({0, 0}, {10, 0}, 4, 3, 0, Geodetic), 4, 3, 1e-14);
    EXPECT_POINT_NEAR(PerpendicularFromRange({0, 0}, {10, 0}, 4, 3, 1, Geodetic), 4, -3, 1e-14);
    const TIntersectionParams params =
        PerpendicularFromRangeParams({0, 0}, {10, 0}, {-4, 3}, Geodetic);
    EXPECT_NEAR(params.Param1, -4, 1e-14);
    EXPECT_NEAR(params.Param2, 3, 1e-14);
    EXPECT_EQ(params.AdditionalParam, 0);
}

TEST(IntersectionMath, CrossingOfTwoLines)
{
    EXPECT_POINT_NEAR(CrossingIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}), 5, 5, 1e-12);
    // The first line keeps its Y.
    EXPECT_POINT_NEAR(CrossingIntersection({0, 5}, {10, 5}, {0, 0}, {10, 10}), 5, 5, 1e-12);
    // The second line keeps its Y.
    EXPECT_POINT_NEAR(CrossingIntersection({0, 0}, {10, 10}, {3, 7}, {9, 7}), 7, 7, 1e-9);
    // Parallel lines, slanted and both keeping their Y.
    EXPECT_NO_POINT(CrossingIntersection({0, 0}, {10, 10}, {0, 5}, {10, 15}));
    EXPECT_NO_POINT(CrossingIntersection({0, 5}, {10, 5}, {0, 0}, {10, 0}));
}

TEST(IntersectionMath, InverseAngularFromTheAnglesSeen)
{
    // From the origin R0 lies north, R1 east and R2 south: three right
    // angles counter-clockwise on the map make 3 pi / 2 each.
    const TIntersectionParams params =
        InverseAngularParams({10, 0}, {0, 10}, {-10, 0}, {0, 0}, Geodetic);
    EXPECT_NEAR(params.Param1, 3 * pi / 2, 1e-15);
    EXPECT_NEAR(params.Param2, 3 * pi / 2, 1e-15);
    // Both circles pass through the origin: the other meeting point, R1,
    // is dropped.
    EXPECT_POINT_NEAR(InverseAngularIntersection({10, 0}, {0, 10}, {-10, 0}, 3 * pi / 2,
                                                 3 * pi / 2, Geodetic),
                      0, 0, 1e-12);
    EXPECT_NO_POINT(InverseAngularIntersection({10, 0}, {0, 10}, {-10, 0}, 0, pi / 2, Geodetic));
    EXPECT_NO_POINT(InverseAngularIntersection({10, 0}, {0, 10}, {-10, 0}, pi, pi / 2, Geodetic));
    EXPECT_NO_POINT(InverseAngularIntersection({10, 0}, {0, 10}, {NaN, 0}, 1, 1, Geodetic));
}

// Three range points seen from (0, 0) 70 degrees apart clockwise, 290
// counter-clockwise. Counted counter-clockwise, the angles give the point in
// either order of the range points (tests/data/intersections.py, Tienstra:
// (0.000019, -0.000017), the range points being rounded to 0.1 mm). The
// same angles in the other sense belong to no point: the circles that see
// the pairs under them meet at (90.2428, 15.3097), on the arcs that see the
// pairs at 250 and 250 degrees.
TEST(IntersectionMath, InverseAngularGivesOnlyAPointThatSeesTheAngles)
{
    const TModelPoint s0{75, -129.9038}, s1{98.4808, 17.3648}, s2{20.8378, 118.1769};
    const struct {
        TModelPoint First, Last;
        double Angle;
        bool Seen;
    } cases[] = {
        {s0, s2, Deg(290), true},
        {s2, s0, Deg(70), true},
        {s0, s2, Deg(70), false},
        {s2, s0, Deg(290), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Angle);
        const TModelPoint p = InverseAngularIntersection(c.First, s1, c.Last, c.Angle, c.Angle, Geodetic);
        if (c.Seen) {
            EXPECT_POINT_NEAR(p, 0.000019, -0.000017, 1e-6);
        } else {
            EXPECT_NO_POINT(p);
        }
    }
}

// Worked by independent methods --------------------------------------------

namespace {

// Range points in Gauss-Krüger-sized coordinates (tests/data/intersections.py).
constexpr TModelPoint R0{6065123.456, 4312345.678};
constexpr TModelPoint R1{6065500.000, 4312100.000};
constexpr TModelPoint R2{6065310.250, 4312620.125};
constexpr TModelPoint R3{6064980.500, 4312050.750};

constexpr double Mm = 1e-6;  // well below a millimetre

} // namespace

TEST(IntersectionMath, GeneralCasesAgreeWithIndependentMethods)
{
    const double angle = Deg(37, 12, 30);
    EXPECT_POINT_NEAR(PolarIntersection(R0, R1, angle, 123.456, 0, Geodetic), 6065165.009598,
                      4312229.425334, Mm);
    EXPECT_POINT_NEAR(PolarIntersection(R0, R1, angle, 123.456, 1, Geodetic), 6065376.857751,
                      4312091.203955, Mm);
    EXPECT_POINT_NEAR(LinearIntersection(R0, R1, 300, 250, 0, Geodetic), 6065423.356750,
                      4312337.961787, Mm);
    EXPECT_POINT_NEAR(LinearIntersection(R0, R1, 300, 250, 1, Geodetic), 6065251.325148,
                      4312074.293621, Mm);
    EXPECT_POINT_NEAR(AngularIntersection(R0, R1, Deg(48), Deg(61, 30), Geodetic), 6065188.141011,
                      4311931.537681, Mm);
    EXPECT_POINT_NEAR(RangeIntersection(R0, R1, 150), 6065249.081432, 4312263.713064, Mm);
    EXPECT_POINT_NEAR(RangeIntersection(R0, R1, -40), 6065089.955885, 4312367.535316, Mm);
    EXPECT_POINT_NEAR(ParallelIntersection(R0, R1, R2, 75.5), 6065373.481468, 4312578.869315, Mm);
    EXPECT_POINT_NEAR(PerpendicularToRange(R0, R1, R2), 6065128.877693, 4312342.140590, Mm);
    EXPECT_POINT_NEAR(PerpendicularFromRange(R0, R1, 120, 35, 0, Geodetic), 6065243.081498,
                      4312309.418652, Mm);
    EXPECT_POINT_NEAR(PerpendicularFromRange(R0, R1, -20, 35, 1, Geodetic), 6065087.580791,
                      4312327.294057, Mm);
    EXPECT_POINT_NEAR(CrossingIntersection(R0, R2, R1, R3), 6064918.736999, 4312044.894701, Mm);
    // Tienstra: inside the triangle, and outside it.
    EXPECT_POINT_NEAR(InverseAngularIntersection(R0, R2, R1, Deg(110), Deg(135), Geodetic),
                      6065280.604012, 4312381.704446, Mm);
    EXPECT_POINT_NEAR(InverseAngularIntersection(R0, R2, R1, Deg(25), Deg(40), Geodetic),
                      6065370.555621, 4311915.858623, Mm);
}

// Round trips ----------------------------------------------------------------

namespace {

// Random configurations of range points and a sought point, far enough
// from the degenerate ones (a point on a range line, on the circle through
// three range points, on a range point) that the answer is well defined.
class RoundTrip : public testing::TestWithParam<TSystemAxes> {
protected:
    std::mt19937 Random{20240611};

    TModelPoint Point(const TModelPoint& Origin)
    {
        std::uniform_real_distribution<double> d(-500, 500);
        return {Origin.X + d(Random), Origin.Y + d(Random)};
    }

    // The sine of the angle at P between the directions to A and B.
    static double SineSeen(const TModelPoint& P, const TModelPoint& A, const TModelPoint& B)
    {
        const double ax = A.X - P.X, ay = A.Y - P.Y, bx = B.X - P.X, by = B.Y - P.Y;
        return std::fabs(ax * by - ay * bx) / (std::hypot(ax, ay) * std::hypot(bx, by));
    }

    // Whether P lies well away from the circle through A, B and C.
    static bool OffTheCircle(const TModelPoint& A, const TModelPoint& B, const TModelPoint& C,
                             const TModelPoint& P)
    {
        const double d = 2 * (A.X * (B.Y - C.Y) + B.X * (C.Y - A.Y) + C.X * (A.Y - B.Y));
        const auto sq = [](const TModelPoint& Q) { return Q.X * Q.X + Q.Y * Q.Y; };
        const TModelPoint centre{
            (sq(A) * (B.Y - C.Y) + sq(B) * (C.Y - A.Y) + sq(C) * (A.Y - B.Y)) / d,
            (sq(A) * (C.X - B.X) + sq(B) * (A.X - C.X) + sq(C) * (B.X - A.X)) / d};
        const double radius = ModelPointDistance(centre, A);
        return std::fabs(ModelPointDistance(centre, P) - radius) > 0.1 * radius;
    }

    template <class Check>
    void Repeat(Check check)
    {
        for (const TModelPoint origin : {TModelPoint{0, 0}, TModelPoint{6065000, 4312000}})
            for (int i = 0; i < 300; ++i)
                check(origin);
    }
};

} // namespace

TEST_P(RoundTrip, Polar)
{
    Repeat([&](const TModelPoint& o) {
        const TModelPoint r0 = Point(o), r1 = Point(o), p = Point(o);
        for (uint8_t station : {0, 1}) {
            const TIntersectionParams q = PolarParams(r0, r1, p, station, GetParam());
            EXPECT_GE(q.Param1, 0);
            EXPECT_LT(q.Param1, 2 * pi);
            EXPECT_POINT_NEAR(PolarIntersection(r0, r1, q.Param1, q.Param2, station, GetParam()),
                              p.X, p.Y, Mm);
        }
    });
}

TEST_P(RoundTrip, Linear)
{
    Repeat([&](const TModelPoint& o) {
        const TModelPoint r0 = Point(o), r1 = Point(o), p = Point(o);
        if (SineSeen(p, r0, r1) < 0.05)
            return;
        const TIntersectionParams q = LinearParams(r0, r1, p, GetParam());
        EXPECT_POINT_NEAR(
            LinearIntersection(r0, r1, q.Param1, q.Param2, q.AdditionalParam, GetParam()), p.X,
            p.Y, Mm);
    });
}

TEST_P(RoundTrip, Angular)
{
    Repeat([&](const TModelPoint& o) {
        const TModelPoint r0 = Point(o), r1 = Point(o), p = Point(o);
        if (SineSeen(p, r0, r1) < 0.05)
            return;
        const TIntersectionParams q = AngularParams(r0, r1, p, GetParam());
        EXPECT_POINT_NEAR(AngularIntersection(r0, r1, q.Param1, q.Param2, GetParam()), p.X, p.Y,
                          Mm);
    });
}

TEST_P(RoundTrip, RangeOnTheRangeLine)
{
    Repeat([&](const TModelPoint& o) {
        const TModelPoint r0 = Point(o), r1 = Point(o);
        std::uniform_real_distribution<double> t(-1, 2);  // behind, between and beyond
        const double s = t(Random);
        const TModelPoint p{r0.X + s * (r1.X - r0.X), r0.Y + s * (r1.Y - r0.Y)};
        EXPECT_POINT_NEAR(RangeIntersection(r0, r1, RangeParams(r0, r1, p).Param1), p.X, p.Y, Mm);
    });
}

TEST_P(RoundTrip, PerpendicularFromRange)
{
    Repeat([&](const TModelPoint& o) {
        const TModelPoint r0 = Point(o), r1 = Point(o), p = Point(o);
        const TIntersectionParams q = PerpendicularFromRangeParams(r0, r1, p, GetParam());
        EXPECT_POINT_NEAR(PerpendicularFromRange(r0, r1, q.Param1, q.Param2, q.AdditionalParam,
                                                 GetParam()),
                          p.X, p.Y, Mm);
    });
}

TEST_P(RoundTrip, InverseAngular)
{
    Repeat([&](const TModelPoint& o) {
        const TModelPoint r0 = Point(o), r1 = Point(o), r2 = Point(o), p = Point(o);
        if (SineSeen(p, r0, r1) < 0.05 || SineSeen(p, r1, r2) < 0.05 ||
            SineSeen(r1, r0, r2) < 0.05 || !OffTheCircle(r0, r1, r2, p))
            return;
        const TIntersectionParams q = InverseAngularParams(r0, r1, r2, p, GetParam());
        EXPECT_GE(q.Param1, 0);
        EXPECT_LT(q.Param1, 2 * pi);
        EXPECT_POINT_NEAR(
            InverseAngularIntersection(r0, r1, r2, q.Param1, q.Param2, GetParam()), p.X, p.Y, Mm);
    });
}

std::string AxesName(const testing::TestParamInfo<TSystemAxes>& Info)
{
    static const char* const names[] = {"XrightYup", "XrightYdown", "XleftYup", "XleftYdown",
                                        "XupYright", "XdownYright", "XupYleft", "XdownYleft"};
    return names[Info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryAxes, RoundTrip,
                         testing::Values(saXright_Yup, saXright_Ydown, saXleft_Yup, saXleft_Ydown,
                                         saXup_Yright, saXdown_Yright, saXup_Yleft, saXdown_Yleft),
                         AxesName);
