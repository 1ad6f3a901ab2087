#pragma once
// Formulas of the reference ellipsoid shared by the projection families.
// a and b are the semi-axes in metres, Lat a latitude in degrees; every
// formula accepts a = b and then gives the spherical value. Callers pass
// valid axes (a >= b > 0): nothing here checks them, and an operation with
// no valid result raises the arithmetic exception of checked_math.h.

// First eccentricity e = sqrt(1 - (b/a)^2) and its square.
double Eccentricity(double a, double b);
double EccentricitySquared(double a, double b);

// Radius of curvature in the prime vertical, N = a / sqrt(1 - e^2 sin^2 phi).
double PrimeVerticalRadius(double a, double b, double Lat);

// Radius of the parallel, N cos phi.
double ParallelRadius(double a, double b, double Lat);

// U = tan(pi/4 + phi/2) / tan(pi/4 + psi/2)^e with sin psi = e sin phi;
// ln U is the isometric latitude.
double IsometricLatitudeFactor(double a, double b, double Lat);

// The isometric latitude ln U of one ellipsoid, its eccentricity worked out
// once, for projections that need it for many points: of a latitude inside
// (-90, 90) given by its sine and cosine,
// atanh(sin phi) - e atanh(e sin phi).
class TIsometricLatitude {
public:
    TIsometricLatitude(double a, double b);
    double operator()(double SinPhi, double CosPhi) const;
    // The latitude (radians) whose isometric latitude is Q, to the last
    // digit: Newton's method on tan phi.
    double Latitude(double Q) const;

private:
    double FE;
};

// Area function of the zone between the equator and the parallel:
// b^2 (s + 2/3 e^2 s^3 + 3/5 e^4 s^5 + 4/7 e^6 s^7), s = sin phi (the area of
// the zone is 2 pi times it).
double AuthalicSeries(double a, double b, double Lat);

// Length of the meridian from the equator to the parallel, by the series in
// n = (a - b) / (a + b) up to sin 6 phi.
double MeridianArc(double a, double b, double Lat);

// The meridian-arc series of one ellipsoid, its coefficients worked out
// once, for projections that need the arc of many points.
class TMeridianArcSeries {
public:
    TMeridianArcSeries(double a, double b);
    // The arc at phi (radians), given its sine and cosine.
    double Arc(double Phi, double SinPhi, double CosPhi) const;

private:
    double FScale, FC0, FC2, FC4, FC6;
};

// Polar distance Z and azimuth A (radians) of the point (Lon, Lat) about a
// pole at (PoleLon, PoleLat), all in degrees, corrected to first order by
// the coefficient E2 (the families pass e^2; with 0 it is the spherical
// distance and the azimuth seen from the pole, sin A going with the
// eastward difference of longitude). A is 0 at the pole itself.
void PoleDistanceAzimuth(double Lon, double Lat, double PoleLon, double PoleLat, double E2, double& Z,
                         double& A);
