#include "graphics/shape_conversion.h"

#include "foundation/geometry/polylines.h"
#include "graphics/shape_factories.h"
#include "graphics/shape_statistics.h"

namespace {

// The mean of every value of Values as one value of one point; nothing
// when the type has none.
TDoubleDynMatrix MeanValue(const TDoubleDynMatrix& Values)
{
    if (Values.empty())
        return {};
    TValueSummary summary;
    for (const auto& part : Values)
        summary.Add(part);
    return {{summary.Mean()}};
}

// The one point of a point shape's geometry repeated Count times, with its
// values.
void RepeatPoint(TShapeGeometry& Geometry, int Count)
{
    for (auto* matrix : {&Geometry.M, &Geometry.Z})
        if (!matrix->empty())
            (*matrix)[0].assign(Count, (*matrix)[0][0]);
    Geometry.Parts[0].assign(Count, Geometry.Parts[0][0]);
}

// Every non-empty ring closed by a copy of its first point and its values.
void CloseRings(TShapeGeometry& Geometry)
{
    for (std::size_t i = 0; i < Geometry.Parts.size(); ++i) {
        if (Geometry.Parts[i].empty())
            continue;
        Geometry.Parts[i].push_back(Geometry.Parts[i].front());
        for (auto* matrix : {&Geometry.M, &Geometry.Z})
            if (!matrix->empty())
                (*matrix)[i].push_back((*matrix)[i].front());
    }
}

}  // namespace

std::unique_ptr<TShapeFigure> ConvertShapeFigure(const TShapeFigure* Source, TShapeType ShapeType)
{
    if (Source == nullptr || !IsKnownShapeType(ShapeType))
        return nullptr;
    TShapeGeometry geometry = Source->GetGeometry();
    if (!ShapeTypeHasM(ShapeType))
        geometry.M.clear();
    if (!ShapeTypeHasZ(ShapeType))
        geometry.Z.clear();
    const TShapeType from = Source->GetBaseShapeType();
    switch (TShapeTypeBase(ShapeType)) {
    case stPoint:
        if (from != stPoint) {
            const TModelRect extent = ModelPointMatrixBounds(geometry.Parts);
            const TModelPoint centre{(extent.Left + extent.Right) / 2, (extent.Top + extent.Bottom) / 2};
            geometry = {{{centre}}, MeanValue(geometry.M), MeanValue(geometry.Z)};
        }
        break;
    case stPolyLine:
        if (from == stPoint)
            RepeatPoint(geometry, 2);
        else if (from == stPolygon)
            CloseRings(geometry);
        break;
    case stPolygon:
        if (from == stPoint)
            RepeatPoint(geometry, 3);
        break;
    default:
        break;
    }
    std::unique_ptr<TShapeFigure> target = CreateShapeFigure(ShapeType);
    target->SetGeometry(geometry);
    return target;
}
