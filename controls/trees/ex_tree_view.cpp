/*
 * Wraps a platform tree view with owner drawing, row height factors, auto sizing and overridable
 * hooks that default to the On… event handlers. Heights come from MeasureNode and are stored as
 * each node's integral. Any change to a height, an expansion or a caption calls AdjustSize, which
 * sizes the control to the visible content unless it is loading. Property setters repaint the rows
 * or recreate the window only when the value actually changes. The platform notifications for
 * expand, delete and redraw keep the resize, drag and drop-mark state consistent.
 */
#include "controls/trees/ex_tree_view.h"

#include "platform/text/rounding.h"
#include "platform/widgets/scroll_box.h"

#include <QTreeWidget>

#include <algorithm>
#include <utility>

int ResizedHeightFactor(int y, int rowTop, int itemHeight, int minFactor, int maxFactor)
{
    // Example: the mouse is 44 below the row top with items 16 high. 44/16 = 2.75, which rounds to
    // 3, and the result is then clamped to at least 1 and to minFactor..maxFactor. maxFactor is
    // applied last, so it wins when minFactor exceeds it.
    int factor = RoundToInt32((long double)(y - rowTop) / itemHeight);
    factor = std::max({factor, 1, minFactor});
    return std::min(factor, maxFactor);
}

int GetNodeIntegral(TTreeNode* node) { return node->Integral(); }

bool IsNodeVisible(TTreeNode* node)
{
    // A node counts as visible only when every ancestor up to the root is expanded. Scrolling is
    // ignored.
    for (TTreeNode* parent = node->Parent(); parent; parent = parent->Parent())
        if (!parent->Expanded())
            return false;
    return true;
}

namespace {

// The last row Node's subtree shows: Node itself, or down through the last
// children while they are expanded.
TTreeNode* LastShownIn(TTreeNode* node)
{
    while (node->Expanded() && node->Count() > 0)
        node = node->Item(node->Count() - 1);
    return node;
}

} // namespace

TTreeNode* TExTreeView::LastVisible()
{
    // Walks to the last root node, then descends through the expanded last children.
    TTreeNode* last = Items().GetFirstNode();
    if (!last)
        return nullptr;
    while (TTreeNode* next = last->GetNextSibling())
        last = next;
    return LastShownIn(last);
}

TExTreeView::TExTreeView(TComponent* owner) : TCustomTreeView(owner)
{
    // Rows are painted by PaintNode. Replacing this handler turns off the custom painting that
    // IsOwnerDrawn reports.
    OnAdvancedCustomDrawItem = [this](TObject* sender, TTreeNode* node, TCustomDrawState state,
                                      TCustomDrawStage stage, bool& paintImages, bool& defaultDraw) {
        PaintNode(sender, node, state, stage, paintImages, defaultDraw);
    };
}

TExTreeView::~TExTreeView() = default;

bool TExTreeView::IsOwnerDrawn() const { return bool(OnAdvancedCustomDrawItem); }

void TExTreeView::RepaintRows() { Tree()->viewport()->update(); }

// ------------------------------------------------------------- properties

void TExTreeView::SetAutoSize(bool value)
{
    AutoSizing = value;
    AdjustSize();
}

void TExTreeView::SetGridLines(bool value)
{
    // std::exchange returns the old value, so the rows repaint only on an actual change.
    if (std::exchange(ShowGridLines, value) != value)
        RepaintRows();
}

void TExTreeView::SetPermanentSelection(bool value)
{
    if (std::exchange(KeepSelection, value) != value)
        RepaintRows();
}

void TExTreeView::SetFormatted(bool value)
{
    if (std::exchange(FormattedCaptions, value) != value)
        RepaintRows();
}

void TExTreeView::SetHorizontalScroller(bool value)
{
    // The scroll bar policies are applied only in CreateWnd, so changing them requires a new
    // window.
    if (std::exchange(HorzScroller, value) != value)
        RecreateWnd();
}

void TExTreeView::SetShowScrollers(bool value)
{
    if (std::exchange(Scrollers, value) != value)
        RecreateWnd();
}

void TExTreeView::SetExpandByDblClick(bool value)
{
    DblClickExpands = value;
    Tree()->setExpandsOnDoubleClick(value);
}

