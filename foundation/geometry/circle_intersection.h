#pragma once
// The meeting points of two circles.

#include "foundation/geometry/geometry_records.h"

// True and the two points where the circle around C1 of radius R1 meets the
// circle around C2 of radius R2; False when they do not meet or the
// arithmetic fails (equal centres, overflow). P1 is the point with the
// greater Y when the centres differ more in X than in Y, else the one with
// the greater X; touching circles give P1 = P2. P1 and P2 are written only
// when the result is True.
bool IntersectCircles(const TModelPoint& C1, const TModelPoint& C2, double R1, double R2,
                      TModelPoint& P1, TModelPoint& P2);
