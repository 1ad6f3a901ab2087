#pragma once
// The closure (misclosure) rows that the Excel export writes below a
// traverse's block on the coordinate and on the levelling sheet: which text
// goes into which cell, worked out from the sums of the block. A row whose
// values are not known (a NaN or undefined input) is left out; the rows
// after it are still given.

#include "foundation/geometry/geometry_records.h"
#include "typelib/enums.h"

#include <string>
#include <vector>

// One text of the closure rows.
struct TClosureCell {
    int Row;  // below the block's last row L: 1 for L + 1
    int Column;
    std::string Text;
    bool AlignRight = false;

    friend bool operator==(const TClosureCell&, const TClosureCell&) = default;
};

struct TCoordinateClosure {
    FieldTraverseConstants Type = FieldTraverseOpened;
    int StationCount = 0;      // elements of the station list
    long double SumAngles = 0;  // the measured angles written, radians
    long double SumLength = 0;  // metres
    long double SumDX = 0;
    long double SumDY = 0;
    TModelPoint Begin;  // positions of the begin and end points
    TModelPoint End;
    // Type 0: the direction angles of the begin and the aiming end point
    // (radians, may be undefined). Each is written into the theoretical sum
    // brought into [0°, 360°), and the sum adds what is written.
    double BeginDirAngle = 0;
    double AimingEndDirAngle = 0;
    // The angles are read counter-clockwise: the sums are of left angles,
    // and the theoretical sum of type 0 turns from the begin direction to
    // the end one.
    bool AnglesAreLeft = false;
    double AngleLimit = 1;  // minutes per square root of the angle count
    // Whether the traverse has an angular misclosure (the window shows one);
    // without it the angle rows below the sums are left out.
    bool AngleClosure = true;
    // The columns of the horizontal angle, length, DX and DY items.
    int AngleColumn = 2;
    int LengthColumn = 3;
    int XColumn = 8;
    int YColumn = 11;
};

struct TClosureRows {
    std::vector<TClosureCell> Cells;
    // The angle difference was also written brought to the nearest whole
    // turn (less or plus 360°), a row more.
    bool ExtraRow = false;
};

TClosureRows CoordinateClosureRows(const TCoordinateClosure& Closure);

struct THeightClosure {
    long double SumHeights = 0;  // Σh by the mean rule, metres
    long double SumLength = 0;   // metres
    double BeginHeight = 0;      // heights of the begin and end points
    double EndHeight = 0;
    double HeightLimit = 50;  // millimetres per square root of kilometres
    // The columns of the section length and backward difference items.
    int LengthColumn = 2;
    int HeightColumn = 4;
};

std::vector<TClosureCell> HeightClosureRows(const THeightClosure& Closure);

// What the levelling of one leg adds to Σh: the mean of the forward and the
// reversed backward difference, the one known alone, nothing (0) without
// either.
long double MeanHeightDifference(double Forward, double Backward);
