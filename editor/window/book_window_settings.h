#pragma once
// The settings of the book window that live beside the column layouts:
// the drawing colours, the contents of point labels, the Return key in the
// grids and the column widths of the start and end grids. The window keeps
// them in its settings storage (StorageSave and StorageRestore of the
// window); the options dialog edits them.

#include "editor/plan_profile/point_label.h"
#include "platform/drawing/colors.h"

#include <array>
#include <cstdint>

// Survey and additional points on the plan; red at start.
extern TColor SurveyPointColor;
// A survey's orientation symbol and rays; grey at start.
extern TColor SurveyLinesColor;
// The colour new traverses get, and the marks of survey stations; blue at
// start.
extern TColor TraverseColor;
// The adjusted course of the current traverse; green at start.
extern TColor CorrectTraverseColor;

// What a point's label shows (the flags of editor/plan_profile/point_label.h); the
// number at start.
inline constexpr uint8_t LabelParamsMask = LabelNumber | LabelCoordinates | LabelHeight;
extern uint8_t LabelParams;

// Return in a grid moves on to the next cell; on at start.
extern bool GotoNextCellByVKReturn;

// The six column widths last read for the start and end grids (-1: none);
// one buffer for both, so a missing value for the end grid repeats the
// start grid's widths.
extern std::array<int32_t, 6> StartEndGridWidths;

// The stored rounding values a restore accepts: decimals 0..15 and the
// angle modes 0..9 (the default mode itself is no stored choice).
bool IsStoredNumberPrecision(int32_t Value);
bool IsStoredAngleMode(int32_t Value);
