/*
 * Runs a selector whose face shows the chosen node of a tree and whose drop-down is either that
 * tree or a nested menu built from it. The selector owns the tree view, which reports selection
 * changes and node deletions back through Owner, so the hint and the face stay current. Until the
 * first Show event, the item index lives only in StoredIndex; HandleEvent then applies it to the
 * tree, which is filled by then. A choice passes NodeSelecting, which by default allows only
 * leaves, then NodeSelected, which records Chosen and repaints. ShowNode sets the choice without
 * either hook.
 */
#include "controls/trees/tree_selector.h"

#include "controls/edits/auto_hint.h"
#include "controls/text/formatted_text.h"
#include "platform/system/application.h"
#include "platform/drawing/image_list.h"
#include "platform/drawing/system_metrics.h"
#include "platform/drawing/themes.h"
#include "platform/system/virtual_keys.h"
#include "platform/drawing/ellipsis_text.h"

#include <QEvent>

// ------------------------------------------------------------- the tree

TSelectorTreeView::TSelectorTreeView(TCustomTreeSelector* selector) : TPopupTreeView(selector, selector), Owner(selector)
{
}

void TSelectorTreeView::Change(TTreeNode* node)
{
    TPopupTreeView::Change(node);
    // The hint depends on the selected node's text and on whether it fits, so it is redone on each
    // selection change.
    Owner->UpdateAutoHint();
    Owner->Face()->Invalidate();
}

void TSelectorTreeView::NodeDeleting(TTreeNode* node)
{
    TPopupTreeView::NodeDeleting(node);
    // A chosen node that leaves the tree is forgotten: the face shows the
    // none text again.
    if (Owner->Chosen == node) {
        // Without this, Chosen would keep pointing at a node the tree is deleting.
        Owner->Chosen = nullptr;
        Owner->Face()->Invalidate();
    }
}

// --------------------------------------------------------- the selector

TCustomTreeSelector::TCustomTreeSelector(TComponent* owner)
    : TCustomSelector(owner), Tree(new TSelectorTreeView(this))
{
    // The tree stays hidden, as a child of the selector parked at ParkedTreeTop, until the base
    // selector drops it down.
    Tree->SetName("TreeView");
    Tree->Hide();
    Tree->SetParent(this);
    Tree->SetTop(ParkedTreeTop);
}

TCustomTreeSelector::~TCustomTreeSelector()
{
    // The tree goes first, while the selector it reports to still exists.
    Chosen = nullptr;
    // CloseUp runs before the delete, so the popup is closed while Tree still exists.
    CloseUp(false);
    delete Tree;
}

TControl* TCustomTreeSelector::CreatePopupControl() { return Tree; }

int TCustomTreeSelector::PopupWidth() const { return Tree->Width(); }
void TCustomTreeSelector::SetPopupWidth(int value) { Tree->SetWidth(value); }
int TCustomTreeSelector::PopupHeight() const { return Tree->Height(); }
void TCustomTreeSelector::SetPopupHeight(int value) { Tree->SetHeight(value); }

int TCustomTreeSelector::ImagesWidth() const { return Tree->Images ? Tree->Images->GetWidth() : 0; }

// --- the chosen node

int TCustomTreeSelector::GetItemIndex() const
{
    // Before the first showing the tree may still be empty, so the stored index answers instead.
    if (!WindowCreated())
        return StoredIndex;
    TTreeNode* selected = Tree->Selected();
    // AbsoluteIndex counts nodes in tree order across all levels. For example, the first child of
    // the first top-level node is 1.
    return selected ? selected->AbsoluteIndex() : -1;
}

void TCustomTreeSelector::ShowNode(TTreeNode* node)
{
    Tree->SetSelected(node);
    Chosen = node;
    // The stored index is kept in step, so GetItemIndex gives the same answer before and after
    // creation.
    StoredIndex = node ? node->AbsoluteIndex() : -1;
    UpdateAutoHint();
    Face()->Invalidate();
}

void TCustomTreeSelector::SetItemIndex(int value)
{
    // A repeated value does nothing, including -1 when nothing is selected.
    if (value == GetItemIndex())
        return;
    if (WindowCreated()) {
        // An index out of range, such as -1, clears the selection if there is one. It does not
        // fail.
        if (value >= 0 && value < Tree->Items().Count()) {
            TTreeNode* node = Tree->Items().Item(value);
            if (node != Tree->Selected()) {
                bool allow = true;
                // NodeSelecting may veto the change. The default refuses folders, so an index that
                // points at a node with children leaves the selection as it was.
                NodeSelecting(node, allow);
                if (allow) {
                    Tree->SetSelected(node);
                    NodeSelected(node);
                }
            }
        } else if (Tree->Selected()) {
            Tree->SetSelected(nullptr);
            NodeSelected(nullptr);
        }
        // StoredIndex takes what the tree really holds, so a vetoed value is not kept.
        StoredIndex = GetItemIndex();
    } else {
        // Not yet shown: the value is kept unchecked, for HandleEvent to apply at the first Show.
        StoredIndex = value;
    }
    UpdateAutoHint();
    Face()->Invalidate();
}

