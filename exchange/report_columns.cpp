/*
 * Defines the three column masks, each starting with all of its sheet's columns chosen.
 */
#include "exchange/report_columns.h"

uint16_t XYReportColumns = 0xFFFF;
uint8_t HReportColumns = 0xFF;
uint16_t PickReportColumns = 0x01FF;
