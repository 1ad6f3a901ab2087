// The conic projections equidistant along the meridians: every parallel is
// a circle of radius rho = C - s(B) about the apex, s the meridian arc from
// the equator. Latitudes in degrees; N, r, A and s of ellipsoid_formulas.h.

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

// Members with principal parallels closer than this keep them this far
// apart, so that their constants exist.
constexpr double MinHalfSpan = 0.0001;

// Narrows an axis held as long double to the double the formulas take.
double Semi(long double Axis) { return static_cast<double>(Axis); }

// The ellipsoid's meridian arc, its series worked out once per call.
class TArc {
public:
    TArc(double a, double b) : FSeries(a, b) {}
    // Takes a latitude in degrees and returns the meridian arc from the equator, in the units of
    // the axes; 90 gives the quarter meridian.
    double operator()(double Lat) const
    {
        const double phi = Lat * Radian;
        return FSeries.Arc(phi, std::sin(phi), std::cos(phi));
    }

private:
    // Held by value, so copying a TArc copies the coefficients with it.
    TMeridianArcSeries FSeries;
};

// The principal parallels of a belt with their radii and arcs.
struct TBelt {
    // Declared first so that it is built first: r1 to s2 read Parallels.First and
    // Parallels.Second, and members are built in declaration order.
    TConicParallels Parallels;
    double r1, r2, s1, s2;

    // MinHalfSpan defaults to 0, so a caller that passes none keeps coinciding principal
    // parallels, and its constants then fault.
    TBelt(double a, double b, const TArc& s, double South, double North, double MinHalfSpan = 0)
        : Parallels(ConicParallels(South, North, MinHalfSpan)),
          r1(ParallelRadius(a, b, Parallels.First)),
          r2(ParallelRadius(a, b, Parallels.Second)),
          s1(s(Parallels.First)),
          s2(s(Parallels.Second))
    {
    }
};

// The points of an equidistant cone with the constants alpha and C; a
// fault of the arc leaves the radius C.
struct TEquidistantCone {
    // The fields follow the order of PointMap's brace lists: arc, alpha, C, apex, central
    // meridian. Each is a copy, so the cone no longer depends on the projection once PointMap
    // returns.
    TArc Arc;
    double Alpha, C, Apex, CentralMeridian;

    TModelPoint operator()(double L, double B) const
    {
        const double rho = OrOnFault(C, [&] { return C - Arc(B); });
        return ConicPoint(rho, (L - CentralMeridian) * Alpha * Radian, Apex);
    }
};

} // namespace

// K1 is added to the quarter meridian to form C, and K2 / 100 becomes alpha.
TEquidistantConicProjection::TEquidistantConicProjection()
{
    OfferConeParameters(*this, false, false);
    UsesCoefficients = true;
    K1 = 0;
    K2 = 0.5;
}

TProjectionInfo TEquidistantConicProjection::GetInfo() const
{
    return {"Равнопромежуточная вдоль меридианов",
            "Равнопромежуточная вдоль меридианов коническая проекция. Первый управляющий параметр K[1] выражает "
            "изменение радиуса экватора в проекции. Второй параметр K[2] должен быть 0<K[2]<100.",
            ConicImageIndex};
}

// C = s(90) + K1 puts the pole at rho = K1 and the equator at rho = s(90) + K1. The default K2 =
// 0.5 gives alpha = 0.005, and K2 = 50 gives 0.5.
auto TEquidistantConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const TArc s(Semi(SemiMajorAxis), Semi(SemiMinorAxis));
    const double C = s(90) + K1;
    return TEquidistantCone{s, K2 / 100, C, PolarRadius, CentralMeridian};
}

void TEquidistantConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistantConicProjection::PointForward() const { return OffsetMap(PointMap()); }

TEquidistant1ConicProjection::TEquidistant1ConicProjection() { OfferConeParameters(*this, true, false); }