// Both nullptr and any node with children are refused.
void TCustomTreeSelector::NodeSelecting(TTreeNode* node, bool& allow) { allow = node && node->Count() == 0; }

void TCustomTreeSelector::NodeSelected(TTreeNode* node)
{
    Chosen = node;
    Face()->Invalidate();
}

void TCustomTreeSelector::CloseTree() { CloseUp(false); }

// The sender is an item built by ShowTreeMenu, so it carries its node in Tag.
void TCustomTreeSelector::MenuClick(TObject* sender) { ChooseMenuItem(sender, *Tree); }

// --- the hint

void TCustomTreeSelector::SetAutoHint(bool value)
{
    HintFollows = value;
    if (value)
        UpdateAutoHint();
    else
        SetHint("");
}

void TCustomTreeSelector::UpdateAutoHint()
{
    if (!HintFollows)
        return;
    // AutoHintSimple alone stays the hint while the selector is disabled or nothing is selected.
    std::string hint = AutoHintSimple;
    TTreeNode* node = Tree->Selected();
    if (Enabled() && node) {
        const std::string& text = node->Text();
        // The second argument says whether the selector is already at least as wide as the text
        // needs.
        hint = AutoHintText(text, WidthToShow(text) <= Width(), AutoHintFormat, AutoHintSimple);
    }
    ApplyAutoHint(*this, hint);
}

int TCustomTreeSelector::WidthToShow(const std::string& Text) const
{
    // The room PaintValue gives the text: the face's value rect less the
    // picture and its gap, widened by a pixel on either side.
    const TRect value = FaceValueRect();
    // Example: a value rect 120 wide, with 16-pixel images, gives 120 - 19 + 2 = 103 pixels of
    // room. A text 150 wide then needs Width() + 47.
    const int room = value.Right - value.Left - (Tree->Images ? ImagesWidth() + 3 : 0) + 2;
    TCanvas* canvas = FaceCanvas();
    canvas->Font = Font();
    // The width outside the room plus the text's width is the selector width at which the text
    // just fits.
    return Width() - room + canvas->TextWidth(Text);
}

// --- the drop-down

void TCustomTreeSelector::DropDown()
{
    if (!Parent())
        return;
    if (PopupStyle == tpsTreeView) {
        // The dropped tree is at least as wide as the selector; a wider tree keeps its own width.
        if (Tree->Width() < Width())
            Tree->SetWidth(Width());
        Tree->setMinimumWidth(Width());
        TCustomSelector::DropDown();
        return;
    }
    bool handled = false;
    // OnDropDown may set handled to replace the menu. Otherwise the tree drops down as a popup
    // menu whose leaf items call MenuClick.
    if (OnDropDown)
        OnDropDown(this, handled);
    if (!handled)
        ShowTreeMenu(this, Tree, TreeMenu, [this](TObject* sender) { MenuClick(sender); });
}

uint32_t TCustomTreeSelector::GetDialogCode() const
{
    uint32_t code = TCustomSelector::GetDialogCode();
    // Arrow keys are claimed only while the tree is dropped down; otherwise the dialog keeps them
    // for moving focus.
    if (DroppedDown())
        code |= DLGC_WANTARROWS;
    return code;
}

void TCustomTreeSelector::KeyDown(uint16_t& key, TShiftState shift)
{
    if (DroppedDown() && IsTreeNavigationKey(key)) {
        Tree->SendKey(key, shift);
        // Zeroing the key keeps the base selector from acting on it as well.
        key = 0;
        return;
    }
    TCustomSelector::KeyDown(key, shift);
}

void TCustomTreeSelector::KeyPress(char32_t& key)
{
    if (DroppedDown() && (key == U'\r' || key == U'\x1b')) {
        // Enter and Escape go to the tree as virtual keys instead of to the selector.
        Tree->SendKey(key == U'\r' ? VK_RETURN : VK_ESCAPE);
        key = 0;
        return;
    }
    TCustomSelector::KeyPress(key);
}

bool TCustomTreeSelector::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (DroppedDown()) {
        Tree->ScrollByWheel(shift, wheelDelta);
        // Reporting the wheel as handled keeps the base selector from also acting on it while the
        // tree is open.
        return true;
    }
    return TCustomSelector::DoMouseWheel(shift, wheelDelta, mousePos);
}

