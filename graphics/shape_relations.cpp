// Relations between two shape figures: inside, intersects, distance.

#include <algorithm>
#include <vector>

#include "foundation/geometry/polylines.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_figure.h"

namespace {

// The vertices of a shape as parts.
TModelPointDynMatrix VerticesOf(const TShapeFigure& Shape)
{
    return Shape.GetGeometry().Parts;
}

bool HasVertices(const TModelPointDynMatrix& Parts)
{
    return std::any_of(Parts.begin(), Parts.end(), [](const auto& part) { return !part.empty(); });
}

// Whether points lie in Shape: inside its rings for a polygon (even-odd,
// the tolerance does not count), within Tolerance of it otherwise.
class TPointInShape {
public:
    TPointInShape(TShapeFigure& Shape, double Tolerance)
        : FShape(Shape), FTolerance(Tolerance), FRings(Shape.IsPolygon() ? VerticesOf(Shape) : TModelPointDynMatrix{})
    {
    }
    bool operator()(const TModelPoint& P) const
    {
        if (FShape.IsPolygon())
            return PointInPolygons(P, FRings);
        return FShape.DistanceTo(P, 0) <= FTolerance;
    }

private:
    TShapeFigure& FShape;
    double FTolerance;
    TModelPointDynMatrix FRings;
};

// Whether every vertex of Parts lies within Tolerance of Shape.
bool VerticesNear(const TModelPointDynMatrix& Parts, TShapeFigure& Shape, double Tolerance)
{
    for (const auto& part : Parts)
        for (const TModelPoint& p : part)
            if (!(Shape.DistanceTo(p, 0) <= Tolerance))
                return false;
    return true;
}

// The least distance from the vertices of Parts to Shape, from 1.7e308.
double LeastVertexDistance(const TModelPointDynMatrix& Parts, TShapeFigure& Shape)
{
    double least = UndefinedValue;
    for (const auto& part : Parts)
        for (const TModelPoint& p : part)
            least = std::min(least, Shape.DistanceTo(p, 0));
    return least;
}

// A multipart line as a flat run of points with its part counts.
struct TFlatParts {
    explicit TFlatParts(const TModelPointDynMatrix& Parts)
    {
        for (const auto& part : Parts) {
            Points.insert(Points.end(), part.begin(), part.end());
            Counts.push_back(int(part.size()));
        }
    }
    TModelPointDynArray Points;
    std::vector<int> Counts;
};

// Whether an edge of one line crosses an edge of the other (a polygon's
// closing edges included).
bool EdgesCross(const TModelPointDynMatrix& A, bool ClosedA, const TModelPointDynMatrix& B, bool ClosedB)
{
    const TFlatParts a(A), b(B);
    return PolylinesCross(a.Points.data(), a.Counts.data(), int(a.Counts.size()), ClosedA, b.Points.data(),
                          b.Counts.data(), int(b.Counts.size()), ClosedB);
}

}  // namespace

bool TShapeFigure::IsInside(TShapeFigure& Other, double Tolerance)
{
    const TModelPointDynMatrix own = VerticesOf(*this);
    switch (GetBaseShapeType()) {
    case stPoint:
        return TPointInShape(Other, Tolerance)(own[0][0]);
    case stMultiPoint:
        return HasVertices(own) && std::all_of(own[0].begin(), own[0].end(), TPointInShape(Other, Tolerance));
    default:
        break;
    }
    const TModelPointDynMatrix other = VerticesOf(Other);
    if (!HasVertices(other))
        return false;
    switch (Other.GetBaseShapeType()) {
    case stPolyLine: {
        if (!HasVertices(own) || !VerticesNear(own, Other, Tolerance))
            return false;
        // The last vertex of each of Other's parts is not asked about.
        for (const auto& part : other)
            for (std::size_t i = 0; i + 1 < part.size(); ++i)
                if (!(DistanceTo(part[i], 0) <= Tolerance))
                    return false;
        return true;
    }
    case stPolygon: {
        const auto& self = static_cast<TShapeMultipart&>(*this);
        if (!PointInPolygons(self.GetPoint(0, 0), other))
            return false;
        if (EdgesCross(own, IsPolygon(), other, true))
            return false;
        if (IsPolygon())
            for (const auto& part : own)
                if (part.size() >= 2 && SegmentCrossesPolylines(part.back(), part.front(), other, true))
                    return false;
        return true;
    }
    default:
        // Against a point or a multipoint a line or an area lies inside only
        // when it has vertices and every one of them lies within Tolerance.
        return HasVertices(own) && VerticesNear(own, Other, Tolerance);
    }
}

bool TShapeFigure::Intersects(TShapeFigure& Other, double Tolerance)
{
    const TShapeType base = GetBaseShapeType();
    if (base == stPoint || base == stMultiPoint)
        return IsInside(Other, Tolerance);
    const TShapeType otherBase = Other.GetBaseShapeType();
    if (otherBase == stPoint || otherBase == stMultiPoint)
        return Other.IsInside(*this, Tolerance);
    return EdgesCross(VerticesOf(*this), IsPolygon(), VerticesOf(Other), Other.IsPolygon());
}

double TShapeFigure::DistanceToShape(TShapeFigure& Other)
{
    if (GetBaseShapeType() == stPoint)
        return Other.DistanceTo(GetCenter(), 0);
    if (Other.GetBaseShapeType() == stPoint)
        return DistanceTo(Other.GetCenter(), 0);
    if (GetBaseShapeType() == stMultiPoint)
        return LeastVertexDistance(VerticesOf(*this), Other);
    if (Other.GetBaseShapeType() == stMultiPoint)
        return LeastVertexDistance(VerticesOf(Other), *this);
    return std::min(LeastVertexDistance(VerticesOf(*this), Other), LeastVertexDistance(VerticesOf(Other), *this));
}
