/*
 * Keeps the cell buffers of all rasters within a memory budget set as a percentage of physical
 * memory. Touch allocates a buffer or swaps an already listed cell with the last entry, Release
 * frees a buffer and unlists it, and Evict unloads unlocked cells from the front. RasterManager
 * makes a single manager on first use; its construction and destruction bracket GDI+ startup and
 * shutdown.
 */
#include "graphics/raster_manager.h"

#include "graphics/raster.h"
#include "platform/drawing/gdiplus.h"
#include "platform/text/rounding.h"
#include "platform/system/system_info.h"

#include <algorithm>

TRasterManager::TRasterManager()
{
    GdiplusStartup();
    SetMemoryPercent(DefaultPercent);
}

TRasterManager::~TRasterManager() { GdiplusShutdown(); }

void TRasterManager::SetMemoryPercent(int Percent)
{
    Percent = std::clamp(Percent, 1, 95);
    if (Percent == percent_)
        return;
    const bool lower = Percent < percent_;
    percent_ = Percent;
    // The budget is never below SmallestBudget; lowering the percentage evicts at once, while
    // raising it does not.
    budget_ = std::max(RoundToInt64(static_cast<long double>(TotalPhysicalMemory()) / 100 * Percent), SmallestBudget);
    if (lower)
        Evict();
}

void TRasterManager::Touch(TRasterCell& Cell)
{
    if (Cell.Buffer) {
        const auto it = std::find(cells_.begin(), cells_.end(), &Cell);
        // A cell in memory that is not listed: the operation ends quietly.
        if (it == cells_.end())
            throw EAbort();
        std::iter_swap(it, cells_.end() - 1);
        return;
    }
    const int size = Cell.Level->CellSize;
    Cell.Buffer = std::make_unique_for_overwrite<uint8_t[]>(size_t(size));
    cells_.push_back(&Cell);
    used_ += size;
    Evict();
}

void TRasterManager::Release(TRasterCell& Cell)
{
    if (!Cell.Buffer)
        return;
    const auto it = std::find(cells_.begin(), cells_.end(), &Cell);
    if (it != cells_.end())
        cells_.erase(it);
    used_ -= Cell.Level->CellSize;
    Cell.Buffer.reset();
}

void TRasterManager::Evict()
{
    size_t i = 0;
    while (used_ > budget_ && cells_.size() > KeptCells && i < cells_.size()) {
        TRasterCell* cell = cells_[i];
        if (cell->LockCount > 0) {
            ++i;
            continue;
        }
        UnloadRasterCell(*cell);
        // Unloading unlists the cell and shifts the next one into position i; when the swap write
        // failed, the cell stays listed and i moves past it.
        if (i < cells_.size() && cells_[i] == cell)
            ++i;
    }
}

TRasterManager& RasterManager()
{
    static TRasterManager manager;
    return manager;
}

bool GdiPlusDecodesStreams(const std::optional<TFileVersion>& Version)
{
    if (!Version)
        return false;
    const TFileVersion& v = *Version;
    if (v.Major != 5)
        return v.Major > 5;
    if (v.Minor != 1)
        return v.Minor > 1;
    return v.Build > 3102 || (v.Build == 3102 && v.Revision >= 2180);
}
