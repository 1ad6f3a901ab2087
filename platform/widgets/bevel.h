#pragma once
// TBevel: a lowered or raised box, frame or single edge line that sets
// parts of a form apart; it draws nothing else and takes no input.

#include "platform/forms/graphic_control.h"

enum TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : uint8_t { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);

    TBevelShape Shape() const { return BevelShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return BevelStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape BevelShape = bsBox;
    TBevelStyle BevelStyle = bsLowered;
};
