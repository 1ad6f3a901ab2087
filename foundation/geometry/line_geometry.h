#pragma once
// Points against lines and segments: the side, distances, feet of
// perpendiculars and proper crossing.
//
// Signed distances are positive on the right of the directed line A -> B
// (with the Y axis up for model points, as seen on the screen for device
// points), negative on its left. Arithmetic that fails (overflow, a zero
// length) falls back as each function says; none raises.

#include "foundation/geometry/geometry_records.h"

// True when P is on the right of the directed line A -> B (Y axis up) or on
// the line itself.
bool PointRightOfLine(const TModelPoint& A, const TModelPoint& B, const TModelPoint& P);

// Distance from P to the segment AB: to the nearer end when the foot of the
// perpendicular lies outside the segment. Unless Absolute it is negated when
// P lies strictly on the left of A -> B. A segment of zero length within
// tolerance is measured to A, and when A and B coincide the distance is never
// negated. When the arithmetic fails the distance is taken to the middle of AB.
double PointToSegmentDistance(const TModelPoint& P, const TModelPoint& A, const TModelPoint& B,
                              bool Absolute);

// Distance from the device point P to the line through A and B, computed in
// reals; |P - A| when A and B are the same point.
double PointToLineDistance(const TPoint& P, const TPoint& A, const TPoint& B, bool Absolute);

// Distance from P to the line through A and B; |P - A| when the two are the
// same point within tolerance, the distance to the middle of AB when the
// arithmetic fails.
double ModelPointToLineDistance(const TModelPoint& P, const TModelPoint& A, const TModelPoint& B,
                                bool Absolute);

// Foot of the perpendicular from P on the line AB; A when A and B coincide
// or the arithmetic fails.
void ProjectPointToLine(const TModelPoint& A, const TModelPoint& B, const TModelPoint& P,
                        TModelPoint& Foot);
// The same foot with each coordinate clamped into the range of the segment.
void ProjectPointToSegment(const TModelPoint& A, const TModelPoint& B, const TModelPoint& P,
                           TModelPoint& Foot);

// True when the segments AB and CD cross properly: touching at an end, an
// end lying on the other segment and collinear overlap are no crossing.
bool SegmentsCross(const TModelPoint& A, const TModelPoint& B, const TModelPoint& C,
                   const TModelPoint& D);
