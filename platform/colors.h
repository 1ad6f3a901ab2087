#pragma once
// Colours as the program stores and passes them: 0x00BBGGRR, red in the
// lowest byte. Values with the high byte set are the window system's
// colour codes and are kept as they are.

#include <cstdint>

using TColor = std::uint32_t;

// The colour of the three channel intensities 0..255.
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clWhite = RGB(255, 255, 255);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clGray = RGB(128, 128, 128);
