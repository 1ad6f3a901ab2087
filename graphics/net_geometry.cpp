/*
 * Decides whether a node lies on a segment within a tolerance, and where two lines cross, with Z
 * and M carried to the crossing. Every quantity is computed first and then checked for finiteness,
 * so zero lengths and parallel lines come out as false instead of as NaN comparisons.
 */
#include "graphics/net_geometry.h"

#include <cmath>

namespace {

double SquaredDistance(const TNetNode& P, const TNetNode& Q)
{
    const double dx = Q.X - P.X;
    const double dy = Q.Y - P.Y;
    return dx * dx + dy * dy;
}

// The value at the crossing: fractions T along A-B and U along C-D, each
// measured from the segment's first node.
double CrossingValue(double A, double B, double C, double D, double T, double U)
{
    // Equal values are returned as they are. Running them through the formula could change them by
    // rounding, and two infinite values would give NaN from B - A.
    if (A == B && B == C && C == D)
        return A;
    return (A + T * (B - A) + C + U * (D - C)) / 2;
}

}  // namespace

bool NodeSplitsSegment(const TNetNode& P, const TNetNode& A, const TNetNode& B, double T)
{
    const double t2 = T * T;
    const double dx = B.X - A.X;
    const double dy = B.Y - A.Y;
    const double length2 = dx * dx + dy * dy;
    // This is the dot product of P-A and B-P. It is positive only when the angle at P is obtuse,
    // so P lies inside the circle on A-B. For A=(0,0), B=(2,0), P=(1,0) it is 1*1 + 0 = 1.
    const double inCircle = (P.X - A.X) * (B.X - P.X) + (P.Y - A.Y) * (B.Y - P.Y);
    const double toA = SquaredDistance(P, A);
    const double toB = SquaredDistance(P, B);
    // This is the distance from P to the line, as a cross product over the length. When A equals B
    // it divides by zero, and the finite check catches that.
    const double toLine = std::fabs(dy * (P.X - A.X) - dx * (P.Y - A.Y)) / std::hypot(dy, dx);
    for (const double v : {t2, length2, inCircle, toA, toB, toLine})
        if (!std::isfinite(v))
            return false;
    // toLine is a plain distance, so it is compared with T, not with its square.
    return length2 > t2 && inCircle > 0 && toA > t2 && toB > t2 && toLine < T;
}

bool CrossingPoint(const TNetNode& A, const TNetNode& B, const TNetNode& C, const TNetNode& D,
                   TNetCrossing& Crossing)
{
    const double rx = B.X - A.X, ry = B.Y - A.Y;
    const double sx = D.X - C.X, sy = D.Y - C.Y;
    const double qx = C.X - A.X, qy = C.Y - A.Y;
    const double denominator = rx * sy - ry * sx;
    // t and u come from Cramer's rule. For A=(0,0), B=(2,0), C=(1,-1), D=(1,1) the denominator is
    // 4 and t = u = 0.5, which gives (1,0). Parallel lines make the denominator 0.
    const double t = (qx * sy - qy * sx) / denominator;
    const double u = (qx * ry - qy * rx) / denominator;
    const double x = A.X + t * rx;
    const double y = A.Y + t * ry;
    if (!std::isfinite(t) || !std::isfinite(u) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    Crossing.X = x;
    Crossing.Y = y;
    Crossing.Z = CrossingValue(A.Z, B.Z, C.Z, D.Z, t, u);
    Crossing.M = CrossingValue(A.M, B.M, C.M, D.M, t, u);
    return true;
}
