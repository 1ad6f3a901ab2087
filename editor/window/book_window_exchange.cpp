// The book window as the host of the imports and exports.

#include "containers/container.h"
#include "editor/window/geodesy_book_form.h"
#include "platform/widgets/list_view.h"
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

TFlatRect TGeodesyBookForm::GetPlanFullExtent()
{
    TFlatRect extent;
    SelfContainer->GetFullExtent(extent);
    return extent;
}
