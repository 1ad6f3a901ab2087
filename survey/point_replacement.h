#pragma once
// Replacing the references to one point by references to another: a
// survey's standing and aiming stations, traverse points' links, range
// links of additional points, and on request the source stations of a
// traverse's stations.
//
// Replacements run in passes. A reference field changed in a pass is not
// changed again until the next pass starts, so that after StartReplacePass
// replacing A by B and then B by A exchanges the references to A and B.
//
// TGeodesyBook::ReplacePointReferences and
// TFieldTraverse::ReplacePointReferences are the book-wide and the
// one-traverse forms; the traverse's form starts a pass of its own.

class TCustomGeoPoint;
class TFieldTraverse;

// Starts a new pass: no reference field counts as replaced any more.
void StartReplacePass();

// Points the references to OldPoint within Traverse to NewPoint, leaving
// alone the fields already replaced in this pass:
//  - each survey's standing and then aiming station;
//  - the LinkedPoint of the aiming begin, begin, aiming end and end points
//    and of every station (only when NewPoint is a traverse point, the one
//    class such a link may name);
//  - every range link of the range additional points.
// With ChangeSources (a station of the traverse is replaced by another
// traverse point, NewPoint) the stations measured from OldPoint are
// measured from NewPoint, and a survey moved to the begin point is aimed at
// the aiming begin point, one moved to the aiming begin point at nothing.
// A link that would close a cycle is refused with an error box and stays as
// it was; the pass goes on.
void ReplacePointReferences(TFieldTraverse* Traverse, TCustomGeoPoint* OldPoint,
                            TCustomGeoPoint* NewPoint, bool ChangeSources);
