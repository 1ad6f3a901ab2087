#pragma once
// TPopupTreeView: the extended tree view made to drop down from a tree
// edit or a tree selector. It never takes the focus (the keys stay with
// its owner, which hands it what it needs), tracks the row under the
// mouse, keeps its selection visible, and chooses a node with one click
// on its picture or caption, or with Return. Its bottom-right corner is a
// size grip that resizes the popup around it.

#include "controls/trees/ex_tree_view.h"

#include <cstdint>

// Between drop-downs a popup tree waits hidden at this Top inside its owner.
inline constexpr int ParkedTreeTop = 10000;

// The keys a shown popup tree takes from its owner: Home, End, the arrows,
// Page Up and Page Down.
bool IsTreeNavigationKey(uint16_t Key);

// What a popup tree asks of the control it drops down from, and the
// choosing rule they share: NodeSelecting may refuse a node; a node taken
// goes to NodeSelected.
class TPopupTreeOwner {
public:
    // Closes the drop-down without a choice.
    virtual void CloseTree() = 0;
    virtual void NodeSelecting(TTreeNode* Node, bool& Allow) = 0;
    virtual void NodeSelected(TTreeNode* Node) = 0;

    // Offers Node as the choice; when taken the drop-down closes. True
    // when it was taken.
    bool ChooseNode(TTreeNode* Node);
    // The click on a menu item of Tree's menu: its node, when taken,
    // becomes Tree's selection and the choice.
    void ChooseMenuItem(TObject* Item, TCustomTreeView& Tree);

protected:
    ~TPopupTreeOwner() = default;
};

class TPopupTreeView : public TExTreeView {
public:
    // Owner: the control that drops the tree down.
    TPopupTreeView(TComponent* AOwner, TPopupTreeOwner* Owner);

    bool SizeGrip = true;
    // Sizing resizes the parent (the popup window) rather than the tree.
    bool SizeParent = true;

    // Both scroll bars are shown.
    bool BothScrollBarsVisible() const;
    // Whether the screen point P lies on the size grip: inside the tree,
    // in the triangle of the bottom-right corner whose legs are 16 px long
    // (the scroll bars' sizes less 4 when both are shown).
    bool IsOverSizeGrip(TPoint P) const;
    // Starts sizing when the screen point P lies on the grip.
    bool StartSizing(TPoint P);
    bool Sizing() const { return InSizing; }

    // A key-down as the owner passes it on: Escape closes, Return chooses
    // the selected node (or opens or closes it), other keys move in the
    // tree.
    void SendKey(uint16_t Key, TShiftState Shift = 0);
    // Scrolls one line per wheel notch (five with Ctrl), sideways with
    // Shift or Alt; up for a positive delta.
    void ScrollByWheel(TShiftState Shift, int WheelDelta);

    // The tree never takes the focus.
    void SetFocus() override {}
    uint32_t GetDialogCode() const override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override {}
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    TCursor GetCursorAt(int X, int Y) override;

private:
    // Return: the owner's choice, else the node opens or closes.
    void ChooseSelected();

    TPopupTreeOwner* TreeOwner;
    bool InSizing = false;
    TPoint SizingCursor;
    TSize SizingStart;
};
