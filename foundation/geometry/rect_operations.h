#pragma once
// Building, combining, testing and measuring rectangles.
//
// Device rectangles (TRect) have Y down; real rectangles have Y up, so their
// Top is the largest Y. A real rectangle is empty when Left > Right or
// Bottom > Top, a device one when Right < Left or Bottom < Top; a rectangle
// of zero width or height is not empty. Quadrangles list the corners
// left-top, right-top, right-bottom, left-bottom.

#include <algorithm>
#include <array>

#include "foundation/geometry/geometry_records.h"

// Constructors from the bounds, taken as given (no reordering).
constexpr TDoubleRect MakeDoubleRect(double Xmin, double Ymin, double Xmax, double Ymax)
{
    return {Xmin, Ymax, Xmax, Ymin};
}
constexpr TFlatRect MakeFlatRect(double Xmin, double Ymin, double Xmax, double Ymax)
{
    return MakeDoubleRect(Xmin, Ymin, Xmax, Ymax);
}
constexpr TModelRect MakeModelRect(double Xmin, double Ymin, double Xmax, double Ymax)
{
    return MakeDoubleRect(Xmin, Ymin, Xmax, Ymax);
}
// The degenerate rectangle at P.
constexpr TModelRect ModelPointRect(const TModelPoint& P) { return {P.X, P.Y, P.X, P.Y}; }

// Centre and corners.
TFlatPoint FlatRectCenter(const TFlatRect& R);
TPoint RectRightTop(const TRect& R);
TPoint RectLeftBottom(const TRect& R);
TFlatPoint FlatRectLeftBottom(const TFlatRect& R);
TFlatPoint FlatRectRightTop(const TFlatRect& R);
TModelPoint ModelRectLeftBottom(const TModelRect& R);
TModelPoint ModelRectLeftTop(const TModelRect& R);
TModelPoint ModelRectRightTop(const TModelRect& R);
TModelPoint ModelRectRightBottom(const TModelRect& R);
std::array<TPoint, 4> RectCorners(const TRect& R);
std::array<TFlatPoint, 4> FlatRectCorners(const TFlatRect& R);
std::array<TModelPoint, 4> ModelRectCorners(const TModelRect& R);

// R widened by D (or DX, DY) on each side.
inline TModelRect InflateModelRect(const TModelRect& R, double D);
inline TModelRect InflateModelRectXY(const TModelRect& R, double DX, double DY);
// Shifts R by DX, DY; coordinates stop at the ends of the 32-bit range.
void MoveRect(TRect& R, int32_t DX, int32_t DY);
// Put the bounds in order; True when anything was swapped.
bool NormalizeFlatRect(TFlatRect& R);
bool NormalizeRect(TRect& R);

// Tests.
bool IsZeroRect(const TRect& R);
bool IsEmptyRect(const TRect& R);
inline bool IsEmptyFlatRect(const TFlatRect& R);
inline bool IsEmptyModelRect(const TModelRect& R);
bool SameRect(const TRect& A, const TRect& B);
// Each field equal within tolerance (SameValue).
bool SameModelRect(const TModelRect& A, const TModelRect& B);

// The smallest rectangle holding A and B. An empty operand yields the other
// operand unchanged, even when that is empty too.
TRect RectUnion(const TRect& A, const TRect& B);
inline TFlatRect FlatRectUnion(const TFlatRect& A, const TFlatRect& B);
inline TModelRect ModelRectUnion(const TModelRect& A, const TModelRect& B);
// The common part of A and B. An empty operand stands for "no limit" and
// yields the other operand unchanged; an overlap of zero area (a shared
// edge) gives EmptyRect.
TRect RectIntersection(const TRect& A, const TRect& B);
// True when A and B overlap or touch.
inline bool ModelRectsIntersect(const TModelRect& A, const TModelRect& B);

// R grown to hold P; EmptyFlatRect grown by P is the degenerate rectangle at P.
TFlatRect ExtendFlatRect(const TFlatRect& R, const TFlatPoint& P);
// The bounds of the segment AB.
inline TModelRect ModelSegmentBounds(const TModelPoint& A, const TModelPoint& B);
// Width x height; 0 for an empty rectangle.
inline double ModelRectArea(const TModelRect& R);
// How much the area of R grows when Add joins it: the area of Add when R is
// empty, 0 when Add is empty.
inline double ModelRectEnlargement(const TModelRect& R, const TModelRect& Add);

// Containment, borders included. PointInRect tests a real point against a
// device rectangle (Top <= Y <= Bottom).
bool PointInRect(const TDoublePoint& P, const TRect& R);
bool PointInFlatRect(const TFlatPoint& P, const TFlatRect& R);
bool PointInModelRect(const TModelPoint& P, const TModelRect& R);

// InsideValue when P lies in R (borders included), else the distance from P
// to the nearest side.
double DistanceToRect(const TDoublePoint& P, const TRect& R, double InsideValue);
double DistanceToFlatRect(const TFlatPoint& P, const TFlatRect& R, double InsideValue);
double DistanceToModelRect(const TModelPoint& P, const TModelRect& R, double InsideValue);

// The tests and measures the R-trees run on every entry they visit are
// defined here, so that they are inlined.

inline TModelRect InflateModelRect(const TModelRect& R, double D)
{
    return InflateModelRectXY(R, D, D);
}

inline TModelRect InflateModelRectXY(const TModelRect& R, double DX, double DY)
{
    return {R.Left - DX, R.Top + DY, R.Right + DX, R.Bottom - DY};
}

inline bool IsEmptyFlatRect(const TFlatRect& R)
{
    return R.Left > R.Right || R.Bottom > R.Top;
}

inline bool IsEmptyModelRect(const TModelRect& R)
{
    return IsEmptyFlatRect(R);
}

inline TFlatRect FlatRectUnion(const TFlatRect& A, const TFlatRect& B)
{
    if (IsEmptyFlatRect(A))
        return B;
    if (IsEmptyFlatRect(B))
        return A;
    return {std::min(A.Left, B.Left), std::max(A.Top, B.Top), std::max(A.Right, B.Right),
            std::min(A.Bottom, B.Bottom)};
}

inline TModelRect ModelRectUnion(const TModelRect& A, const TModelRect& B)
{
    return FlatRectUnion(A, B);
}

inline bool ModelRectsIntersect(const TModelRect& A, const TModelRect& B)
{
    return A.Left <= B.Right && A.Right >= B.Left && A.Top >= B.Bottom && A.Bottom <= B.Top;
}

inline TModelRect ModelSegmentBounds(const TModelPoint& A, const TModelPoint& B)
{
    return {std::min(A.X, B.X), std::max(A.Y, B.Y), std::max(A.X, B.X), std::min(A.Y, B.Y)};
}

inline double ModelRectArea(const TModelRect& R)
{
    if (IsEmptyModelRect(R))
        return 0;
    return (R.Right - R.Left) * (R.Top - R.Bottom);
}

inline double ModelRectEnlargement(const TModelRect& R, const TModelRect& Add)
{
    if (IsEmptyModelRect(R))
        return ModelRectArea(Add);
    if (IsEmptyModelRect(Add))
        return 0;
    return ModelRectArea(ModelRectUnion(R, Add)) - ModelRectArea(R);
}
