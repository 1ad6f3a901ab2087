#pragma once
// TCustomSelector: the base of the drop-down pickers. A face shows the
// current value, a drop-down button sits at its right edge, and a popup
// window drops down under it with a grid of cells (or, in descendants,
// another control such as a tree). At most one selector in the program has
// its popup open (OpenSelector); while one is open the application shows
// no hints.
//
// Popup geometry, with cell width w and height h: a block of cells
// (Col1, Row1)..(Col2, Row2) covers Left = Col1 * (w + 4) + 4,
// Top = Row1 * (h + 4) + 4, Right = (Col2 + 1) * (w + 4),
// Bottom = (Row2 + 1) * (h + 4); each cell has a 2-px sunken edge around it.

#include "controls/edits/complex_edit.h"
#include "platform/forms/controls.h"
#include "platform/widgets/speed_button.h"

#include <cstdint>
#include <functional>

class TCustomSelector;
class TPopupWindow;

enum TSelectorStyle : uint8_t { ssSimple, ssDropDown };

// Paints a value (the face) or a cell (the popup) into Rect of Canvas.
using TPaintValueEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, const TRect& Rect, int Col, int Row)>;

// The selector whose popup is open; nullptr at most times.
TCustomSelector* OpenSelector();

// The face: fills the selector, paints the value and takes the mouse.
class TSelectorImage : public TCustomControl {
public:
    explicit TSelectorImage(TCustomSelector* Selector);
    TCustomSelector* Selector() const { return Owner; }
    // The left button is down on the face.
    bool Pressed() const { return LeftDown; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool HandleEvent(QEvent* Event) override;

private:
    void PaintBackground(TCanvas& Canvas, TColor& Sampled);
    TCustomSelector* Owner;
    bool LeftDown = false;
};

// The drop-down button: the speed button with a 7 x 4 arrow glyph, or the
// themed combo drop-down button.
class TComboButton : public TSpeedButton {
public:
    explicit TComboButton(TComponent* AOwner);

protected:
    void Paint() override;
};

// The popup grid: a raised frame with a sunken edge around every cell, the
// cells painted by the selector's OnPaintCell, and a dotted focus frame
// around the cell under the mouse. The first release on it after it opened
// chooses the cell under the mouse.
class TPopupImage : public TCustomControl {
public:
    explicit TPopupImage(TCustomSelector* Selector);
    TCustomSelector* Selector() const { return Owner; }
    // Releases seen since the popup opened; only the first one counts.
    int Clicks = 0;

    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

protected:
    void Paint() override;

private:
    TCustomSelector* Owner;
};

class TCustomSelector : public TWinControl {
public:
    explicit TCustomSelector(TComponent* AOwner);
    ~TCustomSelector() override;

    // Keeps the height at PixelsPerInch * 21 / 96 (4 less without border).
    bool AutoHeight() const { return KeepHeight; }
    void SetAutoHeight(bool Value);
    bool ShowFocusRect() const { return FocusRectShown; }
    void SetShowFocusRect(bool Value);
    TBorderStyle BorderStyle() const { return Border; }
    void SetBorderStyle(TBorderStyle Value);
    // ssSimple: a click on the face opens the popup; ssDropDown: the face
    // is a push button firing OnChange, only the button opens the popup.
    TSelectorStyle Style() const { return SelectorStyle; }
    void SetStyle(TSelectorStyle Value);
    // No value: the face shows nothing in its value area.
    bool None() const { return NoValue; }
    void SetNone(bool Value);

    TDropDownEvent OnDropDown;
    TCloseUpEvent OnCloseUp;
    TNotifyEvent OnChange;
    TPaintValueEvent OnPaintValue;
    TPaintValueEvent OnPaintCell;

    // --- The popup grid ---
    virtual void SetFocusedCell(int Col, int Row, const TRect& CellRect);
    virtual void CellAtPoint(int X, int Y, int& Col, int& Row);
    virtual void GetCellsRect(int Col1, int Row1, int Col2, int Row2, TRect& Rect);
    virtual void GetCellRect(int Col, int Row, TRect& Rect);
    // The first click on the popup: CloseUp(True), then SelectCell of the
    // cell at the popup point (X, Y).
    void CellClicked(int X, int Y);
    // Whether the keys may put the focus frame on the cell; separators and
    // buttons that are not cells say no.
    virtual bool IsKeyCell(int Col, int Row) const;

    // --- The face ---
    virtual void PaintValue(TCanvas* Canvas, const TRect& Rect, int Col, int Row);
    // Where the focus rectangle goes.
    virtual void GetValueRect(TRect& Rect);
    // Where the face paints the value (PaintValue's Rect), in the face's
    // coordinates.
    TRect FaceValueRect() const;
    // Places the button panel at the right edge.
    void LayoutButton();
    // The face's canvas (descendants measure text with it).
    TCanvas* FaceCanvas() const;

    // --- The popup ---
    virtual void DropDown();
    virtual void CloseUp(bool ValueSelected);
    bool DroppedDown() const;
    // Focus, then DropDown (the drop-down button, F4 and Alt+Down).
    void ButtonClick();

    virtual void SelectCell(int Col, int Row);
    virtual void Change();

    // The parts.
    TSelectorImage* Face() const { return FaceImage; }
    TWinControl* ButtonPanel() const { return Panel; }
    TComboButton* Button() const { return DropButton; }
    TPopupWindow* PopupWindow() const { return Popup; }
    // Made on first need by CreatePopupControl.
    TControl* PopupControl();

    int ColCount() const { return Cols; }
    int RowCount() const { return Rows; }
    int SelectedCol() const { return SelCol; }
    int SelectedRow() const { return SelRow; }
    int FocusedCol() const { return FocusCol; }
    int FocusedRow() const { return FocusRow; }
    // The focus frame, 2 px around the focused cell.
    const TRect& FocusedRect() const { return FocusRect; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool Value) override;
    uint32_t GetDialogCode() const override;

protected:
    // The control the popup shows; nullptr makes a TPopupImage.
    virtual TControl* CreatePopupControl();
    // Clamps a cell into the grid.
    void ClampCell(int& Col, int& Row) const;
    void SetGrid(int ColCount, int CellWidth, int RowCount, int CellHeight);
    // The face's value area painted while themes are on and the selector
    // is disabled gets washed over with the background.
    bool DisabledWash = true;

    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;

private:
    friend class TSelectorImage;
    friend class TPopupImage;
    int WantedHeight() const;
    // The arrow keys in the open popup: the focus frame moves by a cell
    // from the focused one (the selected one when none is), over cells the
    // keys skip; at the grid's edge it stays.
    void StepFocusedCell(int DCol, int DRow);

    TSelectorImage* FaceImage = nullptr;
    TWinControl* Panel = nullptr;
    TComboButton* DropButton = nullptr;
    TPopupWindow* Popup = nullptr;
    TControl* PopupContent = nullptr;

    uint8_t Cols = 4;
    uint8_t CellWidth = 12;
    uint8_t Rows = 4;
    uint8_t CellHeight = 12;
    int SelCol = 0;
    int SelRow = 0;
    int FocusCol = -1;
    int FocusRow = -1;
    TRect FocusRect;
    bool SavedShowHint = true;

    bool KeepHeight = true;
    bool FocusRectShown = true;
    TBorderStyle Border = bsSingle;
    TSelectorStyle SelectorStyle = ssSimple;
    bool NoValue = false;
};
