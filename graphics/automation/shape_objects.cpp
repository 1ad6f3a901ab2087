/*
 * Picks the automation class from the base type the shape reports; a null shape or any unlisted
 * type gives nil instead of an object.
 */
#include "graphics/automation/shape_objects.h"

ComPtr<IShapeFigure> GetShapeFigureInterface(TShapeFigure* Shape)
{
    if (Shape == nullptr)
        return nullptr;
    switch (Shape->GetBaseShapeType()) {
    case stPoint: return MakeShapeObject<TCShapePoint>(Shape);
    case stPolyLine: return MakeShapeObject<TCShapePolyline>(Shape);
    case stPolygon: return MakeShapeObject<TCShapePolygon>(Shape);
    case stMultiPoint: return MakeShapeObject<TCShapeMultipoint>(Shape);
    default: return nullptr;
    }
}
