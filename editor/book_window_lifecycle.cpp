// The book window's own life: showing, closing, leaving the stations page,
// the close command and the dialog keys.

#include "editor/geodesy_book_form.h"

#include "editor/book_window_settings.h"
#include "editor/html_help_access.h"
#include "platform/page_control.h"

void TGeodesyBookForm::FormShow(TObject*) { UpdateCaption(); }

void TGeodesyBookForm::FormClose(TObject*, TCloseAction& action)
{
    HtmlHelpCloseAll();
    action = caFree;
}

void TGeodesyBookForm::PageControlChanging(TObject*, bool&)
{
    if (PageControl->ActivePage() == TraversePointsTabSheet)
        StationsPageFocus = GetFocusedGrid();
}

void TGeodesyBookForm::CloseGeoBookExecute(TObject*)
{
    if (Adapter)
        Close();
}

void TGeodesyBookForm::HandleDialogKey()
{
    if (GotoNextCellByVKReturn)
        GotoNextCellPending = true;
}

bool TGeodesyBookForm::DialogKey(uint16_t key, TShiftState shift)
{
    HandleDialogKey();
    return TDockingForm::DialogKey(key, shift);
}
