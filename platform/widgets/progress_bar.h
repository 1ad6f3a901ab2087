#pragma once
// TProgressBar: how far a long task has come, as a bar filling a sunken
// frame from the left, in blocks or (Smooth) as one band.

#include "platform/forms/controls.h"

class TProgressBar : public TCustomControl {
public:
    explicit TProgressBar(TComponent* AOwner);

    // The range (0 to 100 by default); the position stays within it.
    int Min() const { return Lowest; }
    void SetMin(int Value);
    int Max() const { return Highest; }
    void SetMax(int Value);
    int Position() const { return Current; }
    void SetPosition(int Value);

    // StepIt advances the position by Step (10 by default); past the end
    // it starts over from the beginning of the range.
    int Step = 10;
    void StepIt();

    bool Smooth() const { return SmoothBar; }
    void SetSmooth(bool Value);

    // The width of the filled part within the frame, in pixels.
    int FilledWidth() const;

protected:
    void Paint() override;

private:
    int Lowest = 0;
    int Highest = 100;
    int Current = 0;
    bool SmoothBar = false;
};
