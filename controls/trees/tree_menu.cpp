/*
 * Turns a tree view into a nested popup menu. ShowTreeMenu creates the menu or empties the
 * existing one, then calls AddNodeMenuItems for each top-level node, and that call recurses into
 * the node's children. Each item keeps its node pointer in Tag, which MenuItemNode reads back when
 * an item is clicked.
 */
#include "controls/trees/tree_menu.h"

#include "platform/forms/controls.h"

void AddNodeMenuItems(TMenuItem* parentItem, TTreeNode* node, const TNotifyEvent& clickHandler)
{
    auto* item = new TMenuItem(parentItem->Owner());
    item->SetCaption(node->Text());
    item->ImageIndex = node->ImageIndex;
    item->Tag = reinterpret_cast<intptr_t>(node);
    // Only leaves get the handler. An item that has sub-items opens its submenu instead.
    if (node->Count() == 0)
        item->OnClick = clickHandler;
    parentItem->Add(item);
    for (int i = 0; i < node->Count(); ++i)
        AddNodeMenuItems(item, node->Item(i), clickHandler);
}

TTreeNode* MenuItemNode(const TMenuItem* item) { return reinterpret_cast<TTreeNode*>(item->Tag); }

void ShowTreeMenu(TControl* control, TCustomTreeView* tree, TPopupMenu*& menu, const TNotifyEvent& clickHandler)
{
    if (!control->Parent())
        return;
    if (!menu)
        menu = new TPopupMenu(control);
    else
        menu->Items()->Clear();
    menu->Images = tree->Images;
    for (TTreeNode* node = tree->Items().GetFirstNode(); node; node = node->GetNextSibling())
        AddNodeMenuItems(menu->Items(), node, clickHandler);
    const TPoint topLeft = control->ClientToScreen({0, 0});
    const TRect covered = Bounds(topLeft.X, topLeft.Y, control->Width(), control->Height());
    // The exclusion rect holds only for this Popup call: the TRestore destructor clears it however
    // Popup returns.
    SetPopupExclusionRect(&covered);
    struct TRestore {
        ~TRestore() { SetPopupExclusionRect(nullptr); }
    } restore;
    menu->Popup(covered.Left, covered.Bottom);
}
