#pragma once
// Parallelograms: their corners, their width, height, rotation and skew, and
// rebuilding them from those four.
//
// A parallelogram holds P0, P1 (the main corner) and P2; corner 3 is
// P2 - P1 + P0, so the corners in order are P0, P1, P2, corner 3.
//   Width    = |P1 - P2|
//   Height   = |P1 - P0|
//   Rotation = direction P1 -> P2, in (-pi, pi]
//   Skew     = Rotation + pi/2 - direction P1 -> P0, brought into [0, 2 pi]
// A rectangle has skew 0; turning the side P1 -> P0 by s toward P2 gives
// skew s, away from it 2 pi - s. Device members work on TParallelogram
// (integer corners), model members on TModelParallelogram.

#include "foundation/geometry/geometry_records.h"

#include <array>

// Corner 3.
TPoint ParallelogramCorner(const TParallelogram& R);
TModelPoint ModelParallelogramCorner(const TModelParallelogram& R);
TDoublePoint DoubleParallelogramCorner(const TDoubleParallelogram& R);

// P0, P1, P2, corner 3.
std::array<TPoint, 4> ParallelogramCorners(const TParallelogram& R);
std::array<TModelPoint, 4> ModelParallelogramCorners(const TModelParallelogram& R);

double ParallelogramWidth(const TParallelogram& R);
double ParallelogramHeight(const TParallelogram& R);
double ParallelogramRotation(const TParallelogram& R);
double ParallelogramSkew(const TParallelogram& R);
// Model directions are undefined where a corner is NaN; the skew is then
// UndefinedValue.
double ModelParallelogramWidth(const TModelParallelogram& R);
double ModelParallelogramHeight(const TModelParallelogram& R);
double ModelParallelogramRotation(const TModelParallelogram& R);
double ModelParallelogramSkew(const TModelParallelogram& R);

// All four properties at once.
void ParallelogramParams(const TParallelogram& R, double& Width, double& Height, double& Rotation,
                         double& Skew);
void ModelParallelogramParams(const TModelParallelogram& R, double& Width, double& Height,
                              double& Rotation, double& Skew);

// The absolute area.
double ParallelogramSquare(const TParallelogram& R);
double ModelParallelogramSquare(const TModelParallelogram& R);

// Rebuilds P0 and P2 around the main corner P1, which stays:
//   P0 = P1 + Height (cos a, sin a) with a = Rotation + pi/2 - Skew,
//   P2 = P1 + Width (cos Rotation, sin Rotation).
// The device member rounds each coordinate to the nearest integer, ties to
// even.
void BuildParallelogram(TParallelogram& R, double Width, double Height, double Rotation,
                        double Skew);
void BuildModelParallelogram(TModelParallelogram& R, double Width, double Height,
                             double Rotation, double Skew);

// Sets one property, keeping the other three. A value equal to the current
// one (exactly) or NaN changes nothing, so the corners are not re-rounded.
void SetParallelogramWidth(TParallelogram& R, double Value);
void SetParallelogramHeight(TParallelogram& R, double Value);
void SetParallelogramRotation(TParallelogram& R, double Value);
void SetParallelogramSkew(TParallelogram& R, double Value);
void SetModelParallelogramWidth(TModelParallelogram& R, double Value);
void SetModelParallelogramHeight(TModelParallelogram& R, double Value);
void SetModelParallelogramRotation(TModelParallelogram& R, double Value);
void SetModelParallelogramSkew(TModelParallelogram& R, double Value);

// InsideValue when P lies inside, else the distance from P to the outline.
// The device member takes the integer corners as real points.
double DistanceToParallelogram(const TDoublePoint& P, const TParallelogram& R, double InsideValue);
double DistanceToModelParallelogram(const TModelPoint& P, const TModelParallelogram& R,
                                    double InsideValue);

// P lies inside the outline (the polygon rule: a left edge is outside, a
// right edge inside).
bool PointInParallelogram(const TDoublePoint& P, const TParallelogram& R);
bool PointInModelParallelogram(const TModelPoint& P, const TModelParallelogram& R);
