// The pickets of the surveys page: the cells of the survey-points grid,
// their editors and accepted edits with the walk on Return (which appends
// pickets), Delete, the row selection, column widths, and reordering the
// pickets by dragging selected rows within the grid.

#include "editor/window/geodesy_book_form.h"

#include "controls/edits/float_edit.h"
#include "controls/grids/rich_grid.h"
#include "controls/edits/text_edits.h"
#include "editor/window/grid_move_scope.h"
#include "editor/pages/next_cell_walk.h"
#include "editor/window/scope_exit.h"
#include "editor/pages/survey_point_cells.h"
#include "foundation/numbers/values.h"
#include "platform/forms/actions.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <algorithm>

namespace {

// Serves the surveys page's picket grid in owner-data mode. Cell texts are fetched on demand from
// the active survey's points, and editors are chosen by column kind. An accepted edit writes the
// point, recalculates the whole traverse and may walk on to the next editable cell. With the
// edit-mode button down, clicks toggle rows in SelectedSurveyPointRows. A left or right press on a
// selected row starts a drag, and the form's Tag is set to 1 only while that press is handled, so
// the select handler does not toggle the row. A drop moves the selected pickets to the drop row
// and selects them again at their new places.
constexpr TShiftState Modifiers = ssShift | ssAlt | ssCtrl;

// Angle kinds read their value through the angle input path in StopEdit. Every other kind except
// number and type goes through the typed number input.
bool IsSurveyAngleKind(int Kind) { return Kind == ckAngle || Kind == ckVertAngle || Kind == ckDirAngle; }

} // namespace

void TGeodesyBookForm::CreateSurveyPointGrid()
{
    TRichGrid& grid = *SurveyPointRichGrid;
    // A survey of many pickets keeps no texts of rows never seen.
    grid.SetOwnerData(true);
    grid.OnGetCellText = [this](TObject* s, int row, int column, std::string& text) {
        SurveyPointRichGridGetCellText(s, row, column, text);
    };
    grid.OnStartEdit = [this](TObject* s, int row, int column, const std::string& text, const TRect& rect,
                              TWinControl*& editor, bool& allow) {
        SurveyPointRichGridStartEdit(s, row, column, text, rect, editor, allow);
    };
    grid.OnStopEdit = [this](TObject* s, int row, int column, std::string& text, bool accept) {
        SurveyPointRichGridStopEdit(s, row, column, text, accept);
    };
    grid.OnSelectCell = [this](TObject* s, int row, int column, bool& can) {
        SurveyPointRichGridSelectCell(s, row, column, can);
    };
    grid.OnColumnResized = [this](TObject* s, int column) { SurveyPointRichGridColumnResized(s, column); };
    grid.OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { SurveyPointGridKeyDown(s, key, shift); };
    grid.OnMouseDown = [this](TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
        SurveyPointRichGridMouseDown(s, button, shift, x, y);
    };
    grid.OnDragOver = [this](TObject* s, TObject* source, int x, int y, TDragState state, bool& accept) {
        SurveyPointRichGridDragOver(s, source, x, y, state, accept);
    };
    grid.OnDragDrop = [this](TObject* s, TObject* source, int x, int y) {
        SurveyPointRichGridDragDrop(s, source, x, y);
    };
}

TSurveyPoint* TGeodesyBookForm::SurveyPointOfRow(int Row) const
{
    const TSurvey* survey = GetActiveSurvey();
    // Any row outside the active survey's pickets yields null, including rows left over after the
    // survey shrank. Every caller checks for null.
    return survey && Row >= 0 && Row < survey->GetSurveyPointCount() ? survey->GetSurveyPoint(Row) : nullptr;
}

void TGeodesyBookForm::SurveyPointRichGridGetCellText(TObject*, int Row, int Column, std::string& Text)
{
    TSurveyPoint* point = SurveyPointOfRow(Row);
    // A row with no point shows as empty text rather than failing.
    Text = point ? SurveyPointCellText(*point, GetColumnKind(SurveyPointColumns, Column)) : std::string();
}

void TGeodesyBookForm::SurveyPointRichGridStartEdit(TObject*, int Row, int Column, const std::string& CellText,
                                                    const TRect&, TWinControl*& Editor, bool& AllowEdit)
{
    const TGridCell cell{.Row = Row, .Column = Column};
    // The cell must be both used and writable, the same test the Return walk applies. Only then is
    // an editor chosen, by the column's kind.
    AllowEdit = IsCellUsed(SurveyPointRichGrid, cell) && !IsCellReadOnly(SurveyPointRichGrid, cell);
    if (AllowEdit)
        ChooseCellEditor(GetColumnKind(SurveyPointColumns, Column), CellText, Editor);
}

