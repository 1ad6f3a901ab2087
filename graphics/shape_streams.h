#pragma once
// Pieces of the stream images of shapes: points as two Doubles each, M and
// Z values as one Double each, and stored counts checked against the bytes
// left before anything is allocated.

#include <vector>

#include "foundation/geometry/geometry_records.h"
#include "platform/files/stream.h"

void WriteShapePoints(TStream& Stream, const TModelPointDynArray& Points);
void WriteShapeValues(TStream& Stream, const std::vector<double>& Values);

// Reads a point count; raises the stream read error for a negative count
// or one whose points (with M and Z as given) cannot be in what is left.
int ReadShapePointCount(TStream& Stream, bool HasM, bool HasZ);
TModelPointDynArray ReadShapePoints(TStream& Stream, int Count);
std::vector<double> ReadShapeValues(TStream& Stream, int Count);
