#pragma once
// The values that the book window's coordinate and angle columns and boxes
// keep room for by default, whatever the desktop's font: a seven-digit zone
// coordinate (X = 6105000.25) with the book's decimals, and an angle of
// three-digit degrees at the default angle mode. Digits differ in width in
// some fonts, so each value comes as ten texts, every digit of one the
// same: the widest of them holds any value of that shape.

#include <functional>
#include <string>
#include <vector>

// "0000000.00" to "9999999.99" at two decimals.
std::vector<std::string> RoomyCoordinateTexts();

// 358°58'58" at the default mode of seconds, its digits made alike.
std::vector<std::string> RoomyAngleTexts();

// The largest Width of Texts; 0 for none.
int WidestOf(const std::vector<std::string>& Texts, const std::function<int(const std::string&)>& Width);
