#pragma once
// TGeoBooksFromStreamForm, "Геодезические журналы": the books kept in a
// host map, to choose one to open (mode 0, "Открыть"), to name the one to
// store (mode 1, "Сохранить"), or to delete and rename them (mode 2,
// "Удалить", where the OK button deletes and never closes the dialog).
// The list box shows the names sorted; the host's list keeps its order.

#include "editor/window/map_book_streams.h"
#include "platform/forms/forms.h"

#include <cstdint>
#include <string>

class TButton;
class TEdit;
class TLabel;
class TListBox;

// The dialog's modes.
enum TMapBookMode : uint8_t { mbOpen, mbSave, mbManage };

class TGeoBooksFromStreamForm : public TForm {
public:
    explicit TGeoBooksFromStreamForm(TComponent* AOwner);

    // Fills the dialog for Mode over Books (kept, not owned) with
    // InitialName in the name edit.
    void Setup(TMapStreamList& Books, TMapBookMode Mode, const std::string& InitialName);
    // What the dialog gives back after OK: the trimmed name in mode 1, the
    // selected name (empty when none) otherwise.
    std::string ChosenName() const;

    void EditChange(TObject* Sender);
    void ListBoxClick(TObject* Sender);
    void ListBoxDblClick(TObject* Sender);
    void OKBtnClick(TObject* Sender);
    void RenameButtonClick(TObject* Sender);

    TLabel* Label1;
    TEdit* Edit;
    TLabel* Label2;
    TListBox* ListBox;
    TButton* OKBtn;
    TButton* CancelBtn;
    TButton* RenameButton;

private:
    // The selected name; empty when none is selected.
    std::string SelectedName() const;
    // Shows the names of Books sorted, selecting Name when it is there.
    void ShowNames(const std::string& Name);

    TMapStreamList* Books = nullptr;
};

// Runs the dialog modally and returns the name chosen, or empty when it was
// cancelled (and always in mode 2, where the dialog changes Books itself).
std::string SelectMapBook(TMapStreamList& Books, TMapBookMode Mode, const std::string& InitialName);
