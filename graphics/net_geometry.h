#pragma once
// The two geometric decisions of the net: whether a node splits a segment,
// and where two crossing segments meet, with Z and M carried over.
//
// Both work in plain doubles and never raise: arithmetic that overflows or
// divides by zero gives a non-finite value, which counts as "no split".

#include "graphics/geometric_net.h"

// P splits A-B when, with T the tolerance: A-B is longer than T; P lies
// strictly inside the circle over A-B; P is farther than T from both ends;
// and P is nearer than T to the line through A and B. With T = 0 nothing
// splits.
bool NodeSplitsSegment(const TNetNode& P, const TNetNode& A, const TNetNode& B, double T);

struct TNetCrossing {
    double X;
    double Y;
    double Z;
    double M;
};

// The crossing of the lines A-B and C-D. Z and M each take the common value
// when all four ends carry the same one; otherwise the mean of the values
// interpolated along A-B and along C-D at the crossing. False when the
// lines give no finite crossing (parallel, overflow).
bool CrossingPoint(const TNetNode& A, const TNetNode& B, const TNetNode& C, const TNetNode& D,
                   TNetCrossing& Crossing);
