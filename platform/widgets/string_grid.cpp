/*
 * Implements a grid control on top of a QTableWidget. TCustomDrawGrid keeps the fixed column and
 * row counts, the current cell and an in-place editor. A second view over the same model shows the
 * fixed rows, and a TCellPainter delegate on each view sends every painted cell to DrawCell and
 * OnDrawCell. Editing runs through ShowEditor, then the editor's UpdateContents (CellText,
 * OnGetEditText), and ends at HideEditor, which on accept calls SetCellText and then
 * OnSetEditText. TInplaceEditList adds a button that raises OnEditButtonClick or drops a pick list
 * in a popup, and TStringGrid keeps its text in the table's items.
 */
#include "platform/system/application.h"
#include "platform/widgets/string_grid.h"

#include "platform/drawing/screen_image.h"
#include "platform/system/exceptions.h"
#include "platform/system/input_conversion.h"
#include "platform/widgets/item_drawing.h"
#include "platform/widgets/item_view_geometry.h"
#include "platform/forms/popup_window.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// QRect's right() and bottom() are inclusive, so one is added to get exclusive edges:
// QRect(0,0,10,5) has right() 9 and bottom() 4, and becomes {0,0,10,5}.
TRect RectOf(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// The fixed rows stay in view however far the other rows scroll: the table
// hides them, and a view of the same cells that shows only them stands
// over the table's column header, which is as high as they are and so
// keeps their room above the viewport; the view scrolls sideways with the
// table.
constexpr const char* FixedRowsName = "FixedRows";

// Looks only among the table's direct children and returns null when no child has that name.
QTableView* FixedRowsView(const QTableWidget& Table)
{
    return Table.findChild<QTableView*>(FixedRowsName, Qt::FindDirectChildrenOnly);
}

// The height of the fixed rows together.
int FixedRowsHeight(const QTableWidget& Table, int Fixed)
{
    // Heights are read from the fixed rows' view, where these rows are shown; a header reports 0
    // for a hidden row, so the table itself would give 0 for them. With two fixed rows of 24 and
    // 30 the result is 54. Fixed is capped at the row count.
    int height = 0;
    for (int r = 0; r < Fixed && r < Table.rowCount(); ++r)
        height += FixedRowsView(Table)->rowHeight(r);
    return height;
}

// Where the fixed rows' view shows its rows in Control's client area:
// right above the table's viewport, whether or not the view was laid there
// yet.
QPoint FixedRowsOrigin(const TWinControl& Control, const QTableWidget& Table, int Fixed)
{
    // Found from the viewport's origin and the fixed height, not from the view's geometry, so the
    // result holds before LayFixedRows has run: a viewport at (1,25) with 24 pixels of fixed rows
    // gives (1,1).
    return ViewportOrigin(Control, Table) - QPoint(0, FixedRowsHeight(Table, Fixed));
}

// Hides the fixed rows in the table and the others in the fixed rows'
// view, and lays the view over the table's viewport.
void LayFixedRows(QTableWidget& Table, int Fixed)
{
    QTableView* view = FixedRowsView(Table);
    if (!view)
        return;
    for (int r = 0; r < Table.rowCount(); ++r) {
        // The two views hide complementary rows, so each row is painted by exactly one of them.
        Table.setRowHidden(r, r < Fixed);
        view->setRowHidden(r, r >= Fixed);
    }
    const int height = FixedRowsHeight(Table, Fixed);
    // The hidden column header serves only as a spacer: set to the fixed rows' height, it pushes
    // the viewport down by that much. It is hidden again when there are no fixed rows.
    QHeaderView* room = Table.horizontalHeader();
    room->setFixedHeight(height);
    room->setVisible(height > 0);
    // Column widths are copied so the fixed rows line up with the scrolling columns below them.
    for (int c = 0; c < Table.columnCount(); ++c)
        view->setColumnWidth(c, Table.columnWidth(c));
    view->setShowGrid(Table.showGrid());
    const QRect port = Table.viewport()->geometry();
    // The view takes the strip directly above the viewport, which is the header's room, and is
    // raised so it covers the header.
    view->setGeometry(port.left(), port.top() - height, port.width(), height);
    view->setVisible(height > 0);
    view->raise();
    // Matches the table's current sideways scroll; later changes follow through the connection
    // made in the constructor.
    view->horizontalScrollBar()->setValue(Table.horizontalScrollBar()->value());
}

// Shows the top row whole at the top of the scrolling rows, as at every
// other scroll position: scrolled to its end, the table would align its
// last row with the bottom edge instead and show a cut row above the top
// row.
void AlignTopRow(QTableWidget& Table)
{
    // With per-item scrolling the scroll bar's value is a row position, and the offset is snapped
    // to that section's start.
    QHeaderView* rows = Table.verticalHeader();
    const int before = rows->offset();
    rows->setOffsetToSectionPosition(Table.verticalScrollBar()->value());
    // Repaints only when the offset actually moved, so a call made from the paint filter does not
    // schedule another paint each time.
    if (rows->offset() != before)
        Table.viewport()->update();
}

// The view whose viewport shows Row: the fixed rows' view or the table.
const QTableView& RowView(const QTableWidget& Table, int Row, int Fixed)
{
    // Expects the fixed rows' view to exist whenever Row lies in the fixed rows.
    if (Row < Fixed)
        return *FixedRowsView(Table);
    return Table;
}

} // namespace

