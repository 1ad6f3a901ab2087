/*
 * Computes bounds, means, lengths, areas, point-in-polygon tests, nearest distances, crossings and
 * snapping over the three sequence shapes the header describes. Every per-edge measure is built on
 * one walk that visits the open edges and, for closed parts of two or more points, the closing
 * edge. Flat runs are split into parts by advancing a pointer through the counts. Anonymous
 * helpers carry the shared work: the shoelace sum for areas, a ray-crossing count for containment
 * and one nearest-candidate scan for the multipart distances. No state is kept between calls.
 */
#include "foundation/geometry/polylines.h"

#include "foundation/geometry/line_geometry.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/rect_operations.h"

#include <cmath>

namespace {

// The distance that stands for "nothing measured yet".
constexpr double NoDistance = 1.7e308;

// The least and greatest coordinates of Count (>= 1) points.
template <typename Point>
struct TExtent {
    // The fields keep the point's own coordinate type, so device extents are built without passing
    // through Double.
    decltype(Point::X) MinX, MinY, MaxX, MaxY;
};

// Seeds all four bounds with the first point, so Count must be at least 1; the callers return the
// empty rectangle for Count <= 0 first. For (2,5),(-1,7),(4,0) the extent is X -1..4, Y 0..7.
template <typename Point>
TExtent<Point> ExtentOf(const Point* Points, int Count)
{
    TExtent<Point> e{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (int i = 1; i < Count; ++i) {
        const Point& p = Points[i];
        if (p.X < e.MinX)
            e.MinX = p.X;
        if (p.X > e.MaxX)
            e.MaxX = p.X;
        if (p.Y < e.MinY)
            e.MinY = p.Y;
        if (p.Y > e.MaxY)
            e.MaxY = p.Y;
    }
    return e;
}

// Calls Edge(i, j) for the index pair of every edge of a part of Count
// points: the open edges in order, then the closing edge from the last point
// back to the first when Closed. A part of fewer than two points has no
// closing edge (a one-point loop has no length, area or crossing anyway, and
// an empty part has no point to close on).
template <typename Visit>
void ForEachEdgeIndex(int Count, bool Closed, Visit Edge)
{
    // For Count 3 this visits (0,1),(1,2), and Closed adds (2,0). Count 0 or 1 visits nothing.
    // Count 2 closed visits (0,1) and then (1,0), the same segment twice.
    for (int i = 0; i + 1 < Count; ++i)
        Edge(i, i + 1);
    if (Closed && Count >= 2)
        Edge(Count - 1, 0);
}

// The same walk handing over the end points.
template <typename Point, typename Visit>
void ForEachEdge(const Point* Points, int Count, bool Closed, Visit Edge)
{
    ForEachEdgeIndex(Count, Closed, [&](int i, int j) { Edge(Points[i], Points[j]); });
}

// Calls Part(first point, count) for each part of a flat run.
template <typename Point, typename Visit>
void ForEachPart(const Point* Points, const int* Counts, int NParts, Visit Part)
{
    const Point* first = Points;
    for (int i = 0; i < NParts; ++i) {
        const int count = Counts[i];
        Part(first, count);
        // A negative count is passed on unchanged but does not move the pointer, so the next part
        // starts where it would have. Every edge walk treats such a count as empty.
        if (count > 0)
            first += count;
    }
}

double SignedArea(const TModelPoint* Points, int Count)
{
    double sum = 0;
    // Example with Y up: (0,0),(0,1),(1,1),(1,0) gives the terms 0, 1x2, 0 and -1x0. The sum is 2
    // and the area 1, positive for this clockwise square.
    ForEachEdge(Points, Count, true, [&](const TModelPoint& a, const TModelPoint& b) {
        sum += (b.X - a.X) * (b.Y + a.Y);
    });
    return sum / 2;
}

// Device terms: differences and sums of 32-bit coordinates are exact in 64
// bits, and their product (up to 2^65) is taken in Double so that it cannot
// overflow.
double SignedArea(const TPoint* Points, int Count)
{
    double sum = 0;
    ForEachEdge(Points, Count, true, [&](const TPoint& a, const TPoint& b) {
        const int64_t dx = int64_t{b.X} - a.X;
        const int64_t sy = int64_t{b.Y} + a.Y;
        sum += static_cast<double>(dx) * static_cast<double>(sy);
    });
    return sum / 2;
}

// The number of edges of one outline that meet the horizontal line through
// P strictly left of P. An edge counts only when exactly one of its ends
// lies strictly below P, so a vertex level with P is counted once when the
// outline passes it from above to below, and a horizontal edge never.
template <typename Point>
int CrossingsLeftOf(const TDoublePoint& P, const Point* Points, int Count)
{
    // Fewer than three points cannot enclose anything, so such a part adds no crossings and leaves
    // the parity unchanged.
    if (Count < 3)
        return 0;
    int crossings = 0;
    ForEachEdge(Points, Count, true, [&](const Point& s, const Point& e) {
        const double ys = s.Y;
        const double ye = e.Y;
        // Both ends on the same side (both below, or both level-or-above) means the edge does not
        // straddle the line.
        if ((ys < P.Y) == (ye < P.Y))
            return;
        const double dy = ys - ye;
        if (IsZeroValue(dy))
            return;
        // Interpolates the X where the edge meets y = P.Y, at fraction (ys - P.Y)/(ys - ye) from
        // s. For s=(0,0), e=(0,1) and P.Y=0.5 this gives x = 0. For the unit square and
        // P=(0.5,0.5), only that edge lies left of P: one crossing, so P is inside.
        const double x = s.X + (double(e.X) - s.X) * (ys - P.Y) / dy;
        if (x < P.X) // false for a NaN: such an edge is skipped
            ++crossings;
    });
    return crossings;
}

template <typename Point>
bool PointInParts(const TDoublePoint& P, const Point* Points, const int* Counts, int NParts)
{
    int crossings = 0;
    ForEachPart(Points, Counts, NParts,
                [&](const Point* first, int count) { crossings += CrossingsLeftOf(P, first, count); });
    // Crossings are summed over all parts before the parity is taken, which makes a part lying
    // inside another a hole: a point in the hole crosses both and gets an even count.
    return crossings % 2 == 1;
}

// Shared walk of DistanceToPolylines and DistanceToPolygons; only a
// strictly smaller distance replaces the best, so earlier candidates win
// ties. An open part offers all its vertices first, then its segments, so a
// point nearest to a vertex reports the vertex. A closed part offers each
// vertex followed by the edge leaving it (to the next vertex, the last one
// back to the first).
double NearestVertexOrEdge(const TModelPoint& P, const TModelPointDynMatrix& M, bool Closed,
                           int* PartIndex, int* VertexIndex, bool* IsVertex)
{
    double best = NoDistance;
    const auto take = [&](double d, int part, int vertex, bool isVertex) {
        // Starting at NoDistance and testing !(d < best) means NaN distances and ties never
        // replace the best. With no points nothing is written and NoDistance comes back.
        if (!(d < best))
            return;
        best = d;
        if (PartIndex)
            *PartIndex = part;
        if (VertexIndex)
            *VertexIndex = vertex;
        if (IsVertex)
            *IsVertex = isVertex;
    };
    for (int part = 0; part < int(M.size()); ++part) {
        const TModelPointDynArray& pts = M[part];
        const int n = int(pts.size());
        const auto vertex = [&](int j) { take(ModelPointDistance(P, pts[j]), part, j, true); };
        const auto edge = [&](int j, int k) {
            take(PointToSegmentDistance(P, pts[j], pts[k], true), part, j, false);
        };
        if (Closed) {
            for (int j = 0; j < n; ++j) {
                vertex(j);
                // (j + 1) % n wraps the last vertex back to 0. A one-point part gets a zero-length
                // edge from the point to itself. An empty part skips the loop, so % n never runs
                // with n = 0.
                edge(j, (j + 1) % n);
            }
        } else {
            // All vertices come before any segment, so a segment wins only by being strictly
            // nearer than every vertex of this part and every earlier candidate.
            for (int j = 0; j < n; ++j)
                vertex(j);
            for (int j = 0; j + 1 < n; ++j)
                edge(j, j + 1);
        }
    }
    return best;
}

// NearestVertexOrEdge writes the outputs only on a strict improvement. These defaults are
// therefore what callers see when no candidate is found or P lies inside.
void ResetNearest(int* PartIndex, int* VertexIndex, bool* IsVertex)
{
    if (PartIndex)
        *PartIndex = -1;
    if (VertexIndex)
        *VertexIndex = -1;
    if (IsVertex)
        *IsVertex = false;
}

bool SegmentCrossesPart(const TModelPoint& A, const TModelPoint& B, const TModelPoint* Points,
                        int Count, bool Closed)
{
    bool crosses = false;
    ForEachEdge(Points, Count, Closed, [&](const TModelPoint& c, const TModelPoint& d) {
        // Once crosses is true, || skips the remaining SegmentsCross calls, though the walk still
        // steps through the rest of the edges.
        crosses = crosses || SegmentsCross(A, B, c, d);
    });
    return crosses;
}

} // namespace

// --- Arrays and bounds ---------------------------------------------------

void CopyModelPointMatrix(const TModelPointDynMatrix& Source, TModelPointDynMatrix& Dest)
{
    Dest = Source;
}

void DoubleMatrixRange(const TDoubleDynMatrix& M, double& Min, double& Max)
{
    bool any = false;
    for (const auto& row : M) {
        // Empty rows are skipped so that the 0,0 from DoubleArrayRange cannot pull the range
        // toward zero. The any flag lets the first non-empty row set Min and Max outright.
        if (row.empty())
            continue;
        double lo, hi;
        DoubleArrayRange(row, lo, hi);
        if (!any || lo < Min)
            Min = lo;
        if (!any || hi > Max)
            Max = hi;
        any = true;
    }
    if (!any)
        Min = Max = 0;
}

void DoubleValuesRange(const double* Values, int Count, double& Min, double& Max)
{
    Min = Max = 0;
    for (int i = 0; i < Count; ++i) {
        // i == 0 seeds both with the first value. For {3, -1, 5}, Min goes 3 then -1, and Max goes
        // 3 then 5.
        if (i == 0 || Values[i] < Min)
            Min = Values[i];
        if (i == 0 || Values[i] > Max)
            Max = Values[i];
    }
}

void DoubleArrayRange(const std::vector<double>& A, double& Min, double& Max)
{
    DoubleValuesRange(A.data(), int(A.size()), Min, Max);
}

TRect PointsBounds(const TPoint* Points, int Count)
{
    if (Count <= 0)
        return EmptyRect;
    const auto e = ExtentOf(Points, Count);
    return {e.MinX, e.MinY, e.MaxX, e.MaxY};  // Y down: Top is the least Y
}

TModelRect ModelPointsBounds(const TModelPoint* Points, int Count)
{
    if (Count <= 0)
        return EmptyModelRect;
    const auto e = ExtentOf(Points, Count);
    return {e.MinX, e.MaxY, e.MaxX, e.MinY};  // Y up: Top is the greatest Y
}

TFlatRect FlatPointsBounds(const TFlatPoint* Points, int Count)
{
    return ModelPointsBounds(Points, Count);
}

TModelRect ModelPointArrayBounds(const TModelPoint* Points, int High)
{
    // High is the last index, so High = -1 becomes Count 0 and gives the empty rectangle.
    return ModelPointsBounds(Points, High + 1);
}

TModelRect ModelPointMatrixBounds(const TModelPointDynMatrix& M)
{
    TModelRect r = EmptyModelRect;
    for (const auto& part : M)
        r = ModelRectUnion(r, ModelPointsBounds(part.data(), int(part.size())));
    return r;
}

// --- Means, lengths, perimeters and areas --------------------------------

TModelPoint AverageModelPoints(const TModelPoint* Points, int Count)
{
    if (Count <= 0)
        return {NaN, NaN};
    TModelPoint sum{0, 0};
    for (int i = 0; i < Count; ++i) {
        sum.X += Points[i].X;
        sum.Y += Points[i].Y;
    }
    // For (0,0),(2,0),(1,3) the mean is (1,1).
    return {sum.X / Count, sum.Y / Count};
}

TModelPoint AverageModelPoint(const TModelPointDynArray& A)
{
    return AverageModelPoints(A.data(), int(A.size()));
}

TModelPoint AverageModelPointMatrix(const TModelPointDynMatrix& M)
{
    TModelPoint sum{0, 0};
    size_t count = 0;
    for (const auto& part : M) {
        for (const auto& p : part) {
            sum.X += p.X;
            sum.Y += p.Y;
        }
        // Points are counted over all parts together, so a large part weighs more than a small
        // one: the result is the mean of the points, not of the part means.
        count += part.size();
    }
    if (count == 0)
        return ZeroModelPoint;
    return {sum.X / double(count), sum.Y / double(count)};
}

namespace {
double MatrixLength(const TModelPointDynMatrix& M, bool Closed)
{
    double length = 0;
    // Each part is walked on its own, so no edge joins the end of one part to the start of the
    // next.
    for (const auto& part : M)
        ForEachEdge(part.data(), int(part.size()), Closed,
                    [&](const TModelPoint& a, const TModelPoint& b) { length += ModelPointDistance(a, b); });
    return length;
}

double Length3D(const TModelPoint* Points, const double* Heights, int Count, bool Closed)
{
    double length = 0;
    ForEachEdgeIndex(Count, Closed, [&](int i, int j) {
        // Heights[i] belongs to Points[i], so both arrays must hold Count entries.
        length += PointDistance3D(Points[i], Points[j], Heights[i], Heights[j]);
    });
    return length;
}

double Parts3DLength(const TModelPoint* Points, const double* Heights, const int* Counts,
                     int NParts, bool Closed)
{
    double length = 0;
    ForEachPart(Points, Counts, NParts, [&](const TModelPoint* first, int count) {
        // first - Points is this part's offset in the flat run, which is also where its heights
        // start in the parallel Heights array.
        length += Length3D(first, Heights + (first - Points), count, Closed);
    });
    return length;
}
} // namespace

double PolylinesLength(const TModelPointDynMatrix& M) { return MatrixLength(M, false); }

double PolygonsPerimeter(const TModelPointDynMatrix& M) { return MatrixLength(M, true); }

double PointDistance3D(const TModelPoint& A, const TModelPoint& B, double HA, double HB)
{
    const double dx = B.X - A.X;
    const double dy = B.Y - A.Y;
    const double dh = HA - HB;
    return std::sqrt(dx * dx + dy * dy + dh * dh);
}

double Polyline3DLength(const TModelPoint* Points, const double* Heights, int Count)
{
    return Length3D(Points, Heights, Count, false);
}

double Polylines3DLength(const TModelPoint* Points, const double* Heights, const int* Counts,
                         int NParts)
{
    return Parts3DLength(Points, Heights, Counts, NParts, false);
}

double Polygon3DPerimeter(const TModelPoint* Points, const double* Heights, int Count)
{
    return Length3D(Points, Heights, Count, true);
}

double Polygons3DPerimeter(const TModelPoint* Points, const double* Heights, const int* Counts,
                           int NParts)
{
    return Parts3DLength(Points, Heights, Counts, NParts, true);
}

double PolygonsArea(const TModelPointDynMatrix& M, bool Absolute)
{
    double area = 0;
    for (const auto& part : M)
        area += SignedArea(part.data(), int(part.size()));
    // The signed areas are added before fabs, so parts running in opposite directions cancel. A
    // clockwise outer of area 4 with a counter-clockwise hole of area -1 gives 3.
    return Absolute ? std::fabs(area) : area;
}

double ModelPolygonsArea(const TModelPoint* Points, const int* Counts, int NParts, bool Absolute)
{
    double area = 0;
    ForEachPart(Points, Counts, NParts,
                [&](const TModelPoint* first, int count) { area += SignedArea(first, count); });
    return Absolute ? std::fabs(area) : area;
}

double PointPolygonsArea(const TPoint* Points, const int* Counts, int NParts, bool Absolute)
{
    double area = 0;
    ForEachPart(Points, Counts, NParts,
                [&](const TPoint* first, int count) { area += SignedArea(first, count); });
    return Absolute ? std::fabs(area) : area;
}

double PointPolygonArea(const TPoint* Points, int Count, bool Absolute)
{
    // &Count serves as a one-element counts array, so the single outline goes through the
    // multipart code.
    return PointPolygonsArea(Points, &Count, 1, Absolute);
}

// A square listed clockwise (Y up) has area 1 and gives true. Listed the other way it has area -1
// and gives false.
bool IsClockwise(const TModelPoint* Points, int Count) { return SignedArea(Points, Count) >= 0; }

// --- Point in polygon ----------------------------------------------------

bool PointInPolygons(const TModelPoint& P, const TModelPointDynMatrix& M)
{
    int crossings = 0;
    for (const auto& part : M)
        crossings += CrossingsLeftOf(P, part.data(), int(part.size()));
    return crossings % 2 == 1;
}

bool PointInModelPolygons(const TModelPoint& P, const TModelPoint* Points, const int* Counts,
                          int NParts)
{
    return PointInParts(P, Points, Counts, NParts);
}

bool PointInModelPolygon(const TModelPoint& P, const TModelPoint* Points, int Count)
{
    return CrossingsLeftOf(P, Points, Count) % 2 == 1;
}

bool PointInPointPolygons(const TDoublePoint& P, const TPoint* Points, const int* Counts,
                          int NParts)
{
    return PointInParts(P, Points, Counts, NParts);
}

bool PointInPointPolygon(const TDoublePoint& P, const TPoint* Points, int Count)
{
    return CrossingsLeftOf(P, Points, Count) % 2 == 1;
}

// --- Nearest vertex and segment ------------------------------------------

double DistanceToNearestVertex(const TModelPoint& P, const TModelPoint* Points, int High,
                               int* Index)
{
    double best = NoDistance;
    int found = -1;
    // High < 0 skips the loop, leaving NoDistance and Index -1. The strict d < best keeps the
    // first of equal distances.
    for (int i = 0; i <= High; ++i) {
        const double d = ModelPointDistance(P, Points[i]);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    if (Index)
        *Index = found;
    return best;
}

double DistanceToOutline(const TModelPoint& P, const TModelPoint* Points, int Count, bool Closed,
                         int* Index, double InsideValue)
{
    // Containment is tested first, so a point inside never gets a segment distance. Its Index -1
    // is the same value the closing segment reports below.
    if (Closed && PointInModelPolygon(P, Points, Count)) {
        if (Index)
            *Index = -1;
        return InsideValue;
    }
    double best = NoDistance;
    for (int i = 0; i + 1 < Count; ++i) {
        // Index is written only on a strict improvement, so without any segment the caller's Index
        // is left as it was.
        const double d = PointToSegmentDistance(P, Points[i], Points[i + 1], true);
        if (d < best) {
            best = d;
            if (Index)
                *Index = i;
        }
    }
    // A single point closed on itself still has its (zero-length) closing
    // segment; an empty outline has none.
    if (Closed && Count >= 1) {
        const double d = PointToSegmentDistance(P, Points[Count - 1], Points[0], true);
        if (d < best) {
            best = d;
            if (Index)
                *Index = -1;
        }
    }
    return best;
}

double DistanceToPolyline(const TModelPoint& P, const TModelPoint* Points, int Count, int& Index)
{
    // InsideValue is never read for an open outline, so 0 is passed.
    return DistanceToOutline(P, Points, Count, false, &Index, 0);
}

double DistanceToPolygon(const TModelPoint& P, const TModelPoint* Points, int Count,
                         double InsideValue, int& Index)
{
    return DistanceToOutline(P, Points, Count, true, &Index, InsideValue);
}

double DistanceToPolylines(const TModelPoint& P, const TModelPointDynMatrix& M, int* PartIndex,
                           int* VertexIndex, bool* IsVertex)
{
    ResetNearest(PartIndex, VertexIndex, IsVertex);
    return NearestVertexOrEdge(P, M, false, PartIndex, VertexIndex, IsVertex);
}

double DistanceToPolygons(const TModelPoint& P, const TModelPointDynMatrix& M, double InsideValue,
                          int* PartIndex, int* VertexIndex, bool* IsVertex)
{
    ResetNearest(PartIndex, VertexIndex, IsVertex);
    // An inside point returns before the scan, so the outputs keep the reset values -1, -1 and
    // false.
    if (PointInPolygons(P, M))
        return InsideValue;
    return NearestVertexOrEdge(P, M, true, PartIndex, VertexIndex, IsVertex);
}

// --- Crossings -----------------------------------------------------------

bool SegmentCrossesPolylines(const TModelPoint& A, const TModelPoint& B,
                             const TModelPointDynMatrix& M, bool Closed)
{
    // Returns at the first part with a crossing and skips the rest of M.
    for (const auto& part : M)
        if (SegmentCrossesPart(A, B, part.data(), int(part.size()), Closed))
            return true;
    return false;
}

// Here Closed comes before NParts and Counts, unlike the other flat-run functions.
bool SegmentCrossesPolylineParts(const TModelPoint& A, const TModelPoint& B,
                                 const TModelPoint* Points, bool Closed, int NParts,
                                 const int* Counts)
{
    bool crosses = false;
    ForEachPart(Points, Counts, NParts, [&](const TModelPoint* first, int count) {
        crosses = crosses || SegmentCrossesPart(A, B, first, count, Closed);
    });
    return crosses;
}

bool PolylinesCross(const TModelPoint* Points1, const int* Counts1, int NParts1, bool Closed1,
                    const TModelPoint* Points2, const int* Counts2, int NParts2, bool Closed2)
{
    bool crosses = false;
    ForEachPart(Points1, Counts1, NParts1, [&](const TModelPoint* first, int count) {
        // Every edge of the first figure is tested against every edge of the second, so the work
        // grows with the product of their edge counts. Once a crossing is found, || stops further
        // tests.
        ForEachEdge(first, count, Closed1, [&](const TModelPoint& a, const TModelPoint& b) {
            crosses = crosses || SegmentCrossesPolylineParts(a, b, Points2, Closed2, NParts2, Counts2);
        });
    });
    return crosses;
}

// --- Snapping ------------------------------------------------------------

void SnapToPolyline(const TModelPoint& P, const TModelPoint* Points, int Count,
                    double MaxDistance, TModelPoint& Foot, const double* ValuesA, double* ValueA,
                    const double* ValuesB, double* ValueB)
{
    // Foot is set first so that every early return leaves it at P.
    Foot = P;
    if (MaxDistance == 0)
        return;
    int i = -1;
    const double d = DistanceToOutline(P, Points, Count, false, &i, 0);
    // i stays -1 when the polyline has fewer than two points, since no segment was measured. A d
    // equal to MaxDistance still snaps.
    if (i < 0 || MaxDistance < d) {
        if (ValueA)
            *ValueA = 0;
        if (ValueB)
            *ValueB = 0;
        return;
    }
    ProjectPointToSegment(Points[i], Points[i + 1], P, Foot);
    // Along a segment of zero length the values are taken at its start.
    const double length = ModelPointDistance(Points[i], Points[i + 1]);
    const double t = length > 0 ? ModelPointDistance(Foot, Points[i]) / length : 0;
    const auto interpolate = [&](const double* values, double* value) {
        if (value)
            *value = values ? values[i] + (values[i + 1] - values[i]) * t : 0;
    };
    interpolate(ValuesA, ValueA);
    interpolate(ValuesB, ValueB);
}