void TGeodesyBookForm::SurveyPointRichGridStopEdit(TObject*, int Row, int Column, std::string& CellText,
                                                   bool Accept)
{
    // The guard clears GotoNextCellPending on every exit, including a rejected edit. The walk
    // request therefore lives for one edit only; it is still read at the end of this method,
    // before the guard runs.
    const TOnExit walkEnds([this] { GotoNextCellPending = false; });
    TSurvey* survey = GetActiveSurvey();
    TSurveyPoint* point = SurveyPointOfRow(Row);
    if (!Accept || !survey)
        return;
    const int kind = GetColumnKind(SurveyPointColumns, Column);
    TCellInput input;
    if (kind == ckNumber || kind == ckType) {
        input.Text = ComplexEditDefault->Text();
    } else if (IsSurveyAngleKind(kind)) {
        // An empty angle editor empties the angle.
        input.Text = TypedAngleInput(UndefinedValue);
    } else {
        input = TypedNumberInput(kind);
    }
    // The cell's own text, rounded for display, accepted as it stands is no
    // change: written back it would store the rounding.
    if (input.Text != CellText) {
        // With no point in the row, the text is still accepted and the traverse recalculated, but
        // nothing is written.
        if (point)
            SetSurveyPointCell(*point, kind, input);
        CellText = input.Text;
        TFieldTraverse* traverse = survey->Traverse;
        // The whole traverse is recalculated from its begin point, not only this survey.
        traverse->Recalculate(traverse->BeginPoint.get());
        SetModified(true);
        DataChanged();
        SurveyPointRichGrid->Invalidate();
    }
    // The walk runs even when the text did not change, so Return passes over an unchanged cell as
    // well.
    if (GotoNextCellPending)
        WalkToNextSurveyPointCell(Row, Column);
}

void TGeodesyBookForm::WalkToNextSurveyPointCell(int Row, int Column)
{
    TRichGrid& grid = *SurveyPointRichGrid;
    // The search is bounded by the grid's row and column counts and uses the same editable-cell
    // test as StartEdit.
    const TNextCell next =
        NextSurveyPointCell(Row, Column, grid.RowCount(), grid.ColumnCount(), [this](int row, int column) {
            const TGridCell cell{.Row = row, .Column = column};
            return IsCellUsed(SurveyPointRichGrid, cell) && !IsCellReadOnly(SurveyPointRichGrid, cell);
        });
    if (!next.Found)
        return;
    // When the walk asks to go past the last picket, a new picket is appended first, so the target
    // row exists before SetRow. AddSurveyPointExecute moves to column 1 itself; the lines below
    // then set the walk's column and row.
    if (next.Append)
        AddSurveyPointExecute(nullptr);
    grid.SetColumn(next.Column);
    grid.SetRow(next.Row);
}

void TGeodesyBookForm::ClearSurveyPointCell()
{
    TRichGrid& grid = *SurveyPointRichGrid;
    const TGridCell cell{.Row = grid.Row(), .Column = grid.Column()};
    TSurveyPoint* point = SurveyPointOfRow(cell.Row);
    // A negative column or an unusable or read-only cell is ignored, the same as in StartEdit.
    if (!point || cell.Column < 0 || !IsCellUsed(&grid, cell) || IsCellReadOnly(&grid, cell))
        return;
    const int kind = GetColumnKind(SurveyPointColumns, cell.Column);
    const std::string before = SurveyPointCellText(*point, kind);
    ::ClearSurveyPointCell(*point, kind);
    // The cell's rendered text is compared before and after clearing, so clearing an already empty
    // cell neither marks the book modified nor redraws the plan.
    if (SurveyPointCellText(*point, kind) != before) {
        grid.InvalidateCurrentCell();
        SetModified(true);
        DataChanged();
    }
}

void TGeodesyBookForm::SurveyPointGridKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    // Only Shift, Alt and Ctrl count. Insert alone adds a picket, Ctrl+Delete deletes the picket,
    // and Delete alone clears the cell; other combinations do nothing.
    const TShiftState modifiers = Shift & Modifiers;
    // While an editor is open the keys belong to it, so Delete edits text instead of clearing the
    // cell.
    if (SurveyPointRichGrid->IsEditing())
        return;
    if (Key == VK_INSERT && modifiers == 0)
        AddSurveyPoint->Execute();
    else if (Key == VK_DELETE && modifiers == ssCtrl)
        DelSurveyPoint->Execute();
    else if (Key == VK_DELETE && modifiers == 0)
        ClearSurveyPointCell();
}

void TGeodesyBookForm::SurveyPointRichGridSelectCell(TObject*, int Row, int, bool&)
{
    // A grid Tag of 1 or more, or a disabled grid, makes the selection change a no-op here,
    // including DataChanged.
    if (SurveyPointRichGrid->Tag >= 1 || !SurveyPointRichGrid->Enabled())
        return;
    // Rows are toggled in the multi-row selection only in edit mode; outside it only DataChanged
    // follows.
    if (EditModeButton->Down()) {
        // While a drag of rows starts, the press belongs to the drag.
        if (Tag != 1 && !PressStartsRowDrag(Row, SelectedSurveyPointRows))
            ToggleRowSelection(Row, SelectedSurveyPointRows);
        SurveyPointRichGrid->Invalidate();
    }
    DataChanged();
}

