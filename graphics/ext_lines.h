#pragma once
// Wide dashed lines and arrows, in device pixels.
//
// The canvas draws a pen wider than one pixel solid, whatever its style.
// These functions draw polylines in the dash styles of the canvas pen at
// any width by cutting them into solid dash segments (dash lengths grow
// with the pen width and the pattern runs on across vertices), and arrows
// whose lines and heads are drawn in the same way.

#include "platform/drawing/canvas.h"
#include "platform/drawing/point_rect.h"

// The dash pattern of a pen style at a width: d = 2 x Width, psDash 3d, 3d;
// psDot d, d; psDashDot 3d, d, d, d; psDashDotDot 3d, d, d, d, d, d. No
// elements for the other styles.
struct TDashPattern {
    double Elements[6] = {};
    int Count = 0;
};
TDashPattern PenDashPattern(TPenStyle Style, int Width);

// PartCount polylines whose points follow one another in Points, Counts[i]
// points each; closed ones are outlined as polygons, never filled. A dash
// style of the pen (d = 2 x its width) dashes them: psDash 3d, 3d; psDot
// d, d; psDashDot 3d, d, d, d; psDashDotDot 3d, d, d, d, d, d.
void DrawExtPolyPolyline(TCanvas& Canvas, const TPoint* Points, const int* Counts, int PartCount, bool Closed);
// One open polyline of Count points.
void DrawExtPolyline(TCanvas& Canvas, const TPoint* Points, int Count);
// The same for the points 0 .. High.
void DrawExtPolylineArray(TCanvas& Canvas, const TPoint* Points, int High);

// One polyline (closed: back to its first point) cut by Pattern[0 ..
// PatternHigh] times Scale (even elements dashes, odd ones gaps), drawn
// with a solid copy of the context's pen; the pen is given back afterwards.
// A pattern without elements, or with one of 1.99 pixels or less, draws
// the polyline plain. See WalkDashes (graphics/dash_walk.h).
void DrawDashedPolyline(HDC DC, const TPoint* Points, int Count, const double* Pattern, int PatternHigh,
                        bool MarkVertexGaps, double Scale, bool Closed);
// DrawDashedPolyline for each part in turn, each part starting the pattern
// anew.
void DrawDashedPolyPolyline(HDC DC, const TPoint* Points, const int* Counts, int PartCount, const double* Pattern,
                            int PatternHigh, bool MarkVertexGaps, double Scale, bool Closed);

// A line from P1 to P2 with a head at P2, and at P1 too when BothEnds; a
// head is 6 x Factor long and 4 x Factor wide. Lines of 8 pixels or less
// get no heads. Filled heads are triangles in the pen colour (the brush
// keeps that colour, solid); others are two sides in the pen's style.
void DrawArrow(TCanvas& Canvas, TPoint P1, TPoint P2, bool BothEnds, double Factor, bool Filled);
