/*
 * Defines the window settings declared in the header with their start values, and the range checks
 * a restore applies to stored rounding values.
 */
#include "editor/window/book_window_settings.h"

TColor SurveyPointColor = 0x0000FF;
TColor SurveyLinesColor = 0x808080;
TColor TraverseColor = 0xFF0000;
TColor CorrectTraverseColor = 0x00FF00;
uint8_t LabelParams = LabelNumber;
bool GotoNextCellByVKReturn = true;
// A -1 in every slot marks each width unread, so the value columns get fitted widths.
std::array<int32_t, 6> StartEndGridWidths = {-1, -1, -1, -1, -1, -1};

bool IsStoredNumberPrecision(int32_t Value) { return Value >= 0 && Value <= 15; }

bool IsStoredAngleMode(int32_t Value) { return Value >= 0 && Value <= 9; }
