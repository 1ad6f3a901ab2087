// The extended tree view's mouse and keys: resizing rows, starting drags,
// the drop mark, double clicks and the key passed to the form.

#include "controls/trees/ex_tree_view.h"

#include "platform/forms/forms.h"
#include "platform/system/standard_cursors.h"
#include "platform/system/virtual_keys.h"

void TExTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The base handles selection first. LastMouse must be set before IsOverResizeEdge, which reads
    // it.
    TCustomTreeView::MouseDown(button, shift, x, y);
    LastMouse = {x, y};
    TTreeNode* node = GetNodeAt(x, y);
    ResizeNode = node;
    if (!node) {
        ResizeState = -1;
        return;
    }
    // ResizeState 1 means a row resize has started; 0 means an ordinary press.
    ResizeState = IsOverResizeEdge();
    ResizeFactor = 0;
    // Hot tracking is turned off during a resize and restored in MouseUp from this saved value.
    SavedHotTrack = HotTrack;
    if (button == mbRight) {
        if (RightClickSelect)
            SetSelected(node);
        return;
    }
    if (ResizeState == 1) {
        ResizeTop = node->DisplayRect(false).Top;
        HotTrack = false;
        return;
    }
    // A drag starts only from the icon, the label or the area to the right of it, and only when
    // CanDragNode allows it.
    if (DragMode == dmAutomatic && (GetHitTestInfoAt(x, y) & (htOnIcon | htOnLabel | htOnRight)) &&
        CanDragNode(node)) {
        DragNode = node;
        BeginDrag(false);
    }
}

void TExTreeView::MouseMove(TShiftState shift, int x, int y)
{
    LastMouse = {x, y};
    // During a resize, the base handling, selection following and cursor logic are all skipped.
    if (ResizeState == 1 && ResizeNode) {
        const int itemHeight = ItemHeight();
        // A zero item height would divide by zero in ResizedHeightFactor.
        if (itemHeight == 0)
            return;
        bool resizable = false;
        int factor = 1, minFactor = 1, maxFactor = 1;
        // The node is measured again for its limits only. The factor it returns is replaced by the
        // one derived from the mouse.
        MeasureNode(ResizeNode, resizable, factor, minFactor, maxFactor);
        factor = ResizedHeightFactor(y, ResizeTop, itemHeight, minFactor, maxFactor);
        if (factor != ResizeFactor) {
            // The line at the new bottom is drawn after the rows.
            ResizeFactor = factor;
            RepaintRows();
        }
        return;
    }
    TCustomTreeView::MouseMove(shift, x, y);
    if (FollowMouse)
        if (TTreeNode* node = GetNodeAt(x, y))
            SetSelected(node);
    // The sizing cursor shows only when no left drag is in progress.
    if (IsOverResizeEdge() == 1 && !(shift & ssLeft))
        SetCursor(crSizeNS);
    else
        SetCursor(GetCursorAt(x, y));
}

void TExTreeView::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomTreeView::MouseUp(button, shift, x, y);
    // ResizeFactor above 0 means the mouse moved far enough to compute a factor; a press without
    // movement changes nothing.
    if (ResizeState == 1 && ResizeFactor > 0 && ResizeNode) {
        TTreeNode* node = ResizeNode;
        const int factor = ResizeFactor;
        ResizeFactor = 0;
        // The parent is collapsed around the resize and expanded again so its rows are laid out
        // anew. The selection is saved before the collapse and set back after the expand.
        Items().BeginUpdate();
        TTreeNode* selected = Selected();
        TTreeNode* parent = node->Parent();
        if (parent)
            parent->Collapse(false);
        NodeResize(node, factor);
        UpdateNodeHeight(node);
        if (parent)
            parent->Expand(false);
        SetSelected(selected);
        Items().EndUpdate();
        ScrollChanged();
        RepaintRows();
    }
    if (ResizeState == 1)
        HotTrack = SavedHotTrack;
    // Every release ends the resize state, whatever button it came from.
    ResizeState = -1;
    ResizeFactor = 0;
}

