#pragma once
// Lengths in eleven units, and lengths on a device in pixels.
//
// The mile is taken as 1609 m and the nautical mile as 1853 m; stored scales
// and settings were made with these values.

#include <cstdint>

#include "platform/system/device_resolution.h"

enum TLengthUnit : std::uint8_t {
    luDefault,
    luDegree,
    luMillimetre,
    luCentimetre,
    luMetre,
    luKilometre,
    luInch,
    luFoot,
    luYard,
    luMile,
    luNauticalMile,
};

inline constexpr int LengthUnitCount = 11;

// Metres in one unit.
inline constexpr double LengthUnitToMetres[LengthUnitCount] = {
    1, 111111.11111111111, 0.001, 0.01, 1, 1000, 0.0254, 0.3048, 0.9144, 1609, 1853,
};

// Units in one metre: the reciprocals of LengthUnitToMetres, as stored constants.
inline constexpr double LengthUnitFromMetres[LengthUnitCount] = {
    1, 9e-06, 1000, 100, 1, 0.001, 39.37007874015748, 3.2808398950131235,
    1.0936132983377078, 0.0006215040397762585, 0.0005396654074473826,
};

// A length in From times this factor is the same length in To.
double LengthUnitFactor(TLengthUnit From, TLengthUnit To);

// Pixels at the device's horizontal resolution as a length in Unit.
double PixelsToLength(const TDeviceResolution& DC, TLengthUnit Unit, double Pixels);

// A length in Unit as pixels at the device's horizontal resolution.
double LengthToPixels(const TDeviceResolution& DC, TLengthUnit Unit, double Length);
