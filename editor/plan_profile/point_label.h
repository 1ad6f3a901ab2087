#pragma once
// The label of a book point on the plan and the profile: its number, its
// coordinates and its height, as the user's label flags ask.

#include <cstdint>
#include <string>

class TCustomGeoPoint;

// The bits of the label flags (the window's LabelParams).
inline constexpr uint8_t LabelNumber = 1;
inline constexpr uint8_t LabelCoordinates = 2;
inline constexpr uint8_t LabelHeight = 4;

// The label of Point with the parts Flags asks for, numbers at Precision
// decimals in the user's decimal separator: the number (an unnamed begin
// point reads "I", an unnamed end point "II"), then "X = ...; Y = ..." of
// the calculation position, then "H = ..." of the calculation height. Parts
// are joined by "; "; an undefined value drops its part.
std::string FormatPointLabel(TCustomGeoPoint& Point, uint8_t Flags, int Precision);
