#pragma once
// The kinds of additional points as the automation layer and the dialogs
// number them (IntersectionConstants): 0 a point with known coordinates,
// 1 a measured point, 2 a point from three points, 3 to 11 the intersection
// of kind value - 3.

#include "survey/additional_point.h"
#include "typelib/enums.h"

#include <memory>

// A new point of Kind for Traverse (not yet added to it); a value outside
// 0..11 raises the model's error for an unknown intersection kind.
std::unique_ptr<TAdditionalPoint> CreateAdditionalPoint(int Kind, TFieldTraverse* Traverse,
                                                        TGeodesyBook* Book);

// The kind of Point; a point of none of the four classes counts as known.
IntersectionConstants AdditionalPointKind(const TAdditionalPoint& Point);
