#pragma once
// The picket sheet of the Excel export ("Пикеты"): per survey of a
// traverse a title, the standing and aiming points, the instrument height
// and limb setting, a header and a row per picket in a frame.

#include <cstdint>

class TSurvey;
class TXlsSheet;

// Writes the block of Survey from Row with the items of Columns (bits as
// PickReportColumns); returns the row the next block counts from. Each
// picket row advances the progress by one.
int WritePicketBlock(TXlsSheet& Sheet, TSurvey& Survey, int Row, uint16_t Columns);
