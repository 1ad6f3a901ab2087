#pragma once
// TGraphicControl: a control without input focus of its own (a label, a
// picture) that paints itself: Paint draws on Canvas into its screen image.

#include "platform/forms/controls.h"

#include <memory>

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TControlCanvas* Canvas() const { return ControlCanvas.get(); }

protected:
    // Paints the control through Canvas, clipped to the area being painted.
    virtual void Paint();

private:
    std::unique_ptr<TControlCanvas> ControlCanvas;
};
