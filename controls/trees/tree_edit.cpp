/*
 * Puts a TPopupTreeView inside a complex edit. The tree is made once, with the edit as its owner,
 * and kept hidden inside the edit. It is lent to the popup on drop-down and parked again on
 * close-up. In menu style the drop-down instead shows a nested menu built from the same tree, and
 * a click on it goes to ChooseMenuItem. When no handler is set, selecting a node writes its text
 * into the edit and only leaves may be chosen.
 */
#include "controls/trees/tree_edit.h"

#include "platform/system/virtual_keys.h"

TTreeEdit::TTreeEdit(TComponent* owner) : TCustomComplexEdit(owner), Tree(new TPopupTreeView(this, this))
{
    Tree->SetName("TreeView");
    SetArrowsShow(false);
    ParkTree();
}

TTreeEdit::~TTreeEdit() = default;

void TTreeEdit::ParkTree()
{
    Tree->Hide();
    Tree->SetParent(this);
    Tree->SetTop(ParkedTreeTop);
}

int TTreeEdit::PopupWidth() const { return Tree->Width(); }
void TTreeEdit::SetPopupWidth(int value) { Tree->SetWidth(value); }
int TTreeEdit::PopupHeight() const { return Tree->Height(); }
void TTreeEdit::SetPopupHeight(int value) { Tree->SetHeight(value); }

// In menu style the popup control is not the tree, so keys and the wheel take their usual paths.
bool TTreeEdit::ShowsTree() const { return DroppedDown() && PopupControl() == Tree; }

void TTreeEdit::DropDown()
{
    if (!Parent())
        return;
    if (PopupStyle == tpsTreeView)
        TCustomComplexEdit::DropDown();
    else
        ShowTreeMenu(this, Tree, TreeMenu, [this](TObject* sender) { MenuClick(sender); });
}

TControl* TTreeEdit::CreatePopup()
{
    if (Tree->Width() < Width())
        Tree->SetWidth(Width());
    // The minimum width keeps the popup from being narrowed below the edit's width.
    Tree->setMinimumWidth(Width());
    return Tree;
}

// The tree is parked rather than freed, so its nodes and size survive from one drop-down to the
// next.
void TTreeEdit::DestroyPopup(TControl*) { ParkTree(); }

void TTreeEdit::NodeSelected(TTreeNode* node)
{
    if (OnNodeSelected)
        OnNodeSelected(this, node);
    else
        SetEditTextQuietly(node ? node->Text() : std::string());
}

void TTreeEdit::NodeSelecting(TTreeNode* node, bool& allow)
{
    if (OnNodeSelecting)
        OnNodeSelecting(this, node, allow);
    else
        allow = node && node->Count() == 0;
}

void TTreeEdit::MenuClick(TObject* sender) { ChooseMenuItem(sender, *Tree); }

void TTreeEdit::CloseTree() { CloseUp(false); }

void TTreeEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    // Return and Escape choose or close in the shown tree (never reaching
    // the form); the other keys move in it.
    if (ShowsTree() && (key == VK_RETURN || key == VK_ESCAPE || IsTreeNavigationKey(key))) {
        Tree->SendKey(key, shift);
        key = 0;
        return;
    }
    TCustomComplexEdit::KeyDown(key, shift);
}

bool TTreeEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (ShowsTree()) {
        Tree->ScrollByWheel(shift, wheelDelta);
        return true;
    }
    // Closed, the wheel does not step the text: only the wheel event fires.
    return TControl::DoMouseWheel(shift, wheelDelta, mousePos);
}