void TGeodesyBookForm::SurveyPointRichGridColumnResized(TObject*, int)
{
    TRichGrid& grid = *SurveyPointRichGrid;
    // Widths are stored under each column's kind, so the layout dialog and SetupGridColumns see
    // them. The loop stops at the shorter of the grid's columns and the configured list.
    for (int i = 0; i < grid.GetColumnCount() && i < int(SurveyPointColumns.size()); ++i)
        SurveyPointColumnLayouts[SurveyPointColumns[i]].Width = grid.Columns().FindByID(i)->Width();
}

// ------------------------------------------------------ dragging pickets

int TGeodesyBookForm::SurveyPointRowAt(int X, int Y) const
{
    // Returns the row under the point when there is one. An empty grid gives 0, and a point at or
    // below the last row's bottom gives the row count as an append position; anything else gives
    // -1. With five rows, a drop below the last one yields 5.
    TRichGrid& grid = *SurveyPointRichGrid;
    int column = -1;
    int row = -1;
    if (grid.CellAt({X, Y}, column, row))
        return row;
    const int count = grid.RowCount();
    if (count == 0)
        return 0;
    return Y >= grid.Items().Item(count - 1)->DisplayRect(drBounds).Bottom ? count : -1;
}

void TGeodesyBookForm::SurveyPointRichGridMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Drags start only in edit mode and only from the left or right button.
    if (!EditModeButton->Down() || (Button != mbLeft && Button != mbRight))
        return;
    const int row = SurveyPointRowAt(X, Y);
    // The press must land on a row already in the selection, so an unselected row is left to the
    // select handler to toggle.
    if (row < 0 || std::find(SelectedSurveyPointRows.begin(), SelectedSurveyPointRows.end(), row) ==
                       SelectedSurveyPointRows.end())
        return;
    Tag = 1;
    const TOnExit dragEnds([this] { Tag = 0; });
    // A drop on the surveys list asks what to do after a right-button drag.
    SurveysListView->Tag = (Shift & ssRight) != 0 ? 1 : 0;
    // Not immediate: the drag begins once the mouse moves past a 4-pixel threshold, so a plain
    // click stays a click.
    SurveyPointRichGrid->BeginDrag(false, 4);
}

void TGeodesyBookForm::SurveyPointRichGridDragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept)
{
    const int row = SurveyPointRowAt(X, Y);
    // Only this grid's own rows are accepted. A drop on the current row is refused, but the append
    // position past the last row is always allowed.
    Accept = Source == SurveyPointRichGrid && row >= 0 &&
             (row != SurveyPointRichGrid->Row() || row == SurveyPointRichGrid->RowCount());
}

void TGeodesyBookForm::SurveyPointRichGridDragDrop(TObject*, TObject* Source, int X, int Y)
{
    TSurvey* survey = GetActiveSurvey();
    const int target = SurveyPointRowAt(X, Y);
    if (Source != SurveyPointRichGrid || !survey || target < 0)
        return;
    auto& points = survey->SurveyPoints;
    // The selected points leave their slots in selection order; the
    // emptied slots keep the places of the others until the list is
    // packed.
    std::vector<std::unique_ptr<TSurveyPoint>> taken;
    std::vector<TSurveyPoint*> moved;
    for (int row : SelectedSurveyPointRows)
        if (row >= 0 && row < int(points.size()) && points[size_t(row)]) {
            moved.push_back(points[size_t(row)].get());
            taken.push_back(std::move(points[size_t(row)]));
        }
    // Inserting the taken points in reverse at one index leaves them there in selection order.
    // Example: A B C D E with selection {3, 1} and target 0 become A _ C _ E, then D B A _ C _ E,
    // then D B A C E after packing.
    for (auto point = taken.rbegin(); point != taken.rend(); ++point) {
        // The target counts emptied slots too, so it is the row seen before the drop; the row
        // count clamps to the end.
        const size_t at = std::min(size_t(target), points.size());
        points.insert(points.begin() + std::ptrdiff_t(at), std::move(*point));
    }
    std::erase(points, nullptr);
    ShowSurvey(survey, false);
    TRichGrid& grid = *SurveyPointRichGrid;
    {
        const TGridMoveScope moving(grid);
        // The current row follows the drop target, clamped to the last picket, for example to the
        // last row when the drop was at the append position.
        grid.SetRow(std::min(target, grid.RowCount() - 1));
    }
    SelectedSurveyPointRows.clear();
    // The selection is rebuilt by looking up each moved point's new index, so the same pickets
    // stay selected in the same order.
    for (TSurveyPoint* point : moved)
        SelectedSurveyPointRows.push_back(
            int(std::find_if(points.begin(), points.end(), [point](const auto& p) { return p.get() == point; }) -
                points.begin()));
    grid.Invalidate();
    SetModified(true);
}
