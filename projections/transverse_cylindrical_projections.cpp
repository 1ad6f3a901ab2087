// The transverse cylindrical projections: Cassini-Soldner and the
// transverse Mercator on the sphere, Gauss-Krüger (and UTM) by the classic
// series in the longitude difference, and the wide-zone transverse Mercator
// by Krüger's series in n.

#include "projections/cylindrical_projections.h"

#include "projections/checked_math.h"
#include "projections/ellipsoid_formulas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Every projection here builds its point map the same way: PointMap validates the sphere or
// ellipsoid, copies the figure's constants and returns a lambda from degrees to metres. Forward
// runs that lambda over the arrays through ForEachPoint, and PointForward wraps it in OffsetMap.
// The lambdas clamp the latitude to the poles and the longitude difference to a zone, so a point
// beyond the zone lands on its edge instead of failing. Each Inverse hands InverseByEstimate a
// per-point estimate: closed form on the sphere, and series plus map slopes for Gauss-Krüger. UTM
// defines only its info and the scale factor 0.9996 that the Gauss-Krüger code multiplies in, and
// the wide-zone map leaves Inverse to the base class.
constexpr double Pi = std::numbers::pi;
constexpr double Radian = Pi / 180;
constexpr int TransverseImageIndex = 1497;

// Longitude differences beyond these are projected as if on them.
constexpr double NarrowZone = Pi / 4;
// WideZone is 60°, used only by the wide-zone series; the other maps clamp at 45°.
constexpr double WideZone = Pi / 3;

// The input is in degrees and the result is in radians clamped to ±Pi/2, so a latitude of 100 is
// projected as the pole.
double ClampedLatitude(double Lat) { return std::clamp(Lat * Radian, -Pi / 2, Pi / 2); }

// For example, Lon 100, Lon0 30 and Zone Pi/4 give 70°, about 1.22 rad, clamped to 0.785. No wrap
// across ±180 is done, so Lon 179 and Lon0 -179 differ by 358° before clamping.
double ClampedDifference(double Lon, double Lon0, double Zone)
{
    return std::clamp((Lon - Lon0) * Radian, -Zone, Zone);
}

} // namespace

// --- Cassini-Soldner -------------------------------------------------------------

TCassiniCylinderProjection::TCassiniCylinderProjection()
{
    IsSphere = true;
    UsesCentralMeridian = true;
}

TProjectionInfo TCassiniCylinderProjection::GetInfo() const
{
    return {"Кассини-Зольднера", "Поперечно-цилиндрическая проекция Кассини-Зольднера.", TransverseImageIndex};
}

auto TCassiniCylinderProjection::PointMap() const
{
    // Validation runs once, when the map is built, so a bad figure raises from Forward or
    // PointForward before any point is read.
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    // R is copied, but CentralMeridian is read through this at each call, so the returned map must
    // not outlive the projection.
    return [=, this](double Lon, double Lat) -> TModelPoint {
        const double delta = ClampedDifference(Lon, CentralMeridian, NarrowZone);
        const double phi = ClampedLatitude(Lat);
        // x is the arc distance from the central meridian and y the angle along the transverse
        // great circle. For example, phi 0 and delta 30° give x = R asin 0.5 = R·Pi/6 and y = 0.
        return {R * checked::ArcSin(std::cos(phi) * std::sin(delta)),
                R * std::atan(checked::Divide(std::tan(phi), std::cos(delta)))};
    };
}

void TCassiniCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TCassiniCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void TCassiniCylinderProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    const double R = static_cast<double>(SphereRadius);
    // The second field is true only when |delta| < 45°, the range Forward maps without clamping.
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        // x / R and y / R are the distance from the central meridian and
        // the latitude of the footpoint on the transverse sphere.
        const double X = (T.X - OffsetX) / R;
        const double D = (T.Y - OffsetY) / R;
        // These invert the forward pair: sin phi = sin D cos X and tan delta = tan X / cos D.
        // atan2 keeps delta's sign when cos D is negative. For example, X = Pi/6 and D = 0 give
        // phi 0 and delta 30°, which round-trips the forward example.
        const double phi = checked::ArcSin(std::sin(D) * std::cos(X));
        const double delta = std::atan2(std::tan(X), std::cos(D));
        return TInverseEstimate{{CentralMeridian + delta / Radian, phi / Radian}, std::fabs(delta) < NarrowZone};
    });
}

// --- Transverse Mercator on the sphere ---------------------------------------------

TTransverseCylinderProjection::TTransverseCylinderProjection()
{
    IsSphere = true;
    UsesCentralMeridian = true;
}

