#pragma once
// The importer's own angle arithmetic (the plug-in links to no other part of
// the program): directions of vectors and the angle texts of the
// instruments. An angle that is not known is UndefinedValue.

#include "foundation/values.h"

#include <string_view>

// Direction angle of the vector (DX, DY), X north and Y east: ArcTan2(DY, DX)
// in radians, within (-pi, pi], or within [0, 2 pi) when Normalize; 0 for a
// zero vector; UndefinedValue when DX or DY is NaN.
double VectorDirectionXY(bool Normalize, double DX, double DY);

// Value degrees in radians, worked in extended precision.
double DegreesToRadians(double Value);

// An angle written DDD.MMSS (degrees, a point, two digits of minutes and two
// of seconds; anything after those is ignored; "-" in front makes it
// negative), in radians. Blanks around it are cut; an empty or unreadable
// text gives UndefinedValue. Never raises.
double ParseDDDMMSS(std::string_view Text);
