/*
 * TButton wraps a QPushButton whose clicked signal runs Click under RunGuarded. DialogKey handles
 * Return and Escape, and DialogChar handles the caption's accelerator, and both of them also end
 * in Click.
 */
#include "platform/widgets/buttons.h"

#include "platform/system/application.h"
#include "platform/forms/forms.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

TButton::TButton(TComponent* owner) : TWinControl(owner), Button(new QPushButton)
{
    SetTabStop(true);
    SetNativeWidget(Button);
    QObject::connect(Button, &QPushButton::clicked, [this] { RunGuarded([this] { Click(); }); });
    resize(75, 25);
}

void TButton::TextChanged(const std::string& value)
{
    Button->setText(QString::fromStdString(value));
}

void TButton::Click()
{
    // OnClick handlers may destroy the button or its form; the QPointers become null then, so
    // ModalResult is neither read nor handed on.
    QPointer<TButton> alive(this);
    TForm* form = GetParentForm(this);
    QPointer<TForm> formAlive(form);
    TWinControl::Click();
    if (alive && formAlive && form && ModalResult != mrNone)
        form->SetModalResult(ModalResult);
}

bool TButton::ReturnActs() const
{
    if (Focused())
        return true;
    // Return reaches the default button only while the focused widget belongs to no TButton, so
    // another focused button takes Return instead.
    auto* focused = dynamic_cast<TButton*>(FindControl(QApplication::focusWidget()));
    return Default && !focused;
}

bool TButton::DialogKey(uint16_t key, TShiftState)
{
    if ((key == VK_RETURN && ReturnActs()) || (key == VK_ESCAPE && Cancel)) {
        Click();
        return true;
    }
    return false;
}

bool TButton::DialogChar(char32_t key)
{
    if (!IsAccel(key, Caption()))
        return false;
    if (CanFocus())
        SetFocus();
    Click();
    return true;
}
