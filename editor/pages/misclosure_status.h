#pragma once
// The misclosure line of the stations page: the angular, absolute, relative
// and height misclosures of a traverse, each coloured by its tolerance, and
// the tolerances themselves for the bar's hint.

#include "platform/drawing/colors.h"

#include <array>
#include <string>

// A traverse's misclosures and tolerances, as its adjustment left them.
struct TMisclosures {
    double Angle;           // fb, radians; UndefinedValue or NaN when none
    double Absolute;        // fs, metres
    double Relative;        // N of the relative misclosure 1/N
    double Height;          // fh, metres
    double AngleLimit;      // a, minutes per square root of the angle count
    double RelativeLimit;   // Nt, the smallest allowed N
    double HeightLimit;     // z, millimetres per square root of kilometres
    double Length;          // L, the traverse length in metres
    int AngleCount;         // n, the station count + 1
};

struct TMisclosurePanel {
    std::string Text;
    TColor Color;
};

// Navy for an unknown value, green within the tolerance, red beyond it.
inline constexpr TColor MisclosureUnknownColor = 0x800000;
inline constexpr TColor MisclosureGoodColor = 0x008000;
inline constexpr TColor MisclosureBadColor = 0x0000FF;

struct TMisclosureStatus {
    std::array<TMisclosurePanel, 4> Panels;  // angular, absolute, relative, heights
    std::string Hint;                        // "Допустимые невязки: ..."
};

// The four panels and the hint; numbers at Decimals decimals, angles in
// AngleMode. A relative tolerance Nt not above 0 reads "?" in the hint.
TMisclosureStatus FormatMisclosures(const TMisclosures& M, int Decimals, int AngleMode);
