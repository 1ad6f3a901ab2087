// "Поиск точки": the find point dialog over the window's book.

#include "editor/window/geodesy_book_form.h"

#include "editor/dialogs/find_point_dialog.h"
#include "editor/window/menu_building.h"
#include "platform/forms/actions.h"

#include <string>

void TGeodesyBookForm::CreateSearchCommand()
{
    SearchAction = AddAction("SearchAction", "Поиск точки", [this](TObject* s) { SearchActionExecute(s); },
                             [this](TObject* s) { SearchActionUpdate(s); });
    AddActionItem(this, MenuItemBook, "MenuItemSearch", SearchAction);
}

void TGeodesyBookForm::SearchActionExecute(TObject*)
{
    // The dialog shows what it finds itself; the name it ends with is not
    // needed here.
    std::string name;
    FindBookPoint(*this, name);
}

void TGeodesyBookForm::SearchActionUpdate(TObject*) { SearchAction->SetEnabled(GetActiveFieldTraverse() != nullptr); }
