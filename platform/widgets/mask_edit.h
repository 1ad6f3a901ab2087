#pragma once
// TCustomMaskEdit: an edit whose text follows an edit mask (edit_mask.h).
// EditText is the text as shown, literals and blanks included (a text
// shorter than the mask is kept as it is given); Text is the text read
// back by the mask's rules. Typing overwrites, one position at a time, and
// the caret skips the literals; Escape gives back the text the edit had
// when it was entered. Without a mask it is a plain edit.

#include "platform/widgets/edit.h"
#include "platform/widgets/edit_mask.h"

class TCustomMaskEdit : public TCustomEdit {
public:
    explicit TCustomMaskEdit(TComponent* AOwner);

    const std::string& EditMask() const { return MaskText; }
    void SetEditMask(const std::string& Value);
    bool IsMasked() const { return !Mask.Empty(); }

    std::string EditText() const { return TCustomEdit::GetText(); }
    void SetEditText(const std::string& Value);

    // Raises EDBEditError, with the caret on it, when a required position
    // of a changed masked text is empty.
    virtual void ValidateEdit();

protected:
    std::string GetText() const override;
    void TextChanged(const std::string& Value) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoEnter() override;
    void DoExit() override;

private:
    // Overwrites the selection or the position under the caret with C;
    // false when the mask refuses it.
    bool InsertChar(char32_t C);
    // Empties the input positions from First up to Last (exclusive).
    void ClearRange(size_t First, size_t Last);
    void SetMaskedText(const std::u32string& Text, size_t Caret);

    std::string MaskText;
    TEditMask Mask;
    std::string TextOnEnter;
};

class TMaskEdit : public TCustomMaskEdit {
public:
    using TCustomMaskEdit::TCustomMaskEdit;
};
