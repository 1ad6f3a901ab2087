#pragma once
// What the edits' popup panels (the angle dial, the calendar and the clock)
// are built from: the base of their selectors, a speed button and a label
// that open no context menu, and the raised band the classic look frames
// the selector with.

#include "platform/forms/controls.h"
#include "platform/widgets/label.h"
#include "platform/widgets/speed_button.h"

class TCanvas;

// The selector of a popup panel: it takes no focus, opens no context menu,
// paints through an off-screen picture and follows the mouse from a
// left-button press on it to the release.
class TPopupSelector : public TCustomControl {
public:
    explicit TPopupSelector(TComponent* AOwner);

protected:
    // Draws the whole selector into Canvas.
    virtual void Draw(TCanvas& Canvas) = 0;
    // The mouse at (X, Y) with the left button held, the press included.
    virtual void Track(int X, int Y) = 0;
    // The left button released after a press on the selector.
    virtual void TrackEnd() = 0;

    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;

private:
    bool Tracking = false;
};

// A speed button and a label inside a popup: no context menu opens there.
class TPopupSpeedButton : public TSpeedButton {
public:
    using TSpeedButton::TSpeedButton;

protected:
    void DoContextPopup(TPoint MousePos, bool& Handled) override;
};

class TPopupLabel : public TLabel {
public:
    using TLabel::TLabel;

protected:
    void DoContextPopup(TPoint MousePos, bool& Handled) override;
};

// A raised edge on the Sides (BF_ flags) of R, with what lies inside the
// edge filled with Canvas's brush.
void DrawRaisedBand(TCanvas& Canvas, TRect R, unsigned Sides);
