#pragma once
// The walk that cuts a polyline into solid dash segments: dash lengths from
// a pattern of dashes and gaps, the pattern carried on across vertices and
// over segments of zero length. It only computes; a sink receives the
// segments in batches and draws or records them.

#include "platform/drawing/point_rect.h"

// Receives dash segments: Points holds SegmentCount pairs, start and end of
// each dash.
class TDashSink {
public:
    virtual void DashSegments(const TPoint* Points, int SegmentCount) = 0;

protected:
    ~TDashSink() = default;
};

// The number of segments handed to the sink at most at once.
inline constexpr int DashBatchSegments = 64;

// Whether Pattern[0 .. PatternHigh] times Scale can be dashed: it has
// elements and each is longer than 1.99 pixels. Otherwise a polyline is
// drawn plain.
bool IsDashPatternDrawable(const double* Pattern, int PatternHigh, double Scale);

// Walks the Count points (closed: back to the first point too) with the
// pattern Pattern[0 .. PatternHigh] (dash, gap, dash, ...; each element
// times Scale pixels) and hands every dash to Sink. The walk follows each
// segment along its major axis; dash ends are rounded to whole pixels,
// halves to even. A dash that reaches a vertex goes on along the next
// segment with what is left of it; with MarkVertexGaps a gap that reaches
// a vertex leaves an empty dash there. Fewer than 2 points: nothing. The
// pattern must be drawable.
void WalkDashes(const TPoint* Points, int Count, const double* Pattern, int PatternHigh, bool MarkVertexGaps,
                double Scale, bool Closed, TDashSink& Sink);
