/*
 * Makes the extended tree view work as a drop-down list. TPopupTreeOwner holds the choosing rule:
 * NodeSelecting may refuse a node, and an accepted one goes to NodeSelected. TPopupTreeView
 * applies that rule to Return and to clicks on a row's picture or caption. As the view takes no
 * focus, SendKey passes the owner's keys to the inner tree widget as Qt key presses. A press on
 * the bottom-right grip captures the mouse; MouseMove then resizes the popup window or the view,
 * until MouseUp releases the capture.
 */
#include "controls/trees/popup_tree_view.h"

#include "controls/trees/tree_menu.h"
#include "platform/drawing/system_metrics.h"
#include "platform/system/input_conversion.h"
#include "platform/system/input_queue.h"
#include "platform/forms/messages.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

bool IsTreeNavigationKey(uint16_t key)
{
    switch (key) {
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT: return true;
    default: return false;
    }
}

bool TPopupTreeOwner::ChooseNode(TTreeNode* node)
{
    bool allow = true;
    NodeSelecting(node, allow);
    // A refused node is not passed on and the drop-down stays open.
    if (!allow)
        return false;
    NodeSelected(node);
    CloseTree();
    return true;
}

void TPopupTreeOwner::ChooseMenuItem(TObject* sender, TCustomTreeView& tree)
{
    auto* item = dynamic_cast<TMenuItem*>(sender);
    // A sender that is not a menu item offers a null node to NodeSelecting.
    TTreeNode* node = item ? MenuItemNode(item) : nullptr;
    bool allow = true;
    NodeSelecting(node, allow);
    if (!allow)
        return;
    tree.SetSelected(node);
    // NodeSelected receives whatever node the tree holds after setting it. Unlike ChooseNode, this
    // does not close the drop-down.
    NodeSelected(tree.Selected());
}

TPopupTreeView::TPopupTreeView(TComponent* owner, TPopupTreeOwner* treeOwner)
    : TExTreeView(owner), TreeOwner(treeOwner)
{
    HotTrack = true;
    HideSelection = false;
    SetPermanentSelection(true);
    SetSunkenEdge(false);
    SetIndent(19);
    SetBounds(0, 0, 288, 288);
    KeepMousePresses(true);
    // The view and its inner tree widget both refuse focus, so the keyboard stays with the owner.
    setFocusPolicy(Qt::NoFocus);
    Tree()->setFocusPolicy(Qt::NoFocus);
}

uint32_t TPopupTreeView::GetDialogCode() const
{
    // Whatever the owner passes on is the tree's, Return and Escape too.
    return TExTreeView::GetDialogCode() | DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ------------------------------------------------------------------ keys

void TPopupTreeView::SendKey(uint16_t key, TShiftState shift)
{
    QKeyEvent event(QEvent::KeyPress, QtKeyFromVirtualKey(key), QtModifiersOf(shift));
    QApplication::sendEvent(Tree(), &event);
}

void TPopupTreeView::KeyDown(uint16_t& key, TShiftState shift)
{
    // The base class sees the key first. Escape and Return are then consumed by zeroing key.
    TExTreeView::KeyDown(key, shift);
    if (key == VK_ESCAPE) {
        key = 0;
        if (TreeOwner)
            TreeOwner->CloseTree();
    } else if (key == VK_RETURN) {
        key = 0;
        ChooseSelected();
    }
}

void TPopupTreeView::ChooseSelected()
{
    TTreeNode* node = Selected();
    if (!node)
        return;
    // A node the owner takes closes the popup. Otherwise a node with children opens or closes.
    if (TreeOwner && TreeOwner->ChooseNode(node))
        return;
    if (node->Count() > 0)
        node->SetExpanded(!node->Expanded());
}

void TPopupTreeView::ScrollByWheel(TShiftState shift, int wheelDelta)
{
    // Example: Ctrl with a positive delta and a single step of 3 moves the vertical bar up by 15.
    const int lines = shift & ssCtrl ? 5 : 1;
    QScrollBar* bar = shift & (ssShift | ssAlt) ? Tree()->horizontalScrollBar() : Tree()->verticalScrollBar();
    const int step = bar->singleStep() * lines;
    bar->setValue(bar->value() + (wheelDelta > 0 ? -step : step));
}

// ----------------------------------------------------------------- mouse

void TPopupTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Right and middle presses and double clicks do nothing here; the
    // platform tree never sees a press.
    if (button != mbLeft || (shift & ssDouble))
        return;
    // A press on the grip starts sizing instead of choosing.
    if (StartSizing(ClientToScreen({x, y})))
        return;
    TTreeNode* node = GetNodeAt(x, y);
    if (!node)
        return;
    const THitTests hit = GetHitTestInfoAt(x, y);
    if (hit & htOnButton) {
        node->SetExpanded(!node->Expanded());
        return;
    }
    THitTests choosing = htOnIcon | htOnLabel;
    // With RowSelect, the state icon, indent and the area right of the caption also choose.
    if (RowSelect)
        choosing |= htOnStateIcon | htOnRight | htOnIndent;
    if (hit & choosing) {
        SetSelected(node);
        ChooseSelected();
    }
}

