/*
 * Snaps a point by trying every step direction on its circle and keeping the candidate nearest the
 * point. The relative form measures the steps from the direction of the incoming segment instead
 * of the X axis.
 */
#include "foundation/geometry/angle_snapping.h"

#include <cmath>
#include <numbers>

#include "foundation/geometry/directions.h"
#include "foundation/geometry/point_operations.h"

namespace {

constexpr double FullTurn = 2 * std::numbers::pi;

double StepRadians(int stepDegrees)
{
    return stepDegrees * std::numbers::pi / 180;
}

bool IsFinitePoint(const TModelPoint& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

}  // namespace

void SnapToAngleStep(const TModelPoint& Centre, TModelPoint& P, int StepDegrees)
{
    if (StepDegrees <= 0)
        return;
    const double radius = ModelPointDistance(P, Centre);
    const double step = StepRadians(StepDegrees);
    double nearest = radius;
    double best = 0;
    // Candidates are 0, step, 2·step and so on while below a full turn. A 7 degree step gives 52
    // directions ending at 357, and a step of 360 or more tries only direction 0.
    for (double a = 0; a < FullTurn; a += step) {
        const double d = ModelPointDistance(PolarPoint(Centre, radius, a), P);
        if (d < nearest) {
            nearest = d;
            best = a;
        }
    }
    const TModelPoint snapped = PolarPoint(Centre, radius, best);
    // A NaN or infinite input makes the polar point not finite, and P is then kept as it was.
    if (IsFinitePoint(snapped))
        P = snapped;
}

void SnapToRelativeAngleStep(const TModelPoint& Previous, const TModelPoint& Vertex,
                             TModelPoint& P, bool AllowReversal, int StepDegrees)
{
    if (StepDegrees <= 0)
        return;
    const double base = DirectionAngle(Previous, Vertex, false);
    // When no base direction can be had, P is left unchanged.
    if (IsUndefined(base))
        return;
    const double radius = ModelPointDistance(P, Vertex);
    const double step = StepRadians(StepDegrees);
    // Unlike SnapToAngleStep, nearest starts near the largest double, so any finite candidate
    // wins, however far away it is.
    double nearest = 1.7e308;
    bool found = false;
    double best = 0;
    for (double s = 0; s < FullTurn; s += step) {
        // The turn of half a circle points back toward Previous.
        if (!AllowReversal && std::fabs(s - std::numbers::pi) <= 0.001)
            continue;
        const double d = ModelPointDistance(PolarPoint(Vertex, radius, base + s), P);
        if (d < nearest) {
            nearest = d;
            best = s;
            found = true;
        }
    }
    // found stays false only if no distance compares below the starting value, as with NaN
    // distances.
    if (!found)
        return;
    const TModelPoint snapped = PolarPoint(Vertex, radius, base + best);
    if (IsFinitePoint(snapped))
        P = snapped;
}
