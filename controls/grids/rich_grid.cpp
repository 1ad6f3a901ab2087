#include "controls/grids/rich_grid.h"

#include "controls/text/formatted_text.h"
#include "platform/system/application.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/image_list.h"
#include "platform/forms/forms.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The selection check of every rich grid: a change of row made while one
// grid answers for another is not checked again.
bool SelectionGuard = false;

constexpr TShiftState Modifiers = ssShift | ssCtrl | ssAlt;

// Clears a flag however the block it guards is left.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag) : Flag(Flag) { Flag = true; }
    ~TFlagScope() { Flag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& Flag;
};

} // namespace

// -------------------------------------------------------------- TGridColumn

TGridColumn::TGridColumn(TRichGrid& grid, int dataIndex) : TListColumn(grid, dataIndex) {}

void TGridColumn::SetEditor(TWinControl* value)
{
    if (value)
        static_cast<TRichGrid&>(ListView()).FreeNotification(value);
    ColumnEditor = value;
}

void TGridColumn::SetStyle(TGridColumnStyle value)
{
    if (value == ColumnStyle)
        return;
    ColumnStyle = value;
    ListView().Invalidate();
}

void TGridColumn::SetColor(TColor value)
{
    if (value == ColumnColor)
        return;
    ColumnColor = value;
    ListView().Invalidate();
}

// ---------------------------------------------------------------- TRichGrid

