/*
 * Hands the complex edit's hooks to the form's events. A button without a handler drops down the
 * popup.
 */
#include "controls/edits/text_edits.h"

void TCustomTextEdit::SetText(const std::string& value)
{
    SetEditTextQuietly(value);
}

void TComplexEdit::UpDown(TUpDownDirection direction)
{
    if (OnUpDown)
        OnUpDown(this, direction);
}

void TComplexEdit::CheckValue()
{
    if (OnCheckValue)
        OnCheckValue(this);
}

bool TComplexEdit::IsValidChar(char32_t key)
{
    // A character is accepted unless the handler clears valid.
    bool valid = true;
    if (OnCharValidate)
        OnCharValidate(this, key, valid);
    return valid;
}

void TComplexEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
    else
        DropDown();
}
