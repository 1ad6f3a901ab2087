#pragma once
// Measures and tests over sequences of points: one polyline or outline, or
// the parts of a multipart figure.
//
// A sequence comes in one of three shapes: a pointer to the first of Count
// points (or High = Count - 1 where the name says Array); a
// TModelPointDynMatrix of parts; or a flat run of points with an array of
// part counts, part i holding Counts[i] points after those of the earlier
// parts. A polyline is open; an outline (polygon) is closed by an implicit
// edge from its last point back to its first. Multipart outlines follow the
// even-odd rule. A part without points adds nothing to any measure.
//
// The signed area of an outline is 1/2 x the sum over its edges, the closing
// one included, of (x[i+1] - x[i]) x (y[i+1] + y[i]): with the Y axis up it
// is positive for an outline running clockwise.

#include "foundation/geometry/geometry_records.h"

// --- Arrays and bounds ---------------------------------------------------

// Dest gets as many parts as Source, each an independent copy.
void CopyModelPointMatrix(const TModelPointDynMatrix& Source, TModelPointDynMatrix& Dest);

// The least and greatest value over all rows; both 0 when no row holds one.
void DoubleMatrixRange(const TDoubleDynMatrix& M, double& Min, double& Max);
// The least and greatest of Count values; both 0 when Count <= 0.
void DoubleValuesRange(const double* Values, int Count, double& Min, double& Max);
void DoubleArrayRange(const std::vector<double>& A, double& Min, double& Max);

// Device bounds, Y down: Left = min X, Top = min Y, Right = max X,
// Bottom = max Y; EmptyRect when Count <= 0.
TRect PointsBounds(const TPoint* Points, int Count);
// Real bounds, Y up: Left = min X, Right = max X, Bottom = min Y,
// Top = max Y; EmptyModelRect (EmptyFlatRect) when Count <= 0.
TModelRect ModelPointsBounds(const TModelPoint* Points, int Count);
TFlatRect FlatPointsBounds(const TFlatPoint* Points, int Count);
TModelRect ModelPointArrayBounds(const TModelPoint* Points, int High);
// The union of the parts' bounds; EmptyModelRect without points.
TModelRect ModelPointMatrixBounds(const TModelPointDynMatrix& M);

// --- Means, lengths, perimeters and areas --------------------------------

// The mean of Count points; NaN coordinates when Count <= 0.
TModelPoint AverageModelPoints(const TModelPoint* Points, int Count);
TModelPoint AverageModelPoint(const TModelPointDynArray& A);
// The mean of all points of all parts; the zero point when there are none.
TModelPoint AverageModelPointMatrix(const TModelPointDynMatrix& M);

// The sum of the parts' open lengths.
double PolylinesLength(const TModelPointDynMatrix& M);
// The sum of the parts' lengths with their closing edges.
double PolygonsPerimeter(const TModelPointDynMatrix& M);

// sqrt(dx^2 + dy^2 + dh^2) between A at height HA and B at height HB.
double PointDistance3D(const TModelPoint& A, const TModelPoint& B, double HA, double HB);
// Spatial lengths; Heights runs parallel to Points.
double Polyline3DLength(const TModelPoint* Points, const double* Heights, int Count);
double Polylines3DLength(const TModelPoint* Points, const double* Heights, const int* Counts,
                         int NParts);
double Polygon3DPerimeter(const TModelPoint* Points, const double* Heights, int Count);
double Polygons3DPerimeter(const TModelPoint* Points, const double* Heights, const int* Counts,
                           int NParts);

// The sum of the parts' signed areas, made absolute at the end when asked.
double PolygonsArea(const TModelPointDynMatrix& M, bool Absolute);
double ModelPolygonsArea(const TModelPoint* Points, const int* Counts, int NParts, bool Absolute);
// The same for device points: the terms are formed exactly from the integer
// coordinates and summed as a Double.
double PointPolygonsArea(const TPoint* Points, const int* Counts, int NParts, bool Absolute);
double PointPolygonArea(const TPoint* Points, int Count, bool Absolute);
// The signed area of the outline is >= 0 (so a degenerate outline counts).
bool IsClockwise(const TModelPoint* Points, int Count);

