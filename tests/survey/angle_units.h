#pragma once
// Angles of the survey tests written in degrees, minutes and seconds, as the
// field books give them; the model takes radians.

#include <cmath>

inline double Deg(double Degrees, double Minutes = 0, double Seconds = 0)
{
    return (Degrees + Minutes / 60 + Seconds / 3600) * M_PI / 180;
}

inline double Sec(double Seconds) { return Deg(0, 0, Seconds); }
