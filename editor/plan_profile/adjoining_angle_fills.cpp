/*
 * Plain formulas for the adjoining horizontal angles, in radians; only the closed-traverse fill
 * wraps its result, and by at most one turn.
 */
#include "editor/plan_profile/adjoining_angle_fills.h"

#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

} // namespace

double FirstStationAngleFill(double BeginDirection, double FirstDirection)
{
    return 2 * Pi - (FirstDirection - BeginDirection - Pi);
}

double ClosedAimingEndAngleFill(double BeginDirection, double LastDirection)
{
    const double r = LastDirection - BeginDirection + 2 * Pi;
    // Example: b = 1 and dn = 2 give r = 1 + 2 pi, which is past 2 pi, so 1 is returned.
    if (r < 0)
        return r + 2 * Pi;
    if (r > 2 * Pi)
        return r - 2 * Pi;
    return r;
}

double LockedAimingEndAngleFill(double BeginDirection, double LastDirection)
{
    return LastDirection - BeginDirection + Pi;
}

double AimingEndAngleFill(double AimingEndDirection, double LastDirection)
{
    return Pi - AimingEndDirection + LastDirection;
}
