#pragma once
// TToolButton: a button of a TToolBar. A plain button clicks; a check
// button stays down until pressed again, and among a run of neighbouring
// Grouped check buttons exactly the one pressed last is down; a drop-down
// button opens its DropdownMenu from its arrow; separators and dividers
// (an etched line) only keep space between buttons.
//
// Bound to an action, the button shows the action's caption, hint, image
// index, enabled, checked (as Down) and visible state, following every
// change (including the action list's idle updates), and a click executes
// the action unless the button has an OnClick of its own. Freeing the
// action unbinds the button.

#include "platform/forms/graphic_control.h"
#include "platform/forms/actions.h"
#include "platform/widgets/tool_bar.h"

class TCanvas;
class TPopupMenu;

enum TToolButtonStyle : uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TGraphicControl, public TActionClient {
public:
    explicit TToolButton(TComponent* AOwner);
    ~TToolButton() override;

    TToolBar* ToolBar() const;

    TToolButtonStyle Style() const { return ButtonStyle; }
    void SetStyle(TToolButtonStyle Value);
    bool Grouped = false;
    // Shown pressed; setting a grouped button down raises the rest of its
    // group. No click.
    bool Down() const { return IsDown; }
    void SetDown(bool Value);
    // The picture from the bar's Images; -1 for none.
    int ImageIndex() const { return Image; }
    void SetImageIndex(int Value);
    // The next visible button starts a new row.
    bool Wrap() const { return WrapAfter; }
    void SetWrap(bool Value);

    // Opened below the button by a press on a drop-down button's arrow.
    TPopupMenu* DropdownMenu() const { return Menu; }
    void SetDropdownMenu(TPopupMenu* Value);
    // Opens DropdownMenu below the button as its arrow does (a key's
    // command); false when the button has none.
    bool CheckMenuDropdown();

    TAction* Action() const { return LinkedAction; }
    void SetAction(TAction* Value);

    // The button's group: the grouped check buttons next to it (itself
    // included), up to the first button of another kind.
    std::vector<TToolButton*> Group() const;

    // Presses the button: a check button goes down (or up), then OnClick
    // runs, or the action executes.
    void Click() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;

    void ActionChanged() override;
    void ActionFreed() override { SetAction(nullptr); }

    // The width of the arrow part of a drop-down button.
    static constexpr int DropDownWidth = 14;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TToolBar;
    // The width the bar gives the button.
    int RowWidth() const;
    void OpenMenu();
    void PaintArrow(TCanvas& Canvas, const TRect& Rect, bool Pressed);
    TToolButtonStyle ButtonStyle = tbsButton;
    bool IsDown = false;
    bool WrapAfter = false;
    int Image = -1;
    int SeparatorWidth = 8;
    TPopupMenu* Menu = nullptr;
    TAction* LinkedAction = nullptr;
    bool Pressed = false;      // the left button went down on the face
    bool MenuOpen = false;     // the drop-down menu is showing
    bool Hot = false;          // the mouse is over the button
    bool ArrowPress = false;   // the last press opened the menu: no click
};
