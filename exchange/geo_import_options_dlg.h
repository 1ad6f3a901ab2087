#pragma once
// The dialog "Настройки импорта": saves the state of a running import
// under a name, and deletes and renames saved settings.

#include "platform/forms/forms.h"

#include <string>

class TButton;
class TCustomListView;
class TEdit;
class TImportTextWizardWnd;
class TLabel;
class TListItem;
class TStorage;

class TGeoImportOptionsDlg : public TForm {
public:
    TGeoImportOptionsDlg(TComponent* AOwner, TStorage& Storage, TImportTextWizardWnd& Wizard);

    TLabel* Label1;
    TEdit* Edit;
    TLabel* Label2;
    TEdit* EditMask;
    TCustomListView* ListView;
    TButton* OKBtn;
    TButton* DelButton;
    TButton* RenameButton;
    TButton* CancelBtn;

    // One item per saved setting, sorted by name.
    void FillList();
    // The item whose caption is Name exactly; nullptr when none.
    TListItem* FindCaption(const std::string& Name);

    void EditChange(TObject* Sender);
    void ListViewSelectItem(TObject* Sender, TListItem* Item, bool Selected);
    void OKBtnClick(TObject* Sender);
    void DelButtonClick(TObject* Sender);
    void RenameButtonClick(TObject* Sender);

private:
    // Adds an item at its sorted place.
    TListItem* AddItem(const std::string& Name, const std::string& Mask);

    TStorage& Storage;
    TImportTextWizardWnd& Wizard;
};

// Runs the dialog for a wizard, settings kept under Storage's key.
void EditImportSettings(TStorage& Storage, TImportTextWizardWnd& Wizard);
