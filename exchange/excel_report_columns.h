#pragma once
// The columns of the Excel export's three sheets: the items the user
// chooses from, and where a block of a sheet puts each item.

#include <cstdint>
#include <string>
#include <vector>

// The coordinate sheet's items, in the order of the dialog's list and of
// the bits of XYReportColumns.
enum TCoordinateColumn {
    ccStation, ccHorzAngle, ccHorzLength, ccFa, ccCorrectedAngle, ccDirAngle, ccCorrectedDirAngle, ccDX, ccFx,
    ccCorrectedDX, ccDY, ccFy, ccCorrectedDY, ccCoordinates, ccCorrectedCoordinates, ccKind,
};
// The levelling sheet's items (HReportColumns).
enum THeightColumn { hcStation, hcLength, hcForward, hcBackward, hcHeight, hcFh, hcCorrectedHeight };
// The picket sheet's items (PickReportColumns).
enum TPicketColumn { pcPoint, pcHorzAngle, pcHorzLength, pcVertAngle, pcDirAngle, pcX, pcY, pcHeight, pcKind };

// The captions of the items, which the dialog lists and the sheets' headers
// show.
const std::vector<std::string>& CoordinateColumnCaptions();
const std::vector<std::string>& HeightColumnCaptions();
const std::vector<std::string>& PicketColumnCaptions();

// Where the items of a sheet block go: the chosen ones take the sheet's
// columns 1, 2, 3 ... in item order (the coordinate pairs two each); one
// not chosen keeps its item index + 1, which the closure rows below the
// block use all the same.
class TReportColumns {
public:
    // Chosen: bit i for item i. Pairs: the items that take two columns.
    TReportColumns(uint32_t Chosen, int ItemCount, std::vector<int> Pairs = {});

    bool IsChosen(int Item) const { return (FChosen >> Item) & 1u; }
    int Column(int Item) const { return FColumns[Item]; }
    // The last column a chosen item takes; 0 when none is chosen.
    int LastColumn() const { return FLastColumn; }
    bool Any() const { return FLastColumn > 0; }
    bool IsPair(int Item) const;

private:
    uint32_t FChosen;
    std::vector<int> FColumns;
    std::vector<int> FPairs;
    int FLastColumn = 0;
};
