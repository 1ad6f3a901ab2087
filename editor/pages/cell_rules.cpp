#include "editor/pages/cell_rules.h"

#include "editor/pages/column_layouts.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"

namespace {

// An end-grid row as the start-grid row of the same meaning: 0 the aiming
// row, 1 the standing row; -1 for rows that hold nothing.
int StartRowOf(TBookGrid Grid, int Row)
{
    if (Row < 0 || Row > 1)
        return -1;
    return Grid == TBookGrid::EndPoints ? 1 - Row : Row;
}

bool EndsCellUsed(const TCellRuleState& State, TBookGrid Grid, TGridCell Cell)
{
    const TFieldTraverse& traverse = *State.Traverse;
    const int row = StartRowOf(Grid, Cell.Row);
    if (row < 0)
        return false;
    const bool aiming = row == 0;
    if (aiming && traverse.GetFieldTraverseType() == FieldTraverseWithoutAdjoining)
        return false;
    switch (Cell.Column) {
    case EndsColumnNumber: return true;
    case EndsColumnX:
    case EndsColumnY: return !aiming || !traverse.IsAimingDirAngle;
    case EndsColumnH: return !aiming || traverse.GetFieldTraverseType() == FieldTraverseLocked;
    case EndsColumnDirAngle: return aiming && traverse.IsAimingDirAngle;
    case EndsColumnLink: return !State.FirstTraverse;
    default: return false;
    }
}

// The kinds shown on leg rows: lengths, vertical angles, vane heights,
// direction angles and horizontal lengths.
bool IsLegKind(int Kind)
{
    return (Kind >= ckLength && Kind <= ckBackVertAngle) || Kind == ckVaneHeight || Kind == ckBackVaneHeight ||
           (Kind >= ckDirAngle && Kind <= ckBackDl);
}

// The kinds shown on standing rows but row 0: Fa, the increments with their
// corrections and the linked point's coordinates.
bool IsAdjustmentKind(int Kind)
{
    return Kind == ckFa || (Kind >= ckDx && Kind <= ckCorrectedDh) || (Kind >= ckLinkX && Kind <= ckLinkH);
}

// The last row of the stations grid: the end side's standing row, or for a
// hanging traverse (whose grid ends one row pair earlier) the last
// element's standing row.
int LastStationRow(const TFieldTraverse& Traverse)
{
    const int count = Traverse.GetStationCount();
    return Traverse.GetFieldTraverseType() == FieldTraverseHanging ? 2 * count - 2 : 2 * count;
}

bool StationCellUsed(const TFieldTraverse& Traverse, TGridCell Cell)
{
    const int row = Cell.Row;
    const int kind = Cell.Column;
    if (row < 0 || row > LastStationRow(Traverse) || kind < 0 || kind >= ColumnKindCount)
        return false;
    const bool standing = row % 2 == 0;
    if (kind == ckAngle) {
        if (!standing)
            return false;
        switch (Traverse.GetFieldTraverseType()) {
        case FieldTraverseHanging: return row != LastStationRow(Traverse);
        case FieldTraverseWithoutAdjoining: return row != 0 && row != LastStationRow(Traverse);
        default: return true;
        }
    }
    if (IsLegKind(kind))
        return !standing;
    if (IsAdjustmentKind(kind))
        return standing && row != 0;
    return standing;
}

// The point a row of the start or end grid shows.
const TTraversePoint* EndsPointOf(const TFieldTraverse& Traverse, TBookGrid Grid, int Row)
{
    if (Grid == TBookGrid::StartPoints)
        return Row == 0 ? Traverse.AimingBeginPoint.get() : Traverse.BeginPoint.get();
    return Row == 0 ? Traverse.EndPoint.get() : Traverse.AimingEndPoint.get();
}

// The kinds that stay editable while the coordinates are fixed.
bool IsFixedXYZKind(int Kind)
{
    return Kind == ckNumber || Kind == ckX || Kind == ckY || Kind == ckH || Kind == ckType;
}

} // namespace

bool IsCellUsed(const TCellRuleState& State, TBookGrid Grid, TGridCell Cell)
{
    if (!State.Traverse)
        return false;
    switch (Grid) {
    case TBookGrid::SurveyPoints: return true;
    case TBookGrid::StartPoints:
    case TBookGrid::EndPoints: return EndsCellUsed(State, Grid, Cell);
    case TBookGrid::Stations: return StationCellUsed(*State.Traverse, Cell);
    }
    return false;
}

bool IsCellReadOnly(const TCellRuleState& State, TBookGrid Grid, TGridCell Cell)
{
    if (State.RowSelectionMode)
        return true;
    switch (Grid) {
    case TBookGrid::StartPoints:
    case TBookGrid::EndPoints: {
        if (!State.Traverse || Cell.Row < 0 || Cell.Row > 1)
            return false;
        const TTraversePoint* point = EndsPointOf(*State.Traverse, Grid, Cell.Row);
        return point->GetLinkedPoint() && Cell.Column >= EndsColumnX && Cell.Column <= EndsColumnDirAngle;
    }
    case TBookGrid::Stations: {
        if (!State.KindEditable)
            return true;
        const int kind = Cell.Column;
        if (State.Traverse && State.Traverse->FixedXYZ && !IsFixedXYZKind(kind))
            return true;
        return Cell.Row == 0 && (kind == ckX || kind == ckY || kind == ckH);
    }
    case TBookGrid::SurveyPoints:
        return !State.KindEditable || (State.Survey && State.Survey->FixedXYZ && !IsFixedXYZKind(Cell.Column));
    }
    return false;
}