// ------------------------------------------------------------- TInplaceEdit

TInplaceEdit::TInplaceEdit(TCustomDrawGrid& grid) : TCustomMaskEdit(&grid), OwnerGrid(grid) {}

void TInplaceEdit::UpdateContents()
{
    // The text shown comes from CellText, and OnGetEditText may replace it before the editor
    // receives it.
    std::string text = OwnerGrid.CellText(OwnerGrid.Col(), OwnerGrid.Row());
    if (OwnerGrid.OnGetEditText)
        OwnerGrid.OnGetEditText(&OwnerGrid, OwnerGrid.Col(), OwnerGrid.Row(), text);
    SetText(text);
    // The fresh contents match the cell, so they do not count as a change.
    Modified = false;
}

void TInplaceEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    switch (key) {
    // The key is set to 0 so the mask edit does not also act on a key the grid has already
    // handled.
    case VK_RETURN: OwnerGrid.HideEditor(true); OwnerGrid.setFocus(); key = 0; return;
    case VK_ESCAPE: OwnerGrid.HideEditor(false); OwnerGrid.setFocus(); key = 0; return;
    case VK_UP:
    case VK_DOWN:
    case VK_TAB: {
        // The key is copied because the grid's KeyDown may zero its argument. Focus returns to the
        // grid first, and the grid's FocusCell calls HideEditor(true), so moving away with these
        // keys stores the edited text.
        uint16_t gridKey = key;
        OwnerGrid.setFocus();
        OwnerGrid.KeyDown(gridKey, shift);
        key = 0;
        return;
    }
    default: break;
    }
    TCustomMaskEdit::KeyDown(key, shift);
}

// --------------------------------------------------------- TInplaceEditList

TInplaceEditList::TInplaceEditList(TCustomDrawGrid& grid) : TInplaceEdit(grid), Button(new QToolButton(this))
{
    // The button stays hidden until SetEditStyle picks a style other than esSimple. It never takes
    // focus, so a click leaves the focus in the edit.
    Button->hide();
    Button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(Button, &QToolButton::clicked, [this] {
        RunGuarded([&] { ButtonPressed(); });
    });
}

void TInplaceEditList::SetEditStyle(TEditStyle value)
{
    Style = value;
    Button->setText(value == esEllipsis ? QStringLiteral("…") : QStringLiteral("▾"));
    Button->setVisible(value != esSimple);
    // Resize runs again because the button's width depends on the style.
    Resize();
}

void TInplaceEditList::UpdateContents()
{
    TInplaceEdit::UpdateContents();
    // Each new cell starts with the list closed and not accepted, and with no stale items; the
    // grid's GetEditStyle then decides the style for the current cell.
    CloseUp(false);
    PickList.clear();
    SetEditStyle(Grid().GetEditStyle(Grid().Col(), Grid().Row()));
}

void TInplaceEditList::Resize()
{
    // The button is as wide as the editor is high, at most 17: a height of 22 gives 17 and a
    // height of 12 gives 12. esSimple gives 0, and the same width goes to SetMargins.
    int button = Style == esSimple ? 0 : std::min(Height(), 17);
    Button->setGeometry(Width() - button, 0, button, Height());
    SetMargins(0, button);
    TInplaceEdit::Resize();
}

void TInplaceEditList::ButtonPressed()
{
    // An ellipsis raises OnEditButtonClick, a pick list opens or closes, and esSimple does
    // nothing.
    if (Style == esEllipsis) {
        if (OnEditButtonClick)
            OnEditButtonClick(this);
    } else if (Style == esPickList) {
        if (ListVisible())
            CloseUp(false);
        else
            DropDown();
    }
}

void TInplaceEditList::LoadPickList()
{
    // The list is rebuilt on each call for the current cell; without OnGetPickListItems it stays
    // empty.
    PickList.clear();
    if (OnGetPickListItems)
        OnGetPickListItems(Grid().Col(), Grid().Row(), PickList);
}

