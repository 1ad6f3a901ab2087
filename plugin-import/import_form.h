#pragma once
// What the import dialogs' windows share: making their controls and running a form over the dialog's
// state (form_fields.h): shown modally in front of the host's active
// window, its controls' state written back only on OK.

#include "platform/system/application.h"
#include "platform/forms/forms.h"
#include "plugin-import/form_fields.h"

#include <QApplication>

#include <memory>
#include <string>

class TButton;

// A 75 × 25 button of Form giving Result, anchored to the lower right.
TButton* MakeDialogButton(TForm* Form, const std::string& Name, const std::string& Caption, int Left, int Top,
                          TModalResult Result);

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
