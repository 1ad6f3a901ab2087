#pragma once
// TCheckBox and TRadioButton: the two-state (or three-state) check box and
// the radio button, over Qt's native buttons. A change of state fires
// OnClick unless clicks are disabled; a radio button that becomes checked
// unchecks the radio buttons beside it (same parent).

#include "platform/forms/controls.h"

class QCheckBox;
class QRadioButton;

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);

    TCheckBoxState State() const { return BoxState; }
    virtual void SetState(TCheckBoxState Value);
    bool Checked() const { return BoxState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    // Whether a click goes through the grey state.
    bool AllowGrayed = false;
    // Unchecked, checked, grey (when allowed), unchecked.
    void Toggle();

    // While set, changes of state fire no OnClick.
    bool ClicksDisabled = false;

    bool DialogChar(char32_t Key) override;

    // Publishes Checked.
    const TPropertyTable& PublishedProperties() const override;

protected:
    void TextChanged(const std::string& Value) override;

private:
    QCheckBox* Box;
    TCheckBoxState BoxState = cbUnchecked;
};

class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* AOwner);

    bool Checked() const { return ButtonChecked; }
    virtual void SetChecked(bool Value);

    bool ClicksDisabled = false;

    bool DialogChar(char32_t Key) override;
    // A modal answer's field: "1" checks the button, "0" unchecks it.
    void ApplyAnswerField(const std::string& Value) override;

protected:
    void TextChanged(const std::string& Value) override;
    // A click of the user: checks the button.
    virtual void Clicked();

private:
    QRadioButton* Button;
    bool ButtonChecked = false;
};