int TExTreeView::IsOverResizeEdge()
{
    TTreeNode* node = GetNodeAt(LastMouse.X, LastMouse.Y);
    if (!node)
        return 0;
    bool resizable = false;
    int factor = 1, minFactor = 1, maxFactor = 1;
    MeasureNode(node, resizable, factor, minFactor, maxFactor);
    const TRect row = node->DisplayRect(false);
    // Example: a resizable row ending at 48 reports 1 for mouse y 45, 46 and 47.
    return resizable && row.Bottom - 3 <= LastMouse.Y && LastMouse.Y < row.Bottom ? 1 : 0;
}

void TExTreeView::DblClick()
{
    // Any open caption editor is closed before the double click is handled.
    EndEditing(false);
    // A double click on the button, the indent or the state picture counts
    // as a second press there, not as a double click.
    if (GetNodeAt(LastMouse.X, LastMouse.Y) &&
        (GetHitTestInfoAt(LastMouse.X, LastMouse.Y) & (htOnButton | htOnIndent | htOnStateIcon)))
        return;
    TCustomTreeView::DblClick();
}

void TExTreeView::KeyDown(uint16_t& key, TShiftState shift)
{
    // With Alt, the key ten past F1 goes to the parent form, and the tree never sees it. If there
    // is no form, the tree handles the key.
    if (key == VK_F1 + 10 && (shift & ssAlt)) {
        if (TForm* form = GetParentForm(this)) {
            form->KeyDown(key, shift);
            key = 0;
            return;
        }
    }
    TCustomTreeView::KeyDown(key, shift);
}

// ------------------------------------------------------------ dragging

void TExTreeView::DropPlace(int x, int y, int& mode, TTreeNode*& node)
{
    node = GetNodeAt(x, y);
    mode = 0;
    if (node) {
        const TRect row = node->DisplayRect(false);
        // Example: a row from 32 to 48 has its midpoint at 40. y 41 marks below (mode 1) and y 40
        // marks above (mode 0).
        mode = y > (row.Top + row.Bottom) / 2 ? 1 : 0;
    }
    // A subclass may change both the mode and the node. Returning a null node refuses the drop.
    GetDropTarget(x, y, mode, node);
}

void TExTreeView::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    TCustomTreeView::DragOver(source, x, y, state, accept);
    int mode = 0;
    TTreeNode* node = nullptr;
    DropPlace(x, y, mode, node);
    // The drop is accepted only over a target node.
    accept = node != nullptr;
    SetDropMark(node, mode);
}

void TExTreeView::DragDrop(TObject* source, int x, int y)
{
    TCustomTreeView::DragDrop(source, x, y);
    int mode = 0;
    TTreeNode* node = nullptr;
    DropPlace(x, y, mode, node);
    if (node)
        DropNode(x, y, mode, node);
}

void TExTreeView::DoEndDrag(TObject* target, int x, int y)
{
    // The mark is cleared before the base finishes the drag.
    SetDropMark(nullptr, 0);
    TCustomTreeView::DoEndDrag(target, x, y);
}

void TExTreeView::SetDropMark(TTreeNode* node, int mode)
{
    // A node hidden under a collapsed ancestor cannot show a mark.
    if (node && !IsNodeVisible(node))
        node = nullptr;
    // The same node and mode need neither a state change nor a repaint.
    if (node == DropMarkNode && mode == DropMarkMode)
        return;
    TTreeNode* old = DropMarkNode;
    DropMarkNode = node;
    DropMarkMode = mode;
    // A mark that stays between the same two rows needs no repaint.
    const bool samePlace = old && node &&
                           ((mode == 0 && node == old->GetNextSibling()) || (mode != 0 && node->GetNextSibling() == old));
    if (!samePlace)
        RepaintRows();
}