// Is false until the first DropDown creates the popup.
bool TInplaceEditList::ListVisible() const { return Popup && Popup->isVisible(); }

void TInplaceEditList::DropDown()
{
    // The popup and its list are created on the first drop-down and then reused. Its cancel
    // handler closes the list without accepting, and a click on an item accepts it.
    if (!Popup) {
        Popup = new TPopupWindow(this);
        Popup->SetOwnerControl(this);
        List = new QListWidget(Popup);
        List->setFocusPolicy(Qt::NoFocus);
        Popup->AddToPopupGroup(Button);
        Popup->OnCancelMode = [this](TObject*) { CloseUp(false); };
        QObject::connect(List, &QListWidget::itemClicked, [this] {
            RunGuarded([&] { CloseUp(true); });
        });
    }
    LoadPickList();
    List->clear();
    for (const auto& line : PickList)
        List->addItem(QString::fromStdString(line));
    // The entry equal to the editor's text is preselected; with no match no row is current.
    auto found = std::find(PickList.begin(), PickList.end(), Text());
    List->setCurrentRow(found == PickList.end() ? -1 : int(found - PickList.begin()));
    // Shows between 1 and DropDownRows rows, and DropDownRows counts as at least 1. Twelve items
    // with DropDownRows 8 give 8 rows; an empty list still gives 1.
    int rows = std::clamp(int(PickList.size()), 1, std::max(DropDownRows, 1));
    // Each row is at least 16 pixels, plus 4 pixels in all: 8 rows with a size hint of 18 give
    // 148.
    int height = rows * std::max(List->sizeHintForRow(0), 16) + 4;
    Popup->resize(Width(), height);
    List->setGeometry(0, 0, Width(), height);
    // The popup opens just below the editor and as wide as it.
    TPoint below = ClientToScreen({0, Height()});
    Popup->ShowAt(below.X, below.Y);
}

void TInplaceEditList::CloseUp(bool accept)
{
    // Does nothing when no list is showing. Accepting needs a current row; the chosen text is
    // marked modified and selected.
    if (!ListVisible())
        return;
    Popup->Hide();
    if (accept && List->currentRow() >= 0) {
        SetText(List->currentItem()->text().toStdString());
        Modified = true;
        SelectAll();
    }
}

// Gives -1 whenever the list is not showing.
int TInplaceEditList::PickIndex() const { return List && ListVisible() ? List->currentRow() : -1; }

void TInplaceEditList::SetPickIndex(int index)
{
    if (List)
        List->setCurrentRow(index);
}

void TInplaceEditList::DblClick()
{
    if (Style == esEllipsis) {
        ButtonPressed();
    } else if (Style == esPickList && !ListVisible()) {
        LoadPickList();
        if (!PickList.empty()) {
            auto found = std::find(PickList.begin(), PickList.end(), Text());
            // A double click with the list closed steps to the next entry and wraps around: in
            // {A,B,C} the text C gives index (2+1)%3 = 0, which is A. Text that is not in the list
            // gives the first entry.
            size_t next = found == PickList.end() ? 0 : size_t(found - PickList.begin() + 1) % PickList.size();
            SetText(PickList[next]);
            Modified = true;
            SelectAll();
        }
    }
    TInplaceEdit::DblClick();
}

void TInplaceEditList::KeyDown(uint16_t& key, TShiftState shift)
{
    if (ListVisible()) {
        // The list shows the keys' effect while the edit keeps the focus.
        switch (key) {
        // Movement stops at the ends. Up from row 0, or from no row (-1), lands on 0; Down at the
        // last entry stays there.
        case VK_UP: SetPickIndex(std::max(PickIndex() - 1, 0)); key = 0; return;
        case VK_DOWN: SetPickIndex(std::min(PickIndex() + 1, int(PickList.size()) - 1)); key = 0; return;
        case VK_RETURN: CloseUp(true); key = 0; return;
        case VK_ESCAPE: CloseUp(false); key = 0; return;
        default: break;
        }
    }
    // Alt+Down and Ctrl+Return act like a press of the button, whether or not the list is open.
    if (Style != esSimple && ((key == VK_DOWN && (shift & ssAlt)) || (key == VK_RETURN && (shift & ssCtrl)))) {
        ButtonPressed();
        key = 0;
        return;
    }
    TInplaceEdit::KeyDown(key, shift);
}

// ---------------------------------------------------------- TCustomDrawGrid