TRichGrid::TRichGrid(TComponent* owner) : TCustomListView(owner)
{
    SetShowColumnHeaders(true);
    GridLines = true;
    SetRowSelect(true);
    HideSelection = false;
    SetTabStop(true);
    Tree()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree()->header()->setSectionsClickable(false);
    Tree()->viewport()->installEventFilter(this);
    Tree()->header()->viewport()->installEventFilter(this);
    // Every row is drawn by the grid, cell by cell, instead of the list.
    OnCustomDrawItem = [this](TObject*, TListItem* item, TCustomDrawState, bool& defaultDraw) {
        defaultDraw = false;
        DrawRow(*Canvas(), item);
    };
    // The list has scrolled: the editor no longer lies over its cell.
    auto scrolled = [this] { RunGuarded([&] { StopEdit(true); }); };
    QObject::connect(Tree()->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    QObject::connect(Tree()->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    QObject::connect(Tree()->header(), &QHeaderView::sectionResized, this, [this](int logical, int, int) {
        if (HeaderPressed && std::find(ResizedSections.begin(), ResizedSections.end(), logical) ==
                                 ResizedSections.end())
            ResizedSections.push_back(logical);
    });
}

TRichGrid::~TRichGrid()
{
    SetComponentState(csDestroying, true);
    // The list's own destruction must not reach the grid's handlers.
    OnCustomDrawItem = nullptr;
    QObject::disconnect(Tree()->horizontalScrollBar(), nullptr, this, nullptr);
    QObject::disconnect(Tree()->verticalScrollBar(), nullptr, this, nullptr);
    QObject::disconnect(Tree()->header(), nullptr, this, nullptr);
    Tree()->viewport()->removeEventFilter(this);
    Tree()->header()->viewport()->removeEventFilter(this);
}

std::unique_ptr<TListColumn> TRichGrid::CreateColumn(int dataIndex)
{
    return std::unique_ptr<TListColumn>(new TGridColumn(*this, dataIndex));
}

TGridColumn* TRichGrid::ColumnByDataIndex(int dataIndex) const
{
    return dynamic_cast<TGridColumn*>(const_cast<TRichGrid*>(this)->Columns().FindByID(dataIndex));
}

int TRichGrid::ColumnPosition(int dataIndex) const
{
    TListColumn* column = const_cast<TRichGrid*>(this)->Columns().FindByID(dataIndex);
    return column ? column->Index() : dataIndex;
}

void TRichGrid::SetParent(TWinControl* parent)
{
    TCustomListView::SetParent(parent);
    if (parent && !WindowMade)
        CreateWnd();
}

void TRichGrid::CreateWnd()
{
    WindowMade = true;
    ApplyScrollBars();
    if (PendingRowCount >= 0)
        SetRowCount(PendingRowCount);
    if (PendingRow >= 0)
        SetRow(PendingRow);
}

void TRichGrid::ApplyScrollBars()
{
    Qt::ScrollBarPolicy policy = HasScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    Tree()->setHorizontalScrollBarPolicy(policy);
    Tree()->setVerticalScrollBarPolicy(policy);
}

void TRichGrid::SetScrollBars(bool value)
{
    if (value == HasScrollBars)
        return;
    HasScrollBars = value;
    // A grid set up on a form still being built has its window already, so
    // the policy is applied at once rather than waiting for a recreation
    // that loading would put off.
    if (WindowMade)
        ApplyScrollBars();
}

void TRichGrid::SetAllowEdit(bool value)
{
    if (value == GridAllowEdit)
        return;
    GridAllowEdit = value;
    if (!value)
        StopEdit(true);
}

// ------------------------------------------------------------ cells

TListItem* TRichGrid::FocusedItem() const { return ItemFocused(); }

int TRichGrid::CellFitWidth(int column, const std::string& text, const TFont& font)
{
    // As DrawCellDefault lays a cell out: the text starts 4 pixels into the
    // cell and runs to the column's right edge. A sub-item's cell starts
    // past the grid line at the column's left edge, the first column's 3
    // pixels before its label, which follows the check box and state image
    // places.
    constexpr int textInset = 4;
    const int cellLeft = column == 0 ? (Checkboxes() ? 16 : 0) + (StateImages ? 16 : 0) - 3 : 1;
    return cellLeft + textInset + MeasureFormattedText(Canvas(), text, false, &font, 2, 2).cx;
}

TRect TRichGrid::GetCellRect(int column, int row) const
{
    auto& items = const_cast<TRichGrid*>(this)->Items();
    if (row < 0 || row >= items.Count() || column < 0 || column >= GetColumnCount())
        return {};
    TListItem* item = items.Item(row);
    return CellRect(item, column, RowPlace(item));
}

TRect TRichGrid::CellRect(const TListItem* item, int column, const TRowPlace& place) const
{
    if (column < 0 || column >= GetColumnCount())
        return {};
    TRect r;
    if (column == 0) {
        r = item->DisplayRect(drLabel, place);
        r.Left -= 3;
    } else {
        r = SubItemRect(place, column);
        r.Left += 1;
    }
    r.Bottom -= 1;
    return r;
}

bool TRichGrid::CellAt(TPoint point, int& column, int& row) const
{
    column = row = -1;
    // The row at the left edge of the list's own area (inside its frame).
    TListItem* item = GetItemAt(Tree()->viewport()->mapTo(this, QPoint(0, 0)).x(), point.Y);
    if (!item)
        return false;
    int index = item->Index();
    for (int k = 0; k < GetColumnCount(); ++k) {
        TRect r = GetCellRect(k, index);
        if (r.Left <= point.X && point.X <= r.Right) {
            column = k;
            row = index;
            return true;
        }
    }
    return false;
}

void TRichGrid::InvalidateCell(int column, int row)
{
    if (column < 0 || column >= GetColumnCount() || row < 0 || row >= GetRowCount() || !WindowMade)
        return;
    TRect r = GetCellRect(column, row);
    QPoint origin = Tree()->viewport()->mapTo(this, QPoint(0, 0));
    Tree()->viewport()->update(QRect(r.Left - origin.x(), r.Top - origin.y(), r.Right - r.Left, r.Bottom - r.Top + 1));
}

void TRichGrid::InvalidateCurrentCell()
{
    if (GetRow() >= 0)
        InvalidateCell(CurrentColumn, GetRow());
}

void TRichGrid::InvalidateColumn(int column)
{
    if (column < 0 || column >= GetColumnCount() || Items().Count() == 0)
        return;
    TRect r = GetCellRect(column, 0);
    QPoint origin = Tree()->viewport()->mapTo(this, QPoint(0, 0));
    Tree()->viewport()->update(QRect(r.Left - origin.x(), 0, r.Right - r.Left, Tree()->viewport()->height()));
}

std::string TRichGrid::GetCellText(TListItem* item, int column)
{
    if (!item || column < 0)
        return {};
    std::string text = column == 0 ? item->Caption()
                       : column <= item->SubItemCount() ? item->SubItem(column - 1)
                                                       : std::string();
    if (OnGetCellText) {
        std::string answer = text;
        OnGetCellText(this, item->Index(), column, answer);
        if (answer != text) {
            SetCellText(item, column, answer);
            text = std::move(answer);
        }
    }
    return text;
}

void TRichGrid::SetCellText(TListItem* item, int column, const std::string& text)
{
    if (!item || column < 0 || column >= GetColumnCount())
        return;
    if (column == 0)
        item->SetCaption(text);
    else
        item->SetSubItem(column - 1, text);
}

bool TRichGrid::SelectCell(int column, int row)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, row, column, canSelect);
    return canSelect;
}

