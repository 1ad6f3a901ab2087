#pragma once
// The 51 named colour palettes that the colour pickers offer and the
// gradients (PaletteColorAt) run along. Rows 0 to 3 are 256-colour system
// palettes, row 1 the web palette in the order of WebColor; the other rows
// are ramps and named schemes.

#include "platform/drawing/colors.h"

#include <array>
#include <string>
#include <vector>

struct TRGBColorRow {
    std::string Name;
    int Count = 0;
    std::vector<TColor> Colors;  // Count colours, in order
};

inline constexpr int RGBColorRowCount = 51;

const std::array<TRGBColorRow, RGBColorRowCount>& RGBColorRows();
