/*
 * Holds the rectangle helpers not inlined in the header, for device rectangles (integer, Y down)
 * and real rectangles (double, Y up): corners, shifting, ordering, union, intersection,
 * containment and distance. The device and real versions mirror each other's Top and Bottom
 * comparisons, since the larger Y bound is Bottom for one and Top for the other. Each distance
 * function first tests containment and then hands the four corners to one shared routine that
 * measures to each side.
 */
#include "foundation/geometry/rect_operations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/geometry/line_geometry.h"

namespace {

// Adds in 64 bits and clamps, so INT32_MAX + 1 gives INT32_MAX instead of wrapping to INT32_MIN.
int32_t SaturatedSum(int32_t a, int32_t b)
{
    const int64_t sum = int64_t(a) + b;
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// The least distance from P to the four sides of a quadrangle.
double DistanceToSides(const TModelPoint& P, const std::array<TModelPoint, 4>& corners)
{
    // Starts above any finite distance so that the first side's distance always replaces it.
    double best = 1.7e308;
    for (size_t i = 0; i < corners.size(); ++i) {
        // Side i runs from corner i to the next, and the modulo closes the quadrangle with the
        // left-bottom to left-top side.
        const double d = PointToSegmentDistance(P, corners[i], corners[(i + 1) % corners.size()], true);
        best = std::min(best, d);
    }
    return best;
}

}  // namespace

TFlatPoint FlatRectCenter(const TFlatRect& R)
{
    return {(R.Left + R.Right) / 2, (R.Bottom + R.Top) / 2};
}

TPoint RectRightTop(const TRect& R) { return {R.Right, R.Top}; }
TPoint RectLeftBottom(const TRect& R) { return {R.Left, R.Bottom}; }
TFlatPoint FlatRectLeftBottom(const TFlatRect& R) { return {R.Left, R.Bottom}; }
TFlatPoint FlatRectRightTop(const TFlatRect& R) { return {R.Right, R.Top}; }
TModelPoint ModelRectLeftBottom(const TModelRect& R) { return {R.Left, R.Bottom}; }
TModelPoint ModelRectLeftTop(const TModelRect& R) { return {R.Left, R.Top}; }
TModelPoint ModelRectRightTop(const TModelRect& R) { return {R.Right, R.Top}; }
TModelPoint ModelRectRightBottom(const TModelRect& R) { return {R.Right, R.Bottom}; }

std::array<TPoint, 4> RectCorners(const TRect& R)
{
    return {{{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}}};
}

std::array<TFlatPoint, 4> FlatRectCorners(const TFlatRect& R)
{
    return {{{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}}};
}

std::array<TModelPoint, 4> ModelRectCorners(const TModelRect& R)
{
    return FlatRectCorners(R);
}

void MoveRect(TRect& R, int32_t DX, int32_t DY)
{
    // Each coordinate saturates on its own, so a rectangle near the limit can shrink: Left
    // 2147483640, Right 2147483646 moved by DX 10 both become 2147483647, width 0.
    R.Left = SaturatedSum(R.Left, DX);
    R.Right = SaturatedSum(R.Right, DX);
    R.Top = SaturatedSum(R.Top, DY);
    R.Bottom = SaturatedSum(R.Bottom, DY);
}

bool NormalizeFlatRect(TFlatRect& R)
{
    bool swapped = false;
    if (R.Left > R.Right) {
        std::swap(R.Left, R.Right);
        swapped = true;
    }
    // Real rectangles have Y up, so Top must be the larger bound here, the reverse of
    // NormalizeRect.
    if (R.Bottom > R.Top) {
        std::swap(R.Bottom, R.Top);
        swapped = true;
    }
    return swapped;
}

bool NormalizeRect(TRect& R)
{
    bool swapped = false;
    if (R.Right < R.Left) {
        std::swap(R.Left, R.Right);
        swapped = true;
    }
    if (R.Bottom < R.Top) {
        std::swap(R.Bottom, R.Top);
        swapped = true;
    }
    return swapped;
}

bool IsZeroRect(const TRect& R)
{
    return R.Left == 0 && R.Top == 0 && R.Right == 0 && R.Bottom == 0;
}

bool IsEmptyRect(const TRect& R)
{
    return R.Right < R.Left || R.Bottom < R.Top;
}

bool SameRect(const TRect& A, const TRect& B)
{
    return A == B;
}

bool SameModelRect(const TModelRect& A, const TModelRect& B)
{
    return SameValue(A.Left, B.Left) && SameValue(A.Top, B.Top) && SameValue(A.Right, B.Right) &&
           SameValue(A.Bottom, B.Bottom);
}

TRect RectUnion(const TRect& A, const TRect& B)
{
    if (IsEmptyRect(A))
        return B;
    if (IsEmptyRect(B))
        return A;
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
}

TRect RectIntersection(const TRect& A, const TRect& B)
{
    if (IsEmptyRect(A))
        return B;
    if (IsEmptyRect(B))
        return A;
    const TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                  std::min(A.Bottom, B.Bottom)};
    // Strict comparisons turn a shared edge into EmptyRect: A {0,0,10,10} and B {10,0,20,10} give
    // Left = Right = 10.
    return r.Left < r.Right && r.Top < r.Bottom ? r : EmptyRect;
}

TFlatRect ExtendFlatRect(const TFlatRect& R, const TFlatPoint& P)
{
    // Y is up, so Top takes the maximum and Bottom the minimum.
    return {std::min(P.X, R.Left), std::max(P.Y, R.Top), std::max(P.X, R.Right),
            std::min(P.Y, R.Bottom)};
}

bool PointInRect(const TDoublePoint& P, const TRect& R)
{
    return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}

bool PointInFlatRect(const TFlatPoint& P, const TFlatRect& R)
{
    return R.Left <= P.X && P.X <= R.Right && R.Bottom <= P.Y && P.Y <= R.Top;
}

bool PointInModelRect(const TModelPoint& P, const TModelRect& R)
{
    return PointInFlatRect(P, R);
}

double DistanceToRect(const TDoublePoint& P, const TRect& R, double InsideValue)
{
    // Without this test a point inside would get its distance to the nearest side rather than
    // InsideValue.
    if (PointInRect(P, R))
        return InsideValue;
    // The integer corners become doubles so the shared side measurement works in real coordinates.
    const std::array<TPoint, 4> corners = RectCorners(R);
    std::array<TModelPoint, 4> real;
    std::transform(corners.begin(), corners.end(), real.begin(),
                   [](const TPoint& c) { return TModelPoint{double(c.X), double(c.Y)}; });
    return DistanceToSides(P, real);
}

double DistanceToFlatRect(const TFlatPoint& P, const TFlatRect& R, double InsideValue)
{
    if (PointInFlatRect(P, R))
        return InsideValue;
    return DistanceToSides(P, FlatRectCorners(R));
}

double DistanceToModelRect(const TModelPoint& P, const TModelRect& R, double InsideValue)
{
    return DistanceToFlatRect(P, R, InsideValue);
}
