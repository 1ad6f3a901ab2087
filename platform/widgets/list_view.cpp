/*
 * Uses a QTreeWidget (Native) as a flat list. TListColumns maps header sections to TListColumn
 * objects, TListItems keeps one TListItem slot per top-level row, and TCustomListView connects the
 * tree's signals, painting and header events to the component's events. Items are made lazily: a
 * slot stays null until Existing creates its TListItem and stores the item's address in the row
 * under ItemRole, which ItemOf reads back to turn native rows into items. With owner data, Item
 * calls OnData on every access. Refresh copies text and alignment to the native row, and
 * BeginUpdate/EndUpdate hold this back and replay it at the end.
 */
#include "platform/system/application.h"
#include "platform/widgets/list_view.h"

#include "platform/system/exceptions.h"
#include "platform/drawing/ellipsis_text.h"
#include "platform/text/text_fit.h"
#include "platform/widgets/item_view_geometry.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Both roles lie above Qt::UserRole, so they do not collide with Qt's own roles: ItemRole holds a
// TListItem address and DropTargetRole marks the drop target row.
constexpr int ItemRole = Qt::UserRole + 1;
constexpr int DropTargetRole = Qt::UserRole + 2;
// SubItem returns this by reference for missing subitems, so it has to outlive every caller.
const std::string NoText;

// A row of the native tree without its item.
QTreeWidgetItem* NewRow(bool checkable)
{
    auto* native = new QTreeWidgetItem;
    // The tree never edits rows in place; caption editing goes through EditCaption's line edit.
    native->setFlags(native->flags() & ~Qt::ItemIsEditable);
    // Giving the row a check state is what makes the tree show a checkbox in column 0.
    if (checkable)
        native->setCheckState(0, Qt::Unchecked);
    return native;
}

Qt::Alignment QtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    // taLeftJustify and any other value both map to left.
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// -------------------------------------------------------------- TListColumn

void TListColumn::SetCaption(const std::string& value)
{
    ColumnCaption = value;
    // Rebuilds the header labels from all the columns and makes every existing item apply the
    // alignments again.
    View.RefreshColumns();
}

// DataIndex is the logical section, which stays fixed when FullDrag lets the user reorder
// sections.
int TListColumn::Width() const { return View.Native->columnWidth(DataIndex); }

// The width never goes below MinWidth or 0: SetWidth(10) on a column with MinWidth 30 gives 30.
void TListColumn::SetWidth(int value) { View.Native->setColumnWidth(DataIndex, std::max({value, ColumnMinWidth, 0})); }

void TListColumn::SetMinWidth(int value)
{
    ColumnMinWidth = std::max(value, 0);
    if (Width() < ColumnMinWidth)
        SetWidth(ColumnMinWidth);
}

void TListColumn::SetAlignment(TAlignment value)
{
    ColumnAlignment = value;
    View.RefreshColumns();
}

// This is the visual position, which differs from DataIndex once sections have been moved.
int TListColumn::Index() const { return View.Native->header()->visualIndex(DataIndex); }

TListColumn* TListColumns::Add()
{
    // The new column's data index is the current count, so data indexes run 0..Count-1 in creation
    // order; RefreshColumns adds the section to the tree before the width of 50 is set.
    Columns.push_back(View.CreateColumn(int(Columns.size())));
    View.RefreshColumns();
    Columns.back()->SetWidth(50);
    return Columns.back().get();
}

TListColumn* TListColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    // Items takes a visual position and maps it to the logical column, so Items(0) is the leftmost
    // column shown; an invalid logical index falls back to the position itself.
    int logical = View.Native->header()->logicalIndex(index);
    return Columns[size_t(logical < 0 ? index : logical)].get();
}

TListColumn* TListColumns::FindByID(int id) const
{
    // FindByID takes the logical (data) index; an out-of-range index gives nullptr instead of an
    // error.
    return id >= 0 && id < Count() ? Columns[size_t(id)].get() : nullptr;
}

void TListColumns::DeleteLast()
{
    if (Columns.empty())
        return;
    // Only the last column can be removed, so data indexes stay dense.
    Columns.pop_back();
    View.RefreshColumns();
}

void TListColumns::Clear()
{
    Columns.clear();
    View.RefreshColumns();
}

// ---------------------------------------------------------------- TListItem