// ------------------------------------------------------ the current cell

void TRichGrid::SetColumn(int value)
{
    if (value >= GetColumnCount())
        value = GetColumnCount() - 1;
    if (value == CurrentColumn)
        return;
    StopEdit(true);
    InvalidateCurrentCell();
    CurrentColumn = value;
    InvalidateCurrentCell();
    SetRow(GetRow());
    ScrollColumnIntoView(value);
}

int TRichGrid::GetRow() const
{
    if (!WindowMade)
        return PendingRow;
    TListItem* item = FocusedItem();
    return item ? item->Index() : -1;
}

void TRichGrid::SetRow(int value)
{
    if (!WindowMade) {
        PendingRow = value;
        return;
    }
    value = std::clamp(value, -1, Items().Count() - 1);
    if (value < 0) {
        SetItemFocused(nullptr);
        SetSelected(nullptr);
        return;
    }
    TListItem* item = Items().Item(value);
    SetItemFocused(item);
    item->MakeVisible();
    if (Selected() != item || !item->Selected())
        SetSelected(item);
}

void TRichGrid::ScrollColumnIntoView(int column)
{
    if (Items().Count() == 0)
        return;
    TRect r = GetCellRect(column, 0);
    if (r.Left < 0) {
        Scroll(r.Left, 0);
        return;
    }
    // The cells show up to the right edge of the list's viewport, inside
    // its frame.
    const QWidget* port = Tree()->viewport();
    const int width = port->mapTo(this, QPoint(port->width(), 0)).x();
    if (r.Right > width) {
        int d = r.Right - width;
        Scroll(r.Left - d < 0 ? r.Left : d, 0);
    }
}

void TRichGrid::MoveToColumn(int column)
{
    if (!SelectCell(column, GetRow()))
        return;
    InvalidateCurrentCell();
    CurrentColumn = column;
    Accepted(column, GetRow());
    InvalidateCurrentCell();
    ScrollColumnIntoView(column);
}

void TRichGrid::Accepted(int column, int row)
{
    LastColumn = column;
    LastRow = row;
}

void TRichGrid::ItemSelected(TListItem* item, bool selected)
{
    if (!selected || (ComponentState() & csDestroying) || SelectionGuard)
        return;
    TFlagScope guard(SelectionGuard);
    if (item && SelectCell(CurrentColumn, item->Index())) {
        Accepted(CurrentColumn, item->Index());
        return;
    }
    if (LastColumn >= 0 && LastColumn < GetColumnCount() && LastRow >= 0 && LastRow < GetRowCount()) {
        SetColumn(LastColumn);
        TListItem* last = Items().Item(LastRow);
        SetItemFocused(last);
        SetSelected(last);
    }
}

