// The stations page's grids: which cells hold values and may be edited,
// the station of the current row, the row selection, the grids' focus and
// the handlers that keep the user in a cell whose value was refused.

#include "editor/window/geodesy_book_form.h"

#include "controls/grids/rich_grid.h"
#include "editor/pages/column_layouts.h"
#include "editor/window/grid_move_scope.h"
#include "editor/pages/row_selection.h"
#include "editor/pages/station_rows.h"
#include "platform/forms/actions.h"
#include "platform/system/key_state.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

namespace {

// The modifier keys of a shift state (without the mouse buttons).
constexpr TShiftState Modifiers = ssShift | ssAlt | ssCtrl;

// Which of the four point grids Grid is.
TBookGrid BookGridOf(const TGeodesyBookForm& Form, const TRichGrid* Grid)
{
    // Any other pointer, null included, is treated as the survey points grid.
    if (Grid == Form.StartPointsGrid)
        return TBookGrid::StartPoints;
    if (Grid == Form.EndPointsGrid)
        return TBookGrid::EndPoints;
    if (Grid == Form.PointsRichGrid)
        return TBookGrid::Stations;
    return TBookGrid::SurveyPoints;
}

} // namespace

// Gathers the form's context for the free rule functions. Kind is a column kind, not a visible
// column index. KindEditable is set only for the stations and survey grids; the start and end
// grids keep its default.
TCellRuleState TGeodesyBookForm::GetCellRuleState(TRichGrid* Grid, int Kind) const
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    TCellRuleState state;
    state.Traverse = traverse;
    // True only for the book's traverse at index 0.
    state.FirstTraverse = traverse && GeodesyBook->IndexOfFieldTraverse(traverse) == 0;
    state.Survey = GetActiveSurvey();
    // Row selection mode follows the edit-mode tool button being down.
    state.RowSelectionMode = EditModeButton->Down();
    if (Grid == PointsRichGrid)
        state.KindEditable = StationColumnLayouts[Kind].Editable != 0;
    else if (Grid == SurveyPointRichGrid)
        state.KindEditable = SurveyPointColumnLayouts[Kind].Editable != 0;
    return state;
}

// The stations and survey grids show columns through a layout, so the visible column is mapped to
// its column kind before any rule is checked. The start and end grids pass through unchanged.
TGridCell TGeodesyBookForm::RuleCell(TRichGrid* Grid, TGridCell Cell) const
{
    if (Grid == PointsRichGrid)
        Cell.Column = GetColumnKind(StationColumns, Cell.Column);
    else if (Grid == SurveyPointRichGrid)
        Cell.Column = GetColumnKind(SurveyPointColumns, Cell.Column);
    return Cell;
}

bool TGeodesyBookForm::IsCellUsed(TRichGrid* Grid, TGridCell Cell) const
{
    const TGridCell cell = RuleCell(Grid, Cell);
    // The cell is mapped first, because the rule state needs the column kind to look up
    // editability.
    return ::IsCellUsed(GetCellRuleState(Grid, cell.Column), BookGridOf(*this, Grid), cell);
}

bool TGeodesyBookForm::IsCellReadOnly(TRichGrid* Grid, TGridCell Cell) const
{
    const TGridCell cell = RuleCell(Grid, Cell);
    return ::IsCellReadOnly(GetCellRuleState(Grid, cell.Column), BookGridOf(*this, Grid), cell);
}

// Each station takes two rows. Rows past the last station map to the aiming end point: with 3
// stations, rows 0 to 5 are stations and row 6 gives k = 3, the aiming end point.
TCustomGeoPoint* TGeodesyBookForm::GetActiveStation() const
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return nullptr;
    const int k = PointsRichGrid->Row() / 2;
    if (k >= traverse->GetStationCount())
        return traverse->AimingEndPoint.get();
    return traverse->GetStation(k);
}

// Moves to the first row of the station's pair. Nothing happens if the station is not in the
// active traverse or its row lies past the grid's row count.
void TGeodesyBookForm::SetActiveStation(TCustomGeoPoint* Station)
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return;
    for (int i = 0; i < traverse->GetStationCount(); ++i)
        if (traverse->GetStation(i) == Station && 2 * i < PointsRichGrid->RowCount()) {
            PointsRichGrid->SetRow(2 * i);
            return;
        }
}

