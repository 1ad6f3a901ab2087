#pragma once
// Angle puts other than the direction and horizontal angles of a measured
// point read the angle object they are given by its Radians.

class IGeodesyAngle;

// Angle's Radians, UndefinedValue included. Raises "COM object is empty"
// for nil and the read's own failure with its error information.
double AngleRadians(IGeodesyAngle* Angle);