TListItem::~TListItem()
{
    // The view's pointers to this item are cleared before the row goes: the drop target is reset
    // and an open edit is cancelled, not committed.
    if (View.Target == this)
        View.Target = nullptr;
    if (View.EditingItem == this)
        View.EndEditing(true);
    // Signals are blocked so that deleting the row does not run the view's selection handler while
    // this item is being destroyed.
    QSignalBlocker block(View.Native);
    delete Native;
}

void TListItem::Refresh()
{
    // Nothing is written while an update is open; EndUpdate refreshes every existing item when the
    // last one closes.
    if (View.ItemList.Updating > 0)
        return;
    Native->setText(0, QString::fromStdString(ItemCaption));
    // SubTexts[i] goes to column i+1, because column 0 holds the caption.
    for (int i = 0; i < int(SubTexts.size()); ++i)
        Native->setText(i + 1, QString::fromStdString(SubTexts[size_t(i)]));
    // Each cell's alignment comes from the column with the same data index.
    for (int column = 0; column < View.ColumnList.Count(); ++column)
        Native->setTextAlignment(column, QtAlignment(View.ColumnList.FindByID(column)->Alignment()));
}

void TListItem::SetCaption(const std::string& value)
{
    // OnChange fires with ctText only when the text differs, but setting the same caption still
    // refreshes the row.
    const bool changed = value != ItemCaption;
    ItemCaption = value;
    Refresh();
    if (changed && View.OnChange)
        View.OnChange(&View, this, ctText);
}

const std::string& TListItem::SubItem(int index) const
{
    // Out-of-range indexes read as an empty string and raise nothing.
    return index >= 0 && index < int(SubTexts.size()) ? SubTexts[size_t(index)] : NoText;
}

void TListItem::SetSubItem(int index, const std::string& value)
{
    if (index < 0)
        RaiseListIndexError(index);
    // Writing past the end grows the list with empty strings: setting index 3 on an item with one
    // subitem adds two empty ones.
    if (index >= int(SubTexts.size()))
        SubTexts.resize(size_t(index) + 1);
    SubTexts[size_t(index)] = value;
    Refresh();
}

void TListItem::ClearSubItems()
{
    // The cells are blanked first, because Refresh writes only the columns that still have text.
    for (int i = 0; i < int(SubTexts.size()); ++i)
        Native->setText(i + 1, QString());
    SubTexts.clear();
}

void TListItem::SetImageIndex(int value)
{
    Image = value;
    // Image indexes are read at paint time through Pictures, so a repaint is all that is needed.
    Update();
}

void TListItem::SetStateIndex(int value)
{
    State = value;
    Update();
}

int TListItem::SubItemImage(int index) const
{
    return index >= 0 && index < int(SubImages.size()) ? SubImages[size_t(index)] : -1;
}

void TListItem::SetSubItemImage(int index, int value)
{
    if (index < 0)
        RaiseListIndexError(index);
    // Gaps are filled with -1, and Pictures draws no image for that value.
    if (index >= int(SubImages.size()))
        SubImages.resize(size_t(index) + 1, -1);
    SubImages[size_t(index)] = value;
    Update();
}

// A row without a checkbox has no check state and reads as unchecked.
bool TListItem::Checked() const { return Native->checkState(0) == Qt::Checked; }

void TListItem::SetChecked(bool value) { Native->setCheckState(0, value ? Qt::Checked : Qt::Unchecked); }

bool TListItem::Selected() const { return Native->isSelected(); }

void TListItem::SetSelected(bool value) { Native->setSelected(value); }

bool TListItem::Focused() const { return View.Native->currentItem() == Native; }

