#pragma once
// TCustomComboEdit: a combo box with a "none" state showing NoneText in
// grey, a list as wide as its widest entry, a hint that shows the whole text
// when it does not fit, and colours following the enabled state.
// TComboEdit is the one forms place.

#include "platform/widgets/combo_box.h"

#include <string>

class TCustomComboEdit : public TCustomComboBox {
public:
    explicit TCustomComboEdit(TComponent* AOwner);

    const std::string& NoneText() const { return NoneCaption; }
    void SetNoneText(const std::string& Value);

    // AutoDroppedWidth on clears DroppedWidth; a DroppedWidth above 0 turns
    // it off; a negative one is kept as 0.
    bool AutoDroppedWidth() const { return AutoWidth; }
    void SetAutoDroppedWidth(bool Value);
    int DroppedWidth() const { return ListWidth; }
    void SetDroppedWidth(int Value);
    // The width the list opens with.
    int ListDropWidth() const;

    // Turning AutoHint off clears Hint.
    bool AutoHint() const { return HintAuto; }
    void SetAutoHint(bool Value);
    const std::string& AutoHintFormat() const { return HintFormat; }
    void SetAutoHintFormat(const std::string& Value);
    const std::string& AutoHintSimple() const { return HintSimple; }
    void SetAutoHintSimple(const std::string& Value);
    virtual void UpdateAutoHint();

    void SetEnabled(bool Value) override;

protected:
    // Reading clears the none flag once an entry is selected.
    bool None();
    // True clears the text and the selection; False only clears the flag.
    void SetNone(bool Value);

    void Change() override;
    void DropDown() override;
    void TextChanged(const std::string& Value) override;
    void Resize() override;

private:
    void ClearNone();
    void ShowNone();
    void ApplyColors();
    bool NoneShown = false;
    std::string NoneCaption = "(нет)";
    bool AutoWidth = false;
    int ListWidth = 0;
    bool HintAuto = false;
    std::string HintFormat;
    std::string HintSimple;
};

class TComboEdit : public TCustomComboEdit {
public:
    using TCustomComboEdit::TCustomComboEdit;
    using TCustomComboEdit::None;
    using TCustomComboEdit::SetNone;
    // The colour follows the enabled state alone.
    void SetColor(TColor) {}
};
