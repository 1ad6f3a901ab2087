#pragma once
// TRichGrid: the editable table of the program's windows. A report list
// view turned into a grid of cells with one current cell (Column, Row).
// The grid keeps no data of its own: the items cache what the owner last
// answered in OnGetCellText, every cell is drawn as the owner steers it
// (OnGetCellLook, OnGetCellImages, OnDrawCell) with the formatted-text
// markup, and a cell is edited by any windowed control the owner lays over
// it (a column's Editor, or the one OnStartEdit chooses). The grid never
// fills, reads or frees an editor: the owner loads it in OnStartEdit and
// takes the new text back in OnStopEdit.
//
// Column numbers in the grid's interface are data indices (0 the item's
// caption, k its k-th sub-text); keyboard moves walk the columns' places on
// screen. Rows are item indices.

#include "controls/text/styled_text.h"
#include "platform/widgets/list_view.h"

#include <functional>
#include <string>
#include <vector>

class TRichGrid;

// How a column draws its cells' text; the first five are the caption
// styles of DrawStyledText, in their order.
enum TGridColumnStyle : uint8_t {
    gcsFormatted,
    gcsFormattedEndEllipsis,
    gcsSimple,
    gcsSimpleEndEllipsis,
    gcsSimplePathEllipsis,
    gcsOwnerDraw  // OnDrawCell draws; left to the grid it draws as gcsSimple
};

// A grid column: the editor of its cells, its drawing style and its own
// background colour (clDefault: none).
class TGridColumn : public TListColumn {
public:
    // A weak link: cleared when the control is freed.
    TWinControl* Editor() const { return ColumnEditor; }
    void SetEditor(TWinControl* Value);
    TGridColumnStyle Style() const { return ColumnStyle; }
    void SetStyle(TGridColumnStyle Value);
    TColor Color() const { return ColumnColor; }
    void SetColor(TColor Value);

private:
    friend class TRichGrid;
    TGridColumn(TRichGrid& Grid, int DataIndex);
    TWinControl* ColumnEditor = nullptr;
    TGridColumnStyle ColumnStyle = gcsFormattedEndEllipsis;
    TColor ColumnColor = clDefault;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int Row, int Column, bool& CanSelect)>;
using TGetCellLookEvent = std::function<void(TObject* Sender, int Row, int Column, bool Selected, TFont& Font,
                                             TColor& BackgroundColor)>;
using TGetCellImagesEvent =
    std::function<void(TObject* Sender, int Row, int Column, bool Selected, int& ImageIndex, int& StateIndex)>;
using TGetCellTextEvent = std::function<void(TObject* Sender, int Row, int Column, std::string& Text)>;
using TDrawCellEvent = std::function<void(TObject* Sender, int Row, int Column, int ImageIndex, int StateIndex,
                                          const TRect& Rect, bool& DefaultDraw)>;
using TStartEditEvent = std::function<void(TObject* Sender, int Row, int Column, const std::string& CellText,
                                           const TRect& CellRect, TWinControl*& Editor, bool& AllowEdit)>;
using TStopEditEvent =
    std::function<void(TObject* Sender, int Row, int Column, std::string& CellText, bool Accept)>;
using TColumnResizedEvent = std::function<void(TObject* Sender, int Column)>;

// The grid's private messages: open the editor (WParam a typed character
// to hand on, 0 for none) and report a column whose width the user changed.
inline constexpr uint32_t CM_GRID_STARTEDIT = WM_USER + 1;
inline constexpr uint32_t CM_GRID_COLUMNRESIZED = WM_USER + 2;

class TRichGrid : public TCustomListView {
public:
    explicit TRichGrid(TComponent* AOwner);
    ~TRichGrid() override;

    bool AutoEdit = true;
    bool AllowEdit() const { return GridAllowEdit; }
    void SetAllowEdit(bool Value);

    // The current cell: a data index (-1 none) and the focused row (-1
    // none). Before the grid has its window Row and RowCount are held and
    // applied when it gets one.
    int Column() const { return CurrentColumn; }
    void SetColumn(int Value);
    int Row() const { return GetRow(); }
    void SetRow(int Value);
    int GetRow() const;
    int ColumnCount() const { return GetColumnCount(); }
    int GetColumnCount() const;
    void SetColumnCount(int Value);
    int RowCount() const { return GetRowCount(); }
    int GetRowCount() const;
    void SetRowCount(int Value);
    // The common width of all columns, -1 when they differ.
    int ColumnsWidth() const;
    void SetColumnsWidth(int Value);
    bool ScrollBars() const { return HasScrollBars; }
    void SetScrollBars(bool Value);

