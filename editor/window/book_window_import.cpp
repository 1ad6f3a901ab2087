// The book window's commands that import stations and pickets from text files.

#include "editor/window/geodesy_book_form.h"

#include "exchange/text_import_driver.h"
#include "platform/forms/actions.h"

void TGeodesyBookForm::CreateImportCommands()
{
    const auto import = [this](TObject* sender) { ToolButton57Click(sender); };
    ImportAction1 = AddAction("ImportAction1", "Станции хода...", import);
    ImportAction2 = AddAction("ImportAction2", "Пикеты...", import);
    ImportAction3 = AddAction("ImportAction3", "Пикеты и станции хода...", import);
    ImportAction1->Tag = imStations;
    ImportAction2->Tag = imPickets;
    ImportAction3->Tag = imStationsAndPickets;
}

void TGeodesyBookForm::ToolButton57Click(TObject* Sender)
{
    // Each mode marks the book itself once it wrote something; a cancelled
    // file dialog or wizard leaves the book and its mark as they were.
    const auto* action = dynamic_cast<const TComponent*>(Sender);
    ImportTextFile(*this, action ? static_cast<int>(action->Tag) : 0);
}