void TListItem::SetFocused(bool value)
{
    // NoUpdate moves the current item without touching the selection.
    if (value)
        View.Native->setCurrentItem(Native, 0, QItemSelectionModel::NoUpdate);
    else if (Focused())
        View.Native->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

int TListItem::Index() const { return View.ItemList.IndexOf(this); }

TRect TListItem::DisplayRect(TDisplayCode code) const { return DisplayRect(code, View.RowPlace(this)); }

// The rectangles are in control coordinates. The row spans all visible columns, the icon is a
// square as wide as the row is high, and start skips 16 pixels each for a checkbox and a state
// image. For example, column 0 at left 0, a row 18 high, checkboxes and small images give an icon
// from 16 to 34 and a label from 34 to the end of the column.
TRect TListItem::DisplayRect(TDisplayCode code, const TRowPlace& place) const
{
    TRect row = View.SubItemRect(place, -1);
    TRect first = View.SubItemRect(place, 0);
    int icon = View.SmallImages ? row.Bottom - row.Top : 0;
    int start = first.Left + (View.HasCheckboxes ? 16 : 0) + (View.StateImages ? 16 : 0);
    switch (code) {
    case drBounds: return row;
    case drIcon: return {start, row.Top, start + icon, row.Bottom};
    case drLabel: return {start + icon, row.Top, first.Right, row.Bottom};
    case drSelectBounds: return {start, row.Top, first.Right, row.Bottom};
    }
    return row;
}

void TListItem::MakeVisible() { View.Native->scrollToItem(Native); }

void TListItem::Update() { View.Native->viewport()->update(); }

void TListItem::EditCaption()
{
    // Any edit already open is committed first.
    View.EndEditing(false);
    MakeVisible();
    auto* editor = new QLineEdit(View.Native->viewport());
    editor->setObjectName("KelvoItemEditor");
    editor->setText(QString::fromStdString(ItemCaption));
    const QRect rect = View.Native->visualItemRect(Native);
    // The editor runs from the row's left edge to the end of column 0 and is at least 80 pixels
    // wide.
    editor->setGeometry(rect.x(), rect.y(), std::max(View.Native->columnWidth(0) - rect.x(), 80), rect.height());
    editor->selectAll();
    editor->show();
    editor->setFocus();
    // EndEditing uses EditingItem to know an edit is open and finds the editor by its object name.
    View.EditingItem = this;
    TCustomListView* view = &View;
    // Once the edit has ended, IsEditing is false, so any later editingFinished from this editor
    // does nothing.
    QObject::connect(editor, &QLineEdit::editingFinished, editor, [view] {
        RunGuarded([view] {
            if (view->IsEditing())
                view->EndEditing(false);
        });
    });
}

// --------------------------------------------------------------- TListItems

TListItems::~TListItems() { Clear(); }

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index)
{
    // Out-of-range positions are clamped: Insert(-1) adds at the front and a large index appends.
    index = std::clamp(index, 0, Count());
    View.Native->insertTopLevelItem(index, NewRow(View.HasCheckboxes));
    // The slot starts null; Existing builds its item straight away.
    Items.insert(Items.begin() + index, nullptr);
    return Existing(index);
}

TListItem* TListItems::Existing(int index) const
{
    // A null slot is a row that exists in the tree without a TListItem; the item is created on
    // first use and its address is stored in the row so that ItemOf can find it.
    auto& slot = Items[size_t(index)];
    if (!slot) {
        QTreeWidgetItem* native = View.Native->topLevelItem(index);
        slot.reset(new TListItem(View, native));
        native->setData(0, ItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(slot.get())));
    }
    return slot.get();
}

void TListItems::SetCount(int value)
{
    value = std::max(value, 0);
    // Rows about to go first lose their currency and selection, with no signals sent.
    if (value < Count())
        LeaveRowsFrom(value);
    // Without owner data, rows are removed and added one item at a time through Delete and Add.
    if (!View.IsOwnerData) {
        while (Count() > value)
            Delete(Count() - 1);
        while (Count() < value)
            Add();
        return;
    }
    QSignalBlocker block(View.Native);
    // Popping a slot that holds an item deletes its row through the item's destructor; only rows
    // without an item are taken out of the tree here.
    while (Count() > value) {
        if (!Items.back())
            delete View.Native->takeTopLevelItem(Count() - 1);
        Items.pop_back();
    }
    QList<QTreeWidgetItem*> rows;
    // New owner-data rows are added in one call with null slots, so their items are made only when
    // asked for.
    for (int i = Count(); i < value; ++i)
        rows.append(NewRow(View.HasCheckboxes));
    View.Native->addTopLevelItems(rows);
    Items.resize(size_t(value));
}

