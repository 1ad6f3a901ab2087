// The pseudocylindrical projections. Each converts a point with the
// longitude L and latitude B in degrees to x, y on the sphere of radius R
// (the trapezoidal one on the ellipsoid a, b), then adds the offsets.

#include "projections/pseudocylindrical_projections.h"

#include "foundation/streams/stream_values.h"
#include "projections/checked_math.h"
#include "projections/ellipsoid_formulas.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_classes.h"
#include "projections/property_list.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Degrees to radians.
constexpr double Radian = 0.017453292519943295;

// Icon indices for GetInfo. EqualAreaImageIndex serves most classes; each of the others serves one
// or two.
constexpr int EqualAreaImageIndex = 1496;
constexpr int SanssonImageIndex = 1498;
constexpr int PolarLineImageIndex = 1499;
constexpr int UrmaevImageIndex = 1494;

// The elliptic maps refine their auxiliary angle by this many Newton steps.
constexpr int NewtonSteps = 10;
// Values closer to zero than this count as zero.
constexpr double Zero = 1e-12;

// SaveToStream writes this ahead of the base data, and LoadFromStream reads it back first.
constexpr int32_t TrapezoidStreamVersion = 1;

// 1 / T, or 1 when T is zero or the division faults.
double ReciprocalOrOne(double T)
{
    // A near-zero T would blow the factor up; returning 1 leaves the term it scales unchanged.
    if (std::fabs(T) <= Zero)
        return 1;
    // A fault of the division also yields 1 rather than raising.
    return OrOnFault(1, [&] { return checked::Divide(1, T); });
}

// Theta after Newton steps theta <- theta - F(theta) / D(theta); a fault
// ends them with the last theta. Stops early once a step is below
// ConvergedStep: converging quadratically, the next would move theta by
// about its square, below the last digit of theta (the result may differ
// from running the remaining steps by that digit). Near the poles, where
// the convergence is slow, the steps stay larger and all ten are taken.
template <class F, class D>
double Newton(double Theta, F&& Value, D&& Derivative)
{
    constexpr double ConvergedStep = 1e-9;
    for (int i = 0; i < NewtonSteps; ++i) {
        double step = 0;
        try {
            step = checked::Divide(Value(Theta), Derivative(Theta));
        } catch (const EMathError&) {
            break;
        }
        Theta -= step;
        // The test comes after the move, so the small step is still applied before stopping.
        if (std::fabs(step) < ConvergedStep)
            break;
    }
    return Theta;
}

} // namespace

// Supplies the auxiliary angle for the elliptic and polar-line maps, either as their whole answer
// or as the Newton start.
double PseudocylinderSeries(double q)
{
    // 7/96 for q^3, as the maps have always been drawn: with it the polar-
    // line sinusoidal map is not quite Eckert's, and stays as it was.
    const double q2 = q * q;
    // Horner form of q/2 + 7q³/96 + q⁵/1920. It is odd in q, so southern latitudes mirror northern
    // ones. q = 0 gives 0, and q = π gives about 1.571 + 2.261 + 0.159 = 3.99.
    return ((q2 / 1920 + 7.0 / 96) * q2 + 0.5) * q;
}

// --- Equal-area sinusoidal ------------------------------------------------------------

TPointSinusoidalConformalPseudocylinderProjection::TPointSinusoidalConformalPseudocylinderProjection()
{
    IsSphere = true;
}

TProjectionInfo TPointSinusoidalConformalPseudocylinderProjection::GetInfo() const
{
    return {"С полюсами в виде точек",
            "Равновеликая синусоидальная псевдоцилиндрическая проекция Сансона с полюсами в виде точек. Проекция "
            "Сансона применялась в атласах для мелкомасштабных карт мира. Долгое время считалась одной из "
            "наилучших проекций, предназначенных для этих карт.",
            SanssonImageIndex};
}

auto TPointSinusoidalConformalPseudocylinderProjection::PointMap() const
{
    // ValidateSphere runs each time PointMap is built, so Forward and PointForward both check the
    // sphere before the first point.
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    return [=](double L, double B) -> TModelPoint {
        const double phi = B * Radian;
        // x = R λ cos φ and y = R φ. Since cos φ is 0 at a pole, all longitudes meet in one point
        // there, and the equator keeps its length R λ.
        return {R * L * Radian * std::cos(phi), R * phi};
    };
}

void TPointSinusoidalConformalPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

// PointForward reuses the same map, passed through OffsetMap.
TPointMap TPointSinusoidalConformalPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void TPointSinusoidalConformalPseudocylinderProjection::Inverse(int Count, const TModelPoint* Src,
                                                                 TModelPoint* Dst) const
{
    const double R = static_cast<double>(SphereRadius);
    // Closed form: phi comes from y alone, then the longitude from x over R cos phi. The true flag
    // marks the estimate as needing no refinement, as the Mollweide inverse's flag does below its
    // exact angle.
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        const double phi = (T.Y - OffsetY) / R;
        return TInverseEstimate{{checked::Divide(T.X - OffsetX, R * Radian * std::cos(phi)), phi / Radian}, true};
    });
}

TLineSinusoidalConformalPseudocylinderProjection::TLineSinusoidalConformalPseudocylinderProjection()
{
    IsSphere = true;
}

TProjectionInfo TLineSinusoidalConformalPseudocylinderProjection::GetInfo() const
{
    return {"С полярной линией",
            "Равновеликая синусоидальная псевдоцилиндрическая проекция с полярной линией. Широко использовалась в "
            "довоенных изданиях советских географических атласов",
            PolarLineImageIndex};
}

auto TLineSinusoidalConformalPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    // c = 2R / √(π + 2), about 0.882 R.
    const double c = 2 * static_cast<double>(SphereRadius) / std::sqrt(Pi + 2);
    return [=](double L, double B) -> TModelPoint {
        // The series alone, without iteration.
        const double theta = PseudocylinderSeries((1 + Pi / 2) * std::sin(B * Radian));
        const double half = std::cos(theta / 2);
        return {c * L * Radian * half * half, c * theta};
    };
}

void TLineSinusoidalConformalPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TLineSinusoidalConformalPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TKavraiSinusoidalConformalPseudocylinderProjection::TKavraiSinusoidalConformalPseudocylinderProjection()
{
    IsSphere = true;
}

TProjectionInfo TKavraiSinusoidalConformalPseudocylinderProjection::GetInfo() const
{
    return {"Каврайского",
            "Равновеликая синусоидальная псевдоцилиндрическая проекция Каврайского. Также как и предыдущая "
            "проекция имеет полюса в виде полярной линии, при этом кривизна меридианов меняется медленнее.",
            EqualAreaImageIndex};
}

auto TKavraiSinusoidalConformalPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    const double k = static_cast<double>(SphereRadius) * std::pow(3.0, 0.25);
    return [=](double L, double B) -> TModelPoint {
        // The argument never exceeds √3/2, so ArcSin stays in its domain. At a pole ψ = 60° and
        // cos ψ = 0.5, so the polar line is half the equator's length.
        const double psi = checked::ArcSin(std::sqrt(3.0) / 2 * std::sin(B * Radian));
        return {2.0 / 3 * k * L * Radian * std::cos(psi), k * psi};
    };
}

void TKavraiSinusoidalConformalPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TKavraiSinusoidalConformalPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

// --- Equal-area elliptic --------------------------------------------------------------------

TPointEllipticConformalPseudocylinderProjection::TPointEllipticConformalPseudocylinderProjection()
{
    IsSphere = true;
}

TProjectionInfo TPointEllipticConformalPseudocylinderProjection::GetInfo() const
{
    return {"С полюсами в виде точек", "Равновеликая эллиптическая псевдоцилиндрическая проекция с полюсами в виде точек.",
            EqualAreaImageIndex};
}