// Draws every cell of the native table through the grid: the default look
// when the grid draws by default, then the owner's drawing.
class TCustomDrawGrid::TCellPainter : public QStyledItemDelegate {
public:
    // Each view gets its own painter, and both draw through the same grid.
    explicit TCellPainter(TCustomDrawGrid& Grid) : QStyledItemDelegate(Grid.Native), Grid(Grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The default look is painted first so the owner's drawing goes on top of it. With
        // DefaultDrawing off and no OnDrawCell, the cell is left blank.
        if (Grid.DefaultDrawing)
            QStyledItemDelegate::paint(painter, option, index);
        if (Grid.OnDrawCell)
            Grid.DrawCell(*painter, option, index);
    }

private:
    TCustomDrawGrid& Grid;
};

TCustomDrawGrid::TCustomDrawGrid(TComponent* owner)
    : TWinControl(owner), Native(new QTableWidget(5, 5)), CellCanvas(std::make_unique<TItemViewCanvas>())
{
    // The table starts at 5 by 5 with both headers hidden. The table's own edit triggers are off
    // because the in-place editor does the editing. Per-item scrolling makes the scroll values
    // count rows and columns, which TopRow and LeftCol rely on.
    Native->horizontalHeader()->hide();
    Native->verticalHeader()->hide();
    Native->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Native->setSelectionMode(QAbstractItemView::SingleSelection);
    Native->setItemDelegate(new TCellPainter(*this));
    Native->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Native->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    // Tracking is read from Options at each press, so a change to goThumbTracking takes effect at
    // the next drag.
    for (QScrollBar* bar : {Native->verticalScrollBar(), Native->horizontalScrollBar()}) {
        // Without thumb tracking a dragged scroll box moves the view on release.
        QObject::connect(bar, &QScrollBar::sliderPressed, [this, bar] { bar->setTracking(Options & goThumbTracking); });
        QObject::connect(bar, &QScrollBar::valueChanged, [this] { RunGuarded([&] { ViewScrolled(); }); });
    }
    // Columns and rows take the sizes the program gives them: a header's own
    // least section size follows the widest character of the header's font,
    // which the cells are not drawn in.
    Native->horizontalHeader()->setDefaultSectionSize(64);
    // With a least size of 1, very small column and row sizes set by the program are kept as
    // given.
    Native->horizontalHeader()->setMinimumSectionSize(1);
    Native->verticalHeader()->setDefaultSectionSize(24);
    Native->verticalHeader()->setMinimumSectionSize(1);
    // The fixed rows' view shares the table's model, so its cells are the same items. It has no
    // scroll bars, no selection and no focus; sideways it follows the table through the connection
    // below. Its viewport is filtered so column borders can be dragged there.
    auto* fixedRows = new QTableView(Native);
    fixedRows->setObjectName(FixedRowsName);
    fixedRows->setModel(Native->model());
    fixedRows->setItemDelegate(new TCellPainter(*this));
    fixedRows->horizontalHeader()->hide();
    fixedRows->verticalHeader()->hide();
    fixedRows->horizontalHeader()->setMinimumSectionSize(1);
    fixedRows->verticalHeader()->setMinimumSectionSize(1);
    fixedRows->verticalHeader()->setDefaultSectionSize(24);
    fixedRows->setFrameShape(QFrame::NoFrame);
    fixedRows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedRows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedRows->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    fixedRows->setSelectionMode(QAbstractItemView::NoSelection);
    fixedRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedRows->setFocusPolicy(Qt::NoFocus);
    fixedRows->viewport()->installEventFilter(this);
    QObject::connect(Native->horizontalHeader(), &QHeaderView::sectionResized, fixedRows,
                     [fixedRows](int col, int, int width) { fixedRows->setColumnWidth(col, width); });
    QObject::connect(Native->horizontalScrollBar(), &QScrollBar::valueChanged, fixedRows->horizontalScrollBar(),
                     &QScrollBar::setValue);
    SetTabStop(true);
    SetNativeWidget(Native);
    Native->viewport()->installEventFilter(this);
    resize(320, 120);
    // Creates an item for every cell, so item() is non-null for each cell inside the grid from
    // here on.
    PaintFixed();
    Native->setCurrentCell(CurrentRow, CurrentCol);
    QObject::connect(Native, &QTableWidget::currentCellChanged, [this](int row, int col, int oldRow, int oldCol) {
        RunGuarded([&] {
        // A change the grid made itself arrives with the same cell and is ignored. Any other
        // change goes through FocusCell; if that is refused (a fixed cell, no cell, or a veto from
        // OnSelectCell), the old cell is restored with signals blocked so this handler does not
        // run again.
        if (row == CurrentRow && col == CurrentCol)
            return;
        if (row < 0 || col < 0 || !FocusCell(col, row)) {
            QSignalBlocker block(Native);
            Native->setCurrentCell(oldRow, oldCol);
        }
        });
    });
}

TCustomDrawGrid::~TCustomDrawGrid() = default;