// ---------------------------------------------------- counts and widths

int TRichGrid::GetColumnCount() const { return const_cast<TRichGrid*>(this)->Columns().Count(); }

void TRichGrid::SetColumnCount(int value)
{
    value = std::max(value, 0);
    while (Columns().Count() > value)
        Columns().DeleteLast();
    while (Columns().Count() < value)
        Columns().Add();
}

int TRichGrid::GetRowCount() const
{
    if (!WindowMade && PendingRowCount >= 0)
        return PendingRowCount;
    return const_cast<TRichGrid*>(this)->Items().Count();
}

void TRichGrid::SetRowCount(int value)
{
    if (value < 0)
        return;
    PendingRowCount = value;
    if (!WindowMade)
        return;
    if (OwnerData()) {
        Items().SetCount(value);
    } else {
        Items().BeginUpdate();
        Items().SetCount(value);
        Items().EndUpdate();
    }
    SetRow(GetRow());
}

int TRichGrid::ColumnsWidth() const
{
    auto& columns = const_cast<TRichGrid*>(this)->Columns();
    if (columns.Count() == 0)
        return DefaultColumnWidth;
    int width = columns.Items(0)->Width();
    for (int i = 1; i < columns.Count(); ++i)
        if (columns.Items(i)->Width() != width)
            return -1;
    return width;
}

void TRichGrid::SetColumnsWidth(int value)
{
    if (value <= 0)
        return;
    DefaultColumnWidth = value;
    for (int i = 0; i < Columns().Count(); ++i)
        Columns().Items(i)->SetWidth(value);
}

// --------------------------------------------------------------- editing

void TRichGrid::StartEdit(TListItem* item)
{
    if (!GridAllowEdit || (ComponentState() & csDesigning))
        return;
    if (!item)
        item = FocusedItem();
    if (!item)
        return;
    SetItemFocused(item);
    if (!item->Selected())
        SetSelected(item);
    if (Editor || StartingFlag || CurrentColumn < 0 || CurrentColumn >= GetColumnCount())
        return;
    TFlagScope starting(StartingFlag);
    int row = item->Index();
    TRect cell = GetCellRect(CurrentColumn, row);
    TWinControl* editor = nullptr;
    if (TGridColumn* column = ColumnByDataIndex(CurrentColumn))
        editor = column->Editor();
    if (editor) {
        editor->Hide();
        editor->SetParent(this);
        editor->SetBoundsRect(cell);
    }
    if (OnStartEdit) {
        std::string text = GetCellText(item, CurrentColumn);
        bool allow = true;
        OnStartEdit(this, row, CurrentColumn, text, cell, editor, allow);
        if (!allow)
            editor = nullptr;
    }
    if (!editor)
        return;
    FreeNotification(editor);
    editor->SetBoundsRect(cell);
    editor->SetParent(this);
    editor->Show();
    editor->raise();
    editor->RecreateWnd();
    // An editor that needs more room than the cell to show its whole text
    // (measured once it is shown in the grid's font) grows over the next
    // columns.
    if (const int least = editor->minimumSizeHint().width(); least > cell.Right - cell.Left) {
        cell.Right = cell.Left + least;
        editor->SetBoundsRect(cell);
    }
    // Focus that goes to another window (a dialog opened from the editor,
    // another program) does not leave the cell: the editor stays open and
    // has the focus again when the grid's window is active again.
    editor->OnExit = [this](TObject*) {
        if (QApplication::activeWindow() == window())
            StopEdit(true);
    };
    Editor = editor;
    editor->SetFocus();
}

