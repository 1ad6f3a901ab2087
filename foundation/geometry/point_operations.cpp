/*
 * Implements the point helpers: arithmetic, exact and tolerant comparisons, NaN and undefined
 * checks, and Euclidean distances. The Flat and Model variants forward to the Double ones, so a
 * change made in SameDoublePoint, IsUndefinedFlatPoint or DoublePointDistance carries over to
 * them. Every distance ends in VectorLength.
 */
#include "foundation/geometry/point_operations.h"

#include <cmath>
#include <utility>

TFlatPoint AddFlatPoints(const TFlatPoint& A, const TFlatPoint& B)
{
    return {A.X + B.X, A.Y + B.Y};
}

TFlatPoint SubtractFlatPoints(const TFlatPoint& A, const TFlatPoint& B)
{
    // The subtraction runs second minus first: for A = (1,1) and B = (4,5) the result is (3,4).
    return {B.X - A.X, B.Y - A.Y};
}

TModelPoint ModelMidPoint(const TModelPoint& A, const TModelPoint& B)
{
    return {(A.X + B.X) / 2, (A.Y + B.Y) / 2};
}

TModelPoint PolarPoint(const TModelPoint& Origin, double Distance, double Angle)
{
    // Angle 0 points along +X. With Angle pi/2 and Distance 2 from (1,1), the result is (1,3) up
    // to rounding.
    return {Origin.X + Distance * std::cos(Angle), Origin.Y + Distance * std::sin(Angle)};
}

void SwapDoubles(double& A, double& B)
{
    std::swap(A, B);
}

bool SamePoint(const TPoint& A, const TPoint& B)
{
    return A == B;
}

bool SameDoublePoint(const TDoublePoint& A, const TDoublePoint& B)
{
    return SameValue(A.X, B.X) && SameValue(A.Y, B.Y);
}

bool SameModelPoint(const TModelPoint& A, const TModelPoint& B)
{
    return SameDoublePoint(A, B);
}

bool IsNanModelPoint(const TModelPoint& P)
{
    return std::isnan(P.X) || std::isnan(P.Y);
}

bool IsUndefinedFlatPoint(const TFlatPoint& P)
{
    return SameValue(P.X, UndefinedValue) || SameValue(P.Y, UndefinedValue);
}

bool IsUndefinedModelPoint(const TModelPoint& P)
{
    return IsUndefinedFlatPoint(P);
}

double VectorLength(const TDoublePoint& V)
{
    return std::sqrt(V.X * V.X + V.Y * V.Y);
}

double PointDistance(const TPoint& A, const TPoint& B)
{
    // Converting B's coordinate to double before subtracting makes the whole difference a Double,
    // so extreme integer coordinates cannot overflow.
    return VectorLength({double(B.X) - A.X, double(B.Y) - A.Y});
}

double DoublePointDistance(const TDoublePoint& A, const TDoublePoint& B)
{
    return VectorLength({B.X - A.X, B.Y - A.Y});
}

double FlatPointDistance(const TFlatPoint& A, const TFlatPoint& B)
{
    return DoublePointDistance(A, B);
}

double ModelPointDistance(const TModelPoint& A, const TModelPoint& B)
{
    return DoublePointDistance(A, B);
}
