#pragma once
// TCustomGroupBox: a frame with a caption that groups the controls inside
// it; it takes no focus. The base draws the classic etched frame with the
// caption in its top edge.

#include "platform/controls.h"

class TCustomGroupBox : public TCustomControl {
public:
    explicit TCustomGroupBox(TComponent* AOwner);

protected:
    void Paint() override;
    void TextChanged(const std::string& Value) override;
};
