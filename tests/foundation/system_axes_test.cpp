/*
 * Checks the eight axis orientations against a table drawn by hand. Points and angles are mapped
 * into and out of the standard axes, and each mapping must undo the other. The table's axis
 * vectors also serve as an independent model: each mapped point must be p.X times the X vector
 * plus p.Y times the Y vector. The file also checks mirroring, the named quarter turns, undefined
 * inputs, the array forms and an out-of-range enum value.
 */
#include "foundation/geometry/system_axes.h"

#include "foundation/numbers/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

// Each orientation as drawn on the standard plane: where its X and Y axes
// point, where its point (1, 2) lies, and the standard direction of its X
// axis. Read off a sketch of the two axis crosses.
struct Orientation {
    // The orientation under test. The fields after it give its unit axis vectors, the image of (1,
    // 2), its standard X direction in [0, 2 pi) and whether it is mirrored.
    TSystemAxes axes;
    TDoublePoint ex, ey;
    TDoublePoint oneTwo;
    double xDirection;
    bool mirrored;
};

const Orientation orientations[] = {
    {saXright_Yup, {1, 0}, {0, 1}, {1, 2}, 0, false},
    {saXright_Ydown, {1, 0}, {0, -1}, {1, -2}, 0, true},
    {saXleft_Yup, {-1, 0}, {0, 1}, {-1, 2}, pi, true},
    {saXleft_Ydown, {-1, 0}, {0, -1}, {-1, -2}, pi, false},
    {saXup_Yright, {0, 1}, {1, 0}, {2, 1}, pi / 2, true},
    {saXdown_Yright, {0, -1}, {1, 0}, {2, -1}, 3 * pi / 2, false},
    {saXup_Yleft, {0, 1}, {-1, 0}, {-2, 1}, pi / 2, false},
    {saXdown_Yleft, {0, -1}, {-1, 0}, {-2, -1}, 3 * pi / 2, true},
};

// Compares exactly with ==. This works because every axis component is 0 or ±1, so the mapped
// coordinates are copies or negations with no rounding.
bool Same(const TDoublePoint& a, const TDoublePoint& b)
{
    return a.X == b.X && a.Y == b.Y;
}

// The angle brought into [0, 2 pi) for comparing directions.
double Wrapped(double a)
{
    // fmod keeps the sign of a, so a negative result is moved up by one turn. For example, -pi/2
    // becomes 3 pi/2.
    const double w = std::fmod(a, 2 * pi);
    return w < 0 ? w + 2 * pi : w;
}

} // namespace

TEST(SystemAxes, PointsLandWhereTheDrawingSaysAndComeBack)
{
    for (const auto& o : orientations) {
        SCOPED_TRACE(static_cast<int>(o.axes));
        EXPECT_TRUE(Same(AxesPointToStandard({1, 2}, o.axes), o.oneTwo));
        EXPECT_TRUE(Same(StandardPointToAxes(o.oneTwo, o.axes), {1, 2}));
        for (const TDoublePoint p : {TDoublePoint{3.5, -7.25}, TDoublePoint{-1e6, 0.125}}) {
            // The model mapping. For saXup_Yright, ex = (0, 1) and ey = (1, 0), so (3.5, -7.25)
            // maps to (-7.25, 3.5).
            const TDoublePoint expected{p.X * o.ex.X + p.Y * o.ey.X, p.X * o.ex.Y + p.Y * o.ey.Y};
            EXPECT_TRUE(Same(AxesPointToStandard(p, o.axes), expected));
            // Round trips in both directions must give back exactly the starting point.
            EXPECT_TRUE(Same(StandardPointToAxes(AxesPointToStandard(p, o.axes), o.axes), p));
            EXPECT_TRUE(Same(AxesPointToStandard(StandardPointToAxes(p, o.axes), o.axes), p));
        }
    }
}

TEST(SystemAxes, AnglesTurnWithTheAxesAndComeBack)
{
    for (const auto& o : orientations) {
        SCOPED_TRACE(static_cast<int>(o.axes));
        // The standard direction of each orientation's own angle 0 must equal the table's
        // xDirection after wrapping.
        EXPECT_NEAR(Wrapped(AxesAngleToStandard(o.axes, 0)), o.xDirection, 1e-15);
        for (const double a : {0.0, 0.3, pi / 2, 2.0, -1.2, 5.0, 7.5}) {
            const double s = AxesAngleToStandard(o.axes, a);
            // The direction a of the orientation is cos a along its X plus
            // sin a along its Y.
            EXPECT_NEAR(std::cos(s), std::cos(a) * o.ex.X + std::sin(a) * o.ey.X, 1e-14) << a;
            EXPECT_NEAR(std::sin(s), std::cos(a) * o.ex.Y + std::sin(a) * o.ey.Y, 1e-14) << a;
            // The inverse must give back the same angle a, not just an equivalent one. This
            // includes -1.2 and 7.5, which lie outside [0, 2 pi).
            EXPECT_NEAR(StandardAngleToAxes(o.axes, s), a, 1e-14) << a;
            EXPECT_NEAR(AxesAngleToStandard(o.axes, StandardAngleToAxes(o.axes, a)), a, 1e-14) << a;
        }
    }
}