int TCustomDrawGrid::ColCount() const { return Native->columnCount(); }

void TCustomDrawGrid::SetColCount(int value)
{
    // The count never goes below 1, and PaintFixed creates items for any new cells.
    Native->setColumnCount(std::max(value, 1));
    PaintFixed();
}

int TCustomDrawGrid::RowCount() const { return Native->rowCount(); }

void TCustomDrawGrid::SetRowCount(int value)
{
    Native->setRowCount(std::max(value, 1));
    PaintFixed();
}

void TCustomDrawGrid::SetFixedCols(int value)
{
    // Fixed[0] counts fixed columns and Fixed[1] fixed rows. At least one column stays unfixed:
    // with 5 columns, a value of 9 becomes 4.
    Fixed[0] = std::clamp(value, 0, ColCount() - 1);
    PaintFixed();
}

void TCustomDrawGrid::SetFixedRows(int value)
{
    Fixed[1] = std::clamp(value, 0, RowCount() - 1);
    PaintFixed();
}

void TCustomDrawGrid::PaintFixed()
{
    LayFixedRows(*Native, Fixed[1]);
    // Fixed cells get the palette's button brush and can be enabled but not selected; the other
    // cells return to the default brush.
    QBrush fixed = Native->palette().button();
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) {
            QTableWidgetItem* item = Native->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                Native->setItem(r, c, item);
            }
            bool isFixed = r < Fixed[1] || c < Fixed[0];
            item->setBackground(isFixed ? fixed : QBrush());
            item->setFlags(isFixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    // Moves the current cell out of the fixed area, for example row 0 with one fixed row becomes
    // row 1. The std::max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    CurrentCol = std::clamp(CurrentCol, Fixed[0], std::max(ColCount() - 1, Fixed[0]));
    CurrentRow = std::clamp(CurrentRow, Fixed[1], std::max(RowCount() - 1, Fixed[1]));
    // Runs the scroll handling so the editor and TopLeftChanged see the new layout.
    ViewScrolled();
}

int TCustomDrawGrid::ColWidths(int col) const { return Native->columnWidth(col); }

int TCustomDrawGrid::ColumnsFitWidth() const
{
    // The header's length is the sum of the column widths, and the frame is added on both sides: 5
    // columns of 64 with a 1-pixel frame give 322.
    return Native->horizontalHeader()->length() + 2 * Native->frameWidth();
}

void TCustomDrawGrid::SetColWidths(int col, int value)
{
    // An unchanged width returns early, without calling ColWidthsChanged.
    if (value == Native->columnWidth(col))
        return;
    Native->setColumnWidth(col, value);
    ColWidthsChanged();
}

// Does nothing here; it is the hook that runs after widths change.
void TCustomDrawGrid::ColWidthsChanged() {}

// Any resize, move or show of the viewport lays the fixed rows out again. A wheel event uses its
// vertical delta, or the horizontal one when the vertical is 0, and the point is mapped to client
// coordinates; if DoMouseWheel handles it, the table never scrolls.
bool TCustomDrawGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Native->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        LayFixedRows(*Native, Fixed[1]);
    // Row heights and sizes change the table's layout after the scrolling
    // did: the top row is put back before the rows are painted.
    if (watched == Native->viewport() && event->type() == QEvent::Paint)
        AlignTopRow(*Native);
    // The wheel is offered to OnMouseWheel before the table scrolls.
    if (watched == Native->viewport() && event->type() == QEvent::Wheel) {
        auto& wheel = static_cast<QWheelEvent&>(*event);
        const int delta = wheel.angleDelta().y() ? wheel.angleDelta().y() : wheel.angleDelta().x();
        const QPoint p = Native->viewport()->mapTo(this, wheel.position().toPoint()) - ClientAreaOrigin(this);
        const TShiftState shift = ShiftStateOf(wheel.modifiers(), wheel.buttons());
        bool handled = false;
        RunGuarded([&] { handled = DoMouseWheel(shift, delta, {p.x(), p.y()}); });
        if (handled)
            return true;
    }
    // Column borders are caught in the fixed rows, which their own view
    // shows.
    const QTableView* fixedRows = FixedRowsView(*Native);
    // While goColSizing is set, the fixed rows' viewport skips TWinControl's filter; the view gets
    // the event only when SizingEvent returns false.
    if (fixedRows && watched == fixedRows->viewport() && (Options & goColSizing)) {
        bool eaten = false;
        RunGuarded([&] { eaten = SizingEvent(event); });
        return eaten;
    }
    return TWinControl::eventFilter(watched, event);
}