TProjectionInfo TTransverseCylinderProjection::GetInfo() const
{
    return {"Гаусса-Ламберта",
            "Поперечно-цилиндрическая проекция Гаусса-Ламберта. Применяется для составления карт в долготах до "
            "90° и не полярных широтах.",
            TransverseImageIndex};
}

auto TTransverseCylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    return [=, this](double Lon, double Lat) -> TModelPoint {
        const double delta = ClampedDifference(Lon, CentralMeridian, NarrowZone);
        const double phi = ClampedLatitude(Lat);
        // B = cos phi sin delta, and x = R/2 ln((1+B)/(1-B)) = R artanh B. For example, phi 0 and
        // delta 30° give B = 0.5 and x ≈ 0.549R. The 45° clamp keeps |B| ≤ sin 45°, so the
        // logarithm never sees 1 - B = 0.
        const double B = std::cos(phi) * std::sin(delta);
        return {R / 2 * checked::Ln(checked::Divide(1 + B, 1 - B)),
                R * std::atan(checked::Divide(std::tan(phi), std::cos(delta)))};
    };
}

void TTransverseCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TTransverseCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void TTransverseCylinderProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    const double R = static_cast<double>(SphereRadius);
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        const double X = (T.X - OffsetX) / R;
        const double D = (T.Y - OffsetY) / R;
        // This is the closed-form inverse: sin phi = sin D / cosh X and tan delta = sinh X / cos
        // D.
        const double phi = checked::ArcSin(std::sin(D) / std::cosh(X));
        const double delta = std::atan2(std::sinh(X), std::cos(D));
        return TInverseEstimate{{CentralMeridian + delta / Radian, phi / Radian}, std::fabs(delta) < NarrowZone};
    });
}

// --- Gauss-Krüger and UTM ------------------------------------------------------------

TGaussKrugerProjection::TGaussKrugerProjection() { UsesCentralMeridian = true; }

TProjectionInfo TGaussKrugerProjection::GetInfo() const
{
    return {"Гаусса-Крюгера",
            "Проекция Гаусса-Крюгера. Применяется для составления топографических карт масштаба 1:1 000 000. "
            "Наиболее точные результаты получаются при работе в диапазоне ±3° от осевого меридиана.",
            TransverseImageIndex};
}

double TGaussKrugerProjection::GetCentralScaleFactor() const { return 1; }

auto TGaussKrugerProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = static_cast<double>(SemiMajorAxis);
    const double b = static_cast<double>(SemiMinorAxis);
    // k0 is read once per map: it is 1 here and 0.9996 for UTM, and it scales both coordinates at
    // the end.
    const double k0 = GetCentralScaleFactor();
    const double e2 = EccentricitySquared(a, b);
    // The arc series is built once from a and b; Arc is passed the sine and cosine already
    // computed for the point.
    const TMeridianArcSeries arc(a, b);
    return [=, this](double Lon, double Lat) -> TModelPoint {
        const double l = ClampedDifference(Lon, CentralMeridian, NarrowZone);
        const double phi = ClampedLatitude(Lat);
        const double s = std::sin(phi);
        const double c = std::cos(phi);
        const double t = std::tan(phi);
        const double W = std::sqrt(1 - e2 * s * s);
        const double N = a / W;
        const double Mr = a * (1 - e2) / (W * W * W); // radius of curvature of the meridian
        // eta2 = N/Mr - 1 = (1 - e2 s^2)/(1 - e2) - 1, which is e'^2 cos^2 phi.
        const double eta2 = N / Mr - 1;
        const double t2 = t * t;
        const double l2 = l * l;
        const double Nc = N * c;
        const double c2 = c * c;
        // x is the series in l up to l^5, and y is the meridian arc plus the l^2 and l^4 terms. At
        // l = 0, x is 0 and y is the plain meridian arc.
        const double x = l * Nc *
                         (1 + l2 * c2 * (1 + eta2 - t2) / 6 +
                          l2 * l2 * c2 * c2 * (5 - 18 * t2 + t2 * t2 + 14 * eta2 - 58 * eta2 * t2) / 120);
        const double y = arc.Arc(phi, s, c) +
                         l2 * Nc * s / 2 * (1 + l2 * c2 * (5 - t2 + 9 * eta2 + 4 * eta2 * eta2) / 12);
        return {k0 * x, k0 * y};
    };
}

void TGaussKrugerProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TGaussKrugerProjection::PointForward() const { return OffsetMap(PointMap()); }

void TGaussKrugerProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // If the ellipsoid fails validation, the whole batch goes to the base Inverse instead of
    // raising.
    try {
        ValidateEllipsoid();
    } catch (...) {
        TWorldProjection::Inverse(Count, Src, Dst);
        return;
    }
    const double a = static_cast<double>(SemiMajorAxis);
    const double b = static_cast<double>(SemiMinorAxis);
    const double k0 = GetCentralScaleFactor();
    const double e2 = EccentricitySquared(a, b);
    const double ep2 = e2 / (1 - e2); // second eccentricity squared
    const double n = (a - b) / (a + b);
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n2 * n2;
    // The footpoint latitude of a meridian arc by the series in n, and the
    // series in x / N of the footpoint back to the latitude and longitude:
    // the textbook inverse of the classic series, within millimetres of
    // this Forward inside the zone, refined to its last digits.
    const double rectifying = a / (1 + n) * (1 + n2 / 4 + n4 / 64);
    const double f2 = 3 * n / 2 - 27 * n3 / 32;
    const double f4 = 21 * n2 / 16 - 55 * n4 / 32;
    const double f6 = 151 * n3 / 96;
    const double f8 = 1097 * n4 / 512;
    const TMeridianArcSeries arc(a, b);
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        const double x = (T.X - OffsetX) / k0;
        // mu is the rectifying latitude: the northing, with k0 divided out, over the rectifying
        // radius.
        const double mu = (T.Y - OffsetY) / k0 / rectifying;
        const double sin2 = std::sin(2 * mu);
        const double cos2 = std::cos(2 * mu);
        // The sines and cosines of 4mu, 6mu and 8mu come from the double-angle and addition
        // formulas on 2mu, so only two trigonometric calls are made.
        const double sin4 = 2 * sin2 * cos2;
        const double cos4 = 1 - 2 * sin2 * sin2;
        const double sin6 = sin4 * cos2 + cos4 * sin2;
        const double sin8 = 2 * sin4 * cos4;
        const double estimate = mu + f2 * sin2 + f4 * sin4 + f6 * sin6 + f8 * sin8;
        const double s0 = std::sin(estimate);
        const double c0 = std::cos(estimate);
        const double W = std::sqrt(1 - e2 * s0 * s0);
        const double N = a / W;
        const double Mr = a * (1 - e2) / (W * W * W);
        // One Newton step onto this Forward's own meridian arc, whose sin 6
        // phi term the series does not share (millimetres).
        const double d = ((T.Y - OffsetY) / k0 - arc.Arc(estimate, s0, c0)) / Mr;
        const double phi1 = estimate + d;
        // Sine and cosine are advanced to first order in the small step d instead of being
        // recomputed.
        const double s = s0 + c0 * d;
        const double c = c0 - s0 * d;
        const double t = s / c;
        const double t2 = t * t;
        // C is e'^2 cos^2 at the footpoint, the same quantity as eta2 in Forward.
        const double C = ep2 * c * c;
        const double D = x / N;
        const double D2 = D * D;
        const double phi = phi1 - N * t / Mr * D2 *
                                      (0.5 - D2 * (5 + 3 * t2 + 10 * C - 4 * C * C - 9 * ep2) / 24 +
                                       D2 * D2 * (61 + 90 * t2 + 298 * C + 45 * t2 * t2 - 252 * ep2 - 3 * C * C) / 720);
        const double l = D * (1 - D2 * (1 + 2 * t2 + C) / 6 +
                              D2 * D2 * (5 - 2 * C + 28 * t2 - 3 * C * C + 8 * ep2 + 24 * t2 * t2) / 120) / c;
        // The slopes of the map there: conformal, with the scale
        // k0 (1 + D^2 / 2) and the meridians turned by the convergence
        // l sin phi, close enough for the refinement.
        const double sinPhi = std::sin(phi);
        const double cosPhi = std::cos(phi);
        const double w = std::sqrt(1 - e2 * sinPhi * sinPhi);
        // Radian is folded into k, so east and north are metres per degree of longitude and
        // latitude.
        const double k = k0 * (1 + D2 / 2) * Radian;
        const double gamma = l * sinPhi;
        // Small-angle forms stand in for sin gamma and cos gamma.
        const double sinGamma = gamma;
        const double cosGamma = 1 - gamma * gamma / 2;
        const double east = k * a / w * cosPhi;
        const double north = k * a * (1 - e2) / (w * w * w);
        // The last four values are the rotation by gamma divided by the east and north scales,
        // which is the inverse of the rotated scale matrix, in degrees per metre. The second field
        // is always false here.
        return TInverseEstimate{{CentralMeridian + l / Radian, phi / Radian},
                                false,
                                cosGamma / east,
                                sinGamma / east,
                                -sinGamma / north,
                                cosGamma / north};
    });
}

