/*
 * TCheckListBox keeps each row's text, check state and owner object inside its QListWidgetItem, so
 * taking or moving an item carries all three. Code changes run under a QSignalBlocker, so only
 * user actions reach itemChanged and currentRowChanged, which turn into OnClickCheck and OnClick
 * under RunGuarded. Accessors that take an index raise through CheckIndex, except Checked and
 * SetChecked, which ignore rows outside the list. TRowDragStarter watches mouse events on the
 * viewport and calls BeginDrag for dmAutomatic.
 */
#include "platform/widgets/check_list_box.h"

#include "platform/system/application.h"
#include "platform/drawing/system_metrics.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/item_view_geometry.h"

#include <QListWidget>
#include <QMouseEvent>

#include <cstdlib>

namespace {

// The row's object pointer is stored as a quintptr under this role.
constexpr int ObjectRole = Qt::UserRole;

QListWidgetItem* NewRow(const std::string& Text, void* Object)
{
    auto* item = new QListWidgetItem(QString::fromStdString(Text));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
    return item;
}

// Starts the drag of a list with DragMode dmAutomatic once the mouse has
// moved the system's drag distance from a left press on its rows; a press
// alone still selects and checks rows as usual.
class TRowDragStarter : public QObject {
public:
    // Parented to the viewport, so it is deleted with it.
    TRowDragStarter(TCheckListBox& Box, QWidget& Rows) : QObject(&Rows), Box(Box) { Rows.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = static_cast<const QMouseEvent&>(*Event);
            // Only a left press arms a drag, and From records where it began.
            Pressed = mouse.button() == Qt::LeftButton;
            From = mouse.position().toPoint();
            // Returning false lets the list still select and check on the press.
            return false;
        }
        case QEvent::MouseButtonRelease: Pressed = false; return false;
        case QEvent::MouseMove: {
            const auto& mouse = static_cast<const QMouseEvent&>(*Event);
            if (!Pressed || Box.DragMode != dmAutomatic || !(mouse.buttons() & Qt::LeftButton))
                return false;
            const QPoint moved = mouse.position().toPoint() - From;
            // The drag starts only once one axis reaches its system distance; with both set to 4,
            // a move of (3, 3) stays a press and (4, 0) starts a drag.
            if (std::abs(moved.x()) < GetSystemMetrics(SM_CXDRAG) && std::abs(moved.y()) < GetSystemMetrics(SM_CYDRAG))
                return false;
            // Cleared so that one press starts at most one drag.
            Pressed = false;
            RunGuarded([this] { Box.BeginDrag(true); });
            // The move is consumed, so the list does not also handle it.
            return true;
        }
        default: return false;
        }
    }

private:
    TCheckListBox& Box;
    bool Pressed = false;
    QPoint From;
};

} // namespace

TCheckListBox::TCheckListBox(TComponent* owner) : TWinControl(owner), List(new QListWidget)
{
    SetTabStop(true);
    SetNativeWidget(List);
    // The viewport owns the filter object, so nothing keeps this pointer.
    new TRowDragStarter(*this, *List->viewport());
    QObject::connect(List, &QListWidget::itemChanged, [this](QListWidgetItem* item) {
        RunGuarded([this, item] {
            // The view takes a click on a box for the box alone; the row
            // becomes current first (OnClick), as a press anywhere on it
            // does, so that OnClickCheck finds the row it was given.
            if (List->currentItem() != item)
                List->setCurrentItem(item);
            if (OnClickCheck)
                OnClickCheck(this);
        });
    });
    QObject::connect(List, &QListWidget::currentRowChanged, [this](int) {
        RunGuarded([this] {
            if (OnClick)
                OnClick(this);
        });
    });
    resize(121, 97);
}

std::vector<std::string> TCheckListBox::Items() const
{
    std::vector<std::string> items;
    for (int i = 0; i < List->count(); ++i)
        items.push_back(List->item(i)->text().toStdString());
    return items;
}

