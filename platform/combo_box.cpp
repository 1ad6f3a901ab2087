#include "platform/combo_box.h"

#include "platform/application.h"
#include "platform/text_case.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPixmap>

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), Box(new QComboBox)
{
    SetTabStop(true);
    SetNativeWidget(Box);
    QObject::connect(Box, qOverload<int>(&QComboBox::activated), [this](int) {
        RunGuarded([this] {
            if (OnChange)
                OnChange(this);
        });
    });
    resize(145, 21);
}

std::vector<std::string> TComboBox::Items() const
{
    std::vector<std::string> items;
    for (int i = 0; i < Box->count(); ++i)
        items.push_back(Box->itemText(i).toStdString());
    return items;
}

void TComboBox::SetItems(const std::vector<std::string>& value)
{
    Box->clear();
    for (const std::string& item : value)
        AddItem(item, 0);
}

void TComboBox::AddItem(const std::string& item, int object) { Box->addItem(QString::fromStdString(item), object); }

int TComboBox::Count() const { return Box->count(); }

int TComboBox::Object(int index) const { return Box->itemData(index).toInt(); }

int TComboBox::ItemIndex() const { return Box->currentIndex(); }

void TComboBox::SetItemIndex(int value) { Box->setCurrentIndex(value >= 0 && value < Box->count() ? value : -1); }

int TComboBox::IndexOf(const std::string& text) const
{
    const std::string key = AnsiUpperCase(text);
    for (int i = 0; i < Box->count(); ++i)
        if (AnsiUpperCase(Box->itemText(i).toStdString()) == key)
            return i;
    return -1;
}

void TComboBox::SetItemImage(int index, const QImage& image)
{
    Box->setIconSize(image.size());
    Box->setItemIcon(index, QIcon(QPixmap::fromImage(image)));
}

void TComboBox::SetDropDownWidth(int width) { Box->view()->setMinimumWidth(width); }
