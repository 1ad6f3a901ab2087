#pragma once
// Drawing in model and device coordinates.
//
//   model_surface.h    TModelSurface: lines, polygons, Béziers, ellipses, arcs
//                      and texts in model coordinates, plain or antialiased
//   surface_objects.h  TCCustomSurfaceOf, TCModelSurface: its automation objects
//   ext_lines.h        wide dashed polylines and arrows on a canvas
//   dash_walk.h        the walk that cuts a polyline into dash segments

#include "graphics/dash_walk.h"
#include "graphics/ext_lines.h"
#include "graphics/model_surface.h"
#include "graphics/surface_objects.h"
