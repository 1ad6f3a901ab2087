#pragma once
// TTreeEdit: a complex edit whose drop button offers the nodes of a tree,
// as a drop-down tree or as a nested popup menu; the chosen node's text
// becomes the edit's text (or goes to OnNodeSelected). By default only
// leaves can be chosen.

#include "controls/edits/complex_edit.h"
#include "controls/trees/popup_tree_view.h"
#include "controls/trees/tree_menu.h"

#include <functional>

using TNodeSelectedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TNodeSelectingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& Allow)>;

class TTreeEdit : public TCustomComplexEdit, public TPopupTreeOwner {
public:
    explicit TTreeEdit(TComponent* AOwner);
    ~TTreeEdit() override;

    // The tree, named "TreeView", hidden and parked inside the edit while
    // it is not dropped down.
    TPopupTreeView* TreeView() const { return Tree; }
    TTreePopupStyle PopupStyle = tpsPopupMenu;
    int PopupWidth() const;
    void SetPopupWidth(int Value);
    int PopupHeight() const;
    void SetPopupHeight(int Value);
    TPopupMenu* Menu() const { return TreeMenu; }

    TNodeSelectedEvent OnNodeSelected;
    TNodeSelectingEvent OnNodeSelecting;

    void DropDown() override;
    void NodeSelected(TTreeNode* Node) override;
    void NodeSelecting(TTreeNode* Node, bool& Allow) override;
    void MenuClick(TObject* Sender);

    void CloseTree() override;

protected:
    TControl* CreatePopup() override;
    void DestroyPopup(TControl* Control) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

private:
    bool ShowsTree() const;
    void ParkTree();
    TPopupTreeView* Tree;
    TPopupMenu* TreeMenu = nullptr;
};
