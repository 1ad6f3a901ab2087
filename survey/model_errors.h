#pragma once
// The errors the survey model raises for refused data, with the texts the
// user sees; list-index and class-cast errors are the platform's.

#include <string>

// A point link that would close a cycle (PointName is the link's target).
[[noreturn]] void RaiseCyclicLink(const std::string& PointName);

// An intersection kind outside 0..8.
[[noreturn]] void RaiseInvalidIntersectionType(int Kind);
// A side switch of an intersection other than 0 or 1.
[[noreturn]] void RaiseInvalidAdditionalParam(int Value);

// An inversion that would start the traverse named TraverseName from its end
// point, which has no coordinates.
[[noreturn]] void RaiseInversionFromUnknownEnd(const std::string& TraverseName);
