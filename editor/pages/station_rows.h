#pragma once
// The stations grid over a traverse, on the model alone: which points a
// row pair shows, what each cell reads, what an accepted text writes and
// what Delete clears. The start and end grids' texts and writes too.
//
// Row pair k (rows 2k and 2k + 1) shows the leg into P, the element k of
// the station list, or the end point for the pair after the list. Q, the
// point whose horizontal angle is taken on the standing row, is P, or the
// aiming end point on the end point's pair. S(P) and S(Q) are the points
// they are measured from. The even row is the standing row of S(Q) (its
// name, angle, instrument height, code) and of S(P) (its coordinates,
// increments and corrections); the odd row is the leg from S(P) to P.
//
// Cell kinds are the column kinds of editor/pages/column_layouts.h. The callers
// ask only for cells that exist (editor/pages/cell_rules.h).

#include <string>

class TFieldTraverse;
class TTraversePoint;

// The rows of the stations grid: two per element of the station list and
// the end point's standing row; a hanging traverse ends one pair earlier.
int StationGridRowCount(const TFieldTraverse& Traverse);

struct TStationRowPoints {
    TTraversePoint* P = nullptr;
    TTraversePoint* Q = nullptr;
    TTraversePoint* SP = nullptr;  // S(P)
    TTraversePoint* SQ = nullptr;  // S(Q)
};

// The points of row pair Pair (0 .. station count).
TStationRowPoints StationRowPoints(const TFieldTraverse& Traverse, int Pair);

// The text of the cell of Kind on Row; empty for a negative row.
std::string StationCellText(const TFieldTraverse& Traverse, int Row, int Kind);

// What an accepted edit hands over: the editor's text, and for the number
// kinds the editor's value (Value, what an empty editor holds; ValueOrNaN,
// NaN for an empty editor).
struct TCellInput {
    std::string Text;
    double Value = 0;
    double ValueOrNaN = 0;
};

// Writes an accepted edit of the cell of Kind on Row into the model through
// the points' setters. A setter that refuses the text raises, and nothing
// after it runs. Kinds without a write change nothing.
void SetStationCell(TFieldTraverse& Traverse, int Row, int Kind, const TCellInput& Input);

// Empties the value of the cell of Kind on Row (Delete).
void ClearStationCell(TFieldTraverse& Traverse, int Row, int Kind);

// The start grid shows the aiming begin point (row 0) and the begin point
// (row 1), the end grid the end point (row 0) and the aiming end point
// (row 1); their columns are EndsColumnNumber .. EndsColumnLink.
enum class TEndsGrid { Start, End };

// The point of a row of the start or end grid; nullptr for another row.
TTraversePoint* EndsRowPoint(const TFieldTraverse& Traverse, TEndsGrid Grid, int Row);
// Whether the row shows the grid's aiming point.
bool IsEndsAimingRow(TEndsGrid Grid, int Row);

// What the number column of the start and end grids calls a row's point,
// followed by its number in brackets when it has one (EndsPointName).
inline constexpr const char* EndsAimingCaption = "Т. наведения";
inline constexpr const char* EndsStandingCaption = "Т. стояния";
std::string EndsPointName(const std::string& Role, const std::string& Number);

// The text of a cell of the start or end grid.
std::string EndsCellText(const TFieldTraverse& Traverse, TEndsGrid Grid, int Row, int Column);
// Writes an accepted text (number, coordinates, height, the aiming row's
// direction angle) into the row's point. Returns the point written, or
// nullptr when the column has no write.
TTraversePoint* SetEndsCell(TFieldTraverse& Traverse, TEndsGrid Grid, int Row, int Column, const std::string& Text);
// Empties the cell's value: coordinates, height, or the link.
void ClearEndsCell(TFieldTraverse& Traverse, TEndsGrid Grid, int Row, int Column);

// The linked point's name and the name of its traverse; empty without a link.
std::string LinkCaption(const TTraversePoint& Point);
