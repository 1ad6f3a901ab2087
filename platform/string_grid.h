#pragma once
// TStringGrid: a grid of text cells with fixed (heading) rows and columns,
// one current cell and a per-cell in-place editor: a plain edit, an edit
// with an ellipsis button (OnEditButtonClick), or an edit with a pick list
// dropped down under the cell (OnGetPickListItems). The cell's editor style
// comes from OnGetEditStyle.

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
};
using TGridOptions = uint32_t;

// The in-place editor of a grid: a masked edit with an optional button at
// its right edge and a pick list.
class TInplaceEdit : public TCustomMaskEdit {
public:
    explicit TInplaceEdit(TStringGrid& Grid);

    TEditStyle EditStyle() const { return Style; }
    void SetEditStyle(TEditStyle Value);
    // The pick list's lines while the style is esPickList.
    std::vector<std::string> PickList;

    bool ListVisible() const;
    void DropDown();
    void CloseUp(bool Accept);
    // The list's current line; -1 when none.
    int PickIndex() const;
    void SetPickIndex(int Index);

protected:
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Resize() override;

private:
    void ButtonPressed();
    TStringGrid& Grid;
    TEditStyle Style = esSimple;
    QToolButton* Button;
    TPopupWindow* Popup = nullptr;
    QListWidget* List = nullptr;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TGetEditStyleEvent = std::function<TEditStyle(TObject* Sender, int ACol, int ARow)>;
using TGetPickListItemsEvent = std::function<void(int ACol, int ARow, std::vector<std::string>& Items)>;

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
    TGetEditStyleEvent OnGetEditStyle;
    TGetPickListItemsEvent OnGetPickListItems;
    TNotifyEvent OnEditButtonClick;

    QTableWidget* Table() const { return Native; }

protected:
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DblClick() override;
    uint32_t GetDialogCode() const override;

private:
    friend class TInplaceEdit;
    void ShowEditor();
    void HideEditor(bool Accept);
    void PaintFixed();

    QTableWidget* Native;
    TInplaceEdit* Editor = nullptr;
    int Fixed[2] = {1, 1};
    int CurrentCol = 1;
    int CurrentRow = 1;
    bool Editing = false;
};
