#pragma once
// Dialogs shown for real and modal, played as their user plays them: the
// modal responder is set aside while the dialog runs, and the play starts
// once the dialog is the active window.

#include "scripted_responder.h"

#include "platform/forms/forms.h"
#include "platform/system/application.h"

#include <QApplication>

#include <functional>

// Runs Open, which shows a Form for real and modal, and runs Play on it
// once it is the active modal window; a dialog the play did not close is
// cancelled, so the run ends.
template <class Form>
void PlayShown(const std::function<void()>& Open, const std::function<void(Form&)>& Play)
{
    struct TShownDialogs {
        TModalResponder Scripted = SetModalResponder(nullptr);
        ~TShownDialogs() { SetModalResponder(Scripted); }
    } shown;
    int polls = 0;
    std::function<void()> playWhenShown = [&] {
        auto* form = ShownForm<Form>();
        if (form && form->isVisible() && QApplication::activeModalWidget() == form &&
            QApplication::activeWindow() == form) {
            Play(*form);
            if (form->ModalResult() == mrNone)
                form->SetModalResult(mrCancel);
        } else if (++polls < 1000) {
            Application()->PostCall(playWhenShown);
        } else if (form) {
            form->SetModalResult(mrCancel);
        }
    };
    Application()->PostCall(playWhenShown);
    Open();
}
