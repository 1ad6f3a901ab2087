#pragma once
// References between points as a book file holds them. A file names the
// point a reference leads to by its Id (-1 for none); after reading, each
// holder keeps the identifiers until the book has read all its traverses and
// turns them back into pointers through a lookup.

#include "survey/geo_point.h"

#include <cstdint>
#include <functional>

// The stored identifier of "no point".
inline constexpr int32_t NoPointId = -1;

// The point a stored identifier names; nullptr when no point has it.
using TPointLookup = std::function<TCustomGeoPoint*(int32_t Id)>;

// The identifier to store for a reference to Point.
inline int32_t StoredPointId(const TCustomGeoPoint* Point) { return Point ? Point->Id : NoPointId; }
