// The conformal conic projections. Latitudes and longitudes in degrees; a,
// b the semi-axes; N, r, U the prime-vertical radius, the parallel radius
// and the isometric-latitude factor of ellipsoid_formulas.h.

#include "projections/conformal_conic_projections.h"

#include "foundation/streams/stream_values.h"
#include "projections/checked_math.h"
#include "projections/conic_geometry.h"
#include "projections/ellipsoid_formulas.h"
#include "projections/projection_classes.h"
#include "projections/parameter_defaults.h"
#include "projections/property_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Degrees to radians.
constexpr double Radian = 0.017453292519943295;

constexpr int ConicImageIndex = 1500;
constexpr int32_t Equidistortion2StreamVersion = 1;

// The latitude whose polar radius bounds the map: 85 degrees into the
// hemisphere the cone does not face.
double LimitLatitude(bool FacesNorth) { return FacesNorth ? -85 : 85; }

// A standard parallel too close to the equator for a cone is taken as 45.
double ConeParallel(double Parallel) { return std::fabs(Parallel) <= 0.001 ? 45 : Parallel; }

// The radius of the tangent-cone rule at latitude B: C cot(45 + B/2)^alpha
// for B inside the map, RhoMax at the south pole, 0 at the north pole. Cap
// bounds the formula's value. An arithmetic fault propagates.
template <class F>
double TangentConeRadius(double B, double C, double Alpha, double RhoMax, F&& Cap)
{
    const double t = std::clamp(B, -90.0, 90.0) / 2 + 45;
    if (t <= 1e-8)
        return RhoMax;
    if (t > 89.999)
        return 0;
    return Cap(C * checked::Power(checked::Cot(t * Radian), Alpha));
}

// The radius a point takes when its formula faults: the apex for points on
// the side the cone faces, the limit radius for the others.
double FaultRadius(double B, bool FacesNorth, double RhoMax)
{
    if (FacesNorth)
        return B > 0 ? 0 : RhoMax;
    return B < 0 ? 0 : RhoMax;
}

double Semi(long double Axis) { return static_cast<double>(Axis); }

// U below 1e-8 gives the limit radius, above 1e12 the apex.
const double LambertLowIsometric = std::log(1e-8);
const double LambertHighIsometric = std::log(1e12);

// Lambert's cone: the constant alpha, the radius rho0 of the equator and
// the limit radius.
struct TLambertCone {
    double Alpha, Rho0, RhoMax;
    bool FacesNorth;
};

TLambertCone LambertCone(double a, double b, double StandardParallel)
{
    const double phiC = ConeParallel(StandardParallel);
    const bool facesNorth = phiC > 0;
    const double alpha = std::sin(phiC * Radian);
    // The cotangent of the number alpha itself, not of the parallel: the
    // map is Lambert's conic scaled by cot(alpha) tan(phiC) U(phiC)^-alpha
    // (0.63 at 45 degrees), as it has always been drawn.
    const double rho0 = OrOnFault(0, [&] { return PrimeVerticalRadius(a, b, phiC) * checked::Cot(alpha); });
    const double rhoMax = OrOnFault(rho0, [&] {
        return rho0 * checked::Power(IsometricLatitudeFactor(a, b, LimitLatitude(facesNorth)), -alpha);
    });
    return {alpha, rho0, rhoMax, facesNorth};
}

// The constants of a cone with equal distortions, alpha and C given, and
// its per-point rule: rule T capped at the limit radius, negated south of
// the equator so that the map opens downwards there.
struct TEquidistortionCone {
    double Alpha, C, RhoMax, Apex, CentralMeridian;
    bool FacesNorth;

    TEquidistortionCone(double Alpha, double C, double MeanParallel, double Apex, double CentralMeridian)
        : Alpha(Alpha), C(C), Apex(Apex), CentralMeridian(CentralMeridian), FacesNorth(MeanParallel >= 0)
    {
        RhoMax = C * checked::Power(checked::Cot(Pi / 4 + LimitLatitude(FacesNorth) * Pi / 360), Alpha);
    }

