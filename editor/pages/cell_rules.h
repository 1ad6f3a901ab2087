#pragma once
// Which cells of the book window's point grids hold a value and which may be
// edited, decided from the current traverse alone so that the rules read as
// tables and are tested without a window.
//
// The stations grid shows two rows per element of the station list: the
// even row 2k is the standing row (the point station k is measured from,
// with the horizontal angle taken there), the odd row 2k + 1 the leg row
// (the measurements of the leg into station k). The row pair whose k equals
// the station count is the end side's standing row. The start grid has the
// aiming begin point in row 0 and the begin point in row 1; the end grid the
// end point in row 0 and the aiming end point in row 1. Both have the
// columns role and number, X, Y, H, direction angle and link.

#include <cstdint>

class TFieldTraverse;
class TSurvey;

// The grids the rules know.
enum class TBookGrid : uint8_t { StartPoints, EndPoints, Stations, SurveyPoints };

// A cell by row and column. In the stations and survey-point grids the
// column is the column kind the display column shows (0 .. 30).
struct TGridCell {
    int Row = 0;
    int Column = 0;
};

// The columns of the start and end grids.
inline constexpr int EndsColumnNumber = 0;
inline constexpr int EndsColumnX = 1;
inline constexpr int EndsColumnY = 2;
inline constexpr int EndsColumnH = 3;
inline constexpr int EndsColumnDirAngle = 4;
inline constexpr int EndsColumnLink = 5;

// What the rules read besides the cell.
struct TCellRuleState {
    const TFieldTraverse* Traverse = nullptr;  // the current traverse; none: no cell holds a value
    bool FirstTraverse = false;                // it is the book's first traverse
    const TSurvey* Survey = nullptr;           // the current survey
    bool RowSelectionMode = false;             // the row selection button is down
    bool KindEditable = true;                  // the Editable bit of the cell's kind in its layout
};

// The cell holds a value for the current traverse.
bool IsCellUsed(const TCellRuleState& State, TBookGrid Grid, TGridCell Cell);
// The cell may not be edited.
bool IsCellReadOnly(const TCellRuleState& State, TBookGrid Grid, TGridCell Cell);