    TSelectCellEvent OnSelectCell;
    TGetCellLookEvent OnGetCellLook;
    TGetCellImagesEvent OnGetCellImages;
    TGetCellTextEvent OnGetCellText;
    TDrawCellEvent OnDrawCell;
    TStartEditEvent OnStartEdit;
    TStopEditEvent OnStopEdit;
    TColumnResizedEvent OnColumnResized;

    // The column of a data index as a grid column; nullptr when there is
    // none or it is a plain list column.
    TGridColumn* ColumnByDataIndex(int DataIndex) const;
    // The place on screen of a data index (the index itself when no column
    // has it).
    int ColumnPosition(int DataIndex) const;

    // The width Column needs to show Text (read as formatted text) whole in
    // a cell the grid draws without images, in Font.
    int CellFitWidth(int Column, const std::string& Text, const TFont& Font);

    // Client rectangle of a cell: its label rectangle without the grid
    // lines.
    TRect GetCellRect(int Column, int Row) const;
    // The cell under a client point; false (and -1, -1) for none.
    bool CellAt(TPoint Point, int& Column, int& Row) const;
    void InvalidateCell(int Column, int Row);
    void InvalidateCurrentCell();
    void InvalidateColumn(int Column);

    // The cell's text as the owner answers it (stored in the item when it
    // changed), and the text cached in the item.
    std::string GetCellText(TListItem* Item, int Column);
    void SetCellText(TListItem* Item, int Column, const std::string& Text);

    // Asks OnSelectCell; true without a handler.
    bool SelectCell(int Column, int Row);
    void ScrollColumnIntoView(int Column);
    // Makes Column current when OnSelectCell allows it (keyboard moves).
    void MoveToColumn(int Column);

    bool IsEditing() const { return Editor != nullptr; }
    // Opens the editor on Item's cell in the current column (nullptr: the
    // focused item).
    void StartEdit(TListItem* Item);
    void StopEdit(bool Accept);
    // The open editor; nullptr when none.
    TWinControl* CurrentEditor() const { return Editor; }
    // Whether the grid is opening or closing an editor.
    bool Starting() const { return StartingFlag; }
    bool Stopping() const { return StoppingFlag; }

    uint32_t GetDialogCode() const override;
    bool DialogKey(uint16_t Key, TShiftState Shift) override;
    void SetParent(TWinControl* AParent) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DblClick() override;

    // Draws the cells of Item's row on Canvas.
    void DrawRow(TCanvas& Canvas, TListItem* Item);

protected:
    void ItemSelected(TListItem* Item, bool Selected) override;
    std::unique_ptr<TListColumn> CreateColumn(int DataIndex) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TGridColumn;
    bool HandleAllocated() const { return WindowMade; }
    // A left press at a client point; true when it opened the editor and
    // so goes no further.
    bool LeftPress(TPoint Point);
    // The cell OnSelectCell allowed last: where a refused row returns to.
    void Accepted(int Column, int Row);
    // Opens the editor for a handled key, handing on a typed character.
    void StartRequest(char32_t Key);
    // Escape, and Return that opened no editor, are the form's while no
    // cell is edited: its default and cancel buttons answer them. True when
    // the form used the key.
    bool OfferToForm(uint16_t Key, TShiftState Shift);
    void FocusGrid();
    // Hides the open editor and forgets it.
    void CloseEditor();
    void ApplyScrollBars();
    void ColumnPlaceKey(int Position);
    TListItem* FocusedItem() const;
    void ForgetEditor(TComponent* Control);
    // GetCellRect of Item's cell in Column, the item's row lying at Place.
    TRect CellRect(const TListItem* Item, int Column, const TRowPlace& Place) const;
    void DrawCellDefault(TCanvas& Canvas, TListItem* Item, int Column, TGridColumnStyle Style, int ImageIndex,
                         int StateIndex, const TRect& Cell, int LineHeight, bool FocusFrame,
                         TAlignment Alignment);

    bool GridAllowEdit = true;
    bool HasScrollBars = true;
    bool WindowMade = false;
    int CurrentColumn = 0;
    TWinControl* Editor = nullptr;
    bool StartingFlag = false;
    bool StoppingFlag = false;
    int LastColumn = -1;
    int LastRow = -1;
    int PendingRow = -1;
    int PendingRowCount = -1;
    int DefaultColumnWidth = 50;
    // Header sections the user is resizing with the mouse held down.
    bool HeaderPressed = false;
    std::vector<int> ResizedSections;
};
