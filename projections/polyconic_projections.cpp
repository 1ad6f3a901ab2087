// The polyconic projections. Latitudes and longitudes in degrees;
// l = (L - L0) in radians; N, r, s, U of ellipsoid_formulas.h.

#include "projections/polyconic_projections.h"

#include "projections/checked_math.h"
#include "projections/ellipsoid_formulas.h"
#include "projections/projection_classes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Degrees to radians.
constexpr double Radian = 0.017453292519943295;

constexpr int PolyconicImageIndex = 1500;

// Narrows a long double axis to double for the formulas below.
double Semi(long double Axis) { return static_cast<double>(Axis); }

// A latitude kept off the poles.
double OffThePoles(double Lat) { return std::clamp(Lat, -89.999, 89.999); }

// A latitude closer to the equator than Gap moved out to +-Gap, keeping
// its side (0 goes north).
double OffTheEquator(double Lat, double Gap)
{
    // With Gap 1e-5, a latitude of 0 becomes 1e-5 and -3e-6 becomes -1e-5. A latitude of exactly
    // ±Gap is kept as it is.
    if (Lat >= 0 && Lat < Gap)
        return Gap;
    if (Lat < 0 && Lat > -Gap)
        return -Gap;
    return Lat;
}

// The point of a polyconic map whose parallel Lat has the cone radius
// N cot(phi) = N C and the angle E about the cone's apex: the parallel
// touches the central meridian at the meridian arc s(Lat).
TModelPoint PolyconicPoint(double a, double b, const TMeridianArcSeries& Arc, double Lat, double C, double E)
{
    // n is the cone radius N·C. With E = 0 the point is (0, s(Lat)) on the central meridian, and a
    // growing E bends the parallel up and away from it.
    const double phi = Lat * Radian;
    const double n = PrimeVerticalRadius(a, b, Lat) * C;
    return {n * std::sin(E), n * (1 - std::cos(E)) + Arc.Arc(phi, std::sin(phi), std::cos(phi))};
}

// Convert(L, B) shifted by the offsets; a point whose computation faults
// anywhere becomes (0, 0), without the offsets.
template <class F>
auto ZeroOnFault(double OffsetX, double OffsetY, F Convert)
{
    // Here the offsets are added inside the map. That is why the authalic and orthogonal
    // PointForward return PointMap directly instead of going through OffsetMap.
    return [=](double L, double B) -> TModelPoint {
        try {
            const TModelPoint p = Convert(L, B);
            // An EMathError raised by Convert or by checked::Finite on either shifted coordinate
            // is caught below.
            return {checked::Finite(p.X + OffsetX), checked::Finite(p.Y + OffsetY)};
        } catch (const EMathError&) {
            return {0, 0};
        }
    };
}

} // namespace

// The Uses flags mark the shared parameters that PointMap reads: the standard parallel, the
// central meridian, and K1 and K2.
TLagrangePolyconicProjection::TLagrangePolyconicProjection()
{
    SamplingMode = 3;
    UsesStandardParallel = true;
    UsesCentralMeridian = true;
    UsesCoefficients = true;
}

auto TLagrangePolyconicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const double phiC = OffThePoles(StandardParallel);
    // Floors keep both coefficients positive; for example, K2 = 0 becomes beta = 0.0001, so the
    // division by beta in h stays finite.
    const double k1 = std::max(K1, 1e-10);
    const double beta = std::max(K2, 0.0001);
    // The central parallel's latitude chi0 on the conformal sphere, and the
    // constants that put it at the centre with scale k1.
    const double chi0 = OrOnFault(Pi, [&] { return 2 * std::atan(checked::Divide(std::sin(phiC * Radian), beta)); });
    const double g = OrOnFault(1, [&] {
        return checked::Tan(chi0 / 2 + Pi / 4) * checked::Power(IsometricLatitudeFactor(a, b, phiC), -beta);
    });
    // h = (sec chi0 + 1) / beta, and m scales it by the central parallel's radius and by k1.
    const double h = OrOnFault(1, [&] { return (checked::Divide(1, std::cos(chi0)) + 1) / beta; });
    const double m = ParallelRadius(a, b, phiC) * h * k1;
    // a, b, g, h and m are frozen when PointMap runs, but CentralMeridian is read through this on
    // every call. The returned map must therefore not outlive the projection.
    return [=, this](double L, double B) {
        const double chi = OrOnFault(-Pi / 2, [&] {
            return 2 * (std::atan(checked::Power(IsometricLatitudeFactor(a, b, B), beta) * g) - Pi / 4);
        });
        const double delta = (L - CentralMeridian) * Radian * beta;
        // On the central meridian delta = 0 and x = 0, and y = m·sin chi / (1 + cos chi) =
        // m·tan(chi/2).
        const double q = OrOnFault(m, [&] { return checked::Divide(m, std::cos(chi) * std::cos(delta) + 1); });
        return TModelPoint{q * std::cos(chi) * std::sin(delta), q * std::sin(chi)};
    };
}

void TLagrangePolyconicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TLagrangePolyconicProjection::PointForward() const { return OffsetMap(PointMap()); }

TSimplePolyconicProjection::TSimplePolyconicProjection()
{
    SamplingMode = 3;
    UsesCentralMeridian = true;
}

auto TSimplePolyconicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TMeridianArcSeries arc(a, b);
    return [=, this](double L, double B) {
        // Keeping the latitude off the poles and 1e-5 degrees off the equator keeps cot(lat)
        // finite.
        const double lat = OffTheEquator(OffThePoles(B), 1e-5);
        // E is the longitude difference scaled by sin(lat). For example, lat 45 and l = 10 degrees
        // give E = 0.7071 × 0.17453 ≈ 0.1234 rad.
        const double E = std::sin(lat * Radian) * (L - CentralMeridian) * Radian;
        const double c = OrOnFault(0, [&] { return checked::Cot(lat * Radian); });
        return PolyconicPoint(a, b, arc, lat, c, E);
    };
}

void TSimplePolyconicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TSimplePolyconicProjection::PointForward() const { return OffsetMap(PointMap()); }

TModifiedPolyconicProjection::TModifiedPolyconicProjection()
{
    SamplingMode = 3;
    UsesCentralMeridian = true;
    UsesParallels = true;
    UsesScaleFactor = true;
}

auto TModifiedPolyconicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    // The scale factor is floored to stay positive, and it multiplies only the y coordinate.
    const double k = std::max(ScaleFactor, 1e-10);
    // Radii and meridian arcs of the two bounding parallels, computed once for all points.
    const double rS = ParallelRadius(a, b, SouthParallel);
    const double rN = ParallelRadius(a, b, NorthParallel);
    const double sS = MeridianArc(a, b, SouthParallel);
    const double sN = MeridianArc(a, b, NorthParallel);
    const double pS = SouthParallel * Radian;
    const double pN = NorthParallel * Radian;
    return [=, this](double L, double B) {
        const double l = (L - CentralMeridian) * Radian;
        const double l2 = l * l;
        const double l3 = l2 * l;
        const double cosB = std::cos(B * Radian);
        // t shrinks the meridian span in y. Because it scales with cos²B, it is largest at the
        // equator and vanishes at the poles.
        const double t = cosB * cosB * (sN - sS) * 0.0006092;
        // The weight of the north parallel's terms: a quarter of the
        // latitude above the south parallel in radians, as the maps have
        // always been drawn.
        const double w = (B - SouthParallel) * Radian / 4;
        // At B = SouthParallel, w = 0, so x = l·rS − pS²·rS·l³/6 and y = k·l²/2·rS·pS. On the
        // central meridian, l = 0 gives x = 0 and y = k·(sN − sS − t)·w.
        const double x = l * rS - pS * pS * rS * l3 / 6 + ((rN - rS) * l - (pN * pN * rN - pS * pS * rS) * l3 / 6) * w;
        const double y = k * ((l2 / 2) * rS * pS + ((sN - sS - t) + (pN * rN - pS * rS) * l2 / 2) * w);
        return TModelPoint{x, y};
    };
}

void TModifiedPolyconicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TModifiedPolyconicProjection::PointForward() const { return OffsetMap(PointMap()); }

TAuthalicPolyconicProjection::TAuthalicPolyconicProjection()
{
    SamplingMode = 3;
    UsesCentralMeridian = true;
}

auto TAuthalicPolyconicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    // On a sphere e2 = 0, so P1 reduces to l·sin³φ and P2 to cos²φ.
    const double e2 = EccentricitySquared(a, b);
    const TMeridianArcSeries arc(a, b);
    return ZeroOnFault(OffsetX, OffsetY, [=, this](double L, double B) {
        const double lat = OffTheEquator(OffThePoles(B), 0.0001);
        const double phi = lat * Radian;
        const double S = std::sin(phi);
        const double c2 = std::cos(phi) * std::cos(phi);
        const double l = (L - CentralMeridian) * Radian;
        const double P1 = OrOnFault(0, [&] { return checked::Divide(l * S * S * S, e2 * c2 * c2 + 1); });
        const double P2 = OrOnFault(0, [&] { return checked::Divide((e2 * c2 + 1) * c2, e2 * c2 * c2 + 1); });
        // E - P2 sin E = P1 by at most ten Newton steps; a fault ends them.
        double E = P1;
        try {
            for (int i = 0; i < 10; ++i) {
                const double d = 1 - P2 * std::cos(E);
                // A near-zero derivative stops the iteration rather than dividing by it.
                if (std::fabs(d) <= 1e-12)
                    break;
                const double step = checked::Divide(E - P2 * std::sin(E) - P1, d);
                if (std::fabs(step) <= 1e-12)
                    break;
                E -= step;
            }
        } catch (const EMathError&) {
        }
        // c is cot φ. When |sin φ| is at most 1e-16, 1 is used instead.
        const double c = std::fabs(S) <= 1e-16 ? 1 : OrOnFault(1, [&] { return checked::Divide(std::cos(phi), S); });
        return PolyconicPoint(a, b, arc, lat, c, E);
    });
}

void TAuthalicPolyconicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // The map already adds the offsets and turns faults into (0, 0), so it is handed over as it
    // is.
    MapEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TAuthalicPolyconicProjection::PointForward() const { return PointMap(); }

TOrthogonalPolyconicProjection::TOrthogonalPolyconicProjection()
{
    SamplingMode = 3;
    UsesCentralMeridian = true;
}

auto TOrthogonalPolyconicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TMeridianArcSeries arc(a, b);
    return ZeroOnFault(OffsetX, OffsetY, [=, this](double L, double B) {
        // The longitude difference is clamped to ±179.999 degrees before conversion to radians.
        const double l = std::clamp(L - CentralMeridian, -179.999, 179.999) * Radian;
        double lat = OffThePoles(B);
        // The equator itself is moved off to the other side, as it always
        // was: the image is the same on both.
        if (std::fabs(lat) < 1e-20)
            lat = lat >= 0 ? -1e-20 : 1e-20;
        const double phi = lat * Radian;
        // E = 2·atan(l/2·sin φ). For example, l = 90 degrees and φ = 30 degrees give
        // 2·atan(0.3927) ≈ 0.7494 rad.
        const double E = OrOnFault(0, [&] { return 2 * std::atan(l / 2 * std::sin(phi)); });
        // c is cot φ; the equator shift above keeps sin φ from being exactly 0.
        const double c = OrOnFault(1, [&] { return checked::Divide(std::cos(phi), std::sin(phi)); });
        return PolyconicPoint(a, b, arc, lat, c, E);
    });
}

void TOrthogonalPolyconicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    MapEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TOrthogonalPolyconicProjection::PointForward() const { return PointMap(); }

// Every polyconic class reports the same image index with its own name and description.
TProjectionInfo TLagrangePolyconicProjection::GetInfo() const
{
    return {"Лагранжа",
            "Равноугольная поликоническая проекция Лагранжа, в которой параллели и меридианы являются "
            "окружностями. Проекция имеет два свободных параметры. Параметр K[1] определяет частный "
            "масштаб длин в центральной точке (обычно =1). Второй параметр K[2] влияет на форму "
            "изоколы: <1 - овалы, вытянутые вболь параллелей, >1 - овалы вытянутые вдоль меридианов, =1 "
            "- окружностями (получается стереографическая проекция), =0 - параллельные линии "
            "(получается цилиндрическая проекция).",
            PolyconicImageIndex};
}

TProjectionInfo TSimplePolyconicProjection::GetInfo() const
{
    return {"Простая",
            "Простая поликоническая проекция (поликоническая \"в узком смысле\"), сохраняющая длины вдоль среднего меридиана.",
            PolyconicImageIndex};
}

TProjectionInfo TModifiedPolyconicProjection::GetInfo() const
{
    return {"Видоизмененная простая",
            "Видоизмененная простая поликоническая проекция (поликоническая \"в узком смысле\").",
            PolyconicImageIndex};
}

TProjectionInfo TAuthalicPolyconicProjection::GetInfo() const
{
    return {"Равновеликая",
            "Равновеликая поликоническая проекция.",
            PolyconicImageIndex};
}

TProjectionInfo TOrthogonalPolyconicProjection::GetInfo() const
{
    return {"Ортогональная",
            "Ортогональная поликоническая проекция.",
            PolyconicImageIndex};
}

void RegisterPolyconicProjections()
{
    // Besides the five polyconic classes defined here, the list also registers the two pseudoconic
    // classes, each under its class-name string.
    const TProjectionClass classes[] = {
        ProjectionClassOf<TBonnPseudoconicProjection>("TBonnPseudoconicProjection"),
        ProjectionClassOf<THeartPseudoconicProjection>("THeartPseudoconicProjection"),
        ProjectionClassOf<TLagrangePolyconicProjection>("TLagrangePolyconicProjection"),
        ProjectionClassOf<TSimplePolyconicProjection>("TSimplePolyconicProjection"),
        ProjectionClassOf<TModifiedPolyconicProjection>("TModifiedPolyconicProjection"),
        ProjectionClassOf<TAuthalicPolyconicProjection>("TAuthalicPolyconicProjection"),
        ProjectionClassOf<TOrthogonalPolyconicProjection>("TOrthogonalPolyconicProjection"),
    };
    RegisterProjections(classes);
}
