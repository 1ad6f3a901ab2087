// Book files: the caption that names the book.

#include "editor/geodesy_book_form.h"

#include "survey/geodesy_book.h"

void TGeodesyBookForm::UpdateCaption()
{
    if (UpdateLock > 0 || !GeodesyBook)
        return;
    std::string name = GeodesyBook->Filename.empty() ? "Безымянный" : GeodesyBook->Filename;
    if (GeodesyBook->Modified)
        name += " *";
    SetCaption("Геодезический редактор [" + name + "]");
}
