#pragma once
// A tree shown as a nested popup menu: folders become submenus, leaves
// items that choose. The tree edit and the tree selector drop their tree
// down this way when their PopupStyle asks for a menu.

#include "platform/forms/menus.h"
#include "platform/widgets/tree_view.h"

class TControl;

enum TTreePopupStyle : uint8_t { tpsPopupMenu, tpsTreeView };

// Builds Menu from Tree (made on first use, owned by Control; cleared
// otherwise) and pops it up at Control's bottom-left corner so that it
// leaves Control uncovered. Nothing happens for a control without parent.
void ShowTreeMenu(TControl* Control, TCustomTreeView* Tree, TPopupMenu*& Menu, const TNotifyEvent& ClickHandler);

// Adds an item for Node under ParentItem, its children as sub-items in
// order. The item shows the node's text and image and keeps the node
// (MenuItemNode); only an item of a node without children gets
// ClickHandler.
void AddNodeMenuItems(TMenuItem* ParentItem, TTreeNode* Node, const TNotifyEvent& ClickHandler);

// The node a menu item of the tree stands for.
TTreeNode* MenuItemNode(const TMenuItem* Item);
