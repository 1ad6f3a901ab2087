#include "projections/ellipsoid_formulas.h"

#include "projections/checked_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double Radian = std::numbers::pi / 180;
} // namespace

double Eccentricity(double a, double b) { return checked::Sqrt(EccentricitySquared(a, b)); }

double EccentricitySquared(double a, double b)
{
    const double ratio = checked::Divide(b, a);
    return 1 - ratio * ratio;
}

double PrimeVerticalRadius(double a, double b, double Lat)
{
    const double s = std::sin(Lat * Radian);
    return checked::Divide(a, checked::Sqrt(1 - EccentricitySquared(a, b) * s * s));
}

double ParallelRadius(double a, double b, double Lat)
{
    return PrimeVerticalRadius(a, b, Lat) * std::cos(Lat * Radian);
}

double IsometricLatitudeFactor(double a, double b, double Lat)
{
    const double phi = Lat * Radian;
    const double e = Eccentricity(a, b);
    const double psi = checked::ArcSin(e * std::sin(phi));
    const double quarter = std::numbers::pi / 4;
    return checked::Divide(checked::Tan(quarter + phi / 2), checked::Power(checked::Tan(quarter + psi / 2), e));
}

TIsometricLatitude::TIsometricLatitude(double a, double b) : FE(Eccentricity(a, b)) {}

double TIsometricLatitude::operator()(double SinPhi, double CosPhi) const
{
    // atanh(s) as ln((1 + |s|) / c) with the sign of s: as exact near the
    // poles as the cosine is.
    const double spherical = std::log((1 + std::fabs(SinPhi)) / CosPhi);
    return std::copysign(spherical, SinPhi) - FE * std::atanh(FE * SinPhi);
}

double TIsometricLatitude::Latitude(double Q) const
{
    // sinh of the isometric latitude, tau' = tau sqrt(1 + sigma^2) -
    // sigma sqrt(1 + tau^2) with tau = tan phi and sigma = sinh(e atanh(e
    // sin phi)), solved for tau from the sphere's value tau' / (1 - e^2).
    const double taup = std::sinh(Q);
    const double e2m = 1 - FE * FE;
    double tau = taup / e2m;
    for (int i = 0; i < 5; ++i) {
        const double tau1 = std::hypot(1.0, tau);
        const double sigma = std::sinh(FE * std::atanh(FE * tau / tau1));
        const double taupa = std::hypot(1.0, sigma) * tau - sigma * tau1;
        const double step = (taup - taupa) / std::hypot(1.0, taupa) * (1 + e2m * tau * tau) / (e2m * tau1);
        tau += step;
        if (!(std::fabs(step) >= 1e-15 * std::max(1.0, std::fabs(tau))))
            break;
    }
    return std::atan(tau);
}

double AuthalicSeries(double a, double b, double Lat)
{
    const double e2 = EccentricitySquared(a, b);
    const double s = std::sin(Lat * Radian);
    const double s2 = s * s;
    return b * b * s * (1 + s2 * e2 * (2.0 / 3 + s2 * e2 * (3.0 / 5 + s2 * e2 * (4.0 / 7))));
}

double MeridianArc(double a, double b, double Lat)
{
    const double phi = Lat * Radian;
    return TMeridianArcSeries(a, b).Arc(phi, std::sin(phi), std::cos(phi));
}

TMeridianArcSeries::TMeridianArcSeries(double a, double b)
{
    const double n = checked::Divide(a - b, a + b);
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n2 * n2;
    FScale = a / (1 + n);
    FC0 = 1 + n2 / 4 + n4 / 64;
    FC2 = 1.5 * n - 0.1875 * n3;
    FC4 = 0.9375 * n2 - 0.234375 * n4;
    // The sin 6 phi coefficient is 5/6 n^3, not the 35/48 n^3 of Helmert's
    // series: kept so that every meridian arc of the library, and the maps
    // made with it, stay as they always were (about 3 mm at most).
    FC6 = 5.0 / 6 * n3;
}

double TMeridianArcSeries::Arc(double Phi, double SinPhi, double CosPhi) const
{
    // sin 2k phi from the sine and cosine by the multiple-angle formulas.
    const double sin2 = 2 * SinPhi * CosPhi;
    const double cos2 = (CosPhi - SinPhi) * (CosPhi + SinPhi);
    const double sin4 = 2 * sin2 * cos2;
    const double cos4 = 1 - 2 * sin2 * sin2;
    const double sin6 = sin4 * cos2 + cos4 * sin2;
    return FScale * (FC0 * Phi - FC2 * sin2 + FC4 * sin4 - FC6 * sin6);
}

void PoleDistanceAzimuth(double Lon, double Lat, double PoleLon, double PoleLat, double E2, double& Z,
                         double& A)
{
    const double s1 = std::sin(Lat * Radian);
    const double c1 = std::cos(Lat * Radian);
    const double s2 = std::sin(PoleLat * Radian);
    const double c2 = std::cos(PoleLat * Radian);
    const double delta = (Lon - PoleLon) * Radian;
    const double sd = std::sin(delta);
    const double cd = std::cos(delta);
    const double t1 = s1 * c2 - c1 * s2 * cd;
    const double t2 = c1 * sd;
    const double t3 = s1 * s2 + c1 * c2 * cd;
    const double d = s1 - s2;
    // Rounding takes q a hair past 1 near the pole itself; the clamp keeps
    // the arccosine defined there.
    const double q = std::clamp(E2 * d * (s1 * t3 - s2) + t3, -1.0, 1.0);
    Z = std::acos(q);
    const double w = std::sqrt(1 - q * q);
    if (std::fabs(w) <= 1e-12) {
        A = 0;
        return;
    }
    A = OrOnFault(0, [&] {
        return std::atan2(checked::Divide((E2 * d * s1 + 1) * t2, w),
                          checked::Divide(E2 * d * (s1 * t1 - c2) + t1, w));
    });
}