bool TCustomDrawGrid::SizingEvent(QEvent* event)
{
    // A border is caught within 3 pixels, in the fixed rows only.
    constexpr int Catch = 3;
    // A left press in a fixed row starts sizing on the first column whose right edge lies within 3
    // pixels. SizingStart keeps the press's distance from the edge so the border does not jump: an
    // edge at 100 pressed at 98 gives 2, and a move to 150 on a column starting at 36 gives width
    // 150 + 2 - 36 = 116.
    auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto& mouse = static_cast<QMouseEvent&>(*event);
    QPoint p = mouse.position().toPoint();
    if (type == QEvent::MouseButtonPress && mouse.button() == Qt::LeftButton) {
        int row = FixedRowsView(*Native)->rowAt(p.y());
        if (row < 0 || row >= Fixed[1])
            return false;
        for (int col = 0; col < ColCount(); ++col) {
            int right = Native->columnViewportPosition(col) + Native->columnWidth(col);
            if (std::abs(p.x() - right) <= Catch) {
                SizingCol = col;
                SizingStart = right - p.x();
                return true;
            }
        }
        return false;
    }
    // Moves and releases outside a drag are passed on to the view.
    if (SizingCol < 0)
        return false;
    int width = std::max(p.x() + SizingStart - Native->columnViewportPosition(SizingCol), 0);
    Native->setColumnWidth(SizingCol, width);
    // Widths change live while dragging, but ColWidthsChanged runs only once, on release.
    if (type == QEvent::MouseButtonRelease) {
        SizingCol = -1;
        ColWidthsChanged();
    }
    return true;
}

// Reads the height from the view that shows the row, because the other view hides it and reports
// 0.
int TCustomDrawGrid::RowHeights(int row) const { return RowView(*Native, row, Fixed[1]).rowHeight(row); }

void TCustomDrawGrid::SetRowHeights(int row, int value)
{
    // Both views get the height so they agree. A fixed row also changes the strip's height, so the
    // strip is laid out again.
    Native->setRowHeight(row, value);
    FixedRowsView(*Native)->setRowHeight(row, value);
    if (row < Fixed[1])
        LayFixedRows(*Native, Fixed[1]);
}

void TCustomDrawGrid::SetDefaultColWidth(int value)
{
    // Every existing column takes the new width, overriding widths set one by one.
    Native->horizontalHeader()->setDefaultSectionSize(value);
    for (int c = 0; c < ColCount(); ++c)
        Native->setColumnWidth(c, value);
    ColWidthsChanged();
}

int TCustomDrawGrid::DefaultRowHeight() const { return Native->verticalHeader()->defaultSectionSize(); }

void TCustomDrawGrid::SetDefaultRowHeight(int value)
{
    // Both views get the same default and the same height for every row.
    for (QTableView* view : {static_cast<QTableView*>(Native), FixedRowsView(*Native)}) {
        view->verticalHeader()->setDefaultSectionSize(value);
        for (int r = 0; r < RowCount(); ++r)
            view->setRowHeight(r, value);
    }
    LayFixedRows(*Native, Fixed[1]);
}

bool TCustomDrawGrid::FocusCell(int col, int row)
{
    // Fixed and out-of-range cells are refused. Choosing the current cell again succeeds without
    // asking OnSelectCell.
    if (col < Fixed[0] || row < Fixed[1] || col >= ColCount() || row >= RowCount())
        return false;
    if (col == CurrentCol && row == CurrentRow)
        return true;
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    if (!canSelect)
        return false;
    // The editor closes with its text accepted before the cell changes, so the text goes to the
    // old cell.
    HideEditor(true);
    CurrentCol = col;
    CurrentRow = row;
    {
        // Signals are blocked so the table's currentCellChanged handler does not call FocusCell
        // again.
        QSignalBlocker block(Native);
        Native->setCurrentCell(row, col);
    }
    if (Options & goAlwaysShowEditor)
        ShowEditor();
    return true;
}

// Rows scroll by whole rows; the table counts only the rows it shows,
// those past the fixed ones.
int TCustomDrawGrid::TopRow() const { return Fixed[1] + Native->verticalScrollBar()->value(); }

// The inverse of TopRow, never below 0: with one fixed row, a scroll value of 3 means TopRow 4,
// and SetTopRow(0) or SetTopRow(1) scrolls to 0.
void TCustomDrawGrid::SetTopRow(int value) { Native->verticalScrollBar()->setValue(std::max(value - Fixed[1], 0)); }

int TCustomDrawGrid::ScrollingRowsHeight() const { return Native->viewport()->height(); }

// Fixed columns are not hidden, so the scroll value is already a column index; the result is still
// never less than Fixed[0].
int TCustomDrawGrid::LeftCol() const { return std::max(Native->horizontalScrollBar()->value(), Fixed[0]); }