    TModelPoint operator()(double L, double B) const
    {
        double rho = FaultRadius(B, FacesNorth, RhoMax);
        try {
            rho = TangentConeRadius(B, C, Alpha, RhoMax, [&](double v) { return std::min(v, RhoMax); });
        } catch (const EMathError&) {
        }
        if (!FacesNorth)
            rho = -rho;
        return ConicPoint(rho, (L - CentralMeridian) * Alpha * Radian, Apex);
    }
};

// alpha of the cone with equal distortions on the parallels Lat1 and Lat2.
double EquidistortionAlpha(double a, double b, double Lat1, double Lat2)
{
    using namespace checked;
    return Divide(Ln(ParallelRadius(a, b, Lat1)) - Ln(ParallelRadius(a, b, Lat2)),
                  Ln(IsometricLatitudeFactor(a, b, Lat2)) - Ln(IsometricLatitudeFactor(a, b, Lat1)));
}

// U(Lat)^alpha r(Lat) / 2. The division by 2 rather than by alpha is how
// these maps have always been scaled; kept so that they stay as drawn.
double EquidistortionConstant(double a, double b, double Alpha, double Lat)
{
    return checked::Power(IsometricLatitudeFactor(a, b, Lat), Alpha) * ParallelRadius(a, b, Lat) / 2;
}

const char* const Equidistortion2Description =
    "Равноугольная коническая проекция c одинаковыми искажениями на двух главных параллелях. Широты главных "
    "параллелей вычисляются на основании северной и южной широт проекции по формулам: "
    "Fi[1]=Fi[Южная]+(Fi[Северная]-Fi[Южная])/K[1]; Fi[2]=Fi[Южная]-(Fi[Северная]-Fi[Южная])/K[1]. ";

std::string VariantDescription(int K)
{
    return std::string(Equidistortion2Description) + "Управляющий коэффициент K выбран равным " + std::to_string(K) +
           ".";
}

} // namespace

// --- General --------------------------------------------------------------------------

TConformalConicProjection::TConformalConicProjection()
{
    UsesPolarRadius = true;
    UsesStandardParallel = true;
    UsesCentralMeridian = true;
    UsesScaleFactor = true;
}

TProjectionInfo TConformalConicProjection::GetInfo() const
{
    return {"Равноугольная", "Равноугольная коническая проекция.", ConicImageIndex};
}

auto TConformalConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double phiC = StandardParallel <= 0 ? 45 : std::min(StandardParallel, 89.999);
    const double alpha = std::sin(phiC * Radian);
    const double C = ScaleFactor * PrimeVerticalRadius(Semi(SemiMajorAxis), Semi(SemiMinorAxis), phiC) *
                     std::cos(phiC * Radian);
    const double rhoMax = 4 * C;
    const double apex = ScaleFactor * PolarRadius;
    return [=, this](double L, double B) {
        const double lat = std::clamp(B, -89.999, 89.999);
        const double rho = OrOnFault(B > 0 ? 0 : rhoMax, [&] {
            const double v = C * checked::Power(checked::Cot(Pi / 4 + lat * Pi / 360), alpha);
            return v > rhoMax ? rhoMax : v;
        });
        return ConicPoint(rho, (L - CentralMeridian) * alpha * Radian, apex);
    };
}

void TConformalConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TConformalConicProjection::PointForward() const { return OffsetMap(PointMap()); }

// --- Lambert ---------------------------------------------------------------------------

TLambertConformalConicProjection::TLambertConformalConicProjection()
{
    UsesCentralMeridian = true;
    UsesStandardParallel = true;
}

TProjectionInfo TLambertConformalConicProjection::GetInfo() const
{
    return {"Ламберта", "Равноугольная коническая проекция Ламберта.", ConicImageIndex};
}

