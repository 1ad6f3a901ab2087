#include "plugin-import/import_form.h"

#include "platform/buttons.h"
#include "platform/virtual_keys.h"

TButton* MakeDialogButton(TForm* form, const std::string& name, const std::string& caption, int left, int top,
                          TModalResult result)
{
    auto* button = PlaceControl<TButton>(form, form, name, left, top, 75, 25);
    button->SetCaption(caption);
    button->ModalResult = result;
    button->Default = result == mrOk;
    button->Cancel = result == mrCancel;
    button->SetAnchors(akRight | akBottom);
    return button;
}

void HookHelpKey(TForm& form, std::function<void()> help)
{
    form.KeyPreview = true;
    form.OnKeyDown = [help = std::move(help)](TObject*, uint16_t& key, TShiftState) {
        if (key != VK_F1)
            return;
        key = 0;
        help();
    };
}
