#pragma once
// The adjoining horizontal angles that taking an orientation point from the
// plan fills in while they are empty, from the direction angles around
// them (radians).

// The first station's angle from the begin point's direction b and the
// first station's d1: 2 pi - (d1 - b - pi).
double FirstStationAngleFill(double BeginDirection, double FirstDirection);
// The aiming end point's angle of a closed traverse from b and the last
// station's direction dn: dn - b + 2 pi, brought into 0 .. 2 pi by one turn.
double ClosedAimingEndAngleFill(double BeginDirection, double LastDirection);
// The same for a locked traverse: dn - b + pi.
double LockedAimingEndAngleFill(double BeginDirection, double LastDirection);
// The aiming end point's angle from its own direction e and dn:
// pi - e + dn.
double AimingEndAngleFill(double AimingEndDirection, double LastDirection);
