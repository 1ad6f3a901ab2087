#pragma once
// Two program-wide scratch arrays that drawing code fills with converted
// points, so that large point arrays need no fresh allocation each time.
//
// A buffer only grows: when it holds fewer than Count items it is replaced by
// one of exactly Count items and the old content is dropped. The content of
// a returned buffer is unspecified, and it is valid only until the next call
// that may grow it. User-interface thread only. Both are freed at exit.

#include "foundation/geometry/geometry_records.h"

// At least Count device points; nullptr until a positive Count is asked for.
TPoint* GetPointBuffer(int Count);

// At least Count real points; nullptr until a positive Count is asked for.
TDoublePoint* GetDoublePointBuffer(int Count);
