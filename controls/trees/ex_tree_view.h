#pragma once
// TExTreeView: the control library's tree view. It paints every row itself
// into an off-screen picture: dotted lines, expand buttons, check-box and
// radio node states, images, captions plain or as formatted text, grid
// lines and a selection that can stay visible without the focus. Rows may
// be several items high and resized with the mouse, drops inside the tree
// show a mark, and the control can size itself to its content.
//
//   auto* tree = new TExTreeView(form);
//   tree->StateImages = &TreeImageList();
//   tree->OnGetNodeState = [](TObject*, TTreeNode*, TTreeNodeState& s) { s = tnsCheckCheckedNormal; };

#include "controls/trees/tree_drawing.h"
#include "platform/drawing/device_context.h"
#include "platform/widgets/tree_view.h"

#include <functional>

class QPainter;

using TDrawNodeEvent = std::function<void(TObject* Sender, TCanvas* Canvas, const TRect& Rect, const TRect& TextRect,
                                          TTreeNode* Node, TCustomDrawState State)>;
using TBeforeDrawNodeEvent =
    std::function<void(TObject* Sender, TTreeNode* Node, bool& DrawFarLines, bool& DrawNearLines, bool& DrawIcons,
                       bool& DrawImage, bool& DrawText, bool& DrawCustomArea, bool& ShortGridLines)>;
using TGetNodeBackgroundEvent = std::function<void(TObject* Sender, TTreeNode* Node, TColor& BackColor)>;
using TBeforeDrawNodeTextEvent = std::function<void(TObject* Sender, TTreeNode* Node, TCanvas* Canvas, TRect& TextRect)>;
using TBeforeDrawFocusRectEvent = std::function<void(TObject* Sender, TTreeNode* Node, TRect& FocusRect)>;
using TMeasureNodeEvent = std::function<void(TObject* Sender, TTreeNode* Node, int& Width, int& HeightFactor,
                                             int& MinHeightFactor, int& MaxHeightFactor, bool& Resizable)>;
using TNodeResizeEvent = std::function<void(TObject* Sender, TTreeNode* Node, int HeightFactor)>;
using TGetNodeStateEvent = std::function<void(TObject* Sender, TTreeNode* Node, TTreeNodeState& State)>;
using TGetNodeStatusEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& Enabled, bool& Keyed)>;
using TSetAutoSizeEvent = std::function<void(TObject* Sender, int AWidth, int AHeight, bool& Handled)>;

// The switches of one row's painting.
struct TNodeDrawSwitches {
    bool DrawFarLines = true;
    bool DrawNearLines = true;
    bool DrawIcons = true;
    bool DrawImage = true;
    bool DrawText = true;
    bool DrawCustomArea = true;
    bool ShortGridLines = true;
};

// The height factor a row resize has reached with the mouse at Y, the row
// beginning at RowTop and one item being ItemHeight high: rounded half to
// even, at least 1, within MinFactor..MaxFactor.
int ResizedHeightFactor(int Y, int RowTop, int ItemHeight, int MinFactor, int MaxFactor);

class TExTreeView : public TCustomTreeView {
public:
    explicit TExTreeView(TComponent* AOwner);
    ~TExTreeView() override;

    bool AutoSize() const { return AutoSizing; }
    void SetAutoSize(bool Value);
    bool FollowMouse = false;
    // A selection change scrolls a scroll box parent so the selected row shows.
    bool AutoTrackInParent = false;
    bool GridLines() const { return ShowGridLines; }
    void SetGridLines(bool Value);
    bool PermanentSelection() const { return KeepSelection; }
    void SetPermanentSelection(bool Value);
    // Off: no horizontal scroll bar, respectively no scroll bars at all.
    bool HorizontalScroller() const { return HorzScroller; }
    void SetHorizontalScroller(bool Value);
    bool ShowScrollers() const { return Scrollers; }
    void SetShowScrollers(bool Value);
    bool ExpandByDblClick() const { return DblClickExpands; }
    void SetExpandByDblClick(bool Value);
    // Captions are formatted text (controls/text/formatted_text.h).
    bool Formatted() const { return FormattedCaptions; }
    void SetFormatted(bool Value);
    int TopIndexOffset = 2;
    int BottomIndexOffset = 2;
    // Kept for the forms that set it; the tree itself does not limit drops.
    bool DragSameLevel = false;

    TDrawNodeEvent OnDrawNode;
    TBeforeDrawNodeEvent OnBeforeDrawNode;
    TGetNodeBackgroundEvent OnGetNodeBackground;
    TBeforeDrawNodeTextEvent OnBeforeDrawNodeText;
    TBeforeDrawFocusRectEvent OnBeforeDrawFocusRect;
    TMeasureNodeEvent OnMeasureNode;
    TNodeResizeEvent OnNodeResize;
    TGetNodeStateEvent OnGetNodeState;
    TGetNodeStatusEvent OnGetNodeStatus;
    TSetAutoSizeEvent OnSetAutoSize;

