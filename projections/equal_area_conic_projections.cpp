// The equal-area conic projections. Latitudes and longitudes in degrees;
// r the parallel radius and A the area function of ellipsoid_formulas.h
// (the series to e^6, which is how these maps have always been computed).

#include "projections/conic_projections.h"

#include "projections/checked_math.h"
#include "projections/conic_geometry.h"
#include "projections/ellipsoid_formulas.h"

#include <cmath>

namespace {

// Degrees to radians.
constexpr double Radian = 0.017453292519943295;

// Image index that GetInfo reports; every member of this file shares it.
constexpr int ConicImageIndex = 1500;

// Narrows an axis held as long double to the double the ellipsoid formulas take.
double Semi(long double Axis) { return static_cast<double>(Axis); }

// The principal parallels of a belt with their radii and areas.
struct TAreaBelt {
    // Declared first so that it is built first: the initializers of r1 to A2 read Parallels.First
    // and Parallels.Second, and members are built in declaration order.
    TConicParallels Parallels;
    // Radius and area function of each principal parallel, from which the belt members solve their
    // cone constants.
    double r1, r2, A1, A2;

    TAreaBelt(double a, double b, double South, double North)
        : Parallels(ConicParallels(South, North)),
          r1(ParallelRadius(a, b, Parallels.First)),
          r2(ParallelRadius(a, b, Parallels.Second)),
          A1(AuthalicSeries(a, b, Parallels.First)),
          A2(AuthalicSeries(a, b, Parallels.Second))
    {
    }
};

} // namespace

TAuthalicConicProjection::TAuthalicConicProjection()
{
    IsSphere = true;
    OfferConeParameters(*this, false, false);
    UsesCoefficients = true;
    K1 = 0.1;
    K2 = 2;
}

TProjectionInfo TAuthalicConicProjection::GetInfo() const
{
    return {"Равновеликая", "Равновеликая коническая проекция. Имеет два управляющих параметра.", ConicImageIndex};
}

// rho = R sqrt(2 (K2 - sin B) / K1), and the cone constant is K1. With the defaults K1 = 0.1 and
// K2 = 2, the north pole lies R sqrt(20), about 4.47 R, from the apex and the equator lies R
// sqrt(40), about 6.32 R, from it. A fault (K1 = 0, or sin B above K2) leaves rho = 0. The map
// reads K1, K2, CentralMeridian and PolarRadius through this, so the projection must outlive it.
auto TAuthalicConicProjection::PointMap() const
{
    ValidateSphere();
    const double R = Semi(SphereRadius);
    const double alpha = K1;
    return [=, this](double L, double B) {
        const double rho = OrOnFault(
            0, [&] { return R * checked::Sqrt(checked::Divide((K2 - std::sin(B * Radian)) * 2, K1)); });
        return ConicPoint(rho, (L - CentralMeridian) * alpha * Radian, PolarRadius);
    };
}

void TAuthalicConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

// PointMap leaves the offsets out, so the one-point form wraps it in OffsetMap.
TPointMap TAuthalicConicProjection::PointForward() const { return OffsetMap(PointMap()); }

// In each member of this file, the first flag is set where PointMap reads StandardParallel and the
// second where it reads the two belt parallels.
TAuthalic1ConicProjection::TAuthalic1ConicProjection() { OfferConeParameters(*this, true, false); }

TProjectionInfo TAuthalic1ConicProjection::GetInfo() const
{
    return {"С единичным масштабом на главной параллели",
            "Равновеликая коническая проекция с наименьшим масштабом на главной (стандартной) параллели.",
            ConicImageIndex};
}

// alpha = sin phiC and C = A(phiC) + r^2 / (2 sin phiC). At B = phiC this gives rho^2 = r^2 /
// alpha^2, so alpha rho = r and the standard parallel keeps its length. A parallel of 0 faults the
// division, and C falls back to A(phiC).
auto TAuthalic1ConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const double phiC = AdjustedParallel(StandardParallel);
    const double alpha = std::sin(phiC * Radian);
    const double Ac = AuthalicSeries(a, b, phiC);
    const double C = OrOnFault(Ac, [&] {
        const double r = ParallelRadius(a, b, phiC);
        return Ac + checked::Divide(r * r, 2 * std::sin(phiC * Radian));
    });
    const double sign = phiC < 0 ? -1 : 1;
    return [=, this](double L, double B) {
        const double rho = OrOnFault(
            0, [&] { return checked::Sqrt(checked::Divide((C - AuthalicSeries(a, b, B)) * 2, alpha)); });
        return ConicPoint(sign * rho, (L - CentralMeridian) * alpha * Radian, PolarRadius);
    };
}