TEST(SystemAxes, Mirroring)
{
    for (const auto& o : orientations) {
        EXPECT_EQ(IsMirroredAxes(o.axes), o.mirrored) << static_cast<int>(o.axes);
        // The determinant of the drawn axis pair is negative exactly for the mirrored rows. For
        // saXright_Ydown it is 1 * -1 - 0 * 0 = -1.
        EXPECT_EQ(o.ex.X * o.ey.Y - o.ex.Y * o.ey.X < 0, o.mirrored) << "the drawing itself";
    }
}

TEST(SystemAxes, NamedCases)
{
    // saXdown_Yright sends an axes point p to (p.Y, -p.X), so the standard point (1, 2) comes from
    // (-2, 1).
    EXPECT_TRUE(Same(StandardPointToAxes({1, 2}, saXdown_Yright), {-2, 1}));
    EXPECT_DOUBLE_EQ(AxesAngleToStandard(saXup_Yright, 0), pi / 2) << "north is up on the screen";
    // A book's bearing of 90 degrees (east) points right on the screen.
    EXPECT_NEAR(AxesAngleToStandard(saXup_Yright, pi / 2), 0, 1e-16);
    // The quarter turns are the orientations that are not their own inverse.
    EXPECT_TRUE(Same(StandardPointToAxes({1, 2}, saXup_Yleft), {2, -1}));
    // saXup_Yleft sends p to (-p.Y, p.X). Its forward map gives (-2, 1) for (1, 2), but its
    // inverse gives (2, -1).
    EXPECT_TRUE(Same(AxesPointToStandard({1, 2}, saXup_Yleft), {-2, 1}));
}

TEST(SystemAxes, NaNGivesTheUndefinedPoint)
{
    for (const auto& o : orientations) {
        // A NaN in either coordinate must produce the whole undefined point in both directions.
        for (const TDoublePoint p : {TDoublePoint{NaN, 1}, TDoublePoint{1, NaN}, TDoublePoint{NAN, NAN}}) {
            EXPECT_TRUE(Same(StandardPointToAxes(p, o.axes), UndefinedDoublePoint));
            EXPECT_TRUE(Same(AxesPointToStandard(p, o.axes), UndefinedDoublePoint));
        }
        // UndefinedValue in X must come out undefined in exactly one coordinate. Which one depends
        // on where the orientation sends X.
        const TDoublePoint u = StandardPointToAxes({UndefinedValue, 5}, o.axes);
        EXPECT_TRUE(IsUndefined(u.X) || IsUndefined(u.Y)) << static_cast<int>(o.axes);
        EXPECT_EQ(IsUndefined(u.X) + IsUndefined(u.Y), 1);
    }
}

TEST(SystemAxes, PointArrays)
{
    const std::vector<TDoublePoint> source{{1, 2}, {-3, 4.5}, {NaN, 0}};
    for (const auto& o : orientations) {
        SCOPED_TRACE(static_cast<int>(o.axes));
        // out receives a separate copy. inPlace tests source and destination being the same array.
        std::vector<TDoublePoint> out(3), inPlace = source;
        AxesPointsToStandard(o.axes, 3, source.data(), out.data());
        AxesPointsToStandard(o.axes, 3, inPlace.data(), inPlace.data());
        // Only the first two points are compared, because the third holds a NaN and would fail the
        // exact comparison.
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(Same(out[i], AxesPointToStandard(source[i], o.axes)));
            EXPECT_TRUE(Same(inPlace[i], out[i]));
        }
        StandardPointsToAxes(o.axes, 3, inPlace.data(), inPlace.data());
        for (size_t i = 0; i < 2; ++i)
            EXPECT_TRUE(Same(inPlace[i], source[i]));
        // Under saXright_Yup the NaN point passes through unchanged. Every other orientation turns
        // it into UndefinedDoublePoint.
        if (o.axes == saXright_Yup)
            EXPECT_TRUE(std::isnan(out[2].X)) << "the standard axes copy the points as they are";
        else
            EXPECT_TRUE(Same(out[2], UndefinedDoublePoint));
    }
    std::vector<TDoublePoint> untouched{{7, 8}};
    // A count of zero must leave the destination untouched for both functions.
    AxesPointsToStandard(saXup_Yright, 0, source.data(), untouched.data());
    StandardPointsToAxes(saXright_Yup, 0, source.data(), untouched.data());
    EXPECT_TRUE(Same(untouched[0], {7, 8}));
}

TEST(SystemAxes, ACorruptValueMapsAsTheStandardAxes)
{
    // 8 lies outside the eight orientations in the table. Such a value maps points and angles
    // unchanged and is not mirrored, like saXright_Yup.
    const auto bad = static_cast<TSystemAxes>(8);
    EXPECT_TRUE(Same(AxesPointToStandard({1, 2}, bad), {1, 2}));
    EXPECT_TRUE(Same(StandardPointToAxes({1, 2}, bad), {1, 2}));
    EXPECT_EQ(AxesAngleToStandard(bad, 0.5), 0.5);
    EXPECT_FALSE(IsMirroredAxes(bad));
}
