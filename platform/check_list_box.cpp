/*
 * Wraps a Qt list widget as a control whose rows carry check boxes. The widget's itemChanged
 * signal drives OnClickCheck. SetItems and SetChecked therefore block signals while they change
 * rows, so only the user's toggles fire the event.
 */
#include "platform/check_list_box.h"

#include "platform/application.h"

#include <QListWidget>

TCheckListBox::TCheckListBox(TComponent* owner) : TWinControl(owner), List(new QListWidget)
{
    SetTabStop(true);
    SetNativeWidget(List);
    QObject::connect(List, &QListWidget::itemChanged, [this](QListWidgetItem*) {
        RunGuarded([this] {
            if (OnClickCheck)
                OnClickCheck(this);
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
    const QSignalBlocker quiet(List);
    List->clear();
    for (const std::string& text : value) {
        // Giving List as the parent inserts the item into the list, which then owns it.
        auto* item = new QListWidgetItem(QString::fromStdString(text), List);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

int TCheckListBox::Count() const { return List->count(); }

bool TCheckListBox::Checked(int index) const
{
    // item returns null for an index out of range, which reads as unchecked.
    const QListWidgetItem* item = List->item(index);
    return item != nullptr && item->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool value)
{
    QListWidgetItem* item = List->item(index);
    // An index out of range is ignored.
    if (item == nullptr)
        return;
    const QSignalBlocker quiet(List);
    item->setCheckState(value ? Qt::Checked : Qt::Unchecked);
}

int TCheckListBox::ItemIndex() const { return List->currentRow(); }

void TCheckListBox::SetItemIndex(int value) { List->setCurrentRow(value); }
