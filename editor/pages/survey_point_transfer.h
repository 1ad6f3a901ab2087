#pragma once
// Moving or copying pickets from one survey into another of the same
// traverse, on the model alone.

#include <vector>

class TSurvey;
class TSurveyPoint;

// Appends the points Rows of Source (in that order) to Target. A copy is a
// new picket of Target given, in this order, the point's name as number,
// its stored position, height, direction angle, effective horizontal
// angle, corrected length, corrected vertical angle, vane height and code.
// A move first refuses, raising Exception and changing nothing, when a
// survey of the traverse up to Target stands on or aims at one of the
// points; then the points change their survey, and both surveys are
// recalculated so that the moved points stand on Target's station at once.
void TransferSurveyPoints(TSurvey& Source, const std::vector<int>& Rows, TSurvey& Target, bool Move);
