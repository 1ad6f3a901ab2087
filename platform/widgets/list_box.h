#pragma once
// TListBox: a list of text rows that paints itself, with at most one row
// selected and a vertical scroll bar while the rows do not fit. An
// owner-drawn list hands each row to OnDrawItem instead of drawing its text.
// Keys move the selection (Up, Down, Page Up, Page Down, Home, End) and a
// left press selects the row under the mouse.

#include "platform/forms/controls.h"

#include <string>
#include <vector>

enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed };

enum TOwnerDrawStateFlag : uint16_t {
    odSelected = 1 << 0,
    odGrayed = 1 << 1,
    odDisabled = 1 << 2,
    odChecked = 1 << 3,
    odFocused = 1 << 4,
    odComboBoxEdit = 1 << 5, // the closed face of a combo box
};
using TOwnerDrawState = uint16_t;

using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

class TListBox : public TCustomControl {
public:
    explicit TListBox(TComponent* AOwner);

    const std::vector<std::string>& Items() const { return ListItems; }
    void SetItems(std::vector<std::string> Value);
    int Count() const { return int(ListItems.size()); }

    // The selected row, -1 for none; setting it scrolls the row into view.
    int ItemIndex() const { return Selected; }
    void SetItemIndex(int Value);
    // The first row shown.
    int TopIndex() const { return Top; }
    void SetTopIndex(int Value);

    TListBoxStyle Style() const { return ListStyle; }
    void SetStyle(TListBoxStyle Value);
    // Row height: the owner-drawn rows' own, else the height of the text
    // "Gg"; setting 0 goes back to the text height.
    int ItemHeight();
    void SetItemHeight(int Value);

    // The edge: a sunken one (bsSingle), a plain one-pixel line, or none.
    bool SunkenBorder() const { return Sunken; }
    void SetSunkenBorder(bool Value);
    bool PlainBorder() const { return Plain; }
    void SetPlainBorder(bool Value);

    // The row at Pos (client coordinates); past the last row it is Count,
    // or -1 when Existing.
    int ItemAtPos(TPoint Pos, bool Existing);
    TRect ItemRect(int Index);
    // Rows that fit in the client area.
    int VisibleRows();

    TRect ClientRect() const override;
    TPoint ClientOffset() const override;

    TDrawItemEvent OnDrawItem;

protected:
    void Paint() override;
    // Draws one row: the owner's OnDrawItem, or the text on the row's
    // colours.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void WndProc(TMessage& Message) override;
    void Resize() override;

private:
    int Edge() const { return Sunken ? 2 : Plain ? 1 : 0; }
    void UpdateScrollBar();

    std::vector<std::string> ListItems;
    int Selected = -1;
    int Top = 0;
    TListBoxStyle ListStyle = lbStandard;
    int FixedHeight = 0;
    bool Sunken = true;
    bool Plain = false;
};
