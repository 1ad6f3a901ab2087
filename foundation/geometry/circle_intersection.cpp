#include "foundation/geometry/circle_intersection.h"

#include <cmath>
#include <utility>

#include "foundation/geometry/point_operations.h"

namespace {

// The two roots of h t^2 + beta t + gamma = 0, the greater first; nothing
// when there is no real root or the coefficients are not finite numbers.
bool SolveQuadratic(double h, double beta, double gamma, double& t1, double& t2)
{
    const double d = beta * beta - 4 * h * gamma;
    if (!std::isfinite(d) || !std::isfinite(h) || d < 0)
        return false;
    t1 = (-beta + std::sqrt(d)) / (2 * h);
    t2 = (-beta - std::sqrt(d)) / (2 * h);
    return std::isfinite(t1) && std::isfinite(t2);
}

// The meeting points on the line u x + v y = k where |u| > |v|: the
// quadratic is solved for y, and x follows from the line. c1x and c1y are
// the first centre with its coordinates in the same roles, f the first
// circle's R1^2 - |C1|^2.
bool SolveAlongLine(double u, double v, double k, double c1x, double c1y, double f,
                    TModelPoint& q1, TModelPoint& q2)
{
    const double h = (v / u) * (v / u) + 1;
    const double beta = -2 * v * k / (u * u) + 2 * v * c1x / u - 2 * c1y;
    const double gamma = k * k / (u * u) - 2 * c1x * k / u - f;
    double y1, y2;
    if (!SolveQuadratic(h, beta, gamma, y1, y2))
        return false;
    q1 = {(k - v * y1) / u, y1};
    q2 = {(k - v * y2) / u, y2};
    return std::isfinite(q1.X) && std::isfinite(q2.X);
}

}  // namespace

bool IntersectCircles(const TModelPoint& C1, const TModelPoint& C2, double R1, double R2,
                      TModelPoint& P1, TModelPoint& P2)
{
    if (ModelPointDistance(C1, C2) > R1 + R2)
        return false;
    // Subtracting the two circle equations leaves the line through both
    // meeting points: dx x + dy y = k.
    const double f1 = R1 * R1 - C1.X * C1.X - C1.Y * C1.Y;
    const double f2 = R2 * R2 - C2.X * C2.X - C2.Y * C2.Y;
    const double k = (f1 - f2) / 2;
    const double dx = C2.X - C1.X;
    const double dy = C2.Y - C1.Y;
    TModelPoint q1, q2;
    if (std::fabs(dx) > std::fabs(dy)) {
        if (!SolveAlongLine(dx, dy, k, C1.X, C1.Y, f1, q1, q2))
            return false;
    } else {
        // The same with the axes exchanged; the roots are then X values.
        if (!SolveAlongLine(dy, dx, k, C1.Y, C1.X, f1, q1, q2))
            return false;
        std::swap(q1.X, q1.Y);
        std::swap(q2.X, q2.Y);
    }
    P1 = q1;
    P2 = q2;
    return true;
}
