#pragma once
// Pieces shared by the conic projections: the unrolled cone and the
// reference parallels worked out from the parameters.

#include "projections/world_projection.h"

#include <cmath>

// A point at the polar radius Rho from the apex and at the angle Delta
// (radians) from the central meridian, the apex at the ordinate Apex,
// before the offsets. A negative Rho turns the map upside down.
inline TModelPoint ConicPoint(double Rho, double Delta, double Apex)
{
    return {Rho * std::sin(Delta), Apex - Rho * std::cos(Delta)};
}

// Offers the central meridian and the polar radius of the apex, with the
// standard parallel and the south and north parallels where asked.
inline void OfferConeParameters(TWorldProjection& P, bool StandardParallel, bool Parallels)
{
    P.UsesCentralMeridian = true;
    P.UsesPolarRadius = true;
    P.UsesStandardParallel = StandardParallel;
    P.UsesParallels = Parallels;
}

// A parallel (degrees) moved off the equator to +-0.001 when it lies
// closer, so that a cone exists.
inline double AdjustedParallel(double Lat)
{
    if (std::fabs(Lat) < 0.001)
        return Lat > 0 ? 0.001 : -0.001;
    return Lat;
}

// The mean parallel of a belt (adjusted off the equator) and the two
// principal parallels half its span from it, the span first widened to
// MinHalfSpan each way when narrower.
struct TConicParallels {
    double Mean;
    double First;
    double Second;
};

inline TConicParallels ConicParallels(double South, double North, double MinHalfSpan = 0)
{
    const double mean = AdjustedParallel((South + North) / 2);
    double half = (North - South) / 2;
    if (std::fabs(half) < MinHalfSpan)
        half = MinHalfSpan;
    return {mean, mean - half, mean + half};
}
