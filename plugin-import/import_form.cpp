/*
 * Creates the import dialogs' buttons, each closing its modal form with the result it was given.
 */
#include "plugin-import/import_form.h"

#include "platform/widgets/buttons.h"

TButton* MakeDialogButton(TForm* form, const std::string& name, const std::string& caption, int left, int top,
                          TModalResult result)
{
    auto* button = PlaceControl<TButton>(form, form, name, left, top, 75, 25);
    button->SetCaption(caption);
    button->ModalResult = result;
    // Only an OK button becomes the default and only a Cancel button the cancel one; any other
    // result sets neither.
    button->Default = result == mrOk;
    button->Cancel = result == mrCancel;
    button->SetAnchors(akRight | akBottom);
    return button;
}