auto TLambertConformalConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const TLambertCone cone = LambertCone(a, b, StandardParallel);
    const double alpha = cone.Alpha, rho0 = cone.Rho0, rhoMax = cone.RhoMax;
    const bool facesNorth = cone.FacesNorth;
    const auto capped = [=](double v) { return facesNorth ? std::min(v, rhoMax) : std::max(v, rhoMax); };
    const double lnLow = LambertLowIsometric, lnHigh = LambertHighIsometric;
    const TIsometricLatitude isometric(a, b);
    return [=, this](double L, double B) {
        const double rho = OrOnFault(FaultRadius(B, facesNorth, rhoMax), [&] {
            // Between the poles rho0 U^-alpha is rho0 exp(-alpha ln U), with
            // ln U the isometric latitude: one exponential in place of the
            // tangents and powers of U, the same value.
            if (std::fabs(B) < 90) {
                const double phi = B * Radian;
                const double q = isometric(std::sin(phi), std::cos(phi));
                if (q < lnLow)
                    return rhoMax;
                if (q > lnHigh)
                    return 0.0;
                return capped(checked::Finite(rho0 * std::exp(-alpha * q)));
            }
            const double u = IsometricLatitudeFactor(a, b, B);
            if (u < 1e-8)
                return rhoMax;
            if (std::fabs(u) > 1e12)
                return 0.0;
            return capped(rho0 * checked::Power(u, -alpha));
        });
        return ConicPoint(rho, (L - CentralMeridian) * alpha * Radian, rho0);
    };
}

void TLambertConformalConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TLambertConformalConicProjection::PointForward() const { return OffsetMap(PointMap()); }

void TLambertConformalConicProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    TLambertCone cone{};
    try {
        ValidateEllipsoid();
        cone = LambertCone(Semi(SemiMajorAxis), Semi(SemiMinorAxis), StandardParallel);
    } catch (...) {
        TWorldProjection::Inverse(Count, Src, Dst);
        return;
    }
    const TIsometricLatitude isometric(Semi(SemiMajorAxis), Semi(SemiMinorAxis));
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        // The polar radius and angle about the apex; rho shares the sign of
        // rho0 (negative for a cone that faces south).
        const double sign = cone.Rho0 < 0 ? -1.0 : 1.0;
        const double dx = sign * (T.X - OffsetX);
        const double dy = sign * (cone.Rho0 - (T.Y - OffsetY));
        const double rho = sign * std::hypot(dx, dy);
        const double q = -std::log(rho / cone.Rho0) / cone.Alpha;
        const TModelPoint p{CentralMeridian + std::atan2(dx, dy) / (cone.Alpha * Radian),
                            isometric.Latitude(q) / Radian};
        // Exact between the apex and the limit radius, where Forward takes
        // no substitute.
        const bool inside = rho / cone.Rho0 > 0 && std::fabs(rho) < std::fabs(cone.RhoMax) &&
                            q > LambertLowIsometric && q < LambertHighIsometric;
        return TInverseEstimate{p, inside};
    });
}

// --- Tangent cone ----------------------------------------------------------------------

TConeConformalConicProjection::TConeConformalConicProjection()
{
    UsesPolarRadius = true;
    UsesStandardParallel = true;
    UsesCentralMeridian = true;
}

TProjectionInfo TConeConformalConicProjection::GetInfo() const
{
    return {"На касательном конусе",
            "Равноугольная коническая проекция на касательном конусе. Имеет наименьший частный масштаб длин, "
            "равный единице на стандартной параллели.",
            ConicImageIndex};
}

auto TConeConformalConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const double phiC = ConeParallel(StandardParallel);
    const bool facesNorth = phiC > 0;
    const double alpha = std::sin(phiC * Radian);
    const double r0 = PrimeVerticalRadius(a, b, phiC) * std::cos(phiC * Radian);
    // The constant comes from the ellipsoid, the radius of each point from
    // the sphere's cot(45 + B/2): the maps have always been drawn so.
    const double C = OrOnFault(
        r0, [&] { return checked::Divide(checked::Power(IsometricLatitudeFactor(a, b, phiC), alpha) * r0, alpha); });
    const double rhoMax = OrOnFault(0, [&] {
        return C * checked::Power(checked::Cot((LimitLatitude(facesNorth) / 2 + 45) * Radian), alpha);
    });
    const auto cap = [=](double v) { return facesNorth ? std::min(v, rhoMax) : std::max(v, rhoMax); };
    return [=, this](double L, double B) {
        const double rho = OrOnFault(FaultRadius(B, facesNorth, rhoMax),
                                     [&] { return TangentConeRadius(B, C, alpha, rhoMax, cap); });
        return ConicPoint(rho, (L - CentralMeridian) * alpha * Radian, PolarRadius);
    };
}

void TConeConformalConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TConeConformalConicProjection::PointForward() const { return OffsetMap(PointMap()); }

// --- Equal distortions -----------------------------------------------------------------

TEquidistortionConformalConicProjection::TEquidistortionConformalConicProjection()
{
    UsesCentralMeridian = true;
    UsesPolarRadius = true;
    UsesParallels = true;
}

TProjectionInfo TEquidistortionConformalConicProjection::GetInfo() const
{
    return {"С одинаковыми искажениями",
            "Равноугольная коническая проекция c одинаковыми искажениями на крайних параллелях. Имеет наименьший "
            "частный масштаб длин, равный единице.",
            ConicImageIndex};
}

auto TEquidistortionConformalConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const double alpha = OrOnFault(0, [&] { return EquidistortionAlpha(a, b, SouthParallel, NorthParallel); });
    // The parallel of least scale.
    const double phiK = checked::ArcSin(alpha) * 180 / Pi;
    const double C =
        OrOnFault(ParallelRadius(a, b, phiK), [&] { return EquidistortionConstant(a, b, alpha, phiK); });
    return TEquidistortionCone(alpha, C, (SouthParallel + NorthParallel) / 2, PolarRadius, CentralMeridian);
}

void TEquidistortionConformalConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistortionConformalConicProjection::PointForward() const { return OffsetMap(PointMap()); }

TEquidistortion1ConformalConicProjection::TEquidistortion1ConformalConicProjection()
{
    UsesCentralMeridian = true;
    UsesPolarRadius = true;
    UsesStandardParallel = true;
    UsesParallels = true;
}

TProjectionInfo TEquidistortion1ConformalConicProjection::GetInfo() const
{
    return {"Эквидистантная на главной параллели",
            "Равноугольная коническая проекция c одинаковыми искажениями на крайних параллелях и сохраняющая "
            "длины на главной параллели.",
            ConicImageIndex};
}

auto TEquidistortion1ConformalConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const double alpha = OrOnFault(1, [&] { return EquidistortionAlpha(a, b, SouthParallel, NorthParallel); });
    const double C = OrOnFault(ParallelRadius(a, b, StandardParallel),
                               [&] { return EquidistortionConstant(a, b, alpha, StandardParallel); });
    return TEquidistortionCone(alpha, C, (SouthParallel + NorthParallel) / 2, PolarRadius, CentralMeridian);
}

void TEquidistortion1ConformalConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistortion1ConformalConicProjection::PointForward() const { return OffsetMap(PointMap()); }

// --- Equal distortions on two principal parallels ------------------------------------

TEquidistortion2ConformalConicProjection::TEquidistortion2ConformalConicProjection()
{
    UsesCentralMeridian = true;
    UsesPolarRadius = true;
    UsesParallels = true;
}

TProjectionInfo TEquidistortion2ConformalConicProjection::GetInfo() const
{
    return {"Эквидистантная на двух главных параллелях",
            std::string(Equidistortion2Description) +
                "Значением управляющего коэффицента зависит от конфигурации изображаемой территории.",
            ConicImageIndex};
}

auto TEquidistortion2ConformalConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    // The second principal parallel lies as far south of phiS as the first
    // lies north of it (so their mean is phiS): the variants' coefficients
    // were chosen for this rule, which is kept.
    const double phi1 = SouthParallel + (NorthParallel - SouthParallel) / CoefficientK;
    const double phi2 = SouthParallel - (NorthParallel - SouthParallel) / CoefficientK;
    const double alpha = OrOnFault(0, [&] { return EquidistortionAlpha(a, b, phi1, phi2); });
    const double C = OrOnFault(0, [&] { return EquidistortionConstant(a, b, alpha, phi1); });
    return TEquidistortionCone(alpha, C, (phi1 + phi2) / 2, PolarRadius, CentralMeridian);
}

