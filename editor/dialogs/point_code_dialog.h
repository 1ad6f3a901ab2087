#pragma once
// The dialog "Код точки": the kind of a book point chosen from the
// catalogue of point kinds (a tree of groups and kinds) or typed as a free
// description, with the last ten descriptions offered in the edit's list.
// The history lives in the dialog's settings storage.

#include "platform/forms/forms.h"

#include <string>
#include <vector>

class TButton;
class TComboBox;
class TCustomTreeView;
class TLabel;
class TStorage;
class TTreeNode;

// The most entries the history keeps.
inline constexpr int PointCodeHistorySize = 10;

// The history after Text was confirmed: Text moves to the top (inserted
// when it is not there yet, compared exactly) and the list is cut to
// PointCodeHistorySize entries.
std::vector<std::string> RememberPointCodeText(std::vector<std::string> History, const std::string& Text);

class TSelectPointCodeDlg : public TForm {
public:
    explicit TSelectPointCodeDlg(TComponent* AOwner);
    ~TSelectPointCodeDlg() override;

    TLabel* Label1;
    TComboBox* Edit;
    TCustomTreeView* TreeView;
    TButton* OKBtn;
    TButton* CancelBtn;
    TStorage* Storage;

    // Gives every kind node its code as data and its bare name as text.
    void FormCreate(TObject* Sender);
    void TreeViewChange(TObject* Sender, TTreeNode* Node);
    void TreeViewDblClick(TObject* Sender);
    void EditChange(TObject* Sender);
    // Reloads the history into Edit's list.
    void StorageRestore(TObject* Sender);
    void StorageSave(const std::vector<std::string>& History);

    // The code a node carries; -1 for a group node or none.
    static int NodeCode(const TTreeNode* Node);
    // The description of a kind node: its group's name, "; " and its name.
    static std::string NodeDescription(const TTreeNode* Node);
    // The first kind node of Code in tree order; nullptr when none.
    TTreeNode* FindKind(int Code) const;
    // Expands Node's group and selects it.
    void SelectKind(TTreeNode* Node);
};

// Runs the dialog with Text as the description and Code (-1 for none) as
// the kind selected at first. On OK (True) Text is the description shown
// and Code the selected kind's code, or -1 when no kind is selected; the
// history then takes Text.
bool SelectPointCode(int& Code, std::string& Text);
