#pragma once
// TStringGrid: a grid of text cells with fixed (heading) rows and columns,
// one current cell and an in-place editor laid over it. The editor is made
// by CreateEditor (a plain one here; a grid with styled cells makes a
// TInplaceEditList, which asks GetEditStyle for each cell).

#include "platform/mask_edit.h"

#include <string>
#include <vector>

class QTableWidget;
class QListWidget;
class QToolButton;
class TPopupWindow;
class TStringGrid;

enum TEditStyle : uint8_t { esSimple, esEllipsis, esPickList };

enum TGridOptionFlag : uint32_t {
    goEditing = 1 << 0,
    goRowSelect = 1 << 1,
    goAlwaysShowEditor = 1 << 2,
    goTabs = 1 << 3,
    goColSizing = 1 << 4,  // column borders in the fixed rows can be dragged
};
using TGridOptions = uint32_t;

using TOnGetPickListItems = std::function<void(int ACol, int ARow, std::vector<std::string>& Items)>;

// The in-place editor of a grid: a masked edit laid over the current cell.
// Return and Escape close it (keeping or dropping the text), Up, Down and
// Tab move on in the grid.
class TInplaceEdit : public TCustomMaskEdit {
public:
    explicit TInplaceEdit(TStringGrid& Grid);

    TStringGrid& Grid() const { return OwnerGrid; }
    // Takes the current cell: its text and whatever the editor derives from
    // the cell.
    virtual void UpdateContents();

protected:
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    TStringGrid& OwnerGrid;
};

// An in-place editor with an edit style: plain, a button at its right edge
// that asks OnEditButtonClick, or a pick list dropped down under the cell
// whose lines OnGetPickListItems gives. The style is the grid's
// GetEditStyle for the cell.
class TInplaceEditList : public TInplaceEdit {
public:
    explicit TInplaceEditList(TStringGrid& Grid);

    TEditStyle EditStyle() const { return Style; }
    void SetEditStyle(TEditStyle Value);
    // The pick list's lines, asked from OnGetPickListItems on drop-down.
    std::vector<std::string> PickList;
    // How many lines the dropped list shows at most.
    int DropDownRows = 7;

    bool ListVisible() const;
    void DropDown();
    // Closes the list; with Accept its current line becomes the text.
    virtual void CloseUp(bool Accept);
    // The list's current line; -1 when none.
    int PickIndex() const;
    void SetPickIndex(int Index);

    TOnGetPickListItems OnGetPickListItems;
    TNotifyEvent OnEditButtonClick;

    void UpdateContents() override;
    // A double click takes the next line of a pick list or presses the
    // ellipsis button.
    void DblClick() override;

protected:
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Resize() override;

private:
    void ButtonPressed();
    void LoadPickList();
    TEditStyle Style = esSimple;
    QToolButton* Button;
    TPopupWindow* Popup = nullptr;
    QListWidget* List = nullptr;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TComponent* AOwner);

    int ColCount() const;
    void SetColCount(int Value);
    int RowCount() const;
    void SetRowCount(int Value);
    int FixedCols() const { return Fixed[0]; }
    void SetFixedCols(int Value);
    int FixedRows() const { return Fixed[1]; }
    void SetFixedRows(int Value);
    TGridOptions Options = 0;

    std::string Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const std::string& Value);
    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int Value);
    int RowHeights(int ARow) const;
    void SetRowHeights(int ARow, int Value);
    void SetDefaultColWidth(int Value);
    void SetDefaultRowHeight(int Value);

    // The current cell; moving asks OnSelectCell and ends the editing.
    int Col() const { return CurrentCol; }
    int Row() const { return CurrentRow; }
    void SetCol(int Value) { FocusCell(Value, CurrentRow); }
    void SetRow(int Value) { FocusCell(CurrentCol, Value); }
    bool FocusCell(int ACol, int ARow);

    TRect CellRect(int ACol, int ARow) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

    // Whether the in-place editor is open; opening it asks the cell's edit
    // style and text, closing it hands the text back (OnSetEditText) unless
    // the editing is cancelled.
    bool EditorMode() const;
    void SetEditorMode(bool Value);
    void CancelEdit();
    TInplaceEdit* InplaceEditor() const { return Editor; }

    TSelectCellEvent OnSelectCell;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;

    QTableWidget* Table() const { return Native; }

    // The editor style of a cell; plain here.
    virtual TEditStyle GetEditStyle(int ACol, int ARow);

protected:
    // Makes the in-place editor when it is first needed; the grid owns it.
    virtual TInplaceEdit* CreateEditor();
    // The widths of columns changed (by the program or a dragged border).
    virtual void ColWidthsChanged();
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DblClick() override;
    uint32_t GetDialogCode() const override;

private:
    friend class TInplaceEdit;
    void ShowEditor();
    void HideEditor(bool Accept);
    void PaintFixed();
    // Column sizing with the mouse in the fixed rows.
    bool SizingEvent(QEvent* Event);

    QTableWidget* Native;
    TInplaceEdit* Editor = nullptr;
    int Fixed[2] = {1, 1};
    int CurrentCol = 1;
    int CurrentRow = 1;
    bool Editing = false;
    int SizingCol = -1;  // the column whose border is being dragged
    int SizingStart = 0; // its right edge's offset from the press
};