void TRichGrid::StopEdit(bool accept)
{
    if (StoppingFlag || !Editor)
        return;
    TFlagScope stopping(StoppingFlag);
    TWinControl* editor = Editor;
    editor->OnExit = nullptr;
    if (OnStopEdit) {
        if (TListItem* item = FocusedItem()) {
            std::string text = GetCellText(item, CurrentColumn);
            std::string given = text;
            try {
                OnStopEdit(this, item->Index(), CurrentColumn, text, accept);
            } catch (...) {
                // The owner refused the edit: the cell keeps its text, the
                // editor closes, the grid keeps the focus (the user stays in
                // the cell) and the refusal goes on to be shown.
                CloseEditor();
                FocusGrid();
                throw;
            }
            if (accept && text != given)
                SetCellText(item, CurrentColumn, text);
        }
    }
    CloseEditor();
}

void TRichGrid::CloseEditor()
{
    // The handler may have freed the editor (Notification forgot it).
    if (Editor) {
        Editor->Hide();
        Editor->SetParent(nullptr);
        Editor = nullptr;
    }
}

void TRichGrid::ForgetEditor(TComponent* control)
{
    if (Editor == control)
        Editor = nullptr;
    for (int i = 0; i < Columns().Count(); ++i)
        if (auto* column = dynamic_cast<TGridColumn*>(Columns().Items(i)); column && column->ColumnEditor == control)
            column->ColumnEditor = nullptr;
}

void TRichGrid::Notification(TComponent* component, TOperation operation)
{
    TCustomListView::Notification(component, operation);
    if (operation == opRemove && !(ComponentState() & csDestroying))
        ForgetEditor(component);
}

// ------------------------------------------------------- keys and mouse

void TRichGrid::FocusGrid()
{
    if (CanFocus())
        SetFocus();
}

// By the time a key asks for the editor it has been handled (the form's
// preview, OnKeyDown and the list have had it), so the editor opens at once
// and a typed character goes straight into it. Keys typed ahead, still
// waiting in the window system's queue, then reach the editor after it, in
// their order, as they would have had they come slowly.
void TRichGrid::StartRequest(char32_t key) { Perform(CM_GRID_STARTEDIT, key, 0); }

void TRichGrid::ColumnPlaceKey(int position)
{
    FocusGrid();
    if (GetRow() < 0 || position < 0 || position >= GetColumnCount())
        return;
    MoveToColumn(Columns().Items(position)->ID());
}

void TRichGrid::KeyDown(uint16_t& key, TShiftState shift)
{
    TCustomListView::KeyDown(key, shift);
    if (key == 0)
        return;
    TShiftState held = shift & Modifiers;
    int position = ColumnPosition(CurrentColumn);
    if (held == 0) {
        switch (key) {
        case VK_ESCAPE:
            if (!IsEditing()) {
                if (OfferToForm(key, shift))
                    key = 0;
                return;
            }
            StopEdit(false);
            FocusGrid();
            break;
        case VK_RETURN:
            if (IsEditing()) {
                StopEdit(true);
                FocusGrid();
            } else {
                StartRequest(0);
                if (!IsEditing())
                    OfferToForm(key, shift);
            }
            break;
        case VK_F2:
        case VK_SPACE:
            if (IsEditing())
                return;
            StartRequest(0);
            break;
        case VK_LEFT:
            FocusGrid();
            if (GetRow() >= 0 && position > 0)
                ColumnPlaceKey(position - 1);
            break;
        case VK_RIGHT:
            FocusGrid();
            if (GetRow() >= 0 && position + 1 < GetColumnCount())
                ColumnPlaceKey(position + 1);
            break;
        default: return;
        }
        key = 0;
        return;
    }
    if (held == ssCtrl && (key == VK_LEFT || key == VK_RIGHT)) {
        FocusGrid();
        if (GetRow() >= 0 && GetColumnCount() > 0)
            ColumnPlaceKey(key == VK_LEFT ? 0 : GetColumnCount() - 1);
        key = 0;
    }
}

