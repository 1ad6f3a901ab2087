/*
 * Builds and runs the point-code dialog. The constructor fills the tree from the catalogue as
 * encoded node texts, then FormCreate turns each kind node's text into its code, kept in Data, and
 * its bare name. Choosing a kind writes its description into the combo box, and typing a
 * description selects the matching kind or clears the selection. SelectPointCode seeds the text
 * and kind and shows the dialog modally. On OK it reads back the text and code, moves the text to
 * the top of the history and writes it through Storage.
 */
#include "editor/dialogs/point_code_dialog.h"

#include "editor/dialogs/point_kind_catalogue.h"
#include "foundation/storage/storage.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tree_view.h"

#include <algorithm>
#include <memory>

namespace {

// Storage key for the number of history entries; each entry is stored under its own
// HistoryItemName key.
const std::string HistoryCountName = "Edit.Items.Count";

// Keys are one-based: index 0 is stored as "Item_1".
std::string HistoryItemName(int Index) { return "Item_" + std::to_string(Index + 1); }

} // namespace

std::vector<std::string> RememberPointCodeText(std::vector<std::string> History, const std::string& Text)
{
    // History arrives by value, so the caller's list is untouched. Example: {"A","B","C"} with
    // Text "B" becomes {"A","C"} after the erase, then {"B","A","C"} after the insert.
    const auto found = std::find(History.begin(), History.end(), Text);
    if (found != History.end())
        History.erase(found);
    History.insert(History.begin(), Text);
    // A new text added to a full list of ten makes eleven entries; the resize drops the oldest,
    // which is last.
    if (History.size() > size_t(PointCodeHistorySize))
        History.resize(PointCodeHistorySize);
    return History;
}

TSelectPointCodeDlg::TSelectPointCodeDlg(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Код точки");
    SetBorderStyle(bsSizeable);
    SetPosition(poScreenCenter);
    SetClientSize(468, 365);

    Label1 = PlaceControl<TLabel>(this, this, "Label1", 8, 8, 120, 13);
    Label1->SetCaption("Наименование точки:");
    Edit = PlaceControl<TComboBox>(this, this, "Edit", 8, 24, 452, 21);
    Edit->SetStyle(csDropDown);
    // Sized so every entry the history can hold fits in the drop-down.
    Edit->SetDropDownCount(PointCodeHistorySize);
    Edit->SetAnchors(akLeft | akTop | akRight);
    Edit->OnChange = [this](TObject* sender) { EditChange(sender); };

    TreeView = PlaceControl<TCustomTreeView>(this, this, "TreeView", 8, 52, 452, 272);
    TreeView->ReadOnly = true;
    TreeView->HideSelection = false;
    TreeView->SetIndent(19);
    TreeView->SetAnchors(akLeft | akTop | akRight | akBottom);
    TreeView->OnChange = [this](TObject* sender, TTreeNode* node) { TreeViewChange(sender, node); };
    TreeView->OnDblClick = [this](TObject* sender) { TreeViewDblClick(sender); };

    OKBtn = PlaceControl<TButton>(this, this, "OKBtn", 304, 332, 75, 25);
    OKBtn->SetCaption("OK");
    OKBtn->ModalResult = mrOk;
    OKBtn->Default = true;
    OKBtn->SetAnchors(akRight | akBottom);
    CancelBtn = PlaceControl<TButton>(this, this, "CancelBtn", 385, 332, 75, 25);
    CancelBtn->SetCaption("Отмена");
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;
    CancelBtn->SetAnchors(akRight | akBottom);

    Storage = new TStorage(this);
    Storage->SetName("Storage");
    // Only restoring is wired to an event; saving is done by SelectPointCode after an OK.
    Storage->OnRestore = [this](TObject* sender) { StorageRestore(sender); };

    // The catalogue goes in as the tree's stored items hold it: kind nodes
    // under the code's text, which FormCreate reads.
    TTreeNodes& nodes = TreeView->Items();
    nodes.BeginUpdate();
    int group = 0;
    for (const TPointKindGroup& kinds : PointKindCatalogue()) {
        TTreeNode* parent = nodes.Add(nullptr, kinds.Name);
        int item = 0;
        for (const char* name : kinds.Items)
            nodes.AddChild(parent, PointKindNodeText(PointKindCode(group, item++), name));
        ++group;
    }
    nodes.EndUpdate();
    // Must run after the nodes exist, since it rewrites their texts; called earlier, it would find
    // no kind nodes.
    FormCreate(this);
}

// The tree goes after the form's own part: its nodes, going, must not
// reach the handlers.
TSelectPointCodeDlg::~TSelectPointCodeDlg() { TreeView->OnChange = nullptr; }

