#pragma once
// The importer's own angle arithmetic (the plug-in links to no other part of
// the program): directions of vectors and the angle texts of the
// instruments. An angle that is not known is UndefinedValue.

#include "foundation/numbers/values.h"

#include <optional>
#include <string_view>

// Direction angle of the vector (DX, DY), X north and Y east: ArcTan2(DY, DX)
// in radians, within (-pi, pi], or within [0, 2 pi) when Normalize; 0 for a
// zero vector; UndefinedValue when DX or DY is NaN.
double VectorDirectionXY(bool Normalize, double DX, double DY);

// The same angle counted the other way round, 2 pi minus Angle: a face-2
// reading turned to face 1, or a right angle as a left one and back. An
// empty angle (UndefinedValue) stays empty.
double MirroredAngle(double Angle);

// Value degrees in radians, worked in extended precision.
double DegreesToRadians(double Value);

// Value gon (400 to the circle) in radians, worked in extended precision.
double GonToRadians(double Value);

// An angle written DDD.MMSS (degrees, a point, two digits of minutes and two
// of seconds; anything after those is ignored; "-" in front makes it
// negative), in radians. Blanks around it are cut; an empty or unreadable
// text gives UndefinedValue, and so do minutes or seconds of 60 and more (a
// value in gon or decimal degrees, which no DDD.MMSS reading may take for
// one). Never raises.
double ParseDDDMMSS(std::string_view Text);

// The units a raw file may state for its angles.
enum class TAngleUnit {
    DDDMMSS,  // degrees, minutes and seconds as DDD.MMSS: what the readers assume
    Gon,      // 400 to the circle
    Degrees,  // decimal degrees
};

// The unit of a unit name as the instruments write it, letter case aside:
// "DDDMMSS", "DDD.MMSS" and "DMS"; "GON", "GONS", "GRD" and "GRADS";
// "DEG" and "DEGREES". None for any other name.
std::optional<TAngleUnit> AngleUnitNamed(std::string_view Name);