void TListItems::LeaveRowsFrom(int first)
{
    QTreeWidget& tree = *View.Native;
    QItemSelectionModel& selection = *tree.selectionModel();
    QAbstractItemModel& model = *tree.model();
    // Moved as the view moves them when their row goes, but told nobody:
    // the removal tells nobody either.
    QSignalBlocker block(View.Native);
    // If the current row is among those going, currency moves to the row just above the first one
    // removed, or is cleared when no row is left above. Single selection uses setCurrentIndex,
    // which also selects that row; otherwise only the current index moves.
    const QModelIndex current = tree.currentIndex();
    if (current.isValid() && current.row() >= first) {
        const QModelIndex above = first > 0 ? model.index(first - 1, current.column()) : QModelIndex();
        if (!above.isValid())
            selection.clearCurrentIndex();
        else if (tree.selectionMode() == QAbstractItemView::SingleSelection)
            tree.setCurrentIndex(above);
        else
            selection.setCurrentIndex(above, QItemSelectionModel::NoUpdate);
    }
    // Every row from first to the last is then deselected across all columns.
    selection.select(QItemSelection(model.index(first, 0), model.index(Count() - 1, model.columnCount() - 1)),
                     QItemSelectionModel::Deselect);
}

void TListItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    // Out of the list first, so that nothing sees it half removed.
    std::unique_ptr<TListItem> item = std::move(Items[size_t(index)]);
    Items.erase(Items.begin() + index);
    // An item's destructor deletes its own row; only a row without an item is taken from the tree
    // here.
    if (!item) {
        QSignalBlocker block(View.Native);
        delete View.Native->takeTopLevelItem(index);
    }
}

void TListItems::Clear()
{
    // The drop target goes first, and the slots are moved out so that Items is already empty while
    // the item destructors run.
    View.Target = nullptr;
    std::vector<std::unique_ptr<TListItem>> items = std::move(Items);
    Items.clear();
    items.clear();
    // The rows no item was made for.
    QSignalBlocker block(View.Native);
    View.Native->clear();
}

TListItem* TListItems::Item(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    TListItem* item = Existing(index);
    // With owner data, OnData runs on every access, so the handler fills the item again each time.
    if (View.IsOwnerData && View.OnData)
        View.OnData(&View, item);
    return item;
}

int TListItems::IndexOf(const TListItem* item) const
{
    // IndexHint caches the last position found and is checked before use; a miss falls back to a
    // linear search, which updates the hint.
    if (item && item->IndexHint < Items.size() && Items[item->IndexHint].get() == item)
        return int(item->IndexHint);
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].get() == item) {
            item->IndexHint = i;
            return int(i);
        }
    return -1;
}

void TListItems::BeginUpdate()
{
    // Calls nest; only the outermost BeginUpdate turns painting off.
    if (Updating++ == 0)
        View.Native->setUpdatesEnabled(false);
}

void TListItems::EndUpdate()
{
    // An unmatched EndUpdate does nothing; only the last one refreshes the items and turns
    // painting back on.
    if (Updating == 0 || --Updating > 0)
        return;
    for (auto& item : Items)
        if (item)
            item->Refresh();
    View.Native->setUpdatesEnabled(true);
}

// ---------------------------------------------------------- TCustomListView

namespace {

// The look of a list view's header with a caption wider than its section
// ending in "…" where the section cuts it, not clipped at the side it is
// not aligned to.
class TCutCaptionStyle : public QProxyStyle {
public:
    // The style is parented to the header so it is deleted with it; a null base style makes
    // QProxyStyle use the application's style.
    explicit TCutCaptionStyle(QWidget* Header) : QProxyStyle(nullptr) { setParent(Header); }

    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override
    {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(Option);
        if (Element != CE_HeaderLabel || !header) {
            QProxyStyle::drawControl(Element, Option, Painter, Widget);
            return;
        }
        QStyleOptionHeader cut = *header;
        const QFontMetrics metrics = header->fontMetrics;
        // Shortens the label to the section's width with the header's own font metrics, so the cut
        // matches the drawn text.
        cut.text = QString::fromStdString(EndEllipsisText(
            [&](const std::string& text) { return metrics.horizontalAdvance(QString::fromStdString(text)); },
            header->text.toStdString(), header->rect.width()));
        QProxyStyle::drawControl(Element, &cut, Painter, Widget);
    }
};

} // namespace

