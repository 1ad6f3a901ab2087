#pragma once
// The process-wide accountant of raster cell memory. Every cell buffer in
// memory is listed, least recently used first; when the buffers exceed the
// budget (a share of the physical memory, at least 16 MB), the oldest
// unlocked cells are dropped, but never while 17 or fewer are in memory.
// Cells whose pixels exist only in memory go to their level's swap file
// first (graphics/raster.h).

#include "platform/drawing/colors.h"
#include "platform/system/exceptions.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TRasterCell;

// The raster engine's failures; they never reach the user: a failing load
// marks its cell failed, a failing drawing leaves the rest undrawn.
class ERasterError : public Exception {
public:
    using Exception::Exception;
};

// How cells are drawn: a gamma applied to every channel (out = in^Gamma on
// the 0..1 scale) and a colour drawn transparent.
struct TRasterAttributes {
    std::optional<double> Gamma;
    std::optional<TColor> ColorKey;
};

class TRasterManager {
public:
    static constexpr int DefaultPercent = 20;
    static constexpr int64_t SmallestBudget = 16777216;
    // Eviction never brings the list below this many cells.
    static constexpr size_t KeptCells = 17;

    // Budget for DefaultPercent of the physical memory.
    TRasterManager();
    ~TRasterManager();
    TRasterManager(const TRasterManager&) = delete;
    TRasterManager& operator=(const TRasterManager&) = delete;

    int Percent() const { return percent_; }
    int64_t Budget() const { return budget_; }
    int64_t MemoryUsed() const { return used_; }
    // The cells with buffers, least recently used first.
    const std::vector<TRasterCell*>& Cells() const { return cells_; }

    // Percent clamped to 1..95; a lower share evicts at once.
    void SetMemoryPercent(int Percent);
    // The attributes shared by drawings that bring none.
    TRasterAttributes& ImageAttributes() { return attributes_; }
    // Whether encoded cells are decoded from memory; always so here.
    bool DecodesStreams() const { return true; }

    // A use of Cell: a cell in memory becomes the most recent (it changes
    // places with the last one); one without a buffer gets an uninitialised
    // buffer of its level's cell size and eviction runs.
    void Touch(TRasterCell& Cell);
    // Frees the cell's buffer.
    void Release(TRasterCell& Cell);
    // Unloads the oldest unlocked cells while over budget and more than
    // KeptCells are in memory; a cell that cannot be unloaded (its swap
    // write failed) is passed over.
    void Evict();

private:
    int percent_ = 0;
    int64_t budget_ = SmallestBudget;
    int64_t used_ = 0;
    std::vector<TRasterCell*> cells_;
    TRasterAttributes attributes_;
};

// The process's manager, made on first use.
TRasterManager& RasterManager();

// The version of an installed drawing library's file.
struct TFileVersion {
    int Major = 0, Minor = 0, Build = 0, Revision = 0;
};

// Whether a drawing library of that version decodes pictures from
// streams: 6.0 and later, 5.2 and later, 5.1 from build 3103 or build 3102
// revision 2180; not without version information. Decoding from memory is
// always available on this system; the rule is kept for stored settings
// and tests.
bool GdiPlusDecodesStreams(const std::optional<TFileVersion>& Version);
