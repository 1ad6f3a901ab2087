#pragma once
// The errors the survey model raises for refused data, with the texts the
// user sees.

#include <string>

// A point link that would close a cycle (PointName is the link's target).
[[noreturn]] void RaiseCyclicLink(const std::string& PointName);

// An index outside a list of the model.
[[noreturn]] void RaiseListIndexError(int Index);

// An object of the wrong class where a particular class is required.
[[noreturn]] void RaiseInvalidCast();
