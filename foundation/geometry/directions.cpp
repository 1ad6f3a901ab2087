#include "foundation/geometry/directions.h"

#include <cmath>
#include <numbers>

namespace {

// atan2 kept within (-pi, pi]: a negative zero Y would otherwise give -pi
// for a vector along -X. atan2 is defined for every pair that holds no NaN,
// infinities included, so no further fallback is needed.
double Atan2Direction(double y, double x, bool positive)
{
    double a = std::atan2(y, x);
    if (a == -std::numbers::pi)
        a = std::numbers::pi;
    if (positive && a < 0)
        a += 2 * std::numbers::pi;
    return a;
}

// Device vectors are exact in reals, so their differences never overflow.
double DeviceDirection(double dx, double dy, bool positive)
{
    if (dx == 0 && dy == 0)
        return 0;
    return Atan2Direction(dy, dx, positive);
}

}  // namespace

double PointVectorDirection(const TPoint& V, bool Positive)
{
    return DeviceDirection(V.X, V.Y, Positive);
}

double PointDirection(const TPoint& A, const TPoint& B, bool Positive)
{
    return DeviceDirection(double(B.X) - A.X, double(B.Y) - A.Y, Positive);
}

double VectorDirection(const TModelPoint& V, bool Positive)
{
    if (std::isnan(V.X) || std::isnan(V.Y))
        return UndefinedValue;
    if (IsZeroValue(V.X) && IsZeroValue(V.Y))
        return 0;
    return Atan2Direction(V.Y, V.X, Positive);
}

double DirectionAngle(const TModelPoint& A, const TModelPoint& B, bool Positive)
{
    if (std::isnan(A.X) || std::isnan(A.Y) || std::isnan(B.X) || std::isnan(B.Y))
        return UndefinedValue;
    return VectorDirection({B.X - A.X, B.Y - A.Y}, Positive);
}

double PseudoAngle(const TModelPoint& U, const TModelPoint& V)
{
    const double dot = U.X * V.X + U.Y * V.Y;
    const double cross = U.X * V.Y - V.X * U.Y;
    const double c2 = dot * dot / ((U.X * U.X + U.Y * U.Y) * (V.X * V.X + V.Y * V.Y));
    if (cross >= 0)
        return dot >= 0 ? 1 - c2 : 1 + c2;
    return dot >= 0 ? c2 - 1 : -1 - c2;
}
