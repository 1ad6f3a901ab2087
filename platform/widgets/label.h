#pragma once
// TLabel: a caption drawn in the control's font on its parent's background
// (or over what the parent drew, when Transparent). With AutoSize the label
// takes the size of its text.

#include "platform/forms/graphic_control.h"

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    bool AutoSize() const { return FitsText; }
    void SetAutoSize(bool Value);
    // The width of Text in the label's font.
    int TextWidth(const std::string& Text) const;

    // Where the text stands across a label wider than it.
    TAlignment Alignment = taLeftJustify;
    // Leaves the parent's painting behind the text.
    bool Transparent = false;

protected:
    void Paint() override;
    void TextChanged(const std::string& Value) override;
    void WndProc(TMessage& Message) override;

private:
    void FitText();
    bool FitsText = true;
};
