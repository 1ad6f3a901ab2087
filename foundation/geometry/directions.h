#pragma once
// Directions of vectors.
//
// A direction is the angle from the positive X axis, counter-clockwise, in
// radians within (-pi, pi]; with Positive a negative direction gets 2 pi
// added, giving [0, 2 pi). In the book's axes (X north, Y east) the same
// number is the clockwise bearing from north.

#include "foundation/geometry/geometry_records.h"

// Direction of a device vector; 0 for the zero vector.
double PointVectorDirection(const TPoint& V, bool Positive);
// Direction from A to B in device points.
double PointDirection(const TPoint& A, const TPoint& B, bool Positive);

// Direction of V; UndefinedValue when a coordinate is NaN, 0 when both
// coordinates are zero within tolerance.
double VectorDirection(const TModelPoint& V, bool Positive);
// Direction from A to B; UndefinedValue when any coordinate is NaN.
double DirectionAngle(const TModelPoint& A, const TModelPoint& B, bool Positive);

// A cheap monotonic stand-in for the signed angle from U to V, evaluated
// without trigonometry: 0 for the same direction, 1 a quarter turn
// counter-clockwise, 2 opposite, -1 a quarter turn clockwise; values run
// over (-2, 2]. A zero vector is not guarded and gives NaN.
double PseudoAngle(const TModelPoint& U, const TModelPoint& V);
