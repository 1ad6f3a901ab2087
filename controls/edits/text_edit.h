#pragma once
// TTextEdit: the free-text field of the editor's windows. A complex edit
// without arrows and button by default, with a no-value state shown as the
// grey NoneText (also while the edit has the focus) that any change of the
// text ends, and events through which its form validates characters and
// the whole value.

#include "controls/edits/text_edits.h"

// The no-value text of a TTextEdit unless its form gives another.
inline constexpr const char* DefaultNoneText = "(нет)";

class TTextEdit : public TCustomTextEdit {
public:
    explicit TTextEdit(TComponent* AOwner);

    bool GetNone() override { return IsNone; }
    void SetNone(bool Value) override;
    const std::string& NoneText() const { return NoneCaption; }
    void SetNoneText(const std::string& Value);
    // Whether a form stores NoneText: when it differs from the default.
    bool NoneTextStored() const { return NoneCaption != DefaultNoneText; }

    std::string GetDisplayText() override;

    TNotifyEvent OnButtonClick;
    TCharValidateEvent OnCharValidate;
    TCheckValueEvent OnCheckValue;

protected:
    void Change() override;
    void TextChanged(const std::string& Value) override;
    void CheckValue() override;
    bool IsValidChar(char32_t Key) override;
    void ButtonClick() override;

private:
    bool IsNone = false;
    std::string NoneCaption = DefaultNoneText;
};
