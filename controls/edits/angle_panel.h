#pragma once
// The popup of the angle edit: a dial (TAngleSelector) that shows the angle
// as a needle and sets it with the mouse, four quick-angle buttons chosen
// by the edit's range and the calculator button.

#include "controls/edits/angle_edit.h"
#include "controls/edits/popup_panel_parts.h"

#include <string>
#include <vector>

// The distance from P to the segment from Q to E: the perpendicular one
// where P projects onto the segment, else to the nearer end; a segment of
// length 1 or less counts as its start Q.
double DistanceToSegment(double PX, double PY, double QX, double QY, double EX, double EY);

// The angle a press at (X, Y) sets on a dial centred at (CX, CY): the
// compass angle from the centre (0 up, clockwise) rounded to ten arc
// minutes, taken from the origin, brought within 180 degrees of the range's
// middle and clamped to the range.
long double DialAngleAt(int X, int Y, int CX, int CY, TAngleOrigin Origin, TAngleRange Range);

// The quick angles of a range, in degrees.
std::vector<int> QuickAngles(TAngleRange Range);

class TAngleSelector : public TPopupSelector {
public:
    TAngleSelector(TComponent* AOwner, TAngleEdit* Edit);

    TAngleEdit* Edit() const { return OwnerEdit; }

    // A label of the dial as last drawn: its text and the rectangle of its
    // text cell, moved clear of the ring where the font's metrics need it.
    struct TDialLabel {
        std::string Text;
        TRect Box;
    };
    const std::vector<TDialLabel>& DrawnLabels() const { return Labels; }

protected:
    // The dial with the needle at the edit's angle.
    void Draw(TCanvas& Canvas) override;
    // Sets the angle the mouse points at.
    void Track(int X, int Y) override;
    // Closes the popup once the mouse handling is over.
    void TrackEnd() override;

private:
    void DrawLabels(TCanvas& Canvas);

    TAngleEdit* OwnerEdit;
    std::vector<TDialLabel> Labels;
};

class TAnglePanel : public TCustomControl {
public:
    explicit TAnglePanel(TAngleEdit* Edit);

    TAngleSelector* Dial() const { return AngleDial; }
    const std::vector<TPopupSpeedButton*>& QuickButtons() const { return Quick; }
    TPopupSpeedButton* CalculatorButton() const { return Calculator; }
    void InvalidateDial();

protected:
    void Paint() override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;

private:
    // Opens the calculator dialog on the edit's angle.
    void AngleCalculatorClick(TObject* Sender);

    TAngleEdit* OwnerEdit;
    TAngleSelector* AngleDial;
    std::vector<TPopupSpeedButton*> Quick;
    TPopupSpeedButton* Calculator;
};