void TEquidistortion2ConformalConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistortion2ConformalConicProjection::PointForward() const { return OffsetMap(PointMap()); }

void TEquidistortion2ConformalConicProjection::FillParameters(TPropertyList& List) const
{
    TWorldProjection::FillParameters(List);
    if (HidesCoefficientK)
        return;
    const int first = List.Count();
    List.SetCount(first + 2);
    List.Items(first).InitHeader("Управляющий коэффициент");
    List.Items(first + 1).InitFloatRange("K", piK1, CoefficientK, UnboundedMaxFloat, -UnboundedMaxFloat);
}

void TEquidistortion2ConformalConicProjection::ApplyParameter(const TProperty& Prop)
{
    if (Prop.Id == piK1)
        CoefficientK = Prop.GetFloat();
    TWorldProjection::ApplyParameter(Prop);
}

void TEquidistortion2ConformalConicProjection::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, Equidistortion2StreamVersion);
    TWorldProjection::SaveToStream(Stream);
    StreamWriteDouble(Stream, CoefficientK);
}

void TEquidistortion2ConformalConicProjection::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    StreamReadVersion(Stream, version, Equidistortion2StreamVersion,
                      "проекция TEquidistortion2ConformalConicProjection");
    TWorldProjection::LoadFromStream(Stream);
    CoefficientK = StreamReadDouble(Stream);
}

TEquidistortion2RectConformalConicProjection::TEquidistortion2RectConformalConicProjection()
{
    CoefficientK = 5;
    HidesCoefficientK = true;
}

TProjectionInfo TEquidistortion2RectConformalConicProjection::GetInfo() const
{
    return {"Для прямоугольной территории", VariantDescription(5), ConicImageIndex};
}

TEquidistortion2OvalConformalConicProjection::TEquidistortion2OvalConformalConicProjection()
{
    CoefficientK = 4;
    HidesCoefficientK = true;
}

TProjectionInfo TEquidistortion2OvalConformalConicProjection::GetInfo() const
{
    return {"Для овальной территории", VariantDescription(4), ConicImageIndex};
}

TEquidistortion2RhombConformalConicProjection::TEquidistortion2RhombConformalConicProjection()
{
    CoefficientK = 3;
    HidesCoefficientK = true;
}

TProjectionInfo TEquidistortion2RhombConformalConicProjection::GetInfo() const
{
    return {"Для ромбовидной территории", VariantDescription(3), ConicImageIndex};
}

TEquidistortion2MinConformalConicProjection::TEquidistortion2MinConformalConicProjection()
{
    CoefficientK = 7;
    HidesCoefficientK = true;
}

TProjectionInfo TEquidistortion2MinConformalConicProjection::GetInfo() const
{
    return {"Наименьшие искажения", VariantDescription(7), ConicImageIndex};
}

void RegisterConformalConicProjections()
{
    const TProjectionClass classes[] = {
        ProjectionClassOf<TConformalConicProjection>("TConformalConicProjection"),
        ProjectionClassOf<TLambertConformalConicProjection>("TLambertConformalConicProjection"),
        ProjectionClassOf<TConeConformalConicProjection>("TConeConformalConicProjection"),
        ProjectionClassOf<TEquidistortionConformalConicProjection>("TEquidistortionConformalConicProjection"),
        ProjectionClassOf<TEquidistortion1ConformalConicProjection>("TEquidistortion1ConformalConicProjection"),
        ProjectionClassOf<TEquidistortion2ConformalConicProjection>("TEquidistortion2ConformalConicProjection"),
        ProjectionClassOf<TEquidistortion2RectConformalConicProjection>(
            "TEquidistortion2RectConformalConicProjection"),
        ProjectionClassOf<TEquidistortion2OvalConformalConicProjection>(
            "TEquidistortion2OvalConformalConicProjection"),
        ProjectionClassOf<TEquidistortion2RhombConformalConicProjection>(
            "TEquidistortion2RhombConformalConicProjection"),
        ProjectionClassOf<TEquidistortion2MinConformalConicProjection>(
            "TEquidistortion2MinConformalConicProjection"),
    };
    RegisterProjections(classes);
}
