// The page "Станции хода": the start, end and stations grids.

#include "editor/geodesy_book_form.h"

#include "controls/rich_grid.h"
#include "editor/column_layout_dialog.h"
#include "platform/check_list_box.h"
#include "survey/field_traverse.h"

void TGeodesyBookForm::ParamsTraverseExecute(TObject*)
{
    PointsRichGrid->StopEdit(true);
    if (!EditColumnLayout(StationColumnLayouts, DefaultStationColumnLayouts, true))
        return;
    ShowFieldTraverse(FieldTraverseList->ItemIndex());
    // The current cell may now lie in another column: its check runs again.
    PointsRichGrid->SelectCell(PointsRichGrid->Column(), PointsRichGrid->Row());
}

void TGeodesyBookForm::UpdateStationGrids(TFieldTraverse* Traverse, bool, bool)
{
    // Two rows per station and the end side's standing row; a hanging
    // traverse has no end side.
    const int stations = Traverse != nullptr ? Traverse->GetStationCount() : 0;
    const bool hanging = Traverse != nullptr && Traverse->GetFieldTraverseType() == FieldTraverseHanging;
    PointsRichGrid->SetRowCount(stations > 0 ? 2 * (hanging ? stations - 1 : stations) + 1 : 0);
    for (TRichGrid* grid : {StartPointsGrid, EndPointsGrid, PointsRichGrid})
        grid->Invalidate();
}

void TGeodesyBookForm::StartPointsGridColumnResized(TObject*, int)
{
    const int columns = std::min(StartPointsGrid->GetColumnCount(), EndPointsGrid->GetColumnCount());
    for (int i = 0; i < columns; ++i)
        EndPointsGrid->Columns().FindByID(i)->SetWidth(StartPointsGrid->Columns().FindByID(i)->Width());
}
