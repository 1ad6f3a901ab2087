#pragma once
// The pictures of the additional-point kinds, kept among the program's
// resources: index 0 a measured point, 1 a point by three points, 2 to 10
// the intersection kinds in kind order (polar, linear, direct angular,
// range, parallel to the range, perpendicular onto it, perpendicular from
// it, crossing of two segments, resection), 11 the grids' "..." glyph. The
// index of an intersection kind is its IntersectionConstants value less 1.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class TBitmap;

inline constexpr std::array<std::string_view, 12> AddPointImageNames = {
    "KelvoSurveyMeasures",       "KelvoSurveyBy3Points",      "KelvoSurveyPolar",
    "KelvoSurveyLinear",         "KelvoSurveyLinearAngle",    "KelvoSurveyRange",
    "KelvoSurveyParallelLine",   "KelvoSurveyPerpendicularTo", "KelvoSurveyPerpendicularFrom",
    "KelvoSurveySegmentCross",   "KelvoSurveyReverseAngle",   "KelvoSurveyButton3Dots",
};

// The resource name of picture Index (an index above 11 counts as 0):
// upper-cased, with "1" appended for the alternative (the polar
// intersection from point 2, the linear one to the other side).
std::string AddPointImageResource(uint8_t Index, bool Alternative);

// The picture as a new bitmap owned by the caller.
std::unique_ptr<TBitmap> LoadAddPointImage(uint8_t Index, bool Alternative);