void TCustomDrawGrid::SetLeftCol(int value)
{
    Native->horizontalScrollBar()->setValue(value <= Fixed[0] ? 0 : value);
}

void TCustomDrawGrid::ViewScrolled()
{
    // The editor moves with its cell on every scroll, but TopLeftChanged runs only when the top
    // row or left column differs from the last one reported.
    AlignTopRow(*Native);
    const int top = TopRow();
    const int left = LeftCol();
    if (Editing)
        Editor->SetBoundsRect(CellRect(CurrentCol, CurrentRow));
    if (top == ShownTop && left == ShownLeft)
        return;
    ShownTop = top;
    ShownLeft = left;
    TopLeftChanged();
}

void TCustomDrawGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

TCanvas* TCustomDrawGrid::Canvas() const { return CellCanvas.get(); }

void TCustomDrawGrid::DrawCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const int col = index.column();
    const int row = index.row();
    // Fixed outranks selected when choosing the starting colours.
    TGridDrawState state = 0;
    if (option.state & QStyle::State_Selected)
        state |= gdSelected;
    if (option.state & QStyle::State_HasFocus)
        state |= gdFocused;
    if (col < Fixed[0] || row < Fixed[1])
        state |= gdFixed;
    // A fixed row is drawn by the fixed rows' view, the others by the table.
    const auto* view = qobject_cast<const QAbstractScrollArea*>(option.widget);
    // The origin comes from the view that is painting, so the Rect passed to OnDrawCell is in the
    // grid's client coordinates for both views.
    const QPoint origin = ViewportOrigin(*this, view ? *view : *Native);
    const QRect area = option.rect.translated(origin);
    TItemDrawScope scope(*CellCanvas, painter, area, origin, Font());
    if (state & gdFixed) {
        CellCanvas->Brush.Color = clBtnFace;
    } else if (state & gdSelected) {
        CellCanvas->Brush.Color = clHighlight;
        CellCanvas->Font.Color = clHighlightText;
    }
    RunGuarded([&] { OnDrawCell(this, col, row, RectOf(area), state); });
}

// The base grid stores no text; TStringGrid overrides this pair.
std::string TCustomDrawGrid::CellText(int, int) const { return {}; }

void TCustomDrawGrid::SetCellText(int, int, const std::string&) {}

TRect TCustomDrawGrid::CellRect(int col, int row) const
{
    QTableWidgetItem* item = Native->item(row, col);
    // Returns an empty rect for a cell that has no item, which includes any cell outside the grid.
    if (!item)
        return {};
    const QTableView& view = RowView(*Native, row, Fixed[1]);
    QRect r = view.visualRect(Native->model()->index(row, col));
    if (row >= Fixed[1]) {
        // Rows scroll by whole rows, so a row stands below the top row by
        // the heights of the rows between them. The table itself moves its
        // rows only when it next lays them out, after a height just changed.
        int y = 0;
        // Worked out from TopRow: with TopRow 4 and rows 4 and 5 of heights 24 and 30, row 6 lies
        // at y = 54. A row above TopRow gets a negative y.
        for (int k = TopRow(); k < row; ++k)
            y += Native->isRowHidden(k) ? 0 : Native->rowHeight(k);
        for (int k = row; k < TopRow(); ++k)
            y -= Native->isRowHidden(k) ? 0 : Native->rowHeight(k);
        r.moveTop(y);
    }
    r.translate(row < Fixed[1] ? FixedRowsOrigin(*this, *Native, Fixed[1]) : ViewportOrigin(*this, *Native));
    return RectOf(r);
}

void TCustomDrawGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    const QTableView* fixedRows = FixedRowsView(*Native);
    // A point inside the fixed strip is looked up in the fixed rows' view, any other in the table.
    // Outside every cell both results are -1.
    const QPoint inFixed = QPoint(x, y) - FixedRowsOrigin(*this, *Native, Fixed[1]);
    const bool onFixed = inFixed.y() >= 0 && inFixed.y() < FixedRowsHeight(*Native, Fixed[1]);
    const QTableView& view = onFixed ? *fixedRows : *Native;
    QPoint p = onFixed ? inFixed : QPoint(x, y) - ViewportOrigin(*this, *Native);
    col = view.columnAt(p.x());
    row = view.rowAt(p.y());
    if (col < 0 || row < 0)
        col = row = -1;
}

bool TCustomDrawGrid::EditorMode() const { return Editing; }

void TCustomDrawGrid::SetEditorMode(bool value)
{
    // Turning editor mode off accepts the edited text; CancelEdit discards it.
    if (value)
        ShowEditor();
    else
        HideEditor(true);
}

void TCustomDrawGrid::CancelEdit() { HideEditor(false); }

