#pragma once
// Horizontal angles that a client hands in are mirrored for a measuring
// with left (counter-clockwise) angles before the model's setter, which
// mirrors them back.

#include "foundation/geometry/angles.h"

// 2 pi - Angle when AnglesAreLeft, else Angle. An undefined angle stays
// undefined (-UndefinedValue counts as undefined too).
inline double MirrorForLeftAngles(bool AnglesAreLeft, double Angle)
{
    return AnglesAreLeft ? static_cast<double>(2 * Pi - Angle) : Angle;
}
