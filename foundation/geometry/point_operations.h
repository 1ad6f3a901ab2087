#pragma once
// Building, combining, comparing and measuring single points.
//
// The real point types are one record, so the Double/Flat/Model twins of an
// operation behave identically; each name says which space the caller means.

#include "foundation/geometry/geometry_records.h"

// Constructors.
constexpr TDoublePoint MakeDoublePoint(double X, double Y) { return {X, Y}; }
constexpr TFlatPoint MakeFlatPoint(double X, double Y) { return {X, Y}; }
constexpr TModelPoint MakeModelPoint(double X, double Y) { return {X, Y}; }
constexpr TPoint3D MakePoint3D(double X, double Y, double Z) { return {X, Y, Z}; }

// A + B.
TFlatPoint AddFlatPoints(const TFlatPoint& A, const TFlatPoint& B);
// B - A: the vector from A to B (note the order: second minus first).
TFlatPoint SubtractFlatPoints(const TFlatPoint& A, const TFlatPoint& B);
// The middle of the segment AB.
TModelPoint ModelMidPoint(const TModelPoint& A, const TModelPoint& B);
// The point at Distance from Origin in the direction Angle (radians,
// counter-clockwise from the X axis).
TModelPoint PolarPoint(const TModelPoint& Origin, double Distance, double Angle);

// Exchanges two values.
void SwapDoubles(double& A, double& B);

// Exact equality of device points.
bool SamePoint(const TPoint& A, const TPoint& B);
// X and Y each equal within tolerance (SameValue).
bool SameDoublePoint(const TDoublePoint& A, const TDoublePoint& B);
bool SameModelPoint(const TModelPoint& A, const TModelPoint& B);

// X or Y is NaN.
bool IsNanModelPoint(const TModelPoint& P);
// X or Y equals UndefinedValue within tolerance. Unlike IsUndefined, the
// sign counts here: -1.7e308 is an ordinary coordinate.
bool IsUndefinedFlatPoint(const TFlatPoint& P);
bool IsUndefinedModelPoint(const TModelPoint& P);

// The length of the vector V.
double VectorLength(const TDoublePoint& V);

// Euclidean distances; device points are measured in reals.
double PointDistance(const TPoint& A, const TPoint& B);
double DoublePointDistance(const TDoublePoint& A, const TDoublePoint& B);
double FlatPointDistance(const TFlatPoint& A, const TFlatPoint& B);
double ModelPointDistance(const TModelPoint& A, const TModelPoint& B);
