#pragma once
// The thin complex edits: TCustomTextEdit adds a Text that code sets
// without a report, TCustomUpDownEdit is the base of the stepping edits,
// and TComplexEdit is the general-purpose edit whose steps, checks and
// button are its form's events.

#include "controls/edits/complex_edit.h"

class TCustomTextEdit : public TCustomComplexEdit {
public:
    using TCustomComplexEdit::TCustomComplexEdit;

    // The edit text. Setting it fires neither OnChange nor the timer and
    // keeps the committed text, so leaving the edit later reports the
    // difference.
    std::string Text() const { return EditText(); }
    void SetText(const std::string& Value);
};

class TCustomUpDownEdit : public TCustomTextEdit {
public:
    using TCustomTextEdit::TCustomTextEdit;

    // Whether a form stores the None property: only when it is set.
    bool NoneStored() { return AllowNone() && GetNone(); }
};

class TComplexEdit : public TCustomUpDownEdit {
public:
    using TCustomUpDownEdit::TCustomUpDownEdit;

    // Any control of the form, dropped down by the button when there is no
    // OnButtonClick; the edit never frees it and forgets it when it goes.
    using TCustomComplexEdit::SetPopupControl;

    TUpDownEvent OnUpDown;
    TCheckValueEvent OnCheckValue;
    TCharValidateEvent OnCharValidate;
    TNotifyEvent OnButtonClick;

protected:
    void UpDown(TUpDownDirection Direction) override;
    void CheckValue() override;
    bool IsValidChar(char32_t Key) override;
    void ButtonClick() override;
};