void TExTreeView::CreateWnd()
{
    TCustomTreeView::CreateWnd();
    // The horizontal bar appears only when both switches are on.
    Tree()->setHorizontalScrollBarPolicy(Scrollers && HorzScroller ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Tree()->setVerticalScrollBarPolicy(Scrollers ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// ------------------------------------------------ overridable operations

void TExTreeView::SetAutoSizeBounds(int width, int height)
{
    bool handled = false;
    // A handler that sets Handled takes over the sizing, and the bounds are left untouched.
    if (OnSetAutoSize)
        OnSetAutoSize(this, width, height, handled);
    if (!handled)
        SetBounds(Left(), Top(), width, height);
}

bool TExTreeView::IsNodeEnabled(TTreeNode* node)
{
    // IsNodeEnabled and IsNodeKeyed each raise the status event separately. The defaults are
    // enabled and not keyed.
    bool enabled = true, keyed = false;
    if (OnGetNodeStatus)
        OnGetNodeStatus(this, node, enabled, keyed);
    return enabled;
}

bool TExTreeView::IsNodeKeyed(TTreeNode* node)
{
    bool enabled = true, keyed = false;
    if (OnGetNodeStatus)
        OnGetNodeStatus(this, node, enabled, keyed);
    return keyed;
}

void TExTreeView::ScrollChanged() {}

void TExTreeView::DrawNodeCustomArea(TCanvas*, const TRect&, TCustomDrawState, TTreeNode*) {}

TTreeNodeState TExTreeView::GetNodeState(TTreeNode* node)
{
    TTreeNodeState state = tnsStandard;
    if (OnGetNodeState)
        OnGetNodeState(this, node, state);
    return state;
}

bool TExTreeView::IsStateImageDisabled(TTreeNode*) { return false; }

TCursor TExTreeView::GetCursorAt(int, int) { return 0; }

void TExTreeView::DoBeforeDrawNode(TTreeNode* node, TNodeDrawSwitches& sw)
{
    // A handler may change the canvas's font: here that never lays the
    // tree out again, so nothing needs to hold font changes back.
    if (OnBeforeDrawNode)
        OnBeforeDrawNode(this, node, sw.DrawFarLines, sw.DrawNearLines, sw.DrawIcons, sw.DrawImage, sw.DrawText,
                     sw.DrawCustomArea, sw.ShortGridLines);
}

void TExTreeView::GetNodeImageIndex(TTreeNode*, int&) {}

int TExTreeView::MeasureNodeWidth(TTreeNode* node)
{
    // The height values are required by the event's signature but are discarded here. Only the
    // width counts, and it defaults to 0.
    int width = 0, height = 1, minHeight = 1, maxHeight = 1;
    bool resizable = false;
    if (OnMeasureNode)
        OnMeasureNode(this, node, width, height, minHeight, maxHeight, resizable);
    return width;
}

void TExTreeView::DoBeforeDrawFocusRect(TTreeNode* node, TRect& rect)
{
    // Without its own handler, the focus rectangle goes through the text hook on the tree's
    // canvas, so it follows any change made to the text rectangle.
    if (OnBeforeDrawFocusRect)
        OnBeforeDrawFocusRect(this, node, rect);
    else
        DoBeforeDrawNodeText(node, Canvas(), rect);
}

void TExTreeView::DoBeforeDrawNodeText(TTreeNode* node, TCanvas* canvas, TRect& rect)
{
    if (OnBeforeDrawNodeText)
        OnBeforeDrawNodeText(this, node, canvas, rect);
}

void TExTreeView::GetDropTarget(int, int, int&, TTreeNode*&) {}

void TExTreeView::DropNode(int, int, int, TTreeNode*) {}

void TExTreeView::MeasureNode(TTreeNode* node, bool& resizable, int& heightFactor, int& minHeightFactor,
                              int& maxHeightFactor)
{
    resizable = false;
    // Without a handler, a row is one item high and cannot be resized.
    heightFactor = minHeightFactor = maxHeightFactor = 1;
    int width = 0;
    if (OnMeasureNode)
        OnMeasureNode(this, node, width, heightFactor, minHeightFactor, maxHeightFactor, resizable);
}

void TExTreeView::NodeResize(TTreeNode* node, int heightFactor)
{
    if (OnNodeResize)
        OnNodeResize(this, node, heightFactor);
}

TColor TExTreeView::GetNodeBackground(TTreeNode* node)
{
    TColor color = Color();
    if (OnGetNodeBackground)
        OnGetNodeBackground(this, node, color);
    return color;
}

bool TExTreeView::CanDragNode(TTreeNode*) { return true; }

// ------------------------------------------------------ heights and size

void TExTreeView::UpdateNodeHeight(TTreeNode* node)
{
    bool resizable = false;
    int factor = 1, minFactor = 1, maxFactor = 1;
    MeasureNode(node, resizable, factor, minFactor, maxFactor);
    // An unchanged factor skips the re-layout below.
    if (node->Integral() == factor)
        return;
    node->SetIntegral(factor);
    TTreeNode* parent = node->Parent();
    // Collapsing and expanding an expanded parent makes the platform lay out its rows again with
    // the new integral. A root node, or a node under a collapsed parent, is not re-laid here.
    if (parent && parent->Expanded()) {
        parent->Collapse(false);
        parent->Expand(false);
    }
}

void TExTreeView::UpdateNodeHeights()
{
    for (int i = 0, count = Items().Count(); i < count; ++i)
        UpdateNodeHeight(Items().Item(i));
    AdjustSize();
}

void TExTreeView::GetContentSize(bool visibleOnly, TSize& size)
{
    size = {0, 0};
    int units = 0;
    Canvas()->Font = Font();
    for (int i = 0, count = Items().Count(); i < count; ++i) {
        TTreeNode* node = Items().Item(i);
        if (visibleOnly && !IsNodeVisible(node))
            continue;
        // Example: a node at level 2 with Indent 19, text 60 wide and no measured width gives 38 +
        // 65 = 103. An image list 16 wide adds 20, giving 123.
        int width = node->Level() * Indent() + std::max(Canvas()->TextWidth(node->Text()) + 5, MeasureNodeWidth(node));
        if (Images)
            width += Images->GetWidth() + 4;
        if (StateImages && node->StateIndex >= 0)
            width += StateImages->GetWidth() + 4;
        size.cx = std::max(size.cx, width);
        units += GetNodeIntegral(node);
    }
    if (ShowRoot())
        size.cx += Indent();
    // The height counts integral units rather than rows, at 16 pixels each. So a node with
    // integral 3 adds 48.
    size.cy = units * 16;
}

void TExTreeView::AutoSizeNow()
{
    if (!AutoSizing)
        return;
    TSize size;
    GetContentSize(true, size);
    SetAutoSizeBounds(size.cx, size.cy);
}

void TExTreeView::AdjustSize()
{
    // Unlike the label, a size skipped during loading is not remembered. RedrawChanged or the next
    // expand, collapse or edit sizes the control again.
    if (!(ComponentState() & csLoading))
        AutoSizeNow();
}

int TExTreeView::GetTextLeft(TTreeNode* node) { return node->DisplayRect(true).Left; }

void TExTreeView::GetSubtreeRect(TTreeNode* node, TRect& rect)
{
    rect = node->DisplayRect(false);
    // A following sibling bounds the subtree from below. Otherwise the subtree ends at the last
    // row it shows.
    if (TTreeNode* next = node->GetNextSibling()) {
        rect.Bottom = next->DisplayRect(false).Top;
        return;
    }
    rect.Bottom = LastShownIn(node)->DisplayRect(false).Bottom;
}

// ------------------------------------------------------ platform steps

void TExTreeView::TrackSelectionInParent()
{
    auto* box = dynamic_cast<TScrollBox*>(Parent());
    TTreeNode* node = Selected();
    if (!box || !node)
        return;
    // The row in the box's scrolled content.
    const TRect row = node->DisplayRect(false);
    // Adding the tree's Top and the box's current scroll position places the row in the box's
    // content coordinates.
    const int offset = Top() + box->VertScrollPosition();
    const int top = offset + row.Top;
    const int bottom = offset + row.Bottom;
    const int client = box->ClientHeight();
    // A row above the view scrolls to its top. Below the view, it scrolls so the row's bottom
    // meets the box's bottom. Example: with client 100, a row 120 high shows from its top instead.
    if (top < box->VertScrollPosition())
        box->SetVertScrollPosition(top);
    else if (bottom > box->VertScrollPosition() + client)
        box->SetVertScrollPosition(bottom - top > client ? top : bottom - client);
}

void TExTreeView::Change(TTreeNode* node)
{
    TCustomTreeView::Change(node);
    if (AutoTrackInParent)
        TrackSelectionInParent();
}

void TExTreeView::Expand(TTreeNode* node)
{
    TCustomTreeView::Expand(node);
    // While redraw is off, sizing and repainting wait for RedrawChanged, which recomputes all
    // heights.
    if (!Updating) {
        AdjustSize();
        RepaintRows();
    }
}

void TExTreeView::Collapse(TTreeNode* node)
{
    TCustomTreeView::Collapse(node);
    AdjustSize();
}

// No editing starts while a row's edge is being dragged.
bool TExTreeView::CanEdit(TTreeNode* node) { return ResizeState != 1 && TCustomTreeView::CanEdit(node); }

void TExTreeView::Edit(TTreeNode* node, std::string& text)
{
    TCustomTreeView::Edit(node, text);
    AdjustSize();
}

void TExTreeView::NodeAdded(TTreeNode* node)
{
    TCustomTreeView::NodeAdded(node);
    // A new node gets its height factor at once.
    UpdateNodeHeight(node);
}

void TExTreeView::NodeDeleting(TTreeNode* node)
{
    // These pointers are cleared before the base class frees the node so that none of them
    // dangles. Deleting the node being resized also ends the resize.
    if (node == DragNode)
        DragNode = nullptr;
    if (node == DropMarkNode)
        DropMarkNode = nullptr;
    if (node == ResizeNode) {
        ResizeNode = nullptr;
        ResizeState = -1;
    }
    TCustomTreeView::NodeDeleting(node);
}

void TExTreeView::RedrawChanged(bool on)
{
    TCustomTreeView::RedrawChanged(on);
    // Updating mirrors the redraw being off. Turning the redraw back on recomputes every height
    // and the control's size.
    Updating = !on;
    if (on)
        UpdateNodeHeights();
}

void TExTreeView::Resize()
{
    TCustomTreeView::Resize();
    // The hook runs before the repaint, letting a subclass react to the new viewport.
    ScrollChanged();
    RepaintRows();
}
