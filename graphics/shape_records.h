#pragma once
// Shape records: the compact form in which the program keeps ready-made
// outlines (the world map of the projections) inside a compressed stream.
// A record is one byte of shape type code followed by the shape's data,
// all numbers little-endian:
//
//   points       X, Y; M unless the code is 1; Z when it is 11
//   multipoints  Int32 count, a 32-byte box (skipped), the points (X, Y);
//                unless the code is 8: the M range (skipped) and count M
//                values; when it is 18: the Z range (skipped) and count Z
//   polylines    Int32 point count N, Int32 part count K, a 32-byte box
//   and polygons (skipped), N points, K point counts (one per part); for
//                the M and Z codes the M range (skipped) and N M values;
//                for the Z codes the Z range (skipped) and N Z values
//
// The values of a multipart record run over all parts, part after part.
// This is the program's own order (M before Z), not that of shapefiles.
//
// Counts are checked: a negative one raises the stream read error, and a
// count larger than what the stream still holds raises it when the stream
// ends, without reserving memory for more than was read.

#include <memory>

#include "graphics/shape_figure.h"
#include "platform/files/stream.h"

// Reads one record from Stream (any stream, read from its position on) and
// returns the new shape, owned by the caller. A code outside the twelve
// raises "Фигура имеет неподдерживаемый формат"; the setters' refusals and
// the stream's read errors pass on.
std::unique_ptr<TShapeFigure> LoadShapeFromStream(TStream& Stream);

// Reads the data of a record (what follows the type byte) into Shape,
// through its setters, by Shape's type.
void ReadShapeRecord(TStream& Stream, TShapeFigure& Shape);
