#pragma once
// The grids: cells in rows and columns with fixed (heading) rows and
// columns, one current cell and an in-place editor laid over it.
// TCustomDrawGrid is the grid itself; TDrawGrid leaves every cell's content
// to its owner (OnDrawCell), and TStringGrid keeps a text in each cell. The
// editor is made by CreateEditor (a plain one here; a grid with styled
// cells makes a TInplaceEditList, which asks GetEditStyle for each cell).
//
// Each cell is drawn in turn: with DefaultDrawing its background (the
// button face for fixed cells, the highlight for the selected one) and its
// text, then, when set, OnDrawCell on the grid's canvas, which starts with
// the cell's brush and font colour. What the handler draws stays on top.
//
// Fixed rows and columns scroll with the others (the native table has no
// frozen rows); TopRow and LeftCol are the first rows and columns past the
// fixed ones that the view shows.

#include "platform/widgets/mask_edit.h"

#include <memory>
#include <string>
#include <vector>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QTableWidget;
class QListWidget;
class QToolButton;
class TCanvas;
class TItemViewCanvas;
class TPopupWindow;
class TCustomDrawGrid;

enum TEditStyle : uint8_t { esSimple, esEllipsis, esPickList };

enum TGridOptionFlag : uint32_t {
    goEditing = 1 << 0,
    goRowSelect = 1 << 1,
    goAlwaysShowEditor = 1 << 2,
    goTabs = 1 << 3,
    goColSizing = 1 << 4,     // column borders in the fixed rows can be dragged
    goThumbTracking = 1 << 5, // the view follows a dragged scroll box (else it moves on release)
};
using TGridOptions = uint32_t;

using TOnGetPickListItems = std::function<void(int ACol, int ARow, std::vector<std::string>& Items)>;

// The in-place editor of a grid: a masked edit laid over the current cell.
// Return and Escape close it (keeping or dropping the text), Up, Down and
// Tab move on in the grid.
class TInplaceEdit : public TCustomMaskEdit {
public:
    explicit TInplaceEdit(TCustomDrawGrid& Grid);

    TCustomDrawGrid& Grid() const { return OwnerGrid; }
    // Takes the current cell: its text and whatever the editor derives from
    // the cell.
    virtual void UpdateContents();

protected:
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    TCustomDrawGrid& OwnerGrid;
};

// An in-place editor with an edit style: plain, a button at its right edge
// that asks OnEditButtonClick, or a pick list dropped down under the cell
// whose lines OnGetPickListItems gives. The style is the grid's
// GetEditStyle for the cell.
class TInplaceEditList : public TInplaceEdit {
public:
    explicit TInplaceEditList(TCustomDrawGrid& Grid);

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

enum TGridDrawStateFlag : uint8_t {
    gdSelected = 1 << 0,
    gdFocused = 1 << 1,  // the current cell of a focused grid
    gdFixed = 1 << 2,
};
using TGridDrawState = uint8_t;

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
// Draws cell (ACol, ARow) in Rect (client coordinates) on the grid's canvas.
using TGridDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;

class TCustomDrawGrid : public TWinControl {
public:
    explicit TCustomDrawGrid(TComponent* AOwner);
    ~TCustomDrawGrid() override;

    int ColCount() const;
    void SetColCount(int Value);
    int RowCount() const;
    void SetRowCount(int Value);
    int FixedCols() const { return Fixed[0]; }
    void SetFixedCols(int Value);
    int FixedRows() const { return Fixed[1]; }
    void SetFixedRows(int Value);
    TGridOptions Options = 0;

    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int Value);
    // The width that shows every column whole inside the grid's frame.
    int ColumnsFitWidth() const;
    int RowHeights(int ARow) const;
    void SetRowHeights(int ARow, int Value);
    int DefaultRowHeight() const;
    void SetDefaultColWidth(int Value);
    void SetDefaultRowHeight(int Value);

    // The current cell; moving asks OnSelectCell and ends the editing.
    int Col() const { return CurrentCol; }
    int Row() const { return CurrentRow; }
    void SetCol(int Value) { FocusCell(Value, CurrentRow); }
    void SetRow(int Value) { FocusCell(CurrentCol, Value); }
    bool FocusCell(int ACol, int ARow);

    // The first row and column past the fixed ones in view; setting them
    // scrolls (within what the scroll range allows) and fires
    // OnTopLeftChanged, as every scroll step that changes them does.
    int TopRow() const;
    void SetTopRow(int Value);
    // The height the rows past the fixed ones have in view.
    int ScrollingRowsHeight() const;
    int LeftCol() const;
    void SetLeftCol(int Value);

    TRect CellRect(int ACol, int ARow) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

    // Whether the in-place editor is open; opening it asks the cell's edit
    // style and text, closing it hands the text back (OnSetEditText) unless
    // the editing is cancelled.
    bool EditorMode() const;
    void SetEditorMode(bool Value);
    void CancelEdit();
    TInplaceEdit* InplaceEditor() const { return Editor; }

    // Whether cells get their background and text before OnDrawCell.
    bool DefaultDrawing = true;
    // What OnDrawCell draws on: the cell being drawn, in client
    // coordinates. Outside a drawing it only measures.
    TCanvas* Canvas() const;

    TSelectCellEvent OnSelectCell;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    TGridDrawCellEvent OnDrawCell;
    TNotifyEvent OnTopLeftChanged;

    QTableWidget* Table() const { return Native; }

    // The editor style of a cell; plain here.
    virtual TEditStyle GetEditStyle(int ACol, int ARow);

protected:
    // The text a cell holds and that its editor starts with; none here.
    virtual std::string CellText(int ACol, int ARow) const;
    // Keeps the text the editor gave the cell; nothing here.
    virtual void SetCellText(int ACol, int ARow, const std::string& Value);
    // Makes the in-place editor when it is first needed; the grid owns it.
    virtual TInplaceEdit* CreateEditor();
    // The widths of columns changed (by the program or a dragged border).
    virtual void ColWidthsChanged();
    // The first row or column in view changed: fires OnTopLeftChanged.
    virtual void TopLeftChanged();
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DblClick() override;
    uint32_t GetDialogCode() const override;

private:
    friend class TInplaceEdit;
    class TCellPainter;
    void ShowEditor();
    void HideEditor(bool Accept);
    void PaintFixed();
    // Column sizing with the mouse in the fixed rows.
    bool SizingEvent(QEvent* Event);
    // Fires TopLeftChanged when the view's first row or column moved.
    void ViewScrolled();
    // Runs OnDrawCell for the native cell Index painted in Option.
    void DrawCell(QPainter& Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index);

    QTableWidget* Native;
    std::unique_ptr<TItemViewCanvas> CellCanvas;
    TInplaceEdit* Editor = nullptr;
    int Fixed[2] = {1, 1};
    int CurrentCol = 1;
    int CurrentRow = 1;
    int ShownTop = 1;
    int ShownLeft = 1;
    bool Editing = false;
    int SizingCol = -1;  // the column whose border is being dragged
    int SizingStart = 0; // its right edge's offset from the press
};

// A grid whose cells hold nothing of their own: the owner draws them.
class TDrawGrid : public TCustomDrawGrid {
public:
    using TCustomDrawGrid::TCustomDrawGrid;
};

// A grid with a text in every cell, drawn by default drawing and taken by
// the in-place editor.
class TStringGrid : public TCustomDrawGrid {
public:
    using TCustomDrawGrid::TCustomDrawGrid;

    std::string Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const std::string& Value);

protected:
    std::string CellText(int ACol, int ARow) const override;
    void SetCellText(int ACol, int ARow, const std::string& Value) override;
};
