#pragma once
// The clock popup of the time edits: an anti-aliased analogue clock whose
// hands follow the mouse, four quick hours and a "Сейчас: " line that shows
// the current time every second and sets it when clicked. The panel holds
// no value of its own: it reads and changes the edit that owns it.

#include "controls/edits/date_time_edit.h"
#include "controls/edits/popup_panel_parts.h"

#include <array>

class TTimer;

// The hours of the quick buttons, left to right.
inline constexpr std::array<int, 4> QuickHours{8, 12, 16, 20};

// Color laid over Pixel with Coverage (0..1) of it showing.
TColor BlendClockPixel(TColor Pixel, TColor Color, double Coverage);

// The distance of two times of day (fractions of a day) on the 24-hour
// circle: at most half a day.
double CircularDayDistance(double A, double B);

// The value a press at (X, Y) on a clock centred at (CX, CY) sets from
// Value: the time the hands point at, to the minute, in the morning or the
// afternoon, whichever lies nearer Value's time of day (the afternoon on a
// tie), on Value's day.
TDateTime ClockTimeAt(TDateTime Value, int X, int Y, int CX, int CY);

class TTimeSelector : public TPopupSelector {
public:
    explicit TTimeSelector(TComponent* AOwner);

    TCustomDateTimeEdit* Edit() const;

protected:
    // The clock with the hands at the edit's time.
    void Draw(TCanvas& Canvas) override;
    // Sets the time the hands point at.
    void Track(int X, int Y) override;
    // Closes the popup once the mouse handling is over.
    void TrackEnd() override;

private:
    void DrawNumerals(TCanvas& Canvas);
};

class TTimePanel : public TCustomControl {
public:
    explicit TTimePanel(TCustomDateTimeEdit* Edit);

    TCustomDateTimeEdit* Edit() const { return OwnerEdit; }
    TTimeSelector* Clock() const { return Selector; }
    TPopupLabel* NowLabel() const { return NowCaption; }
    TTimer* Timer() const { return ClockTicker; }
    TPopupSpeedButton* HourButton(int Index) const { return Hours[Index]; }

    // Repaints the clock.
    void UpdateSelector();
    // Shows the current time in the now label.
    void ClockTimer(TObject* Sender);

protected:
    void CreateWnd() override;
    void Paint() override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;

private:
    TCustomDateTimeEdit* OwnerEdit;
    TTimeSelector* Selector;
    TPopupLabel* NowCaption;
    TTimer* ClockTicker;
    std::array<TPopupSpeedButton*, 4> Hours{};
};
