/*
 * Runs the dialog that saves the running import's state under a name, and deletes or renames saved
 * settings, keeping its list in step with the registry. FillList loads one item per settings
 * subkey, with its mask. Each button first changes the registry through the functions of
 * geo_import_options.h and only then changes the list, so a name that is refused with an exception
 * leaves the list as it was. EditChange decides which buttons are enabled from the edit's text and
 * the selection, and it runs again after a deletion.
 */
#include "exchange/geo_import_options_dlg.h"

#include "exchange/geo_import_options.h"
#include "exchange/geodesy_import_frame.h"
#include "exchange/import_text_wizard.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_view.h"
#include "platform/text/text_case.h"
#include "platform/text/trim.h"
#include "platform/text/text_fit.h"

#include <memory>

// Builds the controls in code. Save, Delete and Rename start disabled until EditChange or a
// selection enables them, and Close ends the modal run with mrCancel.
TGeoImportOptionsDlg::TGeoImportOptionsDlg(TComponent* AOwner, TStorage& Storage, TImportTextWizardWnd& Wizard)
    : TForm(AOwner), Storage(Storage), Wizard(Wizard)
{
    SetName("GeoImportOptionsDlg");
    SetCaption("Настройки импорта");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientSize(306, 193);

    Label1 = PlaceControl<TLabel>(this, this, "Label1", 8, 8, 90, 13);
    Label1->SetCaption("Наименование:");
    Edit = PlaceControl<TEdit>(this, this, "Edit", 8, 24, 190, 21);
    Edit->OnChange = [this](TObject* sender) { EditChange(sender); };
    Label2 = PlaceControl<TLabel>(this, this, "Label2", 206, 8, 40, 13);
    Label2->SetCaption("Маска:");
    EditMask = PlaceControl<TEdit>(this, this, "EditMask", 206, 24, 92, 21);
    EditMask->SetText("*.*");
    ListView = PlaceControl<TCustomListView>(this, this, "ListView", 8, 52, 210, 133);
    ListView->SetShowColumnHeaders(false);
    ListView->SetRowSelect(true);
    ListView->GridLines = true;
    ListView->HideSelection = false;
    TListColumn* name = ListView->Columns().Add();
    name->SetCaption("Наименование");
    name->SetWidth(160);
    TListColumn* mask = ListView->Columns().Add();
    mask->SetCaption("Маска");
    mask->SetWidth(45);
    ListView->OnSelectItem = [this](TObject* sender, TListItem* item, bool selected) {
        ListViewSelectItem(sender, item, selected);
    };
    const auto button = [this](const std::string& Name, const std::string& Caption, int Top) {
        auto* b = PlaceControl<TButton>(this, this, Name, 224, Top, 75, 25);
        b->SetCaption(Caption);
        return b;
    };
    OKBtn = button("OKBtn", "Сохранить", 52);
    DelButton = button("DelButton", "Удалить", 82);
    RenameButton = button("RenameButton", "Изменить", 112);
    CancelBtn = button("CancelBtn", "Закрыть", 160);
    for (TButton* b : {OKBtn, DelButton, RenameButton})
        b->SetEnabled(false);
    OKBtn->OnClick = [this](TObject* sender) { OKBtnClick(sender); };
    DelButton->OnClick = [this](TObject* sender) { DelButtonClick(sender); };
    RenameButton->OnClick = [this](TObject* sender) { RenameButtonClick(sender); };
    CancelBtn->Cancel = true;
    CancelBtn->ModalResult = mrCancel;
    GrowAllToFitText(*this);
}

TListItem* TGeoImportOptionsDlg::AddItem(const std::string& Name, const std::string& Mask)
{
    TListItems& items = ListView->Items();
    // Scans past every item whose caption compares case-insensitively less than or equal to Name,
    // so a name that differs only in case goes after its match: with items "Alpha" and "beta",
    // "Beta" is inserted at index 2.
    int at = 0;
    while (at < items.Count() && AnsiCompareText(items.Item(at)->Caption(), Name) <= 0)
        ++at;
    TListItem* item = items.Insert(at);
    item->SetCaption(Name);
    item->AddSubItem(Mask);
    return item;
}

