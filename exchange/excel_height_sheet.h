#pragma once
// The levelling sheet of the Excel export ("Ход (высоты)"): per traverse a
// title, a header, a row per station and per leg with the forward and
// backward height differences, a frame, and the closure rows of heights.

#include <cstdint>

class TFieldTraverse;
class TTraversePoint;
class TXlsSheet;

// Writes the block of Traverse from Row with the items of Columns (bits as
// HReportColumns); returns the row the next block counts from. Each
// station row advances the progress by one.
int WriteHeightBlock(TXlsSheet& Sheet, TFieldTraverse& Traverse, int Row, uint8_t Columns);

// The height differences of the leg into Station: forward from the
// standing point, (instrument - vane) + sin(v) * slope length, and backward
// from Station, (its instrument - back vane) + sin(back v) * back length;
// a bracket with an unknown height counts 0, an unknown angle or length
// makes the difference NaN.
double ForwardHeightDifference(TTraversePoint& Station);
double BackwardHeightDifference(const TTraversePoint& Station);