void TPopupTreeView::MouseMove(TShiftState shift, int x, int y)
{
    if (!InSizing) {
        TExTreeView::MouseMove(shift, x, y);
        return;
    }
    const TPoint cursor = ClientToScreen({x, y});
    // The size is the start size plus the cursor's travel, but at least the minimum size and 100
    // by 30 pixels. Example: start width 288, cursor 50 left gives 238.
    const int width = std::max({SizingStart.cx + cursor.X - SizingCursor.X, minimumWidth(), 100});
    const int height = std::max({SizingStart.cy + cursor.Y - SizingCursor.Y, minimumHeight(), 30});
    auto* parent = dynamic_cast<TControl*>(parentWidget());
    if (SizeParent && parent) {
        parent->SetBounds(parent->Left(), parent->Top(), width, height);
        // After the parent is resized, the view fills its client area.
        SetBounds(0, 0, parent->ClientWidth(), parent->ClientHeight());
        parent->Update();
    } else {
        SetBounds(Left(), Top(), width, height);
    }
    Repaint();
}

void TPopupTreeView::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Capture is released only if sizing held it, and sizing always ends on release.
    if (InSizing)
        ReleaseCapture();
    InSizing = false;
    TExTreeView::MouseUp(button, shift, x, y);
}

TCursor TPopupTreeView::GetCursorAt(int x, int y)
{
    if (IsOverSizeGrip(ClientToScreen({x, y})))
        return crSizeNWSE;
    return TExTreeView::GetCursorAt(x, y);
}

// ------------------------------------------------------------- size grip

bool TPopupTreeView::BothScrollBarsVisible() const
{
    return Tree()->verticalScrollBar()->isVisible() && Tree()->horizontalScrollBar()->isVisible();
}

bool TPopupTreeView::IsOverSizeGrip(TPoint p) const
{
    if (!SizeGrip)
        return false;
    const TPoint topLeft = ClientOrigin();
    const TPoint bottomRight{topLeft.X + Width(), topLeft.Y + Height()};
    // The legs are 16 pixels, or with both bars shown the two scroll bar sizes added together less
    // 4.
    const int legs =
        BothScrollBarsVisible() ? GetSystemMetrics(SM_CXVSCROLL) + GetSystemMetrics(SM_CYHSCROLL) - 4 : 16;
    // A point is on the grip when its distances from the right and bottom edges add up to less
    // than legs. With 16, a point 5 left and 5 up (10) is on it; one 10 and 10 (20) is not.
    return p.X >= topLeft.X && p.Y >= topLeft.Y && p.X < bottomRight.X && p.Y < bottomRight.Y &&
           bottomRight.X + bottomRight.Y - p.X - p.Y < legs;
}

bool TPopupTreeView::StartSizing(TPoint p)
{
    if (!IsOverSizeGrip(p))
        return false;
    SetCapture(this);
    InSizing = true;
    SizingCursor = p;
    auto* parent = dynamic_cast<TControl*>(parentWidget());
    // The start size is that of whichever control MouseMove will resize.
    SizingStart = SizeParent && parent ? TSize{parent->Width(), parent->Height()} : TSize{Width(), Height()};
    return true;
}
