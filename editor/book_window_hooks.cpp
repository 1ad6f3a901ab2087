/*
 * Gives other code access to the book window's yes-to-all flag and caption through one shared
 * hooks object; while no book window exists, every call does nothing or answers false.
 */
#include "editor/book_window_hooks.h"

#include "editor/geodesy_book_form.h"

bool TBookWindowHooks::BookWindowExists() { return GeodesyBookForm != nullptr; }

bool TBookWindowHooks::GetReferencesYesToAll()
{
    return GeodesyBookForm != nullptr && GeodesyBookForm->ReferencesYesToAll;
}

void TBookWindowHooks::SetReferencesYesToAll(bool Value)
{
    if (GeodesyBookForm != nullptr)
        GeodesyBookForm->ReferencesYesToAll = Value;
}

void TBookWindowHooks::UpdateCaption()
{
    if (GeodesyBookForm != nullptr)
        GeodesyBookForm->UpdateCaption();
}

TBookWindowHooks& BookWindowHooks()
{
    static TBookWindowHooks hooks;
    return hooks;
}