TProjectionInfo TUTMProjection::GetInfo() const
{
    return {"UTM (Гаусса-Боага)",
            "Является универсальной поперечно-цилиндрической проекцией Меркатора. Известна также как проекция "
            "Гаусса-Боага. Применяется для составления топографических карт в США.",
            TransverseImageIndex};
}

// This factor is multiplied into both series coordinates by PointMap and divided out again by
// Inverse.
double TUTMProjection::GetCentralScaleFactor() const { return 0.9996; }

// --- Wide-zone Gauss-Krüger --------------------------------------------------------------

TProjectionInfo TWideGaussKrugerProjection::GetInfo() const
{
    return {"Гаусса-Крюгера для широкой полосы",
            "Проекция применяется для составления топографических карт масштаба 1:1 000 000, позволяет "
            "использовать любую разность долгот.",
            TransverseImageIndex};
}

auto TWideGaussKrugerProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = static_cast<double>(SemiMajorAxis);
    const double b = static_cast<double>(SemiMinorAxis);
    // n is the third flattening, and every series below is cut after n^3.
    const double n = checked::Divide(a - b, a + b);
    const double n2 = n * n;
    const double n3 = n2 * n;
    // Conformal latitude from the geodetic one.
    const double chi2 = -2 * (n - n2 / 3 - 2 * n3 / 3);
    const double chi4 = 5 * n2 / 3 - 16 * n3 / 15;
    const double chi6 = -26 * n3 / 15;
    // Rectifying radius and the coefficients of the series.
    const double A = a / (1 + n) * (1 + n2 / 4 + n2 * n2 / 64);
    const double alpha1 = n / 2 - 2 * n2 / 3 + 5 * n3 / 16;
    const double alpha2 = 13 * n2 / 48 - 3 * n3 / 5;
    const double alpha3 = 61 * n3 / 240;
    return [=, this](double Lon, double Lat) -> TModelPoint {
        const double l = ClampedDifference(Lon, CentralMeridian, WideZone);
        const double phi = ClampedLatitude(Lat);
        const double chi = phi + chi2 * std::sin(2 * phi) + chi4 * std::sin(4 * phi) + chi6 * std::sin(6 * phi);
        // xi and eta are the coordinates on the conformal sphere: xi = atan(tan chi / cos l) and
        // eta = artanh(sin l cos chi). The 60° clamp keeps tau ≤ sin 60° ≈ 0.866, so 1 - tau never
        // reaches zero.
        const double xi = std::atan(checked::Divide(std::tan(chi), std::cos(l)));
        const double tau = std::sin(l) * std::cos(chi);
        const double eta = 0.5 * checked::Ln(checked::Divide(1 + tau, 1 - tau));
        const double denominator = 1 - tau * tau;
        // With tau = tanh eta, sinh 2eta = 2tau/(1 - tau^2) and cosh 2eta = (1 + tau^2)/(1 -
        // tau^2). The higher multiples follow by the addition formulas, so no hyperbolic function
        // is called.
        const double sinh2 = checked::Divide(2 * tau, denominator);
        const double cosh2 = checked::Divide(1 + tau * tau, denominator);
        const double sinh4 = 2 * sinh2 * cosh2;
        const double cosh4 = cosh2 * cosh2 + sinh2 * sinh2;
        const double sinh6 = sinh4 * cosh2 + cosh4 * sinh2;
        const double cosh6 = cosh4 * cosh2 + sinh4 * sinh2;
        // These are Krüger's sums x = A(eta + Σ alpha_j cos 2j·xi sinh 2j·eta) and y = A(xi + Σ
        // alpha_j sin 2j·xi cosh 2j·eta), with no scale factor applied. A point on the equator at
        // the central meridian gives xi = eta = 0, so both coordinates are 0.
        return {A * (eta + alpha1 * std::cos(2 * xi) * sinh2 + alpha2 * std::cos(4 * xi) * sinh4 +
                     alpha3 * std::cos(6 * xi) * sinh6),
                A * (xi + alpha1 * std::sin(2 * xi) * cosh2 + alpha2 * std::sin(4 * xi) * cosh4 +
                     alpha3 * std::sin(6 * xi) * cosh6)};
    };
}

void TWideGaussKrugerProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TWideGaussKrugerProjection::PointForward() const { return OffsetMap(PointMap()); }

void TWideGaussKrugerProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // This map has no estimate of its own, so the base class's Inverse does the whole batch.
    TWorldProjection::Inverse(Count, Src, Dst);
}
