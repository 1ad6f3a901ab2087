#include "platform/widgets/tool_bar.h"

#include "platform/system/exceptions.h"
#include "platform/widgets/tool_button.h"

#include <QApplication>

#include <vector>

namespace {

std::vector<TToolButton*> ButtonsOf(const TToolBar& bar)
{
    std::vector<TToolButton*> buttons;
    for (int i = 0; i < bar.ControlCount(); ++i)
        if (auto* button = dynamic_cast<TToolButton*>(bar.Controls(i)))
            buttons.push_back(button);
    return buttons;
}

} // namespace

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner)
{
    resize(150, 29);
    // A click gives the bar the focus before its button acts (else Qt would
    // give it to the first control behind the bar that takes clicks); the
    // bar hands it straight back, so that the buttons' commands act on the
    // control the user works in.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == this && old && old->window() == window())
            old->setFocus(Qt::OtherFocusReason);
    });
}

int TToolBar::ButtonCount() const
{
    return int(ButtonsOf(*this).size());
}

TToolButton* TToolBar::Buttons(int index) const
{
    const auto buttons = ButtonsOf(*this);
    if (index < 0 || index >= int(buttons.size()))
        RaiseListIndexError(index);
    return buttons[size_t(index)];
}

int TToolBar::FirstDown() const
{
    const auto buttons = ButtonsOf(*this);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->Down())
            return int(i);
    return -1;
}

void TToolBar::SetImages(TCustomImageList* value)
{
    ButtonImages = value;
    for (TToolButton* button : ButtonsOf(*this))
        button->Invalidate();
}

void TToolBar::SetButtonSize(int width, int height)
{
    ButtonW = width;
    ButtonH = height;
    ArrangeButtons();
}

void TToolBar::SetFlat(bool value)
{
    FlatButtons = value;
    for (TToolButton* button : ButtonsOf(*this))
        button->Invalidate();
}

void TToolBar::ArrangeButtons()
{
    if (Arranging)
        return;
    Arranging = true;
    int x = 0, y = 0;
    for (TToolButton* button : ButtonsOf(*this)) {
        if (!button->Visible())
            continue;
        const int width = button->RowWidth();
        button->SetBounds(x, y, width, ButtonH);
        x += width;
        if (button->Wrap()) {
            x = 0;
            y += ButtonH;
        }
    }
    Arranging = false;
}
