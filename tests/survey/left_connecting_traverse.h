#pragma once
// A connecting traverse of left angles and what its adjustment gives,
// worked out by hand by tests/data/left_connecting_traverse.py: from "101",
// oriented on "100", over stations "1" to "5" to "102", oriented on "103";
// seven left angles, six level legs, every point given by coordinates.
//
// The angles sum to 11.02" more than the theory. The equal corrections of
// -11.02" / 7 round to -2" each, -14" in all; the corrections must make up
// -11", the misclosure rounded to the second, so the 3" missing go a second
// at a time to the angles at "2", "1" and "101", whose sides are the
// shortest. Laid out from the corrected angles the traverse ends 0.0627 m
// from "102" (laid out with the equal corrections alone, 0.0700 m).

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "angle_units.h"

#include <string>

namespace left_connecting_traverse {

struct TPlace {
    double X, Y;
};
inline const TPlace AimingBegin{5200, 3400};
inline const TPlace Begin{6000, 4000};
inline const TPlace End{6032.389, 5160.282};
inline const TPlace AimingEnd{6552.055, 5460.310};

// The left angles as read, at "101", "1" to "5" and "102", and the level
// legs into "1" to "5" and "102".
inline const double LeftAngles[] = {Deg(203, 7, 51), Deg(215, 0, 1),  Deg(165, 0, 2), Deg(219, 59, 59),
                                    Deg(160, 0, 3),  Deg(150, 0, 2), Deg(140, 0, 1)};
inline const double Lengths[] = {190.12, 172.45, 181.30, 235.67, 228.94, 229.52};

// ---- What the adjustment gives -----------------------------------------------------------

// The angular misclosure (theory less the measured sum of the same angles
// read clockwise, as the traverse reports it) and the corrections of the
// left angles, in seconds, in the order of the angles.
constexpr double AngleDiscrepancySeconds = 11.020006;
inline const int LeftCorrections[] = {-1, -1, -1, -2, -2, -2, -2};

// The linear misclosure at 4 decimals and the relative one: 1238.00 m of
// legs over it.
constexpr int Decimals = 4;
constexpr double AbsLengthDiscrepancy = 0.0627;
constexpr double RelativeLengthDiscrepancy = 1238.0 / 0.0627;

// The adjusted stations "1" to "5" and the last element, which lands on
// "102" to the rounding of the coordinate corrections.
inline const TPlace Adjusted[] = {
    {6095.05439765, 4164.65810167}, {6080.01913095, 4336.45955847}, {6111.49516767, 4515.01380573},
    {5993.65533227, 4719.12092314}, {5953.89442818, 4944.59308839}, {6032.38903113, 5160.28197906},
};

// The traverse, not yet computed, as the last traverse of Book.
inline TFieldTraverse& AddTraverse(TGeodesyBook& Book)
{
    TFieldTraverse& t = *Book.AddFieldTraverse();
    t.Name = "Левый";
    t.SetFieldTraverseType(FieldTraverseOpened);
    t.AnglesAreLeft = true;
    while (t.GetStationCount() < 6)
        t.AddStation();
    t.AimingBeginPoint->SetNumber("100");
    t.BeginPoint->SetNumber("101");
    t.EndPoint->SetNumber("102");
    t.AimingEndPoint->SetNumber("103");
    t.AimingBeginPoint->Position = {AimingBegin.X, AimingBegin.Y};
    t.BeginPoint->Position = {Begin.X, Begin.Y};
    t.EndPoint->Position = {End.X, End.Y};
    t.AimingEndPoint->Position = {AimingEnd.X, AimingEnd.Y};
    for (int i = 0; i < 6; ++i) {
        TTraversePoint& s = *t.GetStation(i);
        if (i < 5)
            s.SetNumber(std::to_string(i + 1));
        s.HorzAngle = LeftAngles[i];
        s.Length = Lengths[i];
        s.VertAngle = 0;
    }
    t.AimingEndPoint->HorzAngle = LeftAngles[6];
    return t;
}

} // namespace left_connecting_traverse