void TSelectPointCodeDlg::FormCreate(TObject*)
{
    TTreeNodes& nodes = TreeView->Items();
    for (int i = 0; i < nodes.Count(); ++i) {
        TTreeNode* node = nodes.Item(i);
        // Only level-1 nodes are kinds; group nodes keep their names and carry no code.
        if (node->Level() != 1)
            continue;
        if (const auto kind = ParsePointKindNodeText(node->Text())) {
            // The code is stored in the pointer value itself, cast through intptr_t; NodeCode
            // reverses the cast.
            node->Data = reinterpret_cast<void*>(intptr_t(kind->Code));
            node->SetText(kind->Name);
        }
    }
}

int TSelectPointCodeDlg::NodeCode(const TTreeNode* Node)
{
    // A group node or null gives -1, so a selected group counts as no kind.
    return Node && Node->Level() > 0 ? int(reinterpret_cast<intptr_t>(Node->Data)) : -1;
}

std::string TSelectPointCodeDlg::NodeDescription(const TTreeNode* Node)
{
    // Needs a node with a parent; every caller passes only level-1 nodes.
    return PointKindDescription(Node->Parent()->Text(), Node->Text());
}

TTreeNode* TSelectPointCodeDlg::FindKind(int Code) const
{
    TTreeNodes& nodes = TreeView->Items();
    // Scans in tree order, so the first node carrying Code wins.
    for (int i = 0; i < nodes.Count(); ++i)
        if (TTreeNode* node = nodes.Item(i); node->Level() > 0 && NodeCode(node) == Code)
            return node;
    return nullptr;
}

void TSelectPointCodeDlg::SelectKind(TTreeNode* Node)
{
    Node->MakeVisible();
    Node->SetSelected(true);
}

void TSelectPointCodeDlg::TreeViewChange(TObject*, TTreeNode* Node)
{
    // Group nodes have no parent and leave the edit as it is.
    if (Node && Node->Parent())
        Edit->SetText(NodeDescription(Node));
}

void TSelectPointCodeDlg::TreeViewDblClick(TObject*)
{
    const TTreeNode* node = TreeView->Selected();
    // Double-clicking a kind acts as OK; double-clicking a group does not close the dialog.
    if (node && node->Level() > 0)
        SetModalResult(mrOk);
}

void TSelectPointCodeDlg::EditChange(TObject*)
{
    const std::string text = Edit->Text();
    TTreeNodes& nodes = TreeView->Items();
    for (int i = 0; i < nodes.Count(); ++i)
        if (TTreeNode* node = nodes.Item(i); node->Level() > 0 && NodeDescription(node) == text) {
            SelectKind(node);
            break;
        }
    // When nothing matched, a previously selected kind may no longer fit the text. Example: "A; B"
    // is selected and the user types "A; Bx"; the selection is cleared, so OK returns -1 rather
    // than a code that disagrees with the text.
    const TTreeNode* selected = TreeView->Selected();
    if (selected && selected->Level() > 0 && NodeDescription(selected) != text)
        TreeView->SetSelected(nullptr);
}

void TSelectPointCodeDlg::StorageRestore(TObject*)
{
    // A damaged count reads no more entries than the history keeps.
    const int count = std::clamp(Storage->ReadInteger(HistoryCountName, 0), 0, PointCodeHistorySize);
    std::vector<std::string> history;
    for (int i = 0; i < count; ++i)
        if (std::string item = Storage->ReadString(HistoryItemName(i), ""); !item.empty())
            history.push_back(std::move(item));
    Edit->SetItems(history);
}

void TSelectPointCodeDlg::StorageSave(const std::vector<std::string>& History)
{
    // Entries beyond a shorter new count stay in storage but are never read, because restoring
    // stops at the count.
    Storage->WriteInteger(HistoryCountName, int32_t(History.size()));
    for (size_t i = 0; i < History.size(); ++i)
        Storage->WriteString(HistoryItemName(int(i)), History[i]);
}

bool SelectPointCode(int& Code, std::string& Text)
{
    // The unique_ptr frees the form on both returns.
    const auto form = std::make_unique<TSelectPointCodeDlg>(nullptr);
    form->Edit->SetText(Text);
    // A Code of -1, or one not in the catalogue, leaves the tree without a selection.
    if (Code >= 0)
        if (TTreeNode* node = form->FindKind(Code))
            form->SelectKind(node);
    // On cancel, Code and Text keep their incoming values.
    if (form->ShowModal() != mrOk)
        return false;
    Text = form->Edit->Text();
    // Gives -1 when nothing or a group is selected.
    Code = TSelectPointCodeDlg::NodeCode(form->TreeView->Selected());
    // Starts from the edit's current list, so the shown history and the stored history stay the
    // same.
    const std::vector<std::string> history = RememberPointCodeText(form->Edit->Items(), Text);
    form->Edit->SetItems(history);
    form->StorageSave(history);
    return true;
}
