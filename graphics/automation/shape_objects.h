#pragma once
// Shape figures for automation clients.
//
//   shape_figure_object.h      TCShapeFigureOf: IShapeFigure of every shape
//   shape_point_objects.h      TCShapePoint, TCShapeMultipoint
//   shape_multipart_objects.h  TCShapeMultipartOf, TCShapePolyline, TCShapePolygon
//
//   ComPtr<IShapeFigure> object = GetShapeFigureInterface(shape.get());
//   ComPtr<IShapePolygon> polygon = object.As<IShapePolygon>();

#include "graphics/automation/shape_figure_object.h"
#include "graphics/automation/shape_multipart_objects.h"
#include "graphics/automation/shape_point_objects.h"

// A new automation object holding a copy of Shape (the caller keeps Shape),
// of the class of its base type: TCShapePoint, TCShapeMultipoint,
// TCShapePolyline or TCShapePolygon; nil for a null Shape.
ComPtr<IShapeFigure> GetShapeFigureInterface(TShapeFigure* Shape);
