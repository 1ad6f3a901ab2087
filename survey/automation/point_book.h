#pragma once
// The book a point belongs to, for the automation's check that a link
// stays within one book.

class TCustomGeoPoint;
class TGeodesyBook;

// The book of Point's traverse or survey, or an additional point's own;
// null for a point outside any book.
TGeodesyBook* PointBook(const TCustomGeoPoint& Point);