TProjectionInfo TEquidistant1ConicProjection::GetInfo() const
{
    return {"Эквидистантная на стандартной параллели",
            "Равнопромежуточная вдоль меридианов коническая проекция с наименьшим масштабом, равным единице, "
            "сохраняющимся на главной параллели.",
            ConicImageIndex};
}

auto TEquidistant1ConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TArc s(a, b);
    const double phiC = AdjustedParallel(StandardParallel);
    // At B = phiC, rho = N cot phiC and alpha rho = N cos phiC = r, so the standard parallel keeps
    // its length. On the equator Cot faults and C falls to 0.
    const double C =
        OrOnFault(0, [&] { return s(phiC) + PrimeVerticalRadius(a, b, phiC) * checked::Cot(phiC * Radian); });
    // Here alpha is the sine of the adjusted parallel, the same one C was built from.
    return TEquidistantCone{s, std::sin(phiC * Radian), C, PolarRadius, CentralMeridian};
}

void TEquidistant1ConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistant1ConicProjection::PointForward() const { return OffsetMap(PointMap()); }

TEquidistant2ConicProjection::TEquidistant2ConicProjection() { OfferConeParameters(*this, true, true); }

TProjectionInfo TEquidistant2ConicProjection::GetInfo() const
{
    return {"С равными искажениями на крайних параллелях",
            "Равнопромежуточная вдоль меридианов коническая проекция с равенством искажений на крайних параллелях "
            "и с наименьшим масштабом, равным единице, сохраняющимся на стандартной параллели.",
            ConicImageIndex};
}

auto TEquidistant2ConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TArc s(a, b);
    const TBelt z(a, b, s, SouthParallel, NorthParallel);
    // Solves (C - s1) / r1 = (C - s2) / r2, so alpha rho / r is equal on both principal parallels.
    // No MinHalfSpan is passed, so parallels with equal radii fault the division and C is 0.
    const double C = OrOnFault(0, [&] { return checked::Divide(z.s2 * z.r1 - z.s1 * z.r2, z.r1 - z.r2); });
    // The cone constant is the sine of the standard parallel as entered,
    // not adjusted: a standard parallel of 0 collapses the map onto the
    // central meridian, as it always did.
    return TEquidistantCone{s, std::sin(StandardParallel * Radian), C, PolarRadius, CentralMeridian};
}

void TEquidistant2ConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistant2ConicProjection::PointForward() const { return OffsetMap(PointMap()); }

TEquidistant3ConicProjection::TEquidistant3ConicProjection() { OfferConeParameters(*this, false, true); }

TProjectionInfo TEquidistant3ConicProjection::GetInfo() const
{
    return {"Равнопромежуточная на двух параллелях",
            "Равнопромежуточная вдоль меридианов коническая проекция, сохраняющимся длины на двух заданных "
            "параллелях.",
            ConicImageIndex};
}

auto TEquidistant3ConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TArc s(a, b);
    const TBelt z(a, b, s, SouthParallel, NorthParallel, MinHalfSpan);
    // alpha = (r1 - r2) / (s2 - s1) and C = r1 / alpha + s1 give rho1 = r1 / alpha and rho2 = (r1
    // - alpha (s2 - s1)) / alpha = r2 / alpha, so both principal parallels keep their length.
    // MinHalfSpan keeps s2 - s1 away from 0. Parallels with equal radii give alpha 0, and C then
    // faults to 0.
    const double alpha = OrOnFault(1, [&] { return checked::Divide(z.r1 - z.r2, z.s2 - z.s1); });
    const double C = OrOnFault(0, [&] { return checked::Divide(z.r1, alpha) + z.s1; });
    return TEquidistantCone{s, alpha, C, PolarRadius, CentralMeridian};
}

void TEquidistant3ConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistant3ConicProjection::PointForward() const { return OffsetMap(PointMap()); }

