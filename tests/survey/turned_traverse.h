#pragma once
// A traverse without adjoining angles and what its layout gives, worked out
// independently by tests/data/turned_traverse.py: from B over stations 1, 2
// and 3 to C, right angles at the stations only (none at B or C), the legs
// turned about B onto the line B - C and the closing at C spread in
// proportion to the horizontal legs. Once with level legs, once with the
// measured vertical angles, which shorten each leg to cos v of its slope.

#include <cmath>

namespace turned_traverse {

// An angle from its degrees, minutes and seconds, in radians.
constexpr double Dms(double Degrees, double Minutes, double Seconds)
{
    return (Degrees + Minutes / 60 + Seconds / 3600) * M_PI / 180;
}

struct TPlace {
    double X, Y;
};
inline const TPlace Begin{5200, 3100};
inline const TPlace End{5298.526, 3891.535};

// The right angles at stations 1, 2, 3; the slope lengths and the vertical
// angles of the legs B-1, 1-2, 2-3 and 3-C.
inline const double Angles[] = {Dms(144, 59, 57), Dms(203, 0, 5), Dms(141, 59, 56)};
inline const double Lengths[] = {215.45, 187.60, 243.21, 198.76};
inline const double VertAngles[] = {Dms(0, 56, 53), -Dms(0, 34, 13), Dms(1, 25, 6), -Dms(0, 34, 54)};

// The stations turned, before the spread: the script prints millimetres,
// and the legs are laid out along directions kept to the second.
constexpr double TurnedTolerance = 0.002;

// The stations after the closing is spread; the corrections are whole
// centimetres, so a station lies within a centimetre of its place here.
constexpr double SpreadTolerance = 0.01;

struct TLayout {
    bool Sloped;             // the legs with their vertical angles
    double TurnSeconds;      // the turn about B, in seconds of arc
    TPlace Turned[3];        // stations 1, 2, 3 turned, before the spread
    TPlace Spread[3];        // and after it
    double Closing;          // the linear misclosure at C, to the centimetre
    double Relative;         // N of 1/N: the length to the centimetre over Closing
};

inline const TLayout Layouts[] = {
    {false,
     60 * 3600 + 5.29,
     {{5307.720, 3286.588}, {5291.362, 3473.473}, {5366.515, 3704.781}},
     {{5307.720, 3286.584}, {5291.361, 3473.465}, {5366.513, 3704.768}},
     0.02,
     845.02 / 0.02},
    {true,
     60 * 3600 + 0.38,
     {{5307.710, 3286.560}, {5291.357, 3473.436}, {5366.492, 3704.671}},
     {{5307.713, 3286.585}, {5291.363, 3473.484}, {5366.502, 3704.748}},
     0.10,
     844.90 / 0.10},
};

} // namespace turned_traverse
