#pragma once
// What the import dialogs' windows share: making their controls, the F1
// key that asks the form's help, and running a form over the dialog's
// state (form_fields.h): shown modally in front of the host's active
// window, its controls' state written back only on OK.

#include "platform/application.h"
#include "platform/forms.h"
#include "plugin-import/form_fields.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <string>

class TButton;

// A 75 × 25 button of Form giving Result, anchored to the lower right.
TButton* MakeDialogButton(TForm* Form, const std::string& Name, const std::string& Caption, int Left, int Top,
                          TModalResult Result);

// F1 on Form calls Help with the context request.
void HookHelpKey(TForm& Form, std::function<void()> Help);

template <class TImportForm>
TModalResult RunImportForm(TFormFields& Fields)
{
    auto form = std::make_unique<TImportForm>(Application());
    if (QWidget* host = QApplication::activeWindow())
        form->setParent(host, form->windowFlags());
    form->LoadFields(Fields);
    const TModalResult result = form->ShowModal();
    if (result == mrOk)
        form->StoreFields(Fields);
    return result;
}
