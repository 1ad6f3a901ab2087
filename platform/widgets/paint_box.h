#pragma once
// TPaintBox: a blank area the program draws itself: OnPaint draws on
// Canvas (its font and brush those of the box) at every paint, and
// Invalidate asks for one.

#include "platform/forms/graphic_control.h"

class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* AOwner);

    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};
