// The pseudoconic projections. Latitudes and longitudes in degrees;
// l = (L - L0) in radians; N, r, s of ellipsoid_formulas.h.

#include "projections/polyconic_projections.h"

#include "projections/checked_math.h"
#include "projections/ellipsoid_formulas.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Degrees to radians.
constexpr double Radian = 0.017453292519943295;

constexpr int PolyconicImageIndex = 1500;

double Semi(long double Axis) { return static_cast<double>(Axis); }

} // namespace

TBonnPseudoconicProjection::TBonnPseudoconicProjection()
{
    SamplingMode = 3;
    UsesStandardParallel = true;
    UsesCentralMeridian = true;
    UsesPolarRadius = true;
}

auto TBonnPseudoconicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TMeridianArcSeries arc(a, b);
    const auto s = [arc](double Lat) { return arc.Arc(Lat * Radian, std::sin(Lat * Radian), std::cos(Lat * Radian)); };
    // On the equator the parallels' arcs have no centre; a b (some 4e13 m
    // on the nominal sphere) stands in for their radius, which draws the
    // map as it always was: a huge arc, nearly a cylinder.
    const double C = std::fabs(StandardParallel) <= 1e-12
                         ? a * b
                         : OrOnFault(a * b, [&] {
                               return s(StandardParallel) +
                                      PrimeVerticalRadius(a, b, StandardParallel) *
                                          checked::Cot(StandardParallel * Radian);
                           });
    return [=, this](double L, double B) {
        const double rho = C - s(B);
        const double l = (L - CentralMeridian) * Radian;
        const double epsilon =
            std::fabs(rho) <= 1e-12 ? 0 : OrOnFault(0, [&] { return checked::Divide(ParallelRadius(a, b, B), rho) * l; });
        return TModelPoint{rho * std::sin(epsilon), PolarRadius - rho * std::cos(epsilon)};
    };
}

void TBonnPseudoconicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TBonnPseudoconicProjection::PointForward() const { return OffsetMap(PointMap()); }

THeartPseudoconicProjection::THeartPseudoconicProjection()
{
    IsSphere = true;
    SamplingMode = 3;
    UsesCentralMeridian = true;
}

auto THeartPseudoconicProjection::PointMap() const
{
    ValidateSphere();
    const double R = Semi(SphereRadius);
    return [=, this](double L, double B) {
        // z is the distance from the north pole, radians.
        const double z = Pi / 2 - B * Radian;
        const double rho = R * z;
        const double l = (L - CentralMeridian) * Radian;
        const double epsilon =
            std::fabs(z) <= 1e-12 ? 0 : OrOnFault(0, [&] { return checked::Divide(std::cos(B * Radian) * l, z); });
        return TModelPoint{rho * std::sin(epsilon), -rho * std::cos(epsilon)};
    };
}

void THeartPseudoconicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap THeartPseudoconicProjection::PointForward() const { return OffsetMap(PointMap()); }

TProjectionInfo TBonnPseudoconicProjection::GetInfo() const
{
    return {"Бонна",
            "Равновеликая псевдоконическая проекция Бонна.",
            PolyconicImageIndex};
}

TProjectionInfo THeartPseudoconicProjection::GetInfo() const
{
    return {"Штаба-Вернера",
            "Псевдоконическая проекция Штаба-Вернера (серцевидная). Отсутствуют искажения на среднем "
            "меридиане и северном полюсе. При удалении от них искажения сильно возрастают, достигая "
            "наибольших значений на параллели, близкой к южному полярному кругу.",
            PolyconicImageIndex};
}