auto TPointEllipticConformalPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    const double c = std::sqrt(2.0) * static_cast<double>(SphereRadius);
    return [=](double L, double B) -> TModelPoint {
        // The Newton start below is two thirds of the series, about 2.66 at a pole, against the
        // true root π.
        const double q = Pi * std::sin(B * Radian);
        // theta + sin theta = pi sin phi. Ten steps only: at the poles the
        // equation has a triple root and theta stops short of pi, so a pole
        // is drawn as a very short line, as it always was.
        const double theta = Newton(
            2.0 / 3 * PseudocylinderSeries(q), [&](double t) { return std::sin(t) + t - q; },
            [](double t) { return std::cos(t) + 1; });
        const double psi = theta / 2;
        // At the equator theta = 0, so x = 2c = 2√2 R at L = 180. At an exact pole theta = π and
        // psi = π/2, giving x = 0 and y = c = √2 R.
        return {2 / Pi * c * L * Radian * std::cos(psi), c * std::sin(psi)};
    };
}

void TPointEllipticConformalPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TPointEllipticConformalPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void TPointEllipticConformalPseudocylinderProjection::Inverse(int Count, const TModelPoint* Src,
                                                               TModelPoint* Dst) const
{
    // If the sphere fails validation, the exception is swallowed and the base's general inverse
    // handles all the points.
    try {
        ValidateSphere();
    } catch (...) {
        TWorldProjection::Inverse(Count, Src, Dst);
        return;
    }
    const double c = std::sqrt(2.0) * static_cast<double>(SphereRadius);
    // Forward's Newton steps solve theta + sin theta = pi sin phi to the
    // last digit while psi = theta / 2 stays below this (about 89 degrees
    // of latitude); nearer the poles, where they stop short, the estimate
    // is refined.
    constexpr double ExactAuxiliaryAngle = 1.5;
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        // The map's y runs from -c to c, so |y - OffsetY| above c leaves ArcSin's domain.
        const double psi = checked::ArcSin((T.Y - OffsetY) / c);
        const double theta = 2 * psi;
        // Example: psi = 0.5 gives theta = 1 and sin φ = (1 + 0.841)/π = 0.586, so φ ≈ 35.9°.
        const double phi = checked::ArcSin((theta + std::sin(theta)) / Pi);
        // The longitude undoes x = (2/π) c λ cos psi.
        const double L = checked::Divide(T.X - OffsetX, 2 / Pi * c * Radian * std::cos(psi));
        // The limit 1.5 means theta = 3.0 and sin φ = (3 + 0.141)/π ≈ 0.99984, so φ ≈ 88.97°.
        return TInverseEstimate{{L, phi / Radian}, std::fabs(psi) < ExactAuxiliaryAngle};
    });
}

TLineEllipticConformalPseudocylinderProjection::TLineEllipticConformalPseudocylinderProjection()
{
    IsSphere = true;
}

TProjectionInfo TLineEllipticConformalPseudocylinderProjection::GetInfo() const
{
    return {"С полярной линией", "Равновеликая эллиптическая псевдоцилиндрическая проекция с полярной линией.",
            EqualAreaImageIndex};
}

auto TLineEllipticConformalPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    const double c = std::sqrt(2.0) * static_cast<double>(SphereRadius);
    return [=](double L, double B) -> TModelPoint {
        // Series only, scaled by 1/3. At a pole theta ≈ 3.99 / 3 = 1.33 and cos theta ≈ 0.24, so
        // the pole is a line about 0.24 of the equator's length, with y ≈ 0.97c.
        const double theta = PseudocylinderSeries(Pi * std::sin(B * Radian)) / 3;
        return {2 / Pi * c * L * Radian * std::cos(theta), c * std::sin(theta)};
    };
}

void TLineEllipticConformalPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TLineEllipticConformalPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TEkkertEllipticConformalPseudocylinderProjection::TEkkertEllipticConformalPseudocylinderProjection()
{
    IsSphere = true;
}

TProjectionInfo TEkkertEllipticConformalPseudocylinderProjection::GetInfo() const
{
    return {"Эккерта (IV)", "Равновеликая эллиптическая псевдоцилиндрическая проекция Эккерта (IV).",
            EqualAreaImageIndex};
}

auto TEkkertEllipticConformalPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    // pi / (4 + pi)
    constexpr double Ratio = 0.43990084648844263;
    // With x = cλ(1 + cos θ)/π, this c gives x = 2Rλ(1 + cos θ)/√(π(4 + π)).
    const double c = 2 * static_cast<double>(SphereRadius) * std::sqrt(Ratio);
    return [=](double L, double B) -> TModelPoint {
        const double sinPhi = std::sin(B * Radian);
        // 2 theta + 4 sin theta + sin 2 theta = (4 + pi) sin phi, ten steps
        // as for Mollweide's map (the poles are short lines).
        const double theta = Newton(
            PseudocylinderSeries(Pi * sinPhi) / 3,
            [&](double t) { return 2 * t + 4 * std::sin(t) + std::sin(2 * t) - (4 + Pi) * sinPhi; },
            [](double t) { return 2 + 4 * std::cos(t) + 2 * std::cos(2 * t); });
        // The pole root is θ = π/2, where 2θ + 4 sin θ + sin 2θ = π + 4 and x is half its equator
        // value. The derivative there is 2 + 0 - 2 = 0, so the steps converge slowly.
        return {c * L * Radian * (1 + std::cos(theta)) / Pi, c * std::sin(theta)};
    };
}

void TEkkertEllipticConformalPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEkkertEllipticConformalPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

// --- Equal-area with control coefficients ------------------------------------------------------

THoyovekConformalPseudocylinderProjection::THoyovekConformalPseudocylinderProjection()
{
    // With K1 = K2 = 1 by default, y = Rφ(1 + φ²/3), about 2.86R at a pole.
    IsSphere = true;
    UsesCoefficients = true;
    K1 = 1;
    K2 = 1;
}

TProjectionInfo THoyovekConformalPseudocylinderProjection::GetInfo() const
{
    return {"Хойовека", "Равновеликая псевдоцилиндрическая проекция В.Хойовека.", EqualAreaImageIndex};
}

auto THoyovekConformalPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    // With both coefficients near zero, y = Rφ(k1 + k2φ²/3) would vanish everywhere, so they fall
    // back to 1 and 1.
    const bool bothZero = std::fabs(K1) <= Zero && std::fabs(K2) <= Zero;
    const double k1 = bothZero ? 1 : K1;
    const double k2 = bothZero ? 1 : K2;
    return [=](double L, double B) -> TModelPoint {
        const double phi = B * Radian;
        const double phi2 = phi * phi;
        // f is 1 over (k1 + k2φ²), and dy/dφ = R(k1 + k2φ²), so wherever the reciprocal exists x ·
        // dy/dφ = R²λ cos φ, the equal-area condition. With k1 = k2 = 1 and φ = 1 rad, f = 0.5 and
        // y = 4R/3.
        const double f = ReciprocalOrOne(k1 + k2 * phi2);
        return {R * L * Radian * std::cos(phi) * f, R * phi * (k1 + k2 * phi2 / 3)};
    };
}

void THoyovekConformalPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap THoyovekConformalPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TComboConformalPseudocylinderProjection::TComboConformalPseudocylinderProjection()
{
    IsSphere = true;
    UsesCoefficients = true;
    K1 = 0.5;
    K2 = 0.4;
}

TProjectionInfo TComboConformalPseudocylinderProjection::GetInfo() const
{
    return {"Комбинированная",
            "Комбинированная равновеликая псевдоцилиндрическая проекция. Обычно управляющие параметры больше нуля "
            "и их сумма не превышает единицы. Имеет ряд преимуществ по сравнению с другими равновеликими "
            "псевдоцилиндрическими проекциями.",
            EqualAreaImageIndex};
}

auto TComboConformalPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    // With the defaults 0.5 and 0.4, c = 0.1. Since c + K1 + K2 is 1 by construction, at the
    // equator f = 1 and x = Rλ.
    const double c = 1 - K1 - K2;
    // K1 and K2 are read through this at each point; c is fixed when the map is built.
    return [=, this](double L, double B) -> TModelPoint {
        const double phi = B * Radian;
        // dy/dφ = R(c cos φ + K1 cos(φ/2) + K2) is the term inverted here, so, as in Hoyovek's
        // map, x · dy/dφ = R²λ cos φ.
        const double f = ReciprocalOrOne(c * std::cos(phi) + K1 * std::cos(phi / 2) + K2);
        return {R * L * Radian * std::cos(phi) * f,
                R * (c * std::sin(phi) + 2 * K1 * std::sin(phi / 2) + K2 * phi)};
    };
}

void TComboConformalPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TComboConformalPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TCombo1ConformalPseudocylinderProjection::TCombo1ConformalPseudocylinderProjection()
{
    K1 = 0.5;
    K2 = 0.4;
    // Fixes the base's defaults and sets HidesCoefficients; the formulas stay the base's.
    HidesCoefficients = true;
}

TProjectionInfo TCombo1ConformalPseudocylinderProjection::GetInfo() const
{
    return {"Вариант 1", "Вариант комбинированной равновеликой псевдоцилиндрической проекции при k1=0.5, k2=0.4.",
            EqualAreaImageIndex};
}

TCombo2ConformalPseudocylinderProjection::TCombo2ConformalPseudocylinderProjection()
{
    // Swapped weights: c stays 0.1, and 2K1 sin(φ/2) now carries 0.8 while K2φ carries 0.5.
    K1 = 0.4;
    K2 = 0.5;
    HidesCoefficients = true;
}

TProjectionInfo TCombo2ConformalPseudocylinderProjection::GetInfo() const
{
    return {"Вариант 2", "Вариант комбинированной равновеликой псевдоцилиндрической проекции при k1=0.4, k2=0.5.",
            EqualAreaImageIndex};
}

// --- Arbitrary ----------------------------------------------------------------------------------

TKavraiEllipticPseudocylinderProjection::TKavraiEllipticPseudocylinderProjection()
{
    IsSphere = true;
    UsesStandardParallel = true;
}

TProjectionInfo TKavraiEllipticPseudocylinderProjection::GetInfo() const
{
    return {"Каврайского", "Произвольная эллиптическая псевдоцилиндрическая проекция Каврайского.",
            EqualAreaImageIndex};
}

auto TKavraiEllipticPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    const double phi0 = StandardParallel * Radian;
    // m = R cos φ0 scales both axes.
    const double m = static_cast<double>(SphereRadius) * std::cos(phi0);
    const double w0 = checked::Sqrt((Pi * Pi - 3 * phi0 * phi0) / 3);
    // At the equator x = w0 · mλ / d = Rλ cos²φ0, which is Rλ for φ0 = 0 and Rλ/4 for φ0 = 60°. π²
    // - 3φ0² stays positive for any latitude up to 90°.
    const double d = checked::Divide(w0, std::cos(phi0));
    return [=](double L, double B) -> TModelPoint {
        const double phi = B * Radian;
        // At a pole the root is π/√12 ≈ 0.907, half of π/√3, so the polar line is half the
        // equator's length. A fault gives x = 0.
        const double x = OrOnFault(0, [&] {
            return checked::Divide(checked::Sqrt((Pi * Pi - 3 * phi * phi) / 3) * m * L * Radian, d);
        });
        return {x, m * phi};
    };
}

void TKavraiEllipticPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TKavraiEllipticPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TGinzburgPseudocylinderProjection::TGinzburgPseudocylinderProjection() { IsSphere = true; }

TProjectionInfo TGinzburgPseudocylinderProjection::GetInfo() const
{
    return {"ЦНИИГАиК (Гинзбурга)", "Произвольная псевдоцилиндрическая проекция ЦНИИГАиК (Гинзбурга).",
            EqualAreaImageIndex};
}

auto TGinzburgPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    return [=](double L, double B) -> TModelPoint {
        const double lambda = L * Radian;
        // y = Rφ(1 + φ²/12), so at a pole y ≈ 1.571 · 1.206 ≈ 1.894R.
        const double phi = B * Radian;
        const double lambda2 = lambda * lambda;
        // The fourth power of lambda, as this map has always been drawn:
        // the image is not symmetric about the central meridian.
        return {R * (1 - 0.16233766233766234 * phi * phi) * (0.87 * lambda - 0.000952517026241844 * lambda2 * lambda2),
                R * phi * (1 + phi * phi / 12)};
    };
}

void TGinzburgPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TGinzburgPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TUrmaevSinusoidalPseudocylinderProjection::TUrmaevSinusoidalPseudocylinderProjection() { IsSphere = true; }

