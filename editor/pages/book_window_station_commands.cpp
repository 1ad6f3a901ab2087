// "Добавить станцию" and "Удалить станцию" of the stations page.

#include "editor/window/geodesy_book_form.h"

#include "controls/images/kelvo_image_indices.h"
#include "controls/grids/rich_grid.h"
#include "editor/window/grid_move_scope.h"
#include "editor/pages/station_editing.h"
#include "platform/forms/actions.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

// Creates the add and delete station actions and the toolbar check button that turns on
// row-selection mode, then wires the focus, selection and key handlers of the stations page's
// grids.
void TGeodesyBookForm::CreateStationCommands()
{
    AddTraversePoint = AddAction("AddTraversePoint", "Добавить станцию", [this](TObject* s) { AddTraversePointExecute(s); },
                                 [this](TObject* s) { AddTraversePointUpdate(s); });
    DelTraversePoint = AddAction("DelTraversePoint", "Удалить станцию", [this](TObject* s) { DelTraversePointExecute(s); },
                                 [this](TObject* s) { DelTraversePointUpdate(s); });
    EditModeButton = new TToolButton(this);
    EditModeButton->SetName("EditModeButton");
    EditModeButton->SetParent(ToolBar1);
    // A check-style button stays down after a click, and its Down() state is what switches
    // deletion and selection to row-selection mode.
    EditModeButton->SetStyle(tbsCheck);
    EditModeButton->SetHint("Режим выделения строк");
    EditModeButton->SetImageIndex(kiRowSelection);

    // Both end grids get the same three handlers.
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid}) {
        grid->OnSelectCell = [this](TObject* s, int row, int column, bool& can) {
            StartPointsGridSelectCell(s, row, column, can);
        };
        grid->OnEnter = [this](TObject* s) { StartPointsGridEnter(s); };
        grid->OnExit = [this](TObject* s) { StartPointsGridExit(s); };
    }
    PointsRichGrid->OnExit = [this](TObject* s) { PointsRichGridExit(s); };
    PointsRichGrid->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { PointsRichGridKeyDown(s, key, shift); };
}

// Switches to page index 1, the page the delete command also requires, and ends any edit in the
// stations grid before the traverse gets its new station.
void TGeodesyBookForm::AddTraversePointExecute(TObject* Sender)
{
    PageControl->SetActivePageIndex(1);
    PointsRichGrid->StopEdit(true);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse)
        return;
    AppendTraverseStation(*traverse);
    // The grids are rebuilt only when the action sent the call; a call with a null sender leaves
    // that to its caller.
    if (Sender)
        UpdateStationGrids(traverse, false);
    {
        const TGridMoveScope moving(*PointsRichGrid);
        // With, say, 12 grid rows the cursor goes to row 9; a grid of 3 rows or fewer keeps its
        // current row.
        if (PointsRichGrid->RowCount() > 3)
            PointsRichGrid->SetRow(PointsRichGrid->RowCount() - 3);
        PointsRichGrid->SetColumn(0);
    }
    SetModified(true);
    FocusGrid(PointsRichGrid);
}

void TGeodesyBookForm::AddTraversePointUpdate(TObject*)
{
    AddTraversePoint->SetEnabled(GetActiveFieldTraverse() != nullptr);
}

void TGeodesyBookForm::DelTraversePointUpdate(TObject*)
{
    const TFieldTraverse* traverse = GetActiveFieldTraverse();
    // At least two stations must exist, so the last one can never be deleted; the execute handler
    // checks the count again.
    DelTraversePoint->SetEnabled(PageControl->ActivePageIndex() == 1 && traverse && traverse->GetStationCount() > 1);
}

void TGeodesyBookForm::DelTraversePointExecute(TObject*)
{
    PointsRichGrid->StopEdit(false);
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    if (!traverse || traverse->GetStationCount() < 2)
        return;
    ReferencesYesToAll = false;
    // The count before deleting tells, after an exception, whether any station was removed.
    const int count = traverse->GetStationCount();
    try {
        if (EditModeButton->Down()) {
            std::vector<int> pairs;
            // Swapping moves the selection out, so SelectedStationRows is left empty even if the
            // deletion throws.
            pairs.swap(SelectedStationRows);
            DeleteSelectedTraverseStations(*traverse, std::move(pairs));
        } else {
            DeleteTraverseStationStep(*traverse, StationOfRow(PointsRichGrid->Row()));
        }
    } catch (...) {
        // A Cancel after some rows of the selection went leaves the book with
        // those deletions: the page and the results follow them before the
        // command ends.
        if (traverse->GetStationCount() != count)
            StationsDeleted(*traverse);
        // The exception still leaves the command, but only after the page has been brought up to
        // date.
        throw;
    }
    StationsDeleted(*traverse);
}

// Shows the traverse again by its index in the book and makes its first survey active when it has
// one. It then recalculates from the traverse's begin point before marking the book changed.
void TGeodesyBookForm::StationsDeleted(TFieldTraverse& Traverse)
{
    ShowFieldTraverse(GeodesyBook->IndexOfFieldTraverse(&Traverse));
    if (Traverse.GetSurveyCount() > 0)
        SetActiveSurvey(Traverse.GetSurvey(0));
    Traverse.Recalculate(Traverse.BeginPoint.get());
    DataChanged();
    SetModified(true);
    FocusGrid(PointsRichGrid);
}