void TCheckListBox::SetItems(const std::vector<std::string>& value)
{
    // Blocked, so filling the list fires neither OnClick nor OnClickCheck.
    const QSignalBlocker quiet(List);
    // Clearing drops the old rows' checks and objects along with the rows.
    List->clear();
    for (const std::string& text : value)
        List->addItem(NewRow(text, nullptr));
}

int TCheckListBox::Count() const { return List->count(); }

void TCheckListBox::CheckIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        RaiseListIndexError(index);
}

std::string TCheckListBox::Item(int index) const
{
    CheckIndex(index, Count());
    return List->item(index)->text().toStdString();
}

void TCheckListBox::SetItem(int index, const std::string& value)
{
    CheckIndex(index, Count());
    const QSignalBlocker quiet(List);
    List->item(index)->setText(QString::fromStdString(value));
}

void* TCheckListBox::Objects(int index) const
{
    CheckIndex(index, Count());
    // Reverses NewRow's pointer-to-integer storage, and a row never given an object returns null.
    return reinterpret_cast<void*>(List->item(index)->data(ObjectRole).value<quintptr>());
}

void TCheckListBox::SetObjects(int index, void* value)
{
    CheckIndex(index, Count());
    const QSignalBlocker quiet(List);
    List->item(index)->setData(ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(value)));
}

void TCheckListBox::AddItem(const std::string& text, void* object) { Insert(Count(), text, object); }

void TCheckListBox::Insert(int index, const std::string& text, void* object)
{
    // The limit is Count + 1 so that Count appends: with 3 rows, index 3 adds a fourth and index 4
    // raises.
    CheckIndex(index, Count() + 1);
    const QSignalBlocker quiet(List);
    List->insertItem(index, NewRow(text, object));
}

void TCheckListBox::Delete(int index)
{
    CheckIndex(index, Count());
    const QSignalBlocker quiet(List);
    // takeItem hands the item over, so it must be deleted here.
    delete List->takeItem(index);
}

void TCheckListBox::Clear()
{
    const QSignalBlocker quiet(List);
    List->clear();
}

void TCheckListBox::Move(int curIndex, int newIndex)
{
    CheckIndex(curIndex, Count());
    // newIndex must name an existing row, because the item is taken out first: moving 0 to 2 in A,
    // B, C gives B, C and then B, C, A.
    CheckIndex(newIndex, Count());
    if (curIndex == newIndex)
        return;
    const QSignalBlocker quiet(List);
    // Taking and inserting can shift the current row, so the current item is kept and restored by
    // pointer.
    QListWidgetItem* current = List->currentItem();
    QListWidgetItem* moved = List->takeItem(curIndex);
    List->insertItem(newIndex, moved);
    List->setCurrentItem(current);
}

bool TCheckListBox::Checked(int index) const
{
    // QListWidget::item returns null outside the list, so a bad index reads as unchecked instead
    // of raising.
    const QListWidgetItem* item = List->item(index);
    return item != nullptr && item->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool value)
{
    // An index outside the list is ignored.
    QListWidgetItem* item = List->item(index);
    if (item == nullptr)
        return;
    const QSignalBlocker quiet(List);
    item->setCheckState(value ? Qt::Checked : Qt::Unchecked);
}

int TCheckListBox::ItemIndex() const { return List->currentRow(); }

void TCheckListBox::SetItemIndex(int value)
{
    const QSignalBlocker quiet(List);
    // Blocked, so a change from code fires no OnClick.
    List->setCurrentRow(value);
}

int TCheckListBox::ItemAtPos(TPoint pos, bool existing) const
{
    const TRect client = ClientRect();
    // Points outside the client area give -1 before the view is asked.
    if (pos.X < client.Left || pos.X >= client.Right || pos.Y < client.Top || pos.Y >= client.Bottom)
        return -1;
    // The view's indexAt works in viewport coordinates, hence the subtraction of ViewportOrigin
    // from the client point.
    const QModelIndex found = List->indexAt(QPoint(pos.X, pos.Y) - ViewportOrigin(*this, *List));
    if (found.isValid())
        return found.row();
    // A point inside the client area but below the last row gives Count unless Existing asks for
    // -1.
    return existing ? -1 : Count();
}