void TRichGrid::KeyPress(char32_t& key)
{
    // Characters never reach the list (no type-ahead search) nor OnKeyPress.
    if (AutoEdit && !IsEditing() && key != 27 && key != 13)
        StartRequest(key);
    key = 0;
}

uint32_t TRichGrid::GetDialogCode() const { return TCustomListView::GetDialogCode() | DLGC_WANTALLKEYS; }

bool TRichGrid::DialogKey(uint16_t key, TShiftState shift)
{
    if (TCustomListView::DialogKey(key, shift))
        return true;
    if (IsEditing()) {
        if (key == VK_ESCAPE || key == VK_RETURN) {
            StopEdit(key == VK_RETURN);
            FocusGrid();
        }
        return false;
    }
    if (key == VK_RETURN && Focused()) {
        StartEdit(nullptr);
        return IsEditing();
    }
    return false;
}

bool TRichGrid::OfferToForm(uint16_t key, TShiftState shift)
{
    TForm* form = GetParentForm(this);
    return form && form->Perform(CM_DIALOGKEY, key, shift) != 0;
}

void TRichGrid::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_GRID_STARTEDIT: {
        StartEdit(nullptr);
        auto key = char32_t(message.WParam);
        if (Editor && key != 0) {
            QWidget* target = Editor->NativeWidget() ? Editor->NativeWidget() : Editor;
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&key, 1));
            QCoreApplication::sendEvent(target, &typed);
        }
        return;
    }
    case CM_GRID_COLUMNRESIZED:
        if (OnColumnResized)
            OnColumnResized(this, int(message.WParam));
        return;
    default: TCustomListView::WndProc(message);
    }
}

bool TRichGrid::LeftPress(TPoint point)
{
    int column, row;
    if (CellAt(point, column, row) && SelectCell(column, row)) {
        if (row == GetRow() && column == CurrentColumn) {
            StartEdit(nullptr);
            return IsEditing();
        }
        StopEdit(true);
        if (!Focused())
            FocusGrid();
        SetRow(row);
        SetColumn(column);
        Accepted(column, row);
        return false;
    }
    StopEdit(true);
    if (!Focused())
        FocusGrid();
    return false;
}

void TRichGrid::DblClick() { StartEdit(nullptr); }

bool TRichGrid::eventFilter(QObject* watched, QEvent* event)
{
    bool eaten = false;
    if (watched == Tree()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto& mouse = static_cast<QMouseEvent&>(*event);
            if (mouse.button() == Qt::LeftButton && !(ComponentState() & csDesigning)) {
                QPoint p = Tree()->viewport()->mapTo(this, mouse.position().toPoint());
                RunGuarded([&] { eaten = LeftPress({p.x(), p.y()}); });
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The double click opens the editor and nothing else.
            RunGuarded([&] { DblClick(); });
            return true;
        }
        return eaten || TCustomListView::eventFilter(watched, event);
    }
    if (watched == Tree()->header()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            HeaderPressed = true;
            RunGuarded([&] { StopEdit(true); });
        } else if (event->type() == QEvent::MouseButtonRelease) {
            HeaderPressed = false;
            for (int section : ResizedSections)
                PostMessage(this, CM_GRID_COLUMNRESIZED, uintptr_t(section), 0);
            ResizedSections.clear();
        }
    }
    return TCustomListView::eventFilter(watched, event);
}

// ---------------------------------------------------------------- drawing

