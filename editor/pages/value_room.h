#pragma once
// The values that the book window's coordinate and angle columns and boxes
// keep room for by default, whatever the desktop's font: a seven-digit zone
// coordinate (X = 6105000.25) with the book's decimals, and an angle of
// three-digit degrees at the default angle mode.

#include <string>

// "9999999.00" at two decimals: the number text of the widest coordinate.
std::string RoomyCoordinateText();

// 358°58'58" at the default mode of seconds: the angle text of the widest
// angle.
std::string RoomyAngleText();