// --- the face

void TCustomTreeSelector::GetValueRect(TRect& rect)
{
    TCustomSelector::GetValueRect(rect);
    // The rect moves right past the picture only when one will be drawn: when a node is chosen, or
    // when NoneImageIndex is 0 or more.
    if (Tree->Images && (GetSelectedNode() || NoneImageIndex >= 0))
        rect.Left += ImagesWidth() + 3;
}

void TCustomTreeSelector::PaintValue(TCanvas* canvas, const TRect& rect, int col, int row)
{
    if (OnPaintValue) {
        OnPaintValue(this, canvas, rect, col, row);
        return;
    }
    TTreeNode* node = GetSelectedNode();
    // With themes on, the face keeps its normal colours even when disabled.
    const bool look = ThemesEnabled() || Enabled();
    TRect r = rect;
    if (Tree->Images) {
        const int index = node ? node->ImageIndex : NoneImageIndex;
        if (index >= 0) {
            // The picture is centred vertically. For example, a 16-high image in a rect from 0 to
            // 24 is drawn at 4.
            Tree->Images->Draw(*canvas, r.Left, (r.Top + r.Bottom - Tree->Images->GetHeight()) / 2, index, look);
            r.Left += ImagesWidth() + 3;
        }
    }
    canvas->Brush.Style = bsClear;
    canvas->Font = Font();
    canvas->Font.Color = look ? clWindowText : clGrayText;
    const std::string text = node ? node->Text() : NoneText;
    // The text rect grows by one pixel on each side and two pixels vertically. Its top is then set
    // so the text height is centred.
    r = {r.Left - 1, r.Top - 2, r.Right + 1, r.Bottom + 2};
    r.Top = (r.Top + r.Bottom - canvas->TextHeight(text)) / 2;
    // A caption wider than the face ends in an ellipsis, so that a cut name
    // never reads as another one; the automatic hint then shows it whole.
    if (Tree->Formatted()) {
        // Formatted text is drawn and recorded as given, without an ellipsis.
        Shown = text;
        DrawFormattedText(canvas, text, r, nullptr, 2, 2, nullptr, false, true, true, taLeftJustify);
    } else {
        Shown = EndEllipsisText(*canvas, text, r.Right - r.Left);
        canvas->TextRect(r, r.Left, r.Top, Shown);
    }
}

// --- what else moves the hint

void TCustomTreeSelector::SetEnabled(bool value)
{
    TCustomSelector::SetEnabled(value);
    // Disabling switches the hint back to AutoHintSimple.
    UpdateAutoHint();
}

void TCustomTreeSelector::Resize()
{
    TCustomSelector::Resize();
    // A new width can change whether the caption fits, which decides the hint text.
    UpdateAutoHint();
}

bool TCustomTreeSelector::HandleEvent(QEvent* event)
{
    // The first showing stands for the window's creation: the index stored
    // until then is applied to the tree filled by now.
    if (event->type() == QEvent::Show && !Created) {
        // Created is set before SetItemIndex, so WindowCreated() is true and the index is applied
        // to the tree instead of only being stored.
        Created = true;
        SetItemIndex(StoredIndex);
        // Re-reading the index keeps StoredIndex to what the tree actually accepted.
        StoredIndex = GetItemIndex();
    }
    return TCustomSelector::HandleEvent(event);
}

void TCustomTreeSelector::WndProc(TMessage& message)
{
    TCustomSelector::WndProc(message);
    // A new font changes the text width, so whether the caption fits is checked again.
    if (message.Msg == CM_FONTCHANGED)
        UpdateAutoHint();
}

// ------------------------------------------------------- the published one

void TTreeSelector::NodeSelected(TTreeNode* node)
{
    TCustomTreeSelector::NodeSelected(node);
    // The published event runs after the base has recorded the choice and repainted.
    if (OnNodeSelected)
        OnNodeSelected(this, node);
}

void TTreeSelector::NodeSelecting(TTreeNode* node, bool& allow)
{
    TCustomTreeSelector::NodeSelecting(node, allow);
    // The handler sees the base's verdict in allow and may overturn it, for example to allow a
    // folder.
    if (OnNodeSelecting)
        OnNodeSelecting(this, node, allow);
}

void TTreeSelector::GetValueRect(TRect& rect)
{
    TCustomTreeSelector::GetValueRect(rect);
    // OnGetFocusRect gets the rect after the picture's room has already been taken off.
    if (OnGetFocusRect)
        OnGetFocusRect(this, rect);
}
