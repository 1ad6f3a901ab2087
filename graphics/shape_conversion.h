#pragma once
// Converting a shape figure to any of the twelve shape types.
//
// The base types of the source and the target choose the geometry:
//
//   source \ target  point          multipoint     polyline        polygon
//   point            the point      one point      the point twice thrice
//   multipoint       extent centre  all points     one part of all the points
//   polyline         extent centre  all points     the parts       the parts
//   polygon          extent centre  all points     rings closed    the parts
//
// M values go over only when both types have M, Z values only when both
// have Z; the rest is 0. A point standing for several points takes the mean
// of their M and Z values; a repeated point repeats its values. A polygon
// ring becomes a polyline part closed by a copy of its first point (an
// empty ring stays empty); nothing is added the other way round, so a closed
// polyline makes a ring whose last point repeats the first.

#include <memory>

#include "graphics/shape_figure.h"

// A new figure of the exact class of ShapeType, in no set, owned by the
// caller; null for a null Source or a code outside the twelve.
std::unique_ptr<TShapeFigure> ConvertShapeFigure(const TShapeFigure* Source, TShapeType ShapeType);
