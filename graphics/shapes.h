#pragma once
// Shape figures: the geometry types of ESRI shapefiles as editable figures.
//
//   shape_types.h       the type codes, their captions and classifications
//   shape_figure.h      TShapeFigure, shape caches, refusal texts, captions
//   shape_point.h       TShapePoint, TShapePointM, TShapePointZ
//   shape_multipoint.h  TShapeNonpoint; TShapeMultipoint and its M and Z kin
//   shape_multipart.h   TShapeMultipart; polylines and polygons, M and Z
//   shape_streams.h     pieces of the shapes' stream images
//   shape_statistics.h  sums and bounds of M and Z values

#include "graphics/shape_figure.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_multipoint.h"
#include "graphics/shape_point.h"
#include "graphics/shape_types.h"