// The list item's index is the additional point's index; a missing selection or an index out of
// range gives null.
TAdditionalPoint* TGeodesyBookForm::GetActiveAdditionalPoint() const
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    TListItem* item = AddPointsListView->Selected();
    if (!traverse || !item || item->Index() >= traverse->GetAdditionalPointCount())
        return nullptr;
    return traverse->GetAdditionalPoint(item->Index());
}

// If the active control is a grid's current editor, or lies inside it, that grid is returned.
// Otherwise the active control itself is returned, which may be any control or null.
TWinControl* TGeodesyBookForm::GetFocusedGrid() const
{
    TWinControl* control = ActiveControl();
    // An angle's editor has the focus in one of its parts.
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid, PointsRichGrid, SurveyPointRichGrid})
        if (const TWinControl* editor = grid->CurrentEditor();
            control && editor && (editor == control || editor->isAncestorOf(control)))
            return grid;
    return control;
}

// Points that are not traverse points get an empty caption.
std::string TGeodesyBookForm::GetLinkCaption(TCustomGeoPoint* Point) const
{
    auto* point = dynamic_cast<TTraversePoint*>(Point);
    return point ? LinkCaption(*point) : std::string();
}

// Non-traverse points, and traverse points with no link, return themselves.
TCustomGeoPoint* TGeodesyBookForm::GetLinkedOrSelf(TCustomGeoPoint* Point) const
{
    auto* point = dynamic_cast<TTraversePoint*>(Point);
    TTraversePoint* linked = point ? point->GetLinkedPoint() : nullptr;
    return linked ? linked : Point;
}

// Shift and Ctrl are read at the moment of the call, not from the event that triggered it.
void TGeodesyBookForm::ToggleRowSelection(int Row, std::vector<int>& List)
{
    ::ToggleRowSelection(Row, List, KeyIsDown(VK_SHIFT), KeyIsDown(VK_CONTROL));
}

// While the grid's Tag is positive, the handler neither repaints nor touches CanSelect.
void TGeodesyBookForm::StartPointsGridSelectCell(TObject* Sender, int, int, bool& CanSelect)
{
    auto* grid = static_cast<TRichGrid*>(Sender);
    if (grid->Tag > 0)
        return;
    grid->Invalidate();
    CanSelect = true;
}

void TGeodesyBookForm::StartPointsGridEnter(TObject* Sender) { static_cast<TRichGrid*>(Sender)->Invalidate(); }

// Runs the grid's own select-cell check on its current cell, so a value that is refused on leaving
// the grid raises an error here. The allow result is ignored.
void TGeodesyBookForm::LeaveGridCell(TRichGrid& Grid)
{
    if (!Grid.OnSelectCell)
        return;
    try {
        bool allow = true;
        Grid.OnSelectCell(&Grid, Grid.Row(), Grid.Column(), allow);
    } catch (...) {
        // The user sees the error and stays in the cell.
        const TGridMoveScope moving(Grid);
        // The position is captured before focusing, so the user is put back in the refused cell.
        const int column = Grid.Column();
        const int row = Grid.Row();
        FocusGrid(&Grid);
        Grid.SetColumn(column);
        Grid.SetRow(row);
        // The error is rethrown so that it still reaches the user.
        throw;
    }
}

void TGeodesyBookForm::StartPointsGridExit(TObject* Sender)
{
    auto* grid = static_cast<TRichGrid*>(Sender);
    grid->Invalidate();
    LeaveGridCell(*grid);
}

void TGeodesyBookForm::PointsRichGridExit(TObject*)
{
    PointsRichGrid->Invalidate();
    LeaveGridCell(*PointsRichGrid);
    PointsRichGrid->Invalidate();
}

// Keys act only when no cell editor is open. Insert with no modifiers adds a point, Ctrl+Delete
// deletes one, and plain Delete clears the cell; the mask ignores mouse-button bits.
void TGeodesyBookForm::PointsRichGridKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    const bool editing = PointsRichGrid->IsEditing();
    if (Key == VK_INSERT && (Shift & Modifiers) == 0 && !editing)
        AddTraversePoint->Execute();
    else if (Key == VK_DELETE && (Shift & Modifiers) == ssCtrl && !editing)
        DelTraversePoint->Execute();
    else if (Key == VK_DELETE && (Shift & Modifiers) == 0 && !editing)
        ClearStationCell();
}
