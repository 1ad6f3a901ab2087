#pragma once
// Shape figures: the geometry types of ESRI shapefiles as editable figures.
//
//   shape_types.h       the type codes, their captions and classifications
//   shape_figure.h      TShapeFigure, relations, shape caches, refusal texts, captions
//   shape_point.h       TShapePoint, TShapePointM, TShapePointZ
//   shape_multipoint.h  TShapeNonpoint; TShapeMultipoint and its M and Z kin
//   shape_multipart.h   TShapeMultipart; polylines and polygons, M and Z
//   shape_conversion.h  ConvertShapeFigure: any shape to any type
//   shape_factories.h   shapes by type code; ellipses and rectangles
//   shape_records.h     LoadShapeFromStream: the program's compact shape records
//   shape_streams.h     pieces of the shapes' stream images
//   shape_statistics.h  sums and bounds of M and Z values

#include "graphics/shape_conversion.h"
#include "graphics/shape_factories.h"
#include "graphics/shape_figure.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_multipoint.h"
#include "graphics/shape_point.h"
#include "graphics/shape_records.h"
#include "graphics/shape_types.h"
