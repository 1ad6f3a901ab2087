#pragma once
// The coordinate sheet of the Excel export ("Ход (координаты)"): per
// traverse a title, the type line, a two-row header, a row per station and
// per leg, a frame, and the closure rows of angles and coordinates.

#include <cstdint>

class TFieldTraverse;
class TXlsSheet;

// Writes the block of Traverse from Row with the items of Columns (bits
// as XYReportColumns); returns the row the next block counts from. Each
// station row advances the progress by one.
int WriteCoordinateBlock(TXlsSheet& Sheet, TFieldTraverse& Traverse, int Row, uint16_t Columns);

// The length on the type line: the rounded legs from the begin point along
// the stations (at their adjusted places, or their computed ones where the
// traverse adjusted none) to the second-to-last one and on to the end point
// (not for a hanging traverse); 0 for fewer than two stations. An unknown
// leg ends the sum with what it has.
long double TraverseSheetLength(TFieldTraverse& Traverse);
