#pragma once
// The survey-points grid over a survey, on the model alone: what a cell of
// a column kind reads, what an accepted text writes and what Delete clears.
// Row R of the grid shows point R of the survey; the grid offers the kinds
// number, angle, length, vertical angle, vane height, direction angle,
// horizontal length, height difference, X, Y, H and the point code.

#include "editor/pages/station_rows.h"

#include <string>

class TSurveyPoint;

// The text of the cell of Kind for Point; empty for a kind the grid does not
// offer.
std::string SurveyPointCellText(TSurveyPoint& Point, int Kind);

// Writes an accepted edit of the cell of Kind into Point through the
// point's setters (the horizontal length and the height difference take
// the editor's value, NaN for an empty editor). A new code description
// makes the code itself unknown. A setter that refuses the text raises.
void SetSurveyPointCell(TSurveyPoint& Point, int Kind, const TCellInput& Input);

// Empties the value of the cell of Kind (Delete); the horizontal length and
// the height difference are not cleared.
void ClearSurveyPointCell(TSurveyPoint& Point, int Kind);
