#pragma once
// The columns the Excel export writes, chosen by the user: one bit per
// column of a sheet, in the order the export's dialog lists them. The book
// window keeps them between runs in its settings, as blocks of exactly
// these sizes (little-endian).

#include <cstdint>

// The traverse coordinate sheet: 16 columns, all chosen at first.
extern uint16_t XYReportColumns;
// The traverse levelling sheet: 7 columns in the low bits, all chosen at
// first.
extern uint8_t HReportColumns;
// The picket sheet: 9 columns in the low bits, all chosen at first.
extern uint16_t PickReportColumns;
