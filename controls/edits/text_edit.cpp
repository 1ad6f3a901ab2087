/*
 * Keeps the no-value flag in step with the text: setting it clears the text, any text change drops
 * it, and while set the display shows NoneCaption. The checks and the button go to the form's
 * events.
 */
#include "controls/edits/text_edit.h"

TTextEdit::TTextEdit(TComponent* owner) : TCustomTextEdit(owner)
{
    SetArrowsShow(false);
    SetButtonShow(false);
}

void TTextEdit::SetNone(bool value)
{
    if (value == IsNone)
        return;
    // The text is cleared while IsNone is still false. A text-change report from it then calls
    // SetNone(false) as a no-op instead of undoing the state.
    if (value)
        SetText("");
    IsNone = value;
    UpdateFace();
}

void TTextEdit::SetNoneText(const std::string& value)
{
    if (value == NoneCaption)
        return;
    NoneCaption = value;
    if (IsNone)
        UpdateFace();
}

std::string TTextEdit::GetDisplayText()
{
    return IsNone ? NoneCaption : TCustomTextEdit::GetDisplayText();
}

void TTextEdit::Change()
{
    TCustomTextEdit::Change();
    SetNone(false);
}

void TTextEdit::TextChanged(const std::string& value)
{
    TCustomTextEdit::TextChanged(value);
    SetNone(false);
}

void TTextEdit::CheckValue()
{
    if (OnCheckValue)
        OnCheckValue(this);
}

bool TTextEdit::IsValidChar(char32_t key)
{
    bool valid = true;
    if (OnCharValidate)
        OnCharValidate(this, key, valid);
    return valid;
}

void TTextEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
    else
        TCustomTextEdit::ButtonClick();
}
