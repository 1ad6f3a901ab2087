#pragma once
// The worked field book that the recalculation tests lay out and the
// automation scenarios build, and what its adjustment gives. An open
// traverse from B, oriented on A0, to E, oriented on AE, with right-hand
// angles at B, S1, S2 and E and no instrument corrections, and a picket
// survey on S1 oriented on B. The adjusted values are worked out
// independently: the traverse by tests/data/traverse_closure.py, the
// pickets by tests/data/survey_scenario.py.

#include "foundation/numbers/values.h"

#include "angle_units.h"

#include <cmath>

namespace worked_traverse {

constexpr double Second = M_PI / 648000;

// ---- The field book ------------------------------------------------------------------

struct TKnownPoint {
    double X, Y, Height;  // NaN: no height given
};
inline const TKnownPoint AimingBegin{4000, 5000, NaN};
inline const TKnownPoint Begin{5000, 5000, 150.25};
inline const TKnownPoint End{4945.325, 5474.767, 152.95};
inline const TKnownPoint AimingEnd{4945.325, 5574.767, NaN};

// Per leg: the right-hand angle at the standing point, the slope length, the
// elevation, the instrument height on the standing point, the vane height
// on the far point.
struct TLeg {
    double Angle, Length, VertAngle, Instrument, Vane;
};
inline const TLeg Legs[] = {
    {Deg(119, 59, 57), 200.123, Deg(1, 10), 1.52, 1.70},
    {Deg(139, 59, 56), 150.456, -Deg(0, 45, 30), 1.48, 1.50},
    {Deg(150, 0, 0), 200.126, Deg(0, 20, 15), 1.61, 2.00},
};
inline const double EndAngle = Deg(219, 59, 56);

// The survey on S1, oriented on B: per picket its angle from the
// orientation, slope length, elevation and vane height.
constexpr double SurveyInstrument = 1.45;
struct TPicket {
    double Angle, Length, VertAngle, Vane;
};
inline const TPicket Pickets[] = {
    {Deg(45, 10, 20), 50.0, Deg(2), 1.5},
    {Deg(300), 35.25, -Deg(1, 30), 2.0},
};

// ---- What the adjustment gives -----------------------------------------------------------

// The misclosures: 11" of angle, 0.05 m of position (1 : 11013 of the
// length), 0.0278 m of height, over 550.65 m of horizontal length.
constexpr double AngleDiscrepancySeconds = 11;
constexpr double AbsLengthDiscrepancy = 0.05;
constexpr double RelativeLengthDiscrepancy = 11013;
constexpr double HeightDiscrepancy = 0.02779872;
constexpr double FullLength = 550.64686420;

// Per station element (S1, S2 and the leg into E): the adjusted position and
// height, the corrections, and the increments after the angular closure
// (DX, DY: the angle-corrected positions less the one before) with the
// measured height difference DH.
struct TAdjustedStation {
    double CorrectedX, CorrectedY, CorrectedH;
    double FaSeconds, Fx, Fy, Fh;
    double DX, DY, DH;
};
inline const TAdjustedStation Adjusted[] = {
    {5100.06075706, 5173.28567405, 154.15475875, 3, 0.02, 0.01, 0.01010087, 100.04075706, 173.27567405, 3.89465788},
    {5073.94519860, 5321.45267827, 152.15106443, 2, 0.01, 0.01, 0.00759492, -26.12555846, 148.15700422,
     -2.01128923},
    {4945.32966039, 5474.76605246, 152.95, 3, 0.02, 0.01, 0.01010294, -128.63553821, 153.30337419, 0.78883263},
};

// The pickets, placed from the adjusted S1.
struct TAdjustedPicket {
    double X, Y, Height;
};
inline const TAdjustedPicket AdjustedPickets[] = {
    {5113.13581050, 5125.05707216, 155.84973359},
    {5064.82283642, 5173.28789495, 152.68202132},
};

} // namespace worked_traverse
