/*
 * TToolBar puts tool buttons in a horizontal layout on Row, inside one exclusive QButtonGroup that
 * Row owns. A button's index is its place in Buttons, Names and Hints, which grow together. Clicks
 * of the user and of ClickButton reach OnButtonClick with that index.
 */
#include "platform/tool_bar.h"

#include "platform/application.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

namespace {
constexpr int ButtonSize = 23;
} // namespace

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner), Row(new QWidget)
{
    SetNativeWidget(Row);
    auto* layout = new QHBoxLayout(Row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch stays last, because buttons go in at their index before it, which packs them to
    // the left.
    layout->addStretch();
    // The group is found later only through findChild on Row, so Row must own no other
    // QButtonGroup.
    auto* group = new QButtonGroup(Row);
    group->setExclusive(true);
    resize(150, 29);
}

int TToolBar::AddCheckButton(const std::string& name, const std::string& hint, const QImage& picture)
{
    auto* button = new QToolButton(Row);
    button->setObjectName(QString::fromStdString(name));
    button->setToolTip(QString::fromStdString(hint));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedSize(ButtonSize, ButtonSize - 1);
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    button->setIconSize(picture.size());
    // The index is the count before the push_backs below, so buttons are numbered 0, 1, 2 in the
    // order they are added.
    const int index = ButtonCount();
    auto* layout = static_cast<QHBoxLayout*>(Row->layout());
    layout->insertWidget(index, button);
    Row->findChild<QButtonGroup*>()->addButton(button, index);
    // OnButtonClick is read when the click happens, so it may be set after the button is added.
    QObject::connect(button, &QToolButton::clicked, [this, index] {
        RunGuarded([this, index] {
            if (OnButtonClick)
                OnButtonClick(index);
        });
    });
    Buttons.push_back(button);
    Names.push_back(name);
    Hints.push_back(hint);
    return index;
}

bool TToolBar::Down(int index) const
{
    // An index outside the row reads as not down rather than failing.
    return index >= 0 && index < ButtonCount() && Buttons[index]->isChecked();
}

void TToolBar::SetDown(int index, bool value)
{
    if (index >= 0 && index < ButtonCount())
        Buttons[index]->setChecked(value);
}

int TToolBar::FirstDown() const
{
    for (int i = 0; i < ButtonCount(); ++i)
        if (Buttons[i]->isChecked())
            return i;
    return -1;
}

void TToolBar::ClickButton(int index)
{
    if (index >= 0 && index < ButtonCount())
        Buttons[index]->click();
}