void TGeoImportOptionsDlg::FillList()
{
    ListView->Items().Clear();
    // The key is created when missing, so a first run shows an empty list rather than failing.
    const auto key = OpenImportSettingsKey(Storage);
    // Registry order does not matter because AddItem sorts, and a setting with no Mask value shows
    // "*.*".
    for (const std::string& name : key->GetKeyNames())
        AddItem(name, key->ReadString(name, "Mask", "*.*"));
}

TListItem* TGeoImportOptionsDlg::FindCaption(const std::string& Name)
{
    TListItems& items = ListView->Items();
    // Compares exactly, case included, unlike the case-insensitive order that AddItem keeps.
    for (int i = 0; i < items.Count(); ++i)
        if (items.Item(i)->Caption() == Name)
            return items.Item(i);
    return nullptr;
}

void TGeoImportOptionsDlg::EditChange(TObject*)
{
    // Delete is offered when the untrimmed text is exactly an item's caption. Rename is offered
    // only when it is not and an item is selected, so the selected item can take the typed name.
    // Save is offered whenever the trimmed name is non-empty.
    DelButton->SetEnabled(FindCaption(Edit->Text()) != nullptr);
    RenameButton->SetEnabled(!DelButton->Enabled() && ListView->Selected() != nullptr);
    OKBtn->SetEnabled(!Trim(Edit->Text()).empty());
}

void TGeoImportOptionsDlg::ListViewSelectItem(TObject*, TListItem* Item, bool Selected)
{
    if (Selected && Item) {
        Edit->SetText(Item->Caption());
        EditMask->SetText(Item->SubItemCount() > 0 ? Item->SubItem(0) : std::string("*.*"));
        // The edit now holds the selected item's own name, so there is nothing to rename to.
        RenameButton->SetEnabled(false);
    } else if (!Selected) {
        // A deselection clears the list's selection, so the line below disables Delete.
        ListView->SetSelected(nullptr);
    }
    DelButton->SetEnabled(ListView->Selected() != nullptr);
}

void TGeoImportOptionsDlg::OKBtnClick(TObject*)
{
    const std::string name = Trim(Edit->Text());
    const std::string mask = Trim(EditMask->Text());
    // Save checks the name and overwrites a setting of the same name. If it raises, the list below
    // is not touched.
    TGeoImportOptions options = TGeoImportOptions::CreateFromWizard(Wizard.Engine, Wizard.ImportFrame());
    options.Name = name;
    options.Mask = mask;
    options.Save(Storage);
    // An item for a setting saved before only takes the new mask, found by the same trimmed name
    // that was saved.
    if (TListItem* item = FindCaption(name))
        item->SetSubItem(0, mask);
    else
        AddItem(name, mask);
}

void TGeoImportOptionsDlg::DelButtonClick(TObject*)
{
    TListItem* item = ListView->Selected();
    if (!item)
        return;
    // The registry is changed before the list, and the item's Index is read while it still exists.
    DeleteImportSetting(Storage, item->Caption());
    ListView->Items().Delete(item->Index());
    // Recomputes the buttons, since the deleted name may still stand in the edit.
    EditChange(Edit);
}

void TGeoImportOptionsDlg::RenameButtonClick(TObject*)
{
    TListItem* item = ListView->Selected();
    if (!item)
        return;
    const std::string name = Trim(Edit->Text());
    // Raises for an empty, path-like or taken name before the list is touched.
    RenameImportSetting(Storage, item->Caption(), name);
    // The renamed setting moves to its place in the list sorted by name.
    const std::string mask = item->SubItem(0);
    // The mask was read above, before the item is deleted.
    ListView->Items().Delete(item->Index());
    ListView->SetSelected(AddItem(name, mask));
}

void EditImportSettings(TStorage& Storage, TImportTextWizardWnd& Wizard)
{
    // Owned by the wizard, which stays on top: the dialog comes up over it.
    const auto dialog = std::make_unique<TGeoImportOptionsDlg>(&Wizard, Storage, Wizard);
    // The unique_ptr frees the dialog when this returns, whatever ShowModal gives.
    dialog->FillList();
    dialog->ShowModal();
}
