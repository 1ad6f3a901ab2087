#pragma once
// TCustomTreeView: the tree of nodes that the tree selectors and the
// extended tree view build on: nodes with a text, data, images (normal,
// selected, state), expansion, node and text rectangles and hit tests in
// client coordinates, and caption editing with OnEditing / OnEdited.

#include "platform/widgets/list_view.h"

#include <memory>
#include <string>
#include <vector>

class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class TNativeItemTree;
class TCustomTreeView;
class TTreeNodes;

class TTreeNode {
public:
    ~TTreeNode();

    const std::string& Text() const { return NodeText; }
    void SetText(const std::string& Value);
    void* Data = nullptr;
    int ImageIndex = -1;
    int SelectedIndex = -1;
    int StateIndex = -1;

    TTreeNode* Parent() const { return ParentNode; }
    int Count() const { return int(Children.size()); }
    TTreeNode* Item(int Index) const;
    // The place among its siblings; the place in the whole tree walked
    // depth-first; the depth (0 for a root node).
    int Index() const;
    int AbsoluteIndex() const;
    int Level() const;

    TTreeNode* GetFirstChild() const { return Children.empty() ? nullptr : Children.front().get(); }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;

    bool Expanded() const;
    void SetExpanded(bool Value);
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    // Shows an expansion button even before children are added.
    bool HasChildren() const;
    void SetHasChildren(bool Value);

    // The row's height in items (ItemHeight of the view each); at least 1.
    int Integral() const { return IntegralHeight; }
    void SetIntegral(int Value);

    bool Selected() const;
    void SetSelected(bool Value);
    bool Focused() const;

    // The whole row of the node, or only its text.
    TRect DisplayRect(bool TextOnly) const;
    void MakeVisible();
    // Opens the caption editor on the node; false when OnEditing refused.
    bool EditText();

    TCustomTreeView& TreeView() const { return View; }

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    TTreeNode(TCustomTreeView& View, TTreeNode* Parent, QTreeWidgetItem* Native)
        : View(View), ParentNode(Parent), Native(Native) {}
    std::vector<std::unique_ptr<TTreeNode>>& Siblings() const;

    TCustomTreeView& View;
    TTreeNode* ParentNode;
    QTreeWidgetItem* Native;
    std::string NodeText;
    std::vector<std::unique_ptr<TTreeNode>> Children;
    int IntegralHeight = 1;
    // Where the node was found last among its siblings: checked first, so
    // that the place of a node among many siblings is not searched for each
    // ask. Its place in the tree's depth-first listing, while that holds.
    mutable size_t IndexHint = 0;
    mutable int ListedAt = -1;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TCustomTreeView& Owner) : View(Owner) {}
    ~TTreeNodes();

    // A node after the last sibling of Sibling (a root node when Sibling is
    // null); a node as the last child of Parent (root when null).
    TTreeNode* Add(TTreeNode* Sibling, const std::string& Text);
    TTreeNode* AddChild(TTreeNode* Parent, const std::string& Text);
    TTreeNode* AddChildObject(TTreeNode* Parent, const std::string& Text, void* Data);
    // A node before Sibling.
    TTreeNode* Insert(TTreeNode* Sibling, const std::string& Text);
    void Delete(TTreeNode* Node);
    void Clear();
    // Every node, depth-first. The depth-first listing is made once after
    // the tree changed, so that reading every node by its place costs as
    // much as one walk through the tree.
    int Count() const;
    TTreeNode* Item(int AbsoluteIndex) const;
    TTreeNode* GetFirstNode() const { return Roots.empty() ? nullptr : Roots.front().get(); }
    // The redraw switch: off from the outermost BeginUpdate to its EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    // The nodes stepped over so far by the walks that find nodes by their
    // place, for tests that the cost stays in proportion to the tree.
    long long NodeVisits() const { return Visits; }

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    TTreeNode* InsertAt(TTreeNode* Parent, int Index, const std::string& Text);
    // The depth-first listing, made again when the tree changed since.
    const std::vector<TTreeNode*>& Listing() const;
    void Changed() { ListingValid = false; }
    TCustomTreeView& View;
    std::vector<std::unique_ptr<TTreeNode>> Roots;
    int Updating = 0;
    mutable std::vector<TTreeNode*> DepthFirst;
    mutable bool ListingValid = false;
    mutable long long Visits = 0;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, std::string& S)>;
