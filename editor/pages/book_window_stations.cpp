// The page "Станции хода": the start, end and stations grids.

#include "editor/window/geodesy_book_form.h"

#include "controls/grids/rich_grid.h"
#include "editor/dialogs/column_layout_dialog.h"
#include "editor/window/grid_move_scope.h"
#include "editor/pages/station_rows.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/panel.h"
#include "survey/field_traverse.h"

#include <algorithm>

void TGeodesyBookForm::ParamsTraverseExecute(TObject*)
{
    PointsRichGrid->StopEdit(true);
    if (!EditColumnLayout(StationColumnLayouts, DefaultStationColumnLayouts, true))
        return;
    ShowFieldTraverse(FieldTraverseList->ItemIndex());
    // The current cell may now lie in another column: its check runs again.
    PointsRichGrid->SelectCell(PointsRichGrid->Column(), PointsRichGrid->Row());
}

void TGeodesyBookForm::UpdateStationGrids(TFieldTraverse* Traverse, bool ClearSelection)
{
    {
        const TGridMoveScope moving(*PointsRichGrid);
        PointsRichGrid->SetRowCount(Traverse ? StationGridRowCount(*Traverse) : 0);
    }
    if (ClearSelection)
        SelectedStationRows.clear();
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid, PointsRichGrid})
        grid->Invalidate();
    UpdateMisclosureStatus();
}

void TGeodesyBookForm::StartPointsGridColumnResized(TObject*, int)
{
    // The end grid's columns stay in step with the start grid's.
    // The client widths that show all columns, and those up to the
    // direction angle, within the frame's pixel on either side.
    int width = 2;
    int throughDirAngle = 2;
    for (int i = 0; i < StartPointsGrid->GetColumnCount(); ++i) {
        const int column = StartPointsGrid->Columns().FindByID(i)->Width();
        if (i < EndPointsGrid->GetColumnCount())
            EndPointsGrid->Columns().FindByID(i)->SetWidth(column);
        width += column;
        if (i <= EndsColumnDirAngle)
            throughDirAngle += column;
    }
    // Alone in the panel the start grid shows as many columns as the panel
    // holds. Beside the end grid it shows all of them where they take no
    // more than half of the panel, else those up to its direction angle,
    // the start's only computed value, and leaves the rest to the end grid:
    // no caption shows cut at its right edge. Each grid scrolls its columns
    // into view.
    const int frame = StartPointsGrid->Width() - StartPointsGrid->ClientWidth();
    const int panel = PanelStartEnd->ClientWidth() - frame;
    const bool beside = EndPointsGrid->Visible() && width > panel / 2;
    const int shown = std::min(beside ? throughDirAngle : width, panel);
    StartPointsGrid->SetClientSize(std::max(shown, 0), StartPointsGrid->ClientHeight());
}

void TGeodesyBookForm::PointsRichGridColumnResized(TObject*, int)
{
    for (int i = 0; i < PointsRichGrid->GetColumnCount() && i < int(StationColumns.size()); ++i)
        StationColumnLayouts[StationColumns[i]].Width = PointsRichGrid->Columns().FindByID(i)->Width();
}