TCustomListView::TCustomListView(TComponent* owner) : TWinControl(owner), Native(new TNativeItemTree)
{
    Native->setRootIsDecorated(false);
    Native->setItemsExpandable(false);
    // All rows share one height, which VisibleRowCount and Scroll measure on row 0.
    Native->setUniformRowHeights(true);
    Native->setAllColumnsShowFocus(false);
    // Selection starts as single cells in SingleSelection mode; SetRowSelect and SetMultiSelect
    // change this.
    Native->setSelectionBehavior(QAbstractItemView::SelectItems);
    Native->setSelectionMode(QAbstractItemView::SingleSelection);
    Native->setColumnCount(1);
    Native->setHeaderLabels({QString()});
    // The last column keeps its own width and does not stretch to fill the view.
    Native->header()->setStretchLastSection(false);
    Native->header()->setSectionsMovable(false);
    // A column may be as narrow as its own minimum width says; a caption
    // cut by it ends in "…" and shows whole in the header's hint.
    Native->header()->setMinimumSectionSize(0);
    Native->header()->setStyle(new TCutCaptionStyle(Native->header()));
    // The filter on the header's viewport gives eventFilter the tooltips and the mouse release
    // that ends column tracking.
    Native->header()->viewport()->installEventFilter(this);
    SetTabStop(true);
    SetNativeWidget(Native);
    resize(250, 150);
    Native->DrawRow = [this](QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                             const TNativeItemTree::TDrawDefault& drawDefault) {
        DrawRow(painter, option, index, drawDefault);
    };
    InstallViewDrawStages(*Native, *this, ViewCanvas, OnCustomDraw, OnAdvancedCustomDraw);
    // As on every control, with dmAutomatic a left press on the rows starts
    // a drag.
    Native->MouseSeen = [this](QMouseEvent& event) {
        RouteViewportMouse(*this, *Native, event);
        if (DragMode == dmAutomatic && event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton)
            BeginDrag(false);
    };
    // Column 0 shows the state image, 16 wide, then the small image; other columns show a subitem
    // image only when its index is 0 or more.
    Native->Pictures = [this](const QModelIndex& index) {
        std::vector<TItemPicture> pictures;
        const TListItem* item = ItemOf(Native->ItemFromIndex(index));
        if (!item)
            return pictures;
        if (index.column() == 0) {
            if (StateImages)
                pictures.push_back({StateImages, item->StateIndex(), 16});
            if (SmallImages)
                pictures.push_back({SmallImages, item->ImageIndex(), 0});
        } else if (SmallImages && item->SubItemImage(index.column() - 1) >= 0) {
            pictures.push_back({SmallImages, item->SubItemImage(index.column() - 1), 0});
        }
        return pictures;
    };
    // Each time the selection changes, every item selected at that moment is reported with
    // selected true, including items that were selected before.
    QObject::connect(Native, &QTreeWidget::itemSelectionChanged, [this] {
        RunGuarded([&] {
        for (auto* native : Native->selectedItems())
            if (TListItem* item = ItemOf(native))
                ItemSelected(item, true);
        });
    });
    QObject::connect(Native->model(), &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
        // Only check-state changes in column 0 reach OnChange, as ctState, with one call per row
        // in the range.
        if (!OnChange || first.column() != 0 || !roles.contains(Qt::CheckStateRole))
            return;
        RunGuarded([&] {
            for (int row = first.row(); row <= last.row(); ++row)
                if (TListItem* item = ItemOf(Native->ItemFromIndex(first.siblingAtRow(row))))
                    OnChange(this, item, ctState);
        });
    });
    QObject::connect(Native->header(), &QHeaderView::sectionClicked, [this](int logical) {
        RunGuarded([&] {
        if (OnColumnClick)
            if (TListColumn* column = ColumnList.FindByID(logical))
                OnColumnClick(this, column);
        });
    });
    // A section dragged below its column's minimum width is set back to that minimum and nothing
    // more happens. Otherwise the first resize made while the left button is down starts tracking,
    // and the release seen in eventFilter ends it.
    QObject::connect(Native->header(), &QHeaderView::sectionResized, [this](int logical, int, int size) {
        RunGuarded([&] {
        if (TListColumn* column = ColumnList.FindByID(logical); column && size < column->MinWidth()) {
            column->SetWidth(column->MinWidth());
            return;
        }
        if (!Tracking && (QApplication::mouseButtons() & Qt::LeftButton)) {
            Tracking = true;
            if (OnBeginTrack)
                OnBeginTrack(this, logical);
        }
        });
    });
}

TCustomListView::~TCustomListView()
{
    Native->header()->viewport()->removeEventFilter(this);
    // Items go while the view still exists, because each item's destructor uses View.
    ItemList.Clear();
}

