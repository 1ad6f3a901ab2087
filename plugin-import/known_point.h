#pragma once
// A point whose coordinates the instrument file gives: the pre-scans collect
// them, and the import fits its traverse onto them.

#include "foundation/numbers/values.h"

#include <cstdint>
#include <string>

struct TKnownPoint {
    double X = NaN;        // north; NaN when unknown
    double Y = NaN;        // east; NaN when unknown
    double Z = NaN;        // height; NaN when unknown
    std::string Name;      // compared exactly, letter case included
    int32_t Reserved = 0;  // nothing reads it
};