namespace {

// C = (s2 - s1) r1 / (r1 - r2) + s1 of the members true to scale, or with
// equal distortions, on the two principal parallels (0 on a fault).
double EdgeParallelsConstant(const TBelt& z)
{
    // Rearranged, this is (s2 r1 - s1 r2) / (r1 - r2), the constant of
    // TEquidistant2ConicProjection. It gives rho1 = (s2 - s1) r1 / (r1 - r2) and rho2 = (s2 - s1)
    // r2 / (r1 - r2).
    return OrOnFault(0, [&] { return checked::Divide((z.s2 - z.s1) * z.r1, z.r1 - z.r2) + z.s1; });
}

} // namespace

TEquidistant4ConicProjection::TEquidistant4ConicProjection() { OfferConeParameters(*this, false, true); }

TProjectionInfo TEquidistant4ConicProjection::GetInfo() const
{
    return {"С равенством искажений на трех параллелях",
            "Равнопромежуточная вдоль меридианов коническая проекция с равенством абсолютных величин искажений на "
            "крайних и средних параллелях.",
            ConicImageIndex};
}

auto TEquidistant4ConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TArc s(a, b);
    const TBelt z(a, b, s, SouthParallel, NorthParallel, MinHalfSpan);
    // The radius and arc of the mean parallel are the third condition alpha is fitted to.
    const double rm = ParallelRadius(a, b, z.Parallels.Mean);
    const double sm = s(z.Parallels.Mean);
    // With C from EdgeParallelsConstant, alpha rho / r is alpha (s2 - s1) / (r1 - r2) on both edge
    // parallels and alpha ((s2 - sm) r1 + (sm - s1) r2) / (rm (r1 - r2)) on the mean one. This
    // alpha makes the two sum to 2, so one lies as far above 1 as the other lies below.
    const double alpha = OrOnFault(0, [&] {
        return checked::Divide(2 * rm * (z.r1 - z.r2), (sm - z.s1) * z.r2 + (z.s2 - z.s1) * rm + (z.s2 - sm) * z.r1);
    });
    return TEquidistantCone{s, alpha, EdgeParallelsConstant(z), PolarRadius, CentralMeridian};
}

void TEquidistant4ConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistant4ConicProjection::PointForward() const { return OffsetMap(PointMap()); }

TEquidistant5ConicProjection::TEquidistant5ConicProjection() { OfferConeParameters(*this, false, true); }

TProjectionInfo TEquidistant5ConicProjection::GetInfo() const
{
    return {"Сохраняющая площадь",
            "Равнопромежуточная вдоль меридианов коническая проекция с равенством искажений на крайних параллелях "
            "картографируемого пояса и сохраняющая её площадь. Для территории СССР из условия минимума суммы "
            "квадратов искажений длин по параллелям по всей территории Красовским был разработан вариант этой "
            "проекции с крайними параллелями 39°28'42\"=39.478333333° и 73°28'42\"=73.478333333°.",
            ConicImageIndex};
}

auto TEquidistant5ConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TArc s(a, b);
    const TBelt z(a, b, s, SouthParallel, NorthParallel, MinHalfSpan);
    // A2 - A1 is the ellipsoid's area of the belt per radian of longitude.
    const double A1 = AuthalicSeries(a, b, z.Parallels.First);
    const double A2 = AuthalicSeries(a, b, z.Parallels.Second);
    // Per radian of longitude the map covers alpha (rho1^2 - rho2^2) / 2, which with the rho of
    // EdgeParallelsConstant is alpha (s2 - s1)^2 (r1 + r2) / (2 (r1 - r2)). Setting that equal to
    // A2 - A1 gives this alpha, so the belt keeps its area.
    const double alpha = OrOnFault(0, [&] {
        return checked::Divide(2 * (A2 - A1) * (z.r1 - z.r2), (z.s2 - z.s1) * (z.s2 - z.s1) * (z.r1 + z.r2));
    });
    return TEquidistantCone{s, alpha, EdgeParallelsConstant(z), PolarRadius, CentralMeridian};
}

void TEquidistant5ConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistant5ConicProjection::PointForward() const { return OffsetMap(PointMap()); }
