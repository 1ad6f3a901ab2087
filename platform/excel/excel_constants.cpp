#include "platform/excel/excel_constants.h"

#include <array>

namespace {

struct TPaletteEntry {
    int32_t ColorIndex;
    uint32_t Color;
};

// The entries of Excel's default 56-colour palette that the program uses.
constexpr std::array<TPaletteEntry, 1> Palette{{
    {34, 0xCCFFFF},  // light turquoise, the fill of table headers
}};

} // namespace

std::optional<uint32_t> ExcelPaletteColor(int32_t ColorIndex)
{
    for (const TPaletteEntry& e : Palette)
        if (e.ColorIndex == ColorIndex)
            return e.Color;
    return std::nullopt;
}