// Custom drawing, as in the list view; PaintImages false leaves the node's
// pictures out of the tree's own drawing.
using TTVCustomDrawEvent = TCustomDrawEvent;
using TTVCustomDrawItemEvent =
    std::function<void(TObject* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;
using TTVAdvancedCustomDrawEvent = TAdvancedCustomDrawEvent;
using TTVAdvancedCustomDrawItemEvent =
    std::function<void(TObject* Sender, TTreeNode* Node, TCustomDrawState State, TCustomDrawStage Stage,
                       bool& PaintImages, bool& DefaultDraw)>;

class TCustomTreeView : public TWinControl {
public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    TTreeNodes& Items() { return NodeList; }

    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* Node);
    TTreeNode* TopItem() const;
    TTreeNode* DropTarget() const { return Target; }
    void SetDropTarget(TTreeNode* Node);

    bool ReadOnly = false;
    bool ShowButtons() const { return Buttons; }
    void SetShowButtons(bool Value);
    bool ShowRoot() const { return Root; }
    void SetShowRoot(bool Value);
    // Pixels per level.
    int Indent() const;
    void SetIndent(int Value);
    // Read by the owners that draw the rows themselves.
    bool ShowLines = true;
    bool HideSelection = true;
    bool RowSelect = false;
    bool RightClickSelect = false;
    // Rows under the mouse are drawn hot (cdsHot).
    bool HotTrack = false;

    // The height of a row of one item: the font's height and 3, or the
    // images' height when that is more.
    int ItemHeight() const;
    // Horizontal scrolling in pixels, vertical in rows.
    TPoint ScrollPosition() const;

    TCustomImageList* Images = nullptr;
    TCustomImageList* StateImages = nullptr;

    TTreeNode* GetNodeAt(int X, int Y) const;
    THitTests GetHitTestInfoAt(int X, int Y) const;

    // Ends caption editing, taking the text or not.
    void EndEditing(bool Cancel);
    bool IsEditing() const;
    TTreeNode* EditedNode() const { return EditingNode; }

    void FullExpand();
    void FullCollapse();

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVExpandingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;
    TTVEditingEvent OnEditing;
    TTVEditedEvent OnEdited;

    // What custom drawing draws on.
    TCanvas* Canvas() { return &ViewCanvas; }
    TTVCustomDrawEvent OnCustomDraw;
    TTVCustomDrawItemEvent OnCustomDrawItem;
    TTVAdvancedCustomDrawEvent OnAdvancedCustomDraw;
    TTVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem;

    QTreeWidget* Tree() const;
    TTreeNode* NodeOf(const QTreeWidgetItem* Native) const;

    // Arrows and characters stay with the tree.
    uint32_t GetDialogCode() const override;

protected:
    // The steps of the tree's work; the base versions fire the events.
    // Change: the selection moved. Expand, Collapse: after a node opened or
    // closed. CanEdit: whether caption editing may start (never when
    // ReadOnly). Edit: the edited text, which may be changed, before it is
    // taken.
    virtual void Change(TTreeNode* Node);
    virtual void Expand(TTreeNode* Node);
    virtual void Collapse(TTreeNode* Node);
    virtual bool CanEdit(TTreeNode* Node);
    virtual void Edit(TTreeNode* Node, std::string& Text);
    // A node was put into the tree; a node is about to leave it (its
    // children are told first).
    virtual void NodeAdded(TTreeNode*) {}
    virtual void NodeDeleting(TTreeNode*) {}
    // The redraw switch turned off or on.
    virtual void RedrawChanged(bool) {}
    // Mouse presses and double clicks on the rows reach only the mouse
    // steps, never the platform's own handling (selection, expansion).
    void KeepMousePresses(bool Value);
    // Painting of the whole view on Canvas over Client (client
    // coordinates): cdPrePaint before the rows, cdPostPaint after them and
    // after the custom-draw events.
    virtual void PaintView(TCustomDrawStage, TCanvas&, const TRect&) {}

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    void DrawRow(QPainter& Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index,
                 const TNativeItemTree::TDrawDefault& DrawDefault);

    TNativeItemTree* Native;
    TItemViewCanvas ViewCanvas;
    bool PaintImages = true;  // while a row is drawn
    TTreeNodes NodeList{*this};
    TTreeNode* Target = nullptr;
    TTreeNode* EditingNode = nullptr;
    bool Guard = false;
    bool Buttons = true;
    bool Root = true;
    void ApplyDecoration();
    void MouseSeen(QMouseEvent& Event);
    // Where a row's text starts, counted from the row's left: a gap, the
    // state picture (when the node has one) and the image.
    int TextOffset(const TTreeNode& Node) const;
    static constexpr int PictureGap = 3;
};
