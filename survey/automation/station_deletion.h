#pragma once
// The deletion of an element of a traverse's station list as automation
// clients ask for it.

class TFieldTraverse;

// Deletes element Index of Traverse's station list and frees it.
//
// An element before the last: the next element is measured from Index's
// source station, every reference to the element is removed from the book,
// and it goes.
//
// The last element (the leg into the end point): the leg before it becomes
// the last one. The user is asked about the references from the book to the
// end point (Cancel raises EAbort), they are removed, the references within
// the traverse to element Index - 1 go to the end point, the end point is
// measured from element Index's source station, loses its link unless the
// traverse is locked or closed, takes element Index - 1's display name, and
// the aiming end point gets the angle at the new end.
//
// Index is checked first, and so is that a last element has a leg before it
// to merge into: an Index outside the list, or the only element, raises the
// list-index error before anything changes.
void DeleteTraverseStation(TFieldTraverse& Traverse, int Index);
