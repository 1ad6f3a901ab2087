#pragma once
// The constants of Excel's automation model that the stand-in understands,
// under Excel's own names and values, and the palette of its ColorIndex.

#include <cstdint>
#include <optional>

// The grid.
inline constexpr int32_t ExcelMaxRows = 1048576;
inline constexpr int32_t ExcelMaxColumns = 16384;
// Characters a cell holds at most.
inline constexpr int32_t ExcelMaxCellText = 32767;

// XlHAlign and XlVAlign.
inline constexpr int32_t xlGeneral = 1;
inline constexpr int32_t xlLeft = -4131;
inline constexpr int32_t xlCenter = -4108;
inline constexpr int32_t xlRight = -4152;
inline constexpr int32_t xlTop = -4160;
inline constexpr int32_t xlBottom = -4107;

// XlBordersIndex: the outer edges of a range and the lines between its
// columns and between its rows.
inline constexpr int32_t xlEdgeLeft = 7;
inline constexpr int32_t xlEdgeTop = 8;
inline constexpr int32_t xlEdgeBottom = 9;
inline constexpr int32_t xlEdgeRight = 10;
inline constexpr int32_t xlInsideVertical = 11;
inline constexpr int32_t xlInsideHorizontal = 12;

// XlLineStyle: a thin continuous line, or none.
inline constexpr int32_t xlContinuous = 1;
inline constexpr int32_t xlLineStyleNone = -4142;

// No fill (Interior.ColorIndex).
inline constexpr int32_t xlColorIndexNone = -4142;

// XlPageOrientation.
inline constexpr int32_t xlPortrait = 1;
inline constexpr int32_t xlLandscape = 2;

// The colour (0xRRGGBB) of an entry of Excel's default palette; none for an
// index the stand-in does not know.
std::optional<uint32_t> ExcelPaletteColor(int32_t ColorIndex);
