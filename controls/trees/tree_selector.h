#pragma once
// TTreeSelector: a selector whose face shows the chosen node of a tree
// (its picture and caption) and whose popup is the tree itself, or a
// nested popup menu of it. By default only leaves can be chosen.
// ItemIndex, the chosen node's absolute index, is only stored until the
// selector is first shown, so a form may set it before filling the tree.

#include "controls/trees/popup_tree_view.h"
#include "controls/trees/selector.h"
#include "controls/trees/tree_edit.h"
#include "controls/trees/tree_menu.h"

#include <functional>
#include <string>

class TCustomTreeSelector;

using TGetFocusRectEvent = std::function<void(TObject* Sender, TRect& Rect)>;

// The tree of a tree selector: every selection change updates the
// selector's automatic hint and repaints its face.
class TSelectorTreeView : public TPopupTreeView {
public:
    explicit TSelectorTreeView(TCustomTreeSelector* Selector);

protected:
    void Change(TTreeNode* Node) override;
    void NodeDeleting(TTreeNode* Node) override;

private:
    TCustomTreeSelector* Owner;
};

class TCustomTreeSelector : public TCustomSelector, public TPopupTreeOwner {
public:
    explicit TCustomTreeSelector(TComponent* AOwner);
    ~TCustomTreeSelector() override;

    TSelectorTreeView* TreeView() const { return Tree; }
    TTreePopupStyle PopupStyle = tpsTreeView;
    int PopupWidth() const;
    void SetPopupWidth(int Value);
    int PopupHeight() const;
    void SetPopupHeight(int Value);
    int NoneImageIndex = -1;
    // The face's text while no node is chosen.
    std::string NoneText;

    // With AutoHint the hint follows the chosen node: AutoHintSimple while
    // its text fits the face, else AutoHintFormat with the text, or
    // AutoHintSimple, a line break and the text in parentheses.
    bool AutoHint() const { return HintFollows; }
    void SetAutoHint(bool Value);
    std::string AutoHintFormat;
    std::string AutoHintSimple;

    // The absolute index of the tree's selected node, -1 for none.
    int GetItemIndex() const;
    virtual void SetItemIndex(int Value);
    int StoredItemIndex() const { return StoredIndex; }
    // The chosen node while it is still in the tree.
    TTreeNode* GetSelectedNode() const { return Chosen; }
    // Makes Node (nullptr: none) the choice the face shows, without
    // telling the selection handlers: for showing a value that the program
    // holds rather than one the user chose.
    void ShowNode(TTreeNode* Node);
    TPopupMenu* Menu() const { return TreeMenu; }

    virtual void UpdateAutoHint();
    void NodeSelected(TTreeNode* Node) override;
    void NodeSelecting(TTreeNode* Node, bool& Allow) override;
    void MenuClick(TObject* Sender);

    void DropDown() override;
    // The chosen node's picture and caption (NoneText without one); a
    // caption wider than the face is cut from its end and ends in "…".
    void PaintValue(TCanvas* Canvas, const TRect& Rect, int Col, int Row) override;
    // The caption as the face last showed it (a formatted one as given).
    const std::string& FaceText() const { return Shown; }
    // The width at which the face shows Text whole in the selector's font,
    // beside the picture of its node when the tree has pictures.
    int WidthToShow(const std::string& Text) const;
    void GetValueRect(TRect& Rect) override;

    void CloseTree() override;
    uint32_t GetDialogCode() const override;
    void SetEnabled(bool Value) override;

protected:
    TControl* CreatePopupControl() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Resize() override;
    bool HandleEvent(QEvent* Event) override;
    void WndProc(TMessage& Message) override;

private:
    friend class TSelectorTreeView;
    bool WindowCreated() const { return Created; }
    int ImagesWidth() const;

    TSelectorTreeView* Tree;
    TTreeNode* Chosen = nullptr;
    int StoredIndex = -1;
    bool HintFollows = false;
    bool Created = false;
    std::string Shown;
    TPopupMenu* TreeMenu = nullptr;
};

class TTreeSelector : public TCustomTreeSelector {
public:
    using TCustomTreeSelector::TCustomTreeSelector;

    TNodeSelectedEvent OnNodeSelected;
    TNodeSelectingEvent OnNodeSelecting;
    TGetFocusRectEvent OnGetFocusRect;

    void NodeSelected(TTreeNode* Node) override;
    void NodeSelecting(TTreeNode* Node, bool& Allow) override;
    void GetValueRect(TRect& Rect) override;
};
