#pragma once
// What the edits' popup panels (the angle dial, the calendar and the clock)
// are built from besides their own selector: a speed button and a label
// that open no context menu, and the raised band the classic look frames
// the selector with.

#include "platform/label.h"
#include "platform/speed_button.h"

class TCanvas;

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
