#pragma once
// TButton: a push button. Clicking it fires OnClick and then gives its
// form the button's ModalResult (when not mrNone). Return clicks the
// default button (or the focused button), Escape the cancel button, and the
// accelerator of its caption clicks it.

#include "platform/forms/controls.h"
#include "platform/forms/modal_results.h"

class QPushButton;

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);

    bool Default = false;
    bool Cancel = false;
    TModalResult ModalResult = mrNone;

    void Click() override;
    bool DialogKey(uint16_t Key, TShiftState Shift) override;
    bool DialogChar(char32_t Key) override;

protected:
    void TextChanged(const std::string& Value) override;

private:
    // Whether Return acts on this button now: it has the focus, or it is the
    // default button and no other button has it.
    bool ReturnActs() const;
    QPushButton* Button;
};