// --- Point in polygon ----------------------------------------------------
// Even-odd rule over all parts; parts of fewer than three points are
// skipped. A point on a left edge is outside, one on a right edge inside.

bool PointInPolygons(const TModelPoint& P, const TModelPointDynMatrix& M);
bool PointInModelPolygons(const TModelPoint& P, const TModelPoint* Points, const int* Counts,
                          int NParts);
bool PointInModelPolygon(const TModelPoint& P, const TModelPoint* Points, int Count);
bool PointInPointPolygons(const TDoublePoint& P, const TPoint* Points, const int* Counts,
                          int NParts);
bool PointInPointPolygon(const TDoublePoint& P, const TPoint* Points, int Count);

// --- Nearest vertex and segment ------------------------------------------
// Distances are absolute; the first of equal candidates wins. 1.7e308
// stands for "nothing to measure".

// The least distance from P to points 0 .. High and its index; High = -1
// gives 1.7e308 and Index -1.
double DistanceToNearestVertex(const TModelPoint& P, const TModelPoint* Points, int High,
                               int* Index = nullptr);
// The least distance from P to the segments i -> i + 1 (Index = i) and,
// when Closed, to the closing segment (Index = -1). When Closed and P lies
// inside, InsideValue with Index -1. Without a segment 1.7e308 and Index
// is not written.
double DistanceToOutline(const TModelPoint& P, const TModelPoint* Points, int Count, bool Closed,
                         int* Index, double InsideValue);
double DistanceToPolyline(const TModelPoint& P, const TModelPoint* Points, int Count, int& Index);
double DistanceToPolygon(const TModelPoint& P, const TModelPoint* Points, int Count,
                         double InsideValue, int& Index);
// The least distance to the vertices and segments of the open parts. The
// indices start at -1 and IsVertex at false; a vertex is tried before the
// segments leaving it, so a point nearest to a shared vertex reports it.
double DistanceToPolylines(const TModelPoint& P, const TModelPointDynMatrix& M,
                           int* PartIndex = nullptr, int* VertexIndex = nullptr,
                           bool* IsVertex = nullptr);
// The same over the closed parts, or InsideValue when P lies inside them.
double DistanceToPolygons(const TModelPoint& P, const TModelPointDynMatrix& M,
                          double InsideValue, int* PartIndex = nullptr,
                          int* VertexIndex = nullptr, bool* IsVertex = nullptr);

// --- Crossings (proper crossings only, as SegmentsCross) -----------------

// AB crosses an edge of a part of M (with closing edges when Closed).
bool SegmentCrossesPolylines(const TModelPoint& A, const TModelPoint& B,
                             const TModelPointDynMatrix& M, bool Closed);
bool SegmentCrossesPolylineParts(const TModelPoint& A, const TModelPoint& B,
                                 const TModelPoint* Points, bool Closed, int NParts,
                                 const int* Counts);
// An edge of the first multipart line crosses an edge of the second.
bool PolylinesCross(const TModelPoint* Points1, const int* Counts1, int NParts1, bool Closed1,
                    const TModelPoint* Points2, const int* Counts2, int NParts2, bool Closed2);

// --- Snapping ------------------------------------------------------------

// Foot becomes the nearest point of the open polyline when it lies within
// MaxDistance of P, and each given output the value of its array (parallel
// to the points) interpolated there. MaxDistance 0 leaves Foot = P and the
// outputs alone; beyond MaxDistance Foot = P and the outputs are 0.
void SnapToPolyline(const TModelPoint& P, const TModelPoint* Points, int Count,
                    double MaxDistance, TModelPoint& Foot, const double* ValuesA = nullptr,
                    double* ValueA = nullptr, const double* ValuesB = nullptr,
                    double* ValueB = nullptr);
