#pragma once
// The nine intersection constructions of field geodesy, forward (the point
// from its range points and parameters) and, where a construction has free
// parameters, backward (the parameters that reproduce a given point).
//
// Points are in the book's axes (Axes); constructions that speak of
// counter-clockwise, right and left work in the standard axes (X right,
// Y up) and convert there and back. Angles are radians, distances in the
// book's length unit. A construction that has no point (missing data,
// circles that do not meet, parallel lines, failing arithmetic) gives the
// pair (NaN, NaN); nothing here raises.
//
// A side switch is 0 or 1: 0 puts the point on the right of the directed
// range line R0 -> R1 (as seen in the standard axes), 1 on its left.
//
// Every construction stands on range lines with a direction: two range
// points that coincide (HasDirection) give it no point, rather than the
// direction 0 that the arithmetic would take for the empty line.

#include "foundation/geometry/geometry_records.h"
#include "foundation/geometry/system_axes.h"

#include <cstdint>

// Whether the line from A to B has a direction: both points are known and
// apart (SameModelPoint's tolerance, so that a point and a copy of it
// worked along another path still coincide).
bool HasDirection(const TModelPoint& A, const TModelPoint& B);

// The parameters a backward construction derives.
struct TIntersectionParams {
    double Param1 = NaN;
    double Param2 = NaN;
    uint8_t AdditionalParam = 0;
};

// Polar: from the station (R0 when Station is 0, R1 when it is 1) at
// Distance, the direction turned by Angle from the direction to the other
// range point: counter-clockwise for station R0, clockwise for station R1.
TModelPoint PolarIntersection(const TModelPoint& R0, const TModelPoint& R1, double Angle,
                              double Distance, uint8_t Station, TSystemAxes Axes);
// Angle in [0, 2 pi) and Distance of P seen from the station (Param1,
// Param2; AdditionalParam is the Station given).
TIntersectionParams PolarParams(const TModelPoint& R0, const TModelPoint& R1,
                                const TModelPoint& P, uint8_t Station, TSystemAxes Axes);

// Linear: the meeting point of the circles of radius D0 around R0 and D1
// around R1 on the Side of the range line.
TModelPoint LinearIntersection(const TModelPoint& R0, const TModelPoint& R1, double D0,
                               double D1, uint8_t Side, TSystemAxes Axes);
// The distances of P from R0 and R1 and its side (1 for a point on the line).
TIntersectionParams LinearParams(const TModelPoint& R0, const TModelPoint& R1,
                                 const TModelPoint& P, TSystemAxes Axes);

// Angular (forward): the crossing of the ray from R0 at Angle0
// counter-clockwise from the direction to R1 with the ray from R1 at
// Angle1 clockwise from the direction to R0. Rays that do not meet in front
// of both instruments (angles adding up to half a turn or more) give no
// point, though their lines cross behind them.
TModelPoint AngularIntersection(const TModelPoint& R0, const TModelPoint& R1, double Angle0,
                                double Angle1, TSystemAxes Axes);
// The two angles of P; not brought into a range, since the forward
// construction only uses their tangents.
TIntersectionParams AngularParams(const TModelPoint& R0, const TModelPoint& R1,
                                  const TModelPoint& P, TSystemAxes Axes);

// Range: the point at Distance from R0 towards R1 (behind R0 when negative).
TModelPoint RangeIntersection(const TModelPoint& R0, const TModelPoint& R1, double Distance);
// The distance of the foot of P on the range line from R0, negative when
// the foot lies behind R0 (Param1; Param2 is left to the caller).
TIntersectionParams RangeParams(const TModelPoint& R0, const TModelPoint& R1,
                                const TModelPoint& P);

// Parallel: the point at Distance from R2 in the direction R0 -> R1.
TModelPoint ParallelIntersection(const TModelPoint& R0, const TModelPoint& R1,
                                 const TModelPoint& R2, double Distance);

// Perpendicular to the range: the foot of the perpendicular from R2 on the
// line through R0 and R1.
TModelPoint PerpendicularToRange(const TModelPoint& R0, const TModelPoint& R1,
                                 const TModelPoint& R2);

// Perpendicular from the range: Along the range line from R0 (behind R0
// when negative), then Across at a right angle to the Side.
TModelPoint PerpendicularFromRange(const TModelPoint& R0, const TModelPoint& R1, double Along,
                                   double Across, uint8_t Side, TSystemAxes Axes);
// Along, Across and Side of P; Along turns negative when the foot lies
// behind R0, so that the forward construction gives P back.
TIntersectionParams PerpendicularFromRangeParams(const TModelPoint& R0, const TModelPoint& R1,
                                                 const TModelPoint& P, TSystemAxes Axes);

// Crossing of the line through R0 and R1 with the line through R2 and R3.
TModelPoint CrossingIntersection(const TModelPoint& R0, const TModelPoint& R1,
                                 const TModelPoint& R2, const TModelPoint& R3);

// Inverse angular (resection): the point from which the direction to R1
// lies Angle1 counter-clockwise from the direction to R0, and the direction
// to R2 Angle2 counter-clockwise from the direction to R1; no point when
// none sees them so, nor when the angles put it on the circle through the
// three range points, every point of whose arc sees them so.
TModelPoint InverseAngularIntersection(const TModelPoint& R0, const TModelPoint& R1,
                                       const TModelPoint& R2, double Angle1, double Angle2,
                                       TSystemAxes Axes);
// Those two angles of P, each in [0, 2 pi).
TIntersectionParams InverseAngularParams(const TModelPoint& R0, const TModelPoint& R1,
                                         const TModelPoint& R2, const TModelPoint& P,
                                         TSystemAxes Axes);