void TAuthalic1ConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TAuthalic1ConicProjection::PointForward() const { return OffsetMap(PointMap()); }

TAuthalic2ConicProjection::TAuthalic2ConicProjection() { OfferConeParameters(*this, false, true); }

TProjectionInfo TAuthalic2ConicProjection::GetInfo() const
{
    return {"Эквидистантная на двух параллелях",
            "Равновеликая коническая проекция, сохраняющая длины вдоль двух главных параллелей.", ConicImageIndex};
}

auto TAuthalic2ConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TAreaBelt z(a, b, SouthParallel, NorthParallel);
    // With C below, rho1^2 = r1^2 / alpha^2 and rho2^2 = (r1^2 - 2 alpha (A2 - A1)) / alpha^2 =
    // r2^2 / alpha^2, so alpha rho = r on both principal parallels. Coinciding parallels make A2 =
    // A1 and alpha 0, and then every point falls to rho = 0.
    const double alpha = OrOnFault(0, [&] { return checked::Divide(z.r1 * z.r1 - z.r2 * z.r2, 2 * (z.A2 - z.A1)); });
    const double C = OrOnFault(z.A1, [&] { return checked::Divide(z.r1 * z.r1, 2 * alpha) + z.A1; });
    const double sign = z.Parallels.Mean < 0 ? -1 : 1;
    return [=, this](double L, double B) {
        const double rho = OrOnFault(
            0, [&] { return checked::Sqrt(checked::Divide(2, alpha) * (C - AuthalicSeries(a, b, B))); });
        return ConicPoint(sign * rho, (L - CentralMeridian) * alpha * Radian, PolarRadius);
    };
}

void TAuthalic2ConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TAuthalic2ConicProjection::PointForward() const { return OffsetMap(PointMap()); }

TAuthalic3ConicProjection::TAuthalic3ConicProjection() { OfferConeParameters(*this, false, true); }

TProjectionInfo TAuthalic3ConicProjection::GetInfo() const
{
    return {"Эквидистантная на двух параллелях",
            "Равновеликая коническая проекция с равенством искажений на крайних и средней параллелях.",
            ConicImageIndex};
}

auto TAuthalic3ConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TAreaBelt z(a, b, SouthParallel, NorthParallel);
    const double A1 = z.A1, A2 = z.A2;
    const double rm = ParallelRadius(a, b, z.Parallels.Mean);
    const double Am = AuthalicSeries(a, b, z.Parallels.Mean);
    const double q1 = z.r1 * z.r1, q2 = z.r2 * z.r2, qm = rm * rm;
    // Falls back to 1, not 0, so after a fault the longitudes still spread out instead of folding
    // onto one meridian.
    const double alpha = OrOnFault(
        1, [&] { return checked::Divide(qm * (q1 - q2), q2 * (Am - A1) + qm * (A2 - A1) + q1 * (A2 - Am)); });
    // Solves (C - A1) / q1 = (C - A2) / q2, so alpha rho / r comes out the same on both principal
    // parallels whatever alpha is.
    const double C = OrOnFault(A1, [&] { return checked::Divide(q1 * (A2 - A1), q1 - q2) + A1; });
    const double sign = z.Parallels.Mean < 0 ? -1 : 1;
    return [=, this](double L, double B) {
        const double rho = OrOnFault(
            0, [&] { return checked::Sqrt(checked::Divide((C - AuthalicSeries(a, b, B)) * 2, alpha)); });
        return ConicPoint(sign * rho, (L - CentralMeridian) * alpha * Radian, PolarRadius);
    };
}

void TAuthalic3ConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TAuthalic3ConicProjection::PointForward() const { return OffsetMap(PointMap()); }
