#pragma once
// The eight orientations of a plane's axes, and the maps of points and
// angles between an orientation and the standard axes (X right, Y up).
//
// Survey books usually have X north and Y east (saXup_Yright), screens X
// right and Y down. Angles are radians, counter-clockwise from X in the
// standard axes, from the orientation's X towards its Y otherwise. A value
// outside the eight (a corrupt byte) maps as the standard axes.

#include "foundation/geometry/geometry_records.h"

#include <cstdint>

enum TSystemAxes : uint8_t {
    saXright_Yup,   // the standard axes
    saXright_Ydown,
    saXleft_Yup,
    saXleft_Ydown,
    saXup_Yright,   // the geodetic convention: X north, Y east
    saXdown_Yright,
    saXup_Yleft,
    saXdown_Yleft,
};

// Whether the orientation is a mirror image of the standard axes
// (saXright_Ydown, saXleft_Yup, saXup_Yright, saXdown_Yleft): turning
// counter-clockwise in it turns clockwise on the standard plane.
bool IsMirroredAxes(TSystemAxes Axes);

// A direction given in Axes as a standard direction; not normalised.
double AxesAngleToStandard(TSystemAxes Axes, double Angle);
// The inverse: a standard direction as a direction in Axes; not normalised.
double StandardAngleToAxes(TSystemAxes Axes, double Angle);

// A standard point in the coordinates of Axes, and back. A point with a NaN
// coordinate gives UndefinedDoublePoint; UndefinedValue coordinates map like
// any others (and may change sign).
TDoublePoint StandardPointToAxes(const TDoublePoint& P, TSystemAxes Axes);
TDoublePoint AxesPointToStandard(const TDoublePoint& P, TSystemAxes Axes);

// The same for Count points from Source to Dest, which may be the same
// array. For saXright_Yup the points are copied as they are.
void StandardPointsToAxes(TSystemAxes Axes, int32_t Count, const TDoublePoint* Source,
                          TDoublePoint* Dest);
void AxesPointsToStandard(TSystemAxes Axes, int32_t Count, const TDoublePoint* Source,
                          TDoublePoint* Dest);
