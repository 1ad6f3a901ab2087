// The book window as the host of the imports and exports.

#include "containers/container.h"
#include "editor/geodesy_book_form.h"
#include "platform/list_view.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

TGeodesyBook* TGeodesyBookForm::GetGeodesyBook() const
{
    return GeodesyBook.get();
}

TStorage* TGeodesyBookForm::GetStorage() const
{
    return Storage;
}

// Rebuilds the survey list from the active traverse and keeps the previously selected row when it
// still exists. Otherwise the last row is selected: for example, row 4 selected but only 3 surveys
// now gives row 2. With no traverse or no surveys the list is disabled and nothing is selected.
void TGeodesyBookForm::FillSurveysList()
{
    TFieldTraverse* traverse = GetActiveFieldTraverse();
    const TListItem* selected = SurveysListView->Selected();
    const int kept = selected != nullptr ? selected->Index() : -1;
    const int count = traverse != nullptr ? traverse->GetSurveyCount() : 0;
    TListItems& items = SurveysListView->Items();
    items.BeginUpdate();
    items.Clear();
    for (int i = 0; i < count; ++i) {
        TListItem* item = items.Add();
        item->SetCaption(traverse->GetSurvey(i)->Name);
        item->SetChecked(traverse->GetSurvey(i)->Visible);
    }
    items.EndUpdate();
    // The list is enabled only when the traverse has at least one survey.
    SurveysListView->SetEnabled(count > 0);
    if (count > 0)
        SurveysListView->SetSelected(items.Item(kept >= 0 && kept < count ? kept : count - 1));
}

// The extent is taken from SelfContainer through GetFullExtent.
TFlatRect TGeodesyBookForm::GetPlanFullExtent()
{
    TFlatRect extent;
    SelfContainer->GetFullExtent(extent);
    return extent;
}