// The in-place list editor asks for this per cell; the base grid always gives a plain edit.
TEditStyle TCustomDrawGrid::GetEditStyle(int, int) { return esSimple; }

TInplaceEdit* TCustomDrawGrid::CreateEditor() { return new TInplaceEdit(*this); }

void TCustomDrawGrid::ShowEditor()
{
    // Needs goEditing. The editor is made once through the virtual CreateEditor and then reused;
    // its contents are loaded before it is placed over the current cell.
    if (Editing || !(Options & goEditing))
        return;
    if (!Editor) {
        Editor = CreateEditor();
        Editor->SetParent(this);
        Editor->AutoSelect = true;
    }
    Editor->UpdateContents();
    Editor->SetBoundsRect(CellRect(CurrentCol, CurrentRow));
    Editing = true;
    Editor->Show();
    Editor->raise();
    Editor->SetFocus();
    Editor->SelectAll();
}

void TCustomDrawGrid::HideEditor(bool accept)
{
    if (!Editing)
        return;
    // Editing is cleared first, so a call made while the editor is hiding returns at the check
    // above.
    Editing = false;
    if (auto* list = dynamic_cast<TInplaceEditList*>(Editor))
        list->CloseUp(false);
    // Any open pick list closes without accepting, and the text is read before the editor hides.
    // On accept, SetCellText runs before OnSetEditText.
    std::string text = Editor->Text();
    Editor->Hide();
    if (!accept)
        return;
    SetCellText(CurrentCol, CurrentRow, text);
    if (OnSetEditText)
        OnSetEditText(this, CurrentCol, CurrentRow, text);
}

uint32_t TCustomDrawGrid::GetDialogCode() const
{
    // Arrows and characters always go to the grid, but Tab does only with goTabs.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | ((Options & goTabs) ? DLGC_WANTTAB : 0);
}

void TCustomDrawGrid::KeyDown(uint16_t& key, TShiftState shift)
{
    TWinControl::KeyDown(key, shift);
    // Moves go through FocusCell, so a move past an edge or into a fixed cell simply does nothing.
    // VK_F1 + 1 (F2) opens the editor. Handled keys are zeroed; any other key returns unchanged.
    switch (key) {
    case VK_UP: FocusCell(CurrentCol, CurrentRow - 1); break;
    case VK_DOWN: FocusCell(CurrentCol, CurrentRow + 1); break;
    case VK_LEFT: FocusCell(CurrentCol - 1, CurrentRow); break;
    case VK_RIGHT: FocusCell(CurrentCol + 1, CurrentRow); break;
    case VK_TAB: FocusCell(CurrentCol + ((shift & ssShift) ? -1 : 1), CurrentRow); break;
    case VK_F1 + 1: ShowEditor(); break;
    case VK_RETURN:
        if (Options & goEditing)
            ShowEditor();
        break;
    default: return;
    }
    key = 0;
}

void TCustomDrawGrid::KeyPress(char32_t& key)
{
    TWinControl::KeyPress(key);
    // Only printable characters open the editor, and only with goEditing.
    if (key < U' ' || !(Options & goEditing))
        return;
    ShowEditor();
    if (Editing) {
        // The key that opened the editor is typed into it, over its
        // selected text; a read-only editor refuses it.
        QWidget* target = Editor->NativeWidget() ? Editor->NativeWidget() : Editor;
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&key, 1));
        QApplication::sendEvent(target, &typed);
    }
    // The key is consumed even when the editor did not open.
    key = 0;
}

void TCustomDrawGrid::DblClick()
{
    TWinControl::DblClick();
    // ShowEditor itself checks goEditing, so a double click edits only when editing is on.
    ShowEditor();
}

// -------------------------------------------------------------- TStringGrid

std::string TStringGrid::Cells(int col, int row) const
{
    // A missing item, as for a cell outside the grid, reads as empty text.
    QTableWidgetItem* item = Table()->item(row, col);
    return item ? item->text().toStdString() : std::string();
}

void TStringGrid::SetCells(int col, int row, const std::string& value)
{
    // The error carries the bad index, and the column is checked first: column 7 of 5 reports 7,
    // and a valid column with row -1 reports -1.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        RaiseListIndexError(col < 0 || col >= ColCount() ? col : row);
    QTableWidgetItem* item = Table()->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        Table()->setItem(row, col, item);
    }
    item->setText(QString::fromStdString(value));
}

// The in-place editor reads and writes this grid's text through Cells and SetCells.
std::string TStringGrid::CellText(int col, int row) const { return Cells(col, row); }

void TStringGrid::SetCellText(int col, int row, const std::string& value) { SetCells(col, row, value); }
