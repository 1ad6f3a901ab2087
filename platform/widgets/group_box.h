#pragma once
// TCustomGroupBox: a frame with a caption that groups the controls inside
// it; it takes no focus. The base draws the classic etched frame with the
// caption in its top edge; children aligned in it stay inside the frame,
// below the caption. TGroupBox is the plain group box of forms.

#include "platform/forms/controls.h"

class TCustomGroupBox : public TCustomControl {
public:
    explicit TCustomGroupBox(TComponent* AOwner);

protected:
    void Paint() override;
    void AdjustClientRect(TRect& Rect) const override;
    void TextChanged(const std::string& Value) override;
};

class TGroupBox : public TCustomGroupBox {
public:
    using TCustomGroupBox::TCustomGroupBox;
};
