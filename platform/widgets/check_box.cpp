/*
 * TCheckBox and TRadioButton hold their own state (BoxState, ButtonChecked) and push it onto the
 * Qt widget each time it is set. User clicks come back through Toggle or Clicked, so every change
 * goes through SetState or SetChecked, which fire Click only on a real change and only while
 * clicks are enabled. Radio buttons group by parent: checking one unchecks its siblings.
 */
#include "platform/widgets/check_box.h"

#include "platform/system/application.h"
#include "platform/forms/published_properties.h"

#include <QCheckBox>
#include <QRadioButton>

// --------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner), Box(new QCheckBox)
{
    SetTabStop(true);
    SetNativeWidget(Box);
    // Tristate lets the native box show the grey state, and Toggle decides whether that state is
    // reached.
    Box->setTristate(true);
    // Qt would change the state itself; the box goes through Toggle instead.
    QObject::connect(Box, &QCheckBox::clicked, [this] { RunGuarded([this] { Toggle(); }); });
    resize(97, 17);
}

void TCheckBox::SetState(TCheckBoxState value)
{
    // The native box is set before the equality test, so a state Qt changed on its own click is
    // put back even when BoxState stays the same.
    Box->setCheckState(value == cbChecked ? Qt::Checked : value == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    if (value == BoxState)
        return;
    BoxState = value;
    if (!ClicksDisabled)
        Click();
}

void TCheckBox::Toggle()
{
    switch (BoxState) {
    // With AllowGrayed the cycle is unchecked, grey, checked, unchecked; without it, unchecked and
    // checked alternate.
    case cbUnchecked: SetState(AllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

bool TCheckBox::DialogChar(char32_t key)
{
    if (!IsAccel(key, Caption()) || !CanFocus())
        return false;
    SetFocus();
    Toggle();
    return true;
}

void TCheckBox::TextChanged(const std::string& value) { Box->setText(QString::fromStdString(value)); }

// ------------------------------------------------------------ TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner), Button(new QRadioButton)
{
    SetNativeWidget(Button);
    // Which buttons go together is decided here, by parent.
    Button->setAutoExclusive(false);
    QObject::connect(Button, &QRadioButton::clicked, [this] {
        // Qt has changed the state itself already; the button decides.
        Button->setChecked(ButtonChecked);
        RunGuarded([this] { Clicked(); });
    });
    resize(113, 17);
}

// Any value other than "1" unchecks the button.
void TRadioButton::ApplyAnswerField(const std::string& value) { SetChecked(value == "1"); }

void TRadioButton::SetChecked(bool value)
{
    // Set before the equality test, which undoes a change the widget made by itself.
    Button->setChecked(value);
    if (value == ButtonChecked)
        return;
    ButtonChecked = value;
    // Only the checked button of a group is a tab stop.
    SetTabStop(value);
    if (!value)
        return;
    // Each sibling's SetChecked(false) returns early when it is already unchecked, and unchecking
    // fires no Click, so the loop does not recurse further or fire extra events.
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i)); sibling && sibling != this)
                sibling->SetChecked(false);
    // Click fires for checking only, once per button that becomes checked.
    if (!ClicksDisabled)
        Click();
}

void TRadioButton::Clicked() { SetChecked(true); }

bool TRadioButton::DialogChar(char32_t key)
{
    if (!IsAccel(key, Caption()) || !CanFocus())
        return false;
    SetFocus();
    SetChecked(true);
    return true;
}

void TRadioButton::TextChanged(const std::string& value) { Button->setText(QString::fromStdString(value)); }

const TPropertyTable& TCheckBox::PublishedProperties() const
{
    // The table is built once and chains to TWinControl's table, so inherited properties stay
    // published.
    static const TPropertyTable table(
        {BooleanProperty<TCheckBox>("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)},
        &TWinControl::PublishedProperties());
    return table;
}