bool TCustomListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Native->header()->viewport()) {
        if (event->type() == QEvent::ToolTip) {
            ShowCutCaption(static_cast<QHelpEvent&>(*event));
            // Header tooltips are always consumed here: a cut caption is shown whole, and any
            // other tooltip is hidden.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && Tracking) {
            Tracking = false;
            // Tracking ends with the column under the mouse at release, which need not be the one
            // that was resized.
            int column = Native->header()->logicalIndexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (OnEndTrack)
                OnEndTrack(this, column);
        }
        return false;
    }
    return TWinControl::eventFilter(watched, event);
}

void TCustomListView::ShowCutCaption(const QHelpEvent& event)
{
    const TListColumn* column = ColumnList.FindByID(Native->header()->logicalIndexAt(event.pos()));
    // Only a column narrower than the width its caption needs gets the tooltip.
    if (column && column->Width() < CaptionFitWidth(*column))
        QToolTip::showText(event.globalPos(), QString::fromStdString(column->Caption()), Native->header()->viewport());
    else
        QToolTip::hideText();
}

void TCustomListView::RefreshColumns()
{
    // With no columns the tree still keeps one column, with an empty header label.
    int count = std::max(ColumnList.Count(), 1);
    Native->setColumnCount(count);
    QStringList labels;
    for (int i = 0; i < ColumnList.Count(); ++i) {
        TListColumn* column = ColumnList.FindByID(i);
        labels << QString::fromStdString(column->Caption());
        Native->headerItem()->setTextAlignment(i, QtAlignment(column->Alignment()));
    }
    if (labels.isEmpty())
        labels << QString();
    Native->setHeaderLabels(labels);
    for (auto& item : ItemList.Items)
        if (item)
            item->Refresh();
}

void TCustomListView::SetCheckboxes(bool value)
{
    HasCheckboxes = value;
    // Every row, with or without an item, gains or loses its checkbox: a new box starts unchecked,
    // and clearing the role removes it.
    for (int i = 0; i < Native->topLevelItemCount(); ++i) {
        QTreeWidgetItem* native = Native->topLevelItem(i);
        if (value)
            native->setCheckState(0, Qt::Unchecked);
        else
            native->setData(0, Qt::CheckStateRole, QVariant());
    }
}

bool TCustomListView::RowSelect() const
{
    return Native->selectionBehavior() == QAbstractItemView::SelectRows;
}

