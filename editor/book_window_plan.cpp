// The page "План": the book drawn on the plan and the redraw after edits.

#include "editor/geodesy_book_form.h"

#include "platform/timers.h"

void TGeodesyBookForm::TimerTimer(TObject*)
{
    Timer->SetEnabled(false);
}

void TGeodesyBookForm::UpdateMisclosureStatus() {}