TProjectionInfo TUrmaevSinusoidalPseudocylinderProjection::GetInfo() const
{
    return {"Урмаева (синусоидальная)",
            "Произвольная синусоидальная псевдоцилиндрическая проекция Н.А.Урмаева с небольшими искажениями "
            "площадей. Предназначена для карт океанов.",
            UrmaevImageIndex};
}

auto TUrmaevSinusoidalPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    return [=](double L, double B) -> TModelPoint {
        const double phi = B * Radian;
        // 0.8 sin φ stays within ±0.8, so ArcSin never leaves its domain. At a pole ψ = arcsin 0.8
        // ≈ 0.927 and y ≈ 1.478R, while x shrinks to a point.
        const double psi = checked::ArcSin(0.8 * std::sin(phi));
        // cos phi rather than cos psi in x, as the map has always been drawn.
        return {0.877383 * R * L * Radian * std::cos(phi), 1.42469 * R * psi * (1 + 0.138175 * psi * psi)};
    };
}

void TUrmaevSinusoidalPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TUrmaevSinusoidalPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TUrmaevPseudocylinderProjection::TUrmaevPseudocylinderProjection()
{
    IsSphere = true;
    UsesCoefficients = true;
    K1 = 0.9;
    K2 = 0.8;
}

TProjectionInfo TUrmaevPseudocylinderProjection::GetInfo() const
{
    return {"Урмаева (параметрическая)",
            "Произвольная псевдоцилиндрическая проекция Н.А.Урмаева с заданными значениями постоянных параметров. "
            "Управляющие параметры должны быть ненулевыми",
            UrmaevImageIndex};
}

auto TUrmaevPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    return [=, this](double L, double B) -> TModelPoint {
        // Any EMathError from the checked calls maps this point to (0, 0) instead of propagating
        // out of the map.
        try {
            const double phi = B * Radian;
            // With |K2| ≤ 1 the argument stays in [-1, 1]. The default K2 = 0.8 puts a pole at ψ ≈
            // 0.927.
            const double psi = checked::ArcSin(K2 * std::sin(phi));
            return {checked::Finite(R * L * Radian * std::cos(phi) * K1),
                    checked::Divide(R * psi * (2 + psi * psi), 3 * K1 * K2)};
        } catch (const EMathError&) {
            return {0, 0};
        }
    };
}

void TUrmaevPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TUrmaevPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TMichailovPseudocylinderProjection::TMichailovPseudocylinderProjection()
{
    IsSphere = true;
    UsesStandardParallel = true;
    UsesCoefficients = true;
    K1 = 1;
    // The defaults k1 = 1 and k2 = 2 are the same values PointMap falls back to.
    K2 = 2;
}

TProjectionInfo TMichailovPseudocylinderProjection::GetInfo() const
{
    return {"Михайлова",
            "Произвольная псевдоцилиндрическая проекция А.И.Михайлова с заданными значениями постоянных "
            "параметров. Управляющие коэффициенты K[1] и K[2] должны быть больше нуля. Иначе считается, что они "
            "заданы как K[1]=1, K[2]=2.",
            EqualAreaImageIndex};
}

auto TMichailovPseudocylinderProjection::PointMap() const
{
    ValidateSphere();
    // Zero or negative coefficients take the fallback, and tiny positive ones are raised to 0.001.
    // For example, K1 = -2 becomes 1 and K2 = 0.0005 becomes 0.001.
    const auto effective = [](double k, double fallback) { return k <= 0 ? fallback : k <= 0.001 ? 0.001 : k; };
    const double k1 = effective(K1, 1);
    const double k2 = effective(K2, 2);
    // m multiplies both axes by the cosine of the standard parallel, so 60° halves the map.
    const double m = static_cast<double>(SphereRadius) * std::cos(StandardParallel * Radian);
    return [=](double L, double B) -> TModelPoint {
        const double phi = B * Radian;
        const double w = 0.003 * k2 * phi + k1;
        const double r = 2 * w * phi / (Pi * k2);
        // With the defaults k1 = 1 and k2 = 2, at a pole w ≈ 1.0094, r ≈ 0.505 and the root ≈
        // 0.863, so the pole is a line. fabs keeps the root defined when r passes 1.
        return {std::sqrt(std::fabs(1 - r * r)) * m * L * Radian, 2 * m * w * phi};
    };
}

void TMichailovPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TMichailovPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

// --- Trapezoidal ---------------------------------------------------------------------------------

TTrapezoidPseudocylinderProjection::TTrapezoidPseudocylinderProjection()
    : LeftMeridian(ParameterDefault(piLeftMeridian)), RightMeridian(ParameterDefault(piRightMeridian))
{
    // Unlike the others it leaves IsSphere alone; PointMap validates and uses the ellipsoid a, b.
    UsesParallels = true;
}

TProjectionInfo TTrapezoidPseudocylinderProjection::GetInfo() const
{
    return {"Трапецивидная",
            "Трапецивидная псевдоцилиндрическая проекция Мюфлинга. В ней расстояния между параллелями "
            "пропорциональны длинам дуг меридианов, которые изображатся пучком прямых. Сохраняются длины вдоль "
            "стандартных параллелей и меридианов. Применялась в России с 1848 г. по 1928 г.",
            EqualAreaImageIndex};
}

auto TTrapezoidPseudocylinderProjection::PointMap() const
{
    // A mean near zero is moved to +-0.001: with the default meridians
    // -45 and 45 the central meridian is -0.001, as it always was.
    const auto awayFromZero = [](double v) { return std::fabs(v) < 0.001 ? (v > 0 ? 0.001 : -0.001) : v; };
    // With parallels -30 and 30 the mean 0 becomes -0.001, so the arcs below are taken at -30.001
    // and 29.999.
    const double phiM = awayFromZero((SouthParallel + NorthParallel) / 2);
    const double halfWidth = (NorthParallel - SouthParallel) / 2;
    const double Lm = awayFromZero((LeftMeridian + RightMeridian) / 2);
    // halfSpan is half the meridians' span in radians: 45°, about 0.785, for the defaults -45 and
    // 45.
    const double halfSpan = (RightMeridian - LeftMeridian) / 2 * Radian;
    ValidateEllipsoid();
    const double a = static_cast<double>(SemiMajorAxis);
    const double b = static_cast<double>(SemiMinorAxis);
    const TMeridianArcSeries arc(a, b);
    const auto arcAt = [arc](double Lat) {
        const double phi = Lat * Radian;
        return arc.Arc(phi, std::sin(phi), std::cos(phi));
    };
    const double s1 = arcAt(phiM - halfWidth);
    const double s2 = arcAt(phiM + halfWidth);
    const double r1 = ParallelRadius(a, b, phiM - halfWidth);
    const double r2 = ParallelRadius(a, b, phiM + halfWidth);
    // The trapezoid's constants do not depend on the point.
    double m = 1, n = 1, p = 0;
    // Equal arcs keep m = 1, n = 1, p = 0, and so does a fault below.
    if (!SameValue(s1, s2)) {
        try {
            const double ratio = checked::Divide((r1 - r2) * halfSpan, s2 - s1);
            m = checked::Sqrt(1 - ratio * ratio);
            n = checked::Divide(r1 - r2, (s2 - s1) * m);
            p = m * s1;
            // p = m s1 + r1/n only when n is above Zero; otherwise p stays m s1.
            if (std::fabs(n) > Zero)
                p = checked::Divide(r1, n) + p;
        } catch (const EMathError&) {
            // One such fault is |ratio| above 1, which makes the root's argument negative.
            m = 1, n = 1, p = 0;
        }
    }
    return [=](double L, double B) -> TModelPoint {
        // Each point recomputes its meridian arc with the series built once above.
        const double s = arcAt(B);
        // x = (p - m s) n (L - Lm). With n above Zero, at s = s1 the factor (p - m s1) n is r1,
        // and at s = s2 it is r1 - (r1 - r2) = r2, so both bounding parallels keep their length
        // r·Δλ. x and y are both linear in s, so meridians are straight lines.
        return {(p - m * s) * n * (L - Lm) * Radian, m * s};
    };
}

void TTrapezoidPseudocylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TTrapezoidPseudocylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void TTrapezoidPseudocylinderProjection::FillParameters(TPropertyList& List) const
{
    TWorldProjection::FillParameters(List);
    // New rows go after the base's: first is the base's count, so the meridians sit at first and
    // first + 1. The list is grown with SetCount before those rows are initialised.
    const int first = List.Count();
    List.SetCount(first + 2);
    List.Items(first).InitFloatRange(ParameterCaption(piLeftMeridian), piLeftMeridian, LeftMeridian, 180, -180);
    List.Items(first + 1).InitFloatRange(ParameterCaption(piRightMeridian), piRightMeridian, RightMeridian, 180, -180);
}

void TTrapezoidPseudocylinderProjection::ApplyParameter(const TProperty& Prop)
{
    // RememberParameterDefault is called only for the two meridians, before their value is stored.
    if (Prop.Id == piLeftMeridian || Prop.Id == piRightMeridian) {
        RememberParameterDefault(Prop);
        (Prop.Id == piLeftMeridian ? LeftMeridian : RightMeridian) = Prop.GetFloat();
    }
    // The base still receives every parameter, the meridians included.
    TWorldProjection::ApplyParameter(Prop);
}

void TTrapezoidPseudocylinderProjection::SaveToStream(TStream& Stream) const
{
    // The order is version, base data, left, right. LoadFromStream reads in the same order, so the
    // two must change together.
    StreamWriteVersion(Stream, TrapezoidStreamVersion);
    TWorldProjection::SaveToStream(Stream);
    StreamWriteDouble(Stream, LeftMeridian);
    StreamWriteDouble(Stream, RightMeridian);
}

void TTrapezoidPseudocylinderProjection::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    StreamReadVersion(Stream, version, TrapezoidStreamVersion, "проекция TTrapezoidPseudocylinderProjection");
    TWorldProjection::LoadFromStream(Stream);
    LeftMeridian = StreamReadDouble(Stream);
    RightMeridian = StreamReadDouble(Stream);
}

void RegisterPseudocylindricalProjections()
{
    // Sixteen classes, each registered under its own class name.
    const TProjectionClass classes[] = {
        ProjectionClassOf<TPointSinusoidalConformalPseudocylinderProjection>(
            "TPointSinusoidalConformalPseudocylinderProjection"),
        ProjectionClassOf<TLineSinusoidalConformalPseudocylinderProjection>(
            "TLineSinusoidalConformalPseudocylinderProjection"),
        ProjectionClassOf<TKavraiSinusoidalConformalPseudocylinderProjection>(
            "TKavraiSinusoidalConformalPseudocylinderProjection"),
        ProjectionClassOf<TPointEllipticConformalPseudocylinderProjection>(
            "TPointEllipticConformalPseudocylinderProjection"),
        ProjectionClassOf<TLineEllipticConformalPseudocylinderProjection>(
            "TLineEllipticConformalPseudocylinderProjection"),
        ProjectionClassOf<TEkkertEllipticConformalPseudocylinderProjection>(
            "TEkkertEllipticConformalPseudocylinderProjection"),
        ProjectionClassOf<THoyovekConformalPseudocylinderProjection>("THoyovekConformalPseudocylinderProjection"),
        ProjectionClassOf<TComboConformalPseudocylinderProjection>("TComboConformalPseudocylinderProjection"),
        ProjectionClassOf<TCombo1ConformalPseudocylinderProjection>("TCombo1ConformalPseudocylinderProjection"),
        ProjectionClassOf<TCombo2ConformalPseudocylinderProjection>("TCombo2ConformalPseudocylinderProjection"),
        ProjectionClassOf<TKavraiEllipticPseudocylinderProjection>("TKavraiEllipticPseudocylinderProjection"),
        ProjectionClassOf<TGinzburgPseudocylinderProjection>("TGinzburgPseudocylinderProjection"),
        ProjectionClassOf<TUrmaevSinusoidalPseudocylinderProjection>("TUrmaevSinusoidalPseudocylinderProjection"),
        ProjectionClassOf<TUrmaevPseudocylinderProjection>("TUrmaevPseudocylinderProjection"),
        ProjectionClassOf<TMichailovPseudocylinderProjection>("TMichailovPseudocylinderProjection"),
        ProjectionClassOf<TTrapezoidPseudocylinderProjection>("TTrapezoidPseudocylinderProjection"),
    };
    RegisterProjections(classes);
}
