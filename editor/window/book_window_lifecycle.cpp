// The book window's own life: showing, closing, leaving and entering pages,
// the close command and the dialog keys.

#include "editor/window/geodesy_book_form.h"

#include "editor/window/book_window_settings.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "editor/program/html_help_access.h"
#include "containers/container.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"

#include <QApplication>

#include <climits>

void TGeodesyBookForm::FormShow(TObject*) { UpdateCaption(); }

void TGeodesyBookForm::FormClose(TObject*, TCloseAction& action)
{
    HtmlHelpCloseAll();
    action = caFree;
}

void TGeodesyBookForm::TrackFocus()
{
    FocusTracking = QObject::connect(qApp, &QApplication::focusChanged, this, [this] {
        if (TWinControl* control = GetFocusedGrid(); control && control != PageControl)
            FocusBeforeTabs = control;
    });
}

void TGeodesyBookForm::PageControlChanging(TObject*, bool&)
{
    if (PageControl->ActivePage() != TraversePointsTabSheet)
        return;
    // A click on a tab gives the tabs the focus before it asks for the
    // change: the page's control they took it from is the one to come
    // back to.
    TWinControl* focused = GetFocusedGrid();
    if (focused == PageControl && FocusBeforeTabs && TraversePointsTabSheet->isAncestorOf(FocusBeforeTabs))
        focused = FocusBeforeTabs;
    StationsPageFocus = focused;
}

void TGeodesyBookForm::PageControlChange(TObject*)
{
    TTabSheet* page = PageControl->ActivePage();
    if (page == TraversePointsTabSheet && StationsPageFocus)
        FocusGrid(StationsPageFocus);
    else if (page == SurveysTabSheet)
        FillSurveysList();
    else if (page == PlanTabSheet)
        SelfContainer->RedrawAll(true, true);
    else if (page == ProfileTabSheet)
        Profiler->Build(*this);
    else if (page == AddPointsTabSheet && !PageChangedByCode)
        // The user came to the page: the selected point's editor is put in.
        if (TListItem* item = AddPointsListView->Selected())
            AddPointsListViewSelectItem(AddPointsListView, item, true);
    SnapMarker.X = INT_MAX;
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