void TCustomListView::SetRowSelect(bool value)
{
    Native->setSelectionBehavior(value ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // allColumnsShowFocus follows row selection so that the focus frame spans the whole row.
    Native->setAllColumnsShowFocus(value);
}

bool TCustomListView::FullDrag() const { return Native->header()->sectionsMovable(); }

void TCustomListView::SetFullDrag(bool value) { Native->header()->setSectionsMovable(value); }

bool TCustomListView::ShowColumnHeaders() const { return !Native->isHeaderHidden(); }

void TCustomListView::SetShowColumnHeaders(bool value) { Native->setHeaderHidden(!value); }

bool TCustomListView::MultiSelect() const
{
    return Native->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TCustomListView::SetMultiSelect(bool value)
{
    Native->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QTreeWidget* TCustomListView::Tree() const { return Native; }

uint32_t TCustomListView::GetDialogCode() const { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListView::DrawRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                              const std::function<void(const std::optional<TRowLook>&)>& drawDefault)
{
    // Owner data is asked again for every row shown.
    TListItem* item = IsOwnerData ? ItemList.Item(index.row()) : ItemOf(Native->ItemFromIndex(index));
    const bool ownerDrawn = OwnerDraw && OnDrawItem;
    // The default painting runs unless an item exists and a draw event is set; owner drawing needs
    // both OwnerDraw and OnDrawItem.
    if (!item || (!ownerDrawn && !OnCustomDrawItem && !OnAdvancedCustomDrawItem)) {
        drawDefault(std::nullopt);
        return;
    }
    TCustomDrawState state = 0;
    if (item->Selected())
        state |= cdsSelected;
    if (item->Focused() && Native->hasFocus())
        state |= cdsFocused;
    if (item->Checked())
        state |= cdsChecked;
    if (!isEnabled())
        state |= cdsDisabled;
    // The area moves from viewport to control coordinates, which is the space the events'
    // rectangles use.
    const QPoint origin = ViewportOrigin(*this, *Native);
    const QRect area = option.rect.translated(origin);
    // While this row draws, RowPlace returns DrawnPlace for the item, so DisplayRect inside a
    // handler matches the row being painted; the scope guard clears it on every exit.
    DrawnItem = item;
    DrawnPlace = {area.top(), area.bottom() + 1, origin.x()};
    const auto drawn = qScopeGuard([this] { DrawnItem = nullptr; });
    if (ownerDrawn) {
        DrawViewStage(ViewCanvas, painter, area, origin, Font(), [&](bool&) {
            // QRect's right() and bottom() are inclusive, so 1 is added to give the exclusive
            // edges that TRect uses.
            OnDrawItem(this, item, TRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1}, state);
        });
        return;
    }
    DrawItemStages(ViewCanvas, painter, area, origin, Font(), option.font,
                   [&](TCustomDrawStage stage, bool& defaultDraw) {
                       // OnCustomDrawItem is asked only in the pre-paint stage; if it clears
                       // defaultDraw, the advanced handler is skipped for that stage.
                       if (stage == cdPrePaint && OnCustomDrawItem)
                           OnCustomDrawItem(this, item, state, defaultDraw);
                       if (defaultDraw && OnAdvancedCustomDrawItem)
                           OnAdvancedCustomDrawItem(this, item, state, stage, defaultDraw);
                   },
                   bool(OnAdvancedCustomDrawItem), drawDefault);
}

TListItem* TCustomListView::ItemOf(const QTreeWidgetItem* native) const
{
    if (!native)
        return nullptr;
    // The address stored by Existing comes first; a row without one gets its item through Item,
    // which also calls OnData for owner data.
    if (auto* item = reinterpret_cast<TListItem*>(native->data(0, ItemRole).value<quintptr>()))
        return item;
    const int row = Native->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(native));
    return row >= 0 ? ItemList.Item(row) : nullptr;
}

void TCustomListView::SetOwnerData(bool value)
{
    if (value == IsOwnerData)
        return;
    // Switching modes drops every item and row.
    ItemList.Clear();
    IsOwnerData = value;
}

TListItem* TCustomListView::Selected() const
{
    auto selected = Native->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    // The first selected item in list order.
    TListItem* first = nullptr;
    // selectedItems is not in list order, so the item with the lowest Index wins.
    for (auto* native : selected) {
        TListItem* item = ItemOf(native);
        if (!first || item->Index() < first->Index())
            first = item;
    }
    return first;
}

void TCustomListView::SetSelected(TListItem* item)
{
    Native->clearSelection();
    if (item)
        item->SetSelected(true);
}

TListItem* TCustomListView::ItemFocused() const { return ItemOf(Native->currentItem()); }

void TCustomListView::SetItemFocused(TListItem* item)
{
    if (item)
        item->SetFocused(true);
    else
        Native->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

TListItem* TCustomListView::TopItem() const
{
    // The row at (1,1) in the viewport is the first one shown; the result is nullptr when no row
    // is there.
    return ItemOf(Native->itemAt(QPoint(1, 1)));
}

int TCustomListView::VisibleRowCount() const
{
    if (ItemList.Count() == 0)
        return 0;
    // Uses row 0's height, or a font line plus 4 when row 0 has no height yet, and counts whole
    // rows: a viewport 200 high with rows of 20 gives 10.
    int row = Native->visualItemRect(Native->topLevelItem(0)).height();
    if (row <= 0)
        row = Native->fontMetrics().height() + 4;
    return Native->viewport()->height() / row;
}

void TCustomListView::SetDropTarget(TListItem* item)
{
    if (Target == item)
        return;
    // The role is cleared on the old target and set on the new one, and the viewport is then
    // repainted.
    if (Target)
        Target->Native->setData(0, DropTargetRole, QVariant());
    Target = item;
    if (item)
        item->Native->setData(0, DropTargetRole, true);
    Native->viewport()->update();
}

void TCustomListView::Invalidate()
{
    TWinControl::Invalidate();
    // The tree's viewport, where the rows are drawn, is repainted as well.
    Native->viewport()->update();
}

TListItem* TCustomListView::GetItemAt(int x, int y) const
{
    // x and y are control coordinates; after the viewport origin is taken off, any point outside
    // the viewport, the header included, gives nullptr.
    QPoint p = QPoint(x, y) - ViewportOrigin(*this, *Native);
    if (!Native->viewport()->rect().contains(p))
        return nullptr;
    return ItemOf(Native->itemAt(p));
}

THitTests TCustomListView::GetHitTestInfoAt(int x, int y) const
{
    QPoint p = QPoint(x, y) - ViewportOrigin(*this, *Native);
    if (THitTests outside = OutsideHitTests(p, Native->viewport()->size()))
        return outside;
    TListItem* item = ItemOf(Native->itemAt(p));
    if (!item)
        return htNowhere;
    auto inside = [x, y](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
    TRect first = SubItemRect(item, 0);
    // Outside column 0 the point is only on the item; inside it, a point left of the icon is on
    // the state icon or checkbox area, and a point right of it is on the label.
    if (!inside(first))
        return htOnItem;
    if (inside(item->DisplayRect(drIcon)))
        return htOnItem | htOnIcon;
    if (x < item->DisplayRect(drIcon).Left)
        return htOnItem | htOnStateIcon;
    return htOnItem | htOnLabel;
}

TRect TCustomListView::SubItemRect(const TListItem* item, int subItem) const
{
    return SubItemRect(RowPlace(item), subItem);
}

TRowPlace TCustomListView::RowPlace(const TListItem* item) const
{
    // During DrawRow the row being painted uses its recorded place instead of visualItemRect.
    if (item == DrawnItem)
        return DrawnPlace;
    QRect row = Native->visualItemRect(item->Native);
    QPoint offset = ViewportOrigin(*this, *Native);
    row.translate(offset);
    return {row.top(), row.bottom() + 1, offset.x()};
}

TRect TCustomListView::SubItemRect(const TRowPlace& row, int subItem) const
{
    if (subItem < 0) {
        int width = 0;
        for (int i = 0; i < Native->columnCount(); ++i)
            width += Native->isColumnHidden(i) ? 0 : Native->columnWidth(i);
        // The whole row starts at row.Left shifted by the horizontal scroll and spans the widths
        // of all visible columns.
        return {row.Left - Native->horizontalScrollBar()->value(), row.Top,
                row.Left - Native->horizontalScrollBar()->value() + width, row.Bottom};
    }
    // subItem is a logical section here, and sectionViewportPosition already accounts for
    // scrolling.
    int left = Native->header()->sectionViewportPosition(subItem) + row.Left;
    return {left, row.Top, left + Native->columnWidth(subItem), row.Bottom};
}

void TCustomListView::Scroll(int dx, int dy)
{
    // Horizontal scrolling moves by pixels.
    Native->horizontalScrollBar()->setValue(Native->horizontalScrollBar()->value() + dx);
    if (dy != 0 && ItemList.Count() > 0) {
        // Rows scroll whole: DY goes to the nearest number of rows, half a
        // row counting as one.
        const int row = std::max(Native->visualItemRect(Native->topLevelItem(0)).height(), 1);
        // For example, with rows 20 high, dy 29 gives (58+20)/40 = 1 row, dy 30 gives 80/40 = 2,
        // and dy 9 gives 0.
        const int rows = (2 * std::abs(dy) + row) / (2 * row);
        Native->verticalScrollBar()->setValue(Native->verticalScrollBar()->value() + (dy < 0 ? -rows : rows));
    }
}

std::unique_ptr<TListColumn> TCustomListView::CreateColumn(int dataIndex)
{
    return std::unique_ptr<TListColumn>(new TListColumn(*this, dataIndex));
}

void TCustomListView::EndEditing(bool cancel)
{
    if (!EditingItem)
        return;
    TListItem* item = EditingItem;
    // EditingItem is cleared first, so anything that checks IsEditing during the rest of this call
    // finds no edit open.
    EditingItem = nullptr;
    auto* editor = Native->viewport()->findChild<QLineEdit*>("KelvoItemEditor");
    // Without an editor, the item's own caption is used and the commit leaves the text as it was.
    std::string text = editor ? editor->text().toStdString() : item->Caption();
    if (editor) {
        editor->hide();
        // Gone from the searches at once: the next edit may open before
        // the deletion is processed.
        editor->setObjectName(QString());
        editor->deleteLater();
    }
    if (cancel)
        return;
    // OnEdited runs before the caption is set, and SetCaption then fires OnChange only if the text
    // differs.
    if (OnEdited)
        OnEdited(this, item, text);
    item->SetCaption(text);
    // Focus goes back from the editor to the view.
    setFocus();
}

void TCustomListView::ItemSelected(TListItem* item, bool selected)
{
    if (OnSelectItem)
        OnSelectItem(this, item, selected);
}