    // Writes the node's height factor as its integral height; a changed
    // height in an expanded parent re-lays the parent's rows.
    void UpdateNodeHeight(TTreeNode* Node);
    void UpdateNodeHeights();
    // Width and height of the content (only the nodes whose ancestors are
    // all expanded, with VisibleOnly); 16 pixels per height unit.
    void GetContentSize(bool VisibleOnly, TSize& Size);
    void AutoSizeNow();
    // Scrolls a scroll box parent vertically so the selected row shows; a
    // row taller than the box shows from its top.
    void TrackSelectionInParent();
    void AdjustSize();
    // Mode 0 above Node, 1 below its subtree, 2 below it one indent further
    // right; Node null clears the mark.
    void SetDropMark(TTreeNode* Node, int Mode);
    void GetSubtreeRect(TTreeNode* Node, TRect& Rect);
    // 1 when the mouse is in the bottom 3 pixels of a resizable row, else 0.
    int IsOverResizeEdge();
    int GetTextLeft(TTreeNode* Node);
    bool IsOwnerDrawn() const;

    TTreeNode* DragNode = nullptr;
    TTreeNode* DropMarkNode = nullptr;
    int DropMarkMode = 0;

    // Paints Node's row onto Canvas (the tree's canvas during a row's
    // drawing stage); the platform's own drawing of the row is left out.
    void PaintNode(TObject* Sender, TTreeNode* Node, TCustomDrawState State, TCustomDrawStage Stage,
                   bool& PaintImages, bool& DefaultDraw);

protected:
    virtual void SetAutoSizeBounds(int AWidth, int AHeight);
    virtual bool IsNodeEnabled(TTreeNode* Node);
    virtual bool IsNodeKeyed(TTreeNode* Node);
    virtual void ScrollChanged();
    virtual void DrawNodeCustomArea(TCanvas* Canvas, const TRect& Rect, TCustomDrawState State, TTreeNode* Node);
    virtual TTreeNodeState GetNodeState(TTreeNode* Node);
    virtual bool IsStateImageDisabled(TTreeNode* Node);
    virtual TCursor GetCursorAt(int X, int Y);
    virtual void DoBeforeDrawNode(TTreeNode* Node, TNodeDrawSwitches& Switches);
    virtual void GetNodeImageIndex(TTreeNode* Node, int& Index);
    virtual int MeasureNodeWidth(TTreeNode* Node);
    virtual void DoBeforeDrawFocusRect(TTreeNode* Node, TRect& Rect);
    virtual void DoBeforeDrawNodeText(TTreeNode* Node, TCanvas* Canvas, TRect& Rect);

    virtual void GetDropTarget(int X, int Y, int& Mode, TTreeNode*& Node);
    virtual void DropNode(int X, int Y, int Mode, TTreeNode* Node);
    virtual void MeasureNode(TTreeNode* Node, bool& Resizable, int& HeightFactor, int& MinHeightFactor,
                             int& MaxHeightFactor);
    virtual void NodeResize(TTreeNode* Node, int HeightFactor);
    virtual TColor GetNodeBackground(TTreeNode* Node);
    virtual bool CanDragNode(TTreeNode* Node);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Resize() override;
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    void DragDrop(TObject* Source, int X, int Y) override;
    void DoEndDrag(TObject* Target, int X, int Y) override;
    void CreateWnd() override;

    void Change(TTreeNode* Node) override;
    void Expand(TTreeNode* Node) override;
    void Collapse(TTreeNode* Node) override;
    bool CanEdit(TTreeNode* Node) override;
    void Edit(TTreeNode* Node, std::string& Text) override;
    void NodeAdded(TTreeNode* Node) override;
    void NodeDeleting(TTreeNode* Node) override;
    void RedrawChanged(bool On) override;
    void PaintView(TCustomDrawStage Stage, TCanvas& Canvas, const TRect& Client) override;

private:
    // Schedules a repaint of the rows.
    void RepaintRows();
    void DrawDropMark(TCanvas& Canvas);
    void DrawResizeLine(TCanvas& Canvas, const TRect& Client);
    // The last node in display order whose ancestors are all expanded.
    TTreeNode* LastVisible();
    void DropPlace(int X, int Y, int& Mode, TTreeNode*& Node);
    void ApplyScrollers();

    bool AutoSizing = false;
    bool ShowGridLines = false;
    bool KeepSelection = false;
    bool HorzScroller = true;
    bool Scrollers = true;
    bool DblClickExpands = true;
    bool FormattedCaptions = false;

    TPoint LastScroll{0, 0};
    TPoint LastMouse{-1, -1};
    int ResizeState = -1;
    TTreeNode* ResizeNode = nullptr;
    int ResizeFactor = 0;
    int ResizeTop = 0;
    bool SavedHotTrack = false;
    bool Updating = false;
};

// The node's integral height, in items.
int GetNodeIntegral(TTreeNode* Node);
// True when every ancestor of Node is expanded.
bool IsNodeVisible(TTreeNode* Node);
