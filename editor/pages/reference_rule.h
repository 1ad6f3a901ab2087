#pragma once
// The reference rule of a book: a traverse may refer only to points of
// itself or of traverses above it in the book's list. The references are
// the links of a traverse's special points and stations (the last element
// but the leg into the end point), the standing and aiming stations of its
// surveys that have points, and the range links of its range additional
// points; the points referred to are the special points, the stations but
// the last element, the survey points and the additional points.

class TGeodesyBook;

// Whether the book's traverses, in their present order, keep the rule. One
// pass over the references with a table of the points' traverses.
bool KeepsReferenceRule(const TGeodesyBook& Book);
