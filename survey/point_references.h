#pragma once
// Keeping references between points sound when a point goes away.
//
// Points refer to one another across traverses: a traverse point's
// LinkedPoint, a survey's standing and aiming stations, the range points of
// additional points. These references are plain pointers and must be gone
// before the point they name is freed.

class TCustomGeoPoint;
class TGeodesyBook;

// Removes every reference to Point from every traverse of Book: linked
// traverse points are unlinked and keep the removed point's position and
// height, surveys lose the station and are recalculated, range points are
// unlinked and keep their position.
void RemovePointReferences(TCustomGeoPoint* Point, TGeodesyBook* Book);
