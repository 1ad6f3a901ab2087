/*
 * Answers the survey model's editor hooks through the global book window. Each query goes to
 * GeodesyBookForm when it exists and gives false otherwise, and each command does nothing without
 * it. The inverse-traverse dialog is shown with or without a window. BookWindowHooks hands out one
 * instance, made on its first call.
 */
#include "editor/window/book_window_hooks.h"

#include "editor/window/geodesy_book_form.h"
#include "editor/dialogs/inverse_traverse_dialog.h"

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

bool TBookWindowHooks::InverseFieldTraverseDialog(bool& ByBackMeasurements, bool& PreferCoordinates,
                                                  double& VaneHeight)
{
    // The :: prefix calls the free dialog function rather than this method.
    return ::InverseFieldTraverseDialog(ByBackMeasurements, PreferCoordinates, VaneHeight);
}

TBookWindowHooks& BookWindowHooks()
{
    static TBookWindowHooks hooks;
    return hooks;
}
