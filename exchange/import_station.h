#pragma once
// The stations an import of pickets finds by computing back from them, and
// the rows of the file, as named entries over records that one block heap
// hands out for the run.

#include "foundation/geometry/geometry_records.h"

#include <cstdint>
#include <string>
#include <vector>

struct TImportStation {
    TModelPoint Position;
    float InstrumentHeight;  // NaN: none
    int32_t BackRow;         // file row that measured this station back from the next; -1: none
};

// One entry of a station list or of the file-points list; Record nullptr
// for a station added in the selection dialog and not tied to a file point.
struct TImportStationEntry {
    std::string Name;
    TImportStation* Record = nullptr;
};

using TImportStationList = std::vector<TImportStationEntry>;