void TRichGrid::DrawRow(TCanvas& canvas, TListItem* item)
{
    int row = item->Index();
    bool focused = Focused();
    // One line of text sits centred; its height changes only when the
    // owner changes the font of a cell.
    int lineHeight = canvas.TextHeight("Gg");
    // Every cell of the row is worked out from one look-up of the row.
    const TRowPlace place = RowPlace(item);
    if (GridLines) {
        canvas.Brush.Color = clBtnFace;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(item->DisplayRect(drBounds, place));
    }
    for (int i = 0; i < GetColumnCount(); ++i) {
        TListColumn* listColumn = Columns().Items(i);
        int k = listColumn->ID();
        auto* column = dynamic_cast<TGridColumn*>(listColumn);
        TRect r = CellRect(item, k, place);
        bool selected = k == CurrentColumn && item->Selected() && (!HideSelection || focused);
        canvas.Brush.Color = selected ? clHighlight : clWindow;
        canvas.Font.Color = selected ? clHighlightText : clWindowText;
        if (column && column->Color() != clDefault)
            canvas.Brush.Color = column->Color();
        if (OnGetCellLook) {
            TColor background = canvas.Brush.Color;
            OnGetCellLook(this, row, k, selected, canvas.Font, background);
            canvas.Brush.Color = background;
            lineHeight = canvas.TextHeight("Gg");
        }
        canvas.Brush.Style = bsSolid;
        int imageIndex = -1, stateIndex = -1;
        if (i == 0) {
            if (SmallImages)
                imageIndex = item->ImageIndex();
            if (StateImages)
                stateIndex = item->StateIndex();
        } else if (item->SubItemCount() >= i) {
            imageIndex = item->SubItemImage(i - 1);
        }
        if (OnGetCellImages)
            OnGetCellImages(this, row, k, selected, imageIndex, stateIndex);
        bool defaultDraw = true;
        TGridColumnStyle style = column ? column->Style() : gcsFormattedEndEllipsis;
        if (style == gcsOwnerDraw && OnDrawCell)
            OnDrawCell(this, row, k, imageIndex, stateIndex, r, defaultDraw);
        if (defaultDraw)
            DrawCellDefault(canvas, item, k, style, imageIndex, stateIndex, r, lineHeight, selected && focused,
                            listColumn->Alignment());
        canvas.Brush.Color = clWindow;
    }
}

void TRichGrid::DrawCellDefault(TCanvas& canvas, TListItem* item, int column, TGridColumnStyle style,
                                int imageIndex, int stateIndex, const TRect& cell, int lineHeight,
                                bool focusFrame, TAlignment alignment)
{
    canvas.FillRect(cell);
    canvas.Brush.Style = bsClear;
    TRect text = cell;
    text.Left += 4;
    std::string caption = GetCellText(item, column);
    bool enabled = Enabled();
    if (stateIndex >= 0 && StateImages) {
        StateImages->Draw(canvas, text.Left, text.Top, stateIndex, enabled);
        text.Left += StateImages->GetWidth() + 2;
    }
    if (imageIndex >= 0 && SmallImages) {
        SmallImages->Draw(canvas, text.Left, text.Top, imageIndex, enabled);
        text.Left += SmallImages->GetWidth() + 2;
    }
    text.Top = (text.Top + text.Bottom - lineHeight + 1) / 2;
    // An owner-drawn column left to the grid shows its text plainly.
    auto textStyle = style == gcsOwnerDraw ? tlsSimple : TTextLabelStyle(style);
    // The formatted text marks a cut only at the end of a left-aligned
    // text; a right-aligned or centred number too wide for its cell would
    // lose its last digits unmarked and read as another number. Such a text
    // starts at the cell's left edge anyway, so it is drawn left-aligned
    // and ends in the ellipsis.
    if (textStyle == tlsFormattedEndEllipsis && alignment != taLeftJustify &&
        MeasureFormattedText(&canvas, caption, false, nullptr, 2, 2).cx > text.Right - text.Left)
        alignment = taLeftJustify;
    DrawStyledText(caption, textStyle, &canvas, true, nullptr, 2, 2, false, enabled, alignment, text, this);
    canvas.Brush.Style = bsSolid;
    if (focusFrame) {
        HDC dc = canvas.GetHandle();
        SetTextColor(dc, 0xFFFFFF);
        SetBkColor(dc, 0);
        DrawFocusRect(dc, cell);
    }
}
