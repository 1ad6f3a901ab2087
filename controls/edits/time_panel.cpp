/*
 * Draws the clock popup of a date-time edit and sets the edit's time from the mouse. TTimePanel
 * lays out four hour buttons, the dial selector and a caption showing the current time, which a
 * one-second timer refreshes. TTimeSelector reads the edit's time on each paint and draws
 * antialiased hands, minute dots and numerals. On each tracked mouse position it writes back the
 * time pointed at, chosen by ClockTimeAt. Releasing the button posts WM_CLOSEPOPUP to the edit.
 */
#include "controls/edits/time_panel.h"

#include "controls/edits/angle_panel.h"
#include "controls/colours/color_arithmetic.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/themes.h"
#include "platform/system/standard_cursors.h"
#include "platform/system/system_info.h"
#include "platform/system/timers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TColor BlendClockPixel(TColor pixel, TColor color, double coverage)
{
    // Weights are coverage and 1 - coverage in thousandths: coverage 0.25 gives color 250 and
    // pixel 750.
    return MixColors(color, pixel, static_cast<int>(std::nearbyint(coverage * 1000)),
                     static_cast<int>(std::nearbyint((1 - coverage) * 1000)));
}

double CircularDayDistance(double a, double b)
{
    // Times are day fractions on a circle: 0.95 and 0.05 are 0.1 apart, not 0.9.
    const double lo = std::min(a, b), hi = std::max(a, b);
    return std::min(hi - lo, lo + 1 - hi);
}

TDateTime ClockTimeAt(TDateTime value, int x, int y, int cx, int cy)
{
    constexpr double pi = std::numbers::pi;
    // From integer differences, so that straight up is +pi (not -pi): the
    // minutes of a 12-hour dial, 0 at 12 o'clock, clockwise.
    const double theta = std::atan2(static_cast<double>(cx - x), static_cast<double>(y - cy));
    // theta runs from -pi to pi, so minutes run 0 to 720. Right of centre gives 180 (3:00), below
    // 360, straight up 720, rounded to whole minutes.
    const double minutes = std::nearbyint((theta / pi + 1) / 4 * 1440);
    const double morning = minutes / 1440;
    const double time = static_cast<double>(FracFloor(value));
    const double day = std::trunc(value);
    // The candidate circularly nearer the current time wins, and ties go to morning + 0.5.
    // Example: at 14:00 (0.583), pointing at 3 gives 0.125 or 0.625; 0.625 is nearer, so 15:00.
    // Straight up makes the second candidate day + 1.
    if (CircularDayDistance(time, morning + 0.5) > CircularDayDistance(time, morning))
        return day + morning;
    return day + morning + 0.5;
}

// ----------------------------------------------------------------- clock

TTimeSelector::TTimeSelector(TComponent* owner) : TPopupSelector(owner) {}

TCustomDateTimeEdit* TTimeSelector::Edit() const
{
    return static_cast<TTimePanel*>(Owner())->Edit();
}

void TTimeSelector::Draw(TCanvas& canvas)
{
    constexpr double pi = std::numbers::pi;
    const int w = ClientWidth(), h = ClientHeight();
    const int cx = w / 2, cy = h / 2;
    // The dial leaves a 13-pixel margin inside the nearer side.
    const int r = std::min(cx, cy) - 13;
    canvas.Brush.Color = clWindow;
    canvas.FillRect({0, 0, w, h});
    const double value = Edit()->GetDateTime();
    // Angles clockwise from 12 o'clock: two turns a day, one an hour.
    const double hour = 4 * pi * value, minute = 48 * pi * value;
    // Hand tips lie 19 and 8 pixels inside the dial. Subtracting the cosine puts angle 0 at 12
    // o'clock, going clockwise.
    const double hx = cx + (r - 19) * std::sin(hour), hy = cy - (r - 19) * std::cos(hour);
    const double mx = cx + (r - 8) * std::sin(minute), my = cy - (r - 8) * std::cos(minute);
    double dotX[60], dotY[60];
    for (int k = 0; k < 60; ++k) {
        dotX[k] = cx + (r - 3) * std::sin(k * pi / 30);
        // The dots use cy + cos, so dot 0 sits at the bottom. Every fifth dot still falls on an
        // hour, since the 60 positions are evenly spaced.
        dotY[k] = cy + (r - 3) * std::cos(k * pi / 30);
    }
    const TColor window = ColorToRGB(clWindow), shadow = ColorToRGB(clBtnShadow);
    const TColor caption = ColorToRGB(clActiveCaption);
    // Each layer covers its core fully and fades out over its last pixel.
    auto fade = [](double distance, double radius) { return distance > radius - 1 ? radius - distance : 1.0; };
    // Only the square around the dial is painted per pixel. The layers blend in order: shadow
    // disc, black hub, hour hand at most 80% opaque, minute hand at most 60%, then dots.
    for (int y = cy - r - 1; y <= cy + r + 1; ++y)
        for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            TColor color = window;
            if (d < 5)
                color = BlendClockPixel(color, shadow, fade(d, 5));
            if (d < 3)
                color = BlendClockPixel(color, clBlack, fade(d, 3));
            if (double e = DistanceToSegment(x, y, cx, cy, hx, hy); e < 3)
                color = BlendClockPixel(color, clBlack, fade(e, 3) * 0.8);
            if (double e = DistanceToSegment(x, y, cx, cy, mx, my); e < 2)
                color = BlendClockPixel(color, caption, fade(e, 2) * 0.6);
            double m = 10;
            for (int k = 0; k < 60; ++k)
                m = std::min(m, std::hypot(x - dotX[k], y - dotY[k]) - (k % 5 == 0 ? 1 : 0));
            if (m < 1)
                color = BlendClockPixel(color, clBlack, fade(m, 1));
            // Pixels still at the window colour are skipped; FillRect already painted them.
            if (color != window)
                canvas.SetPixels(x, y, color);
        }
    DrawNumerals(canvas);
}

void TTimeSelector::DrawNumerals(TCanvas& canvas)
{
    // The themed selector is 8 pixels wider, which moves its centre 4 pixels right, and the
    // smaller offset follows it.
    const int o = ThemesEnabled() ? -4 : -8;
    // A clear brush draws numerals without a background box; the brush is set back to solid at the
    // end.
    canvas.Brush.Style = bsClear;
    canvas.Font.Name = DefaultFontName();
    struct TNumeral {
        const char* Text;
        int X, Y;
    };
    static constexpr TNumeral quarters[] = {{"12", 69, 1}, {"3", 122, 52}, {"6", 72, 104}, {"9", 22, 52}};
    static constexpr TNumeral hours[] = {{"1", 98, 11}, {"2", 116, 28}, {"4", 116, 77}, {"5", 99, 97},
                                         {"7", 47, 97}, {"8", 31, 77},  {"10", 26, 28}, {"11", 43, 11}};
    canvas.Font.Color = clRed;
    canvas.Font.SetSize(8);
    for (const TNumeral& n : quarters)
        canvas.TextOut(o + n.X, n.Y, n.Text);
    canvas.Font.Color = clActiveCaption;
    canvas.Font.SetSize(7);
    for (const TNumeral& n : hours)
        canvas.TextOut(o + n.X, n.Y, n.Text);
    canvas.Brush.Style = bsSolid;
}

void TTimeSelector::Track(int x, int y)
{
    TCustomDateTimeEdit* edit = Edit();
    // The new time is chosen relative to the edit's current one. The edit is repainted at once, so
    // it follows the drag.
    edit->SetDateTime(ClockTimeAt(edit->GetDateTime(), x, y, ClientWidth() / 2, ClientHeight() / 2));
    edit->Repaint();
}

void TTimeSelector::TrackEnd()
{
    // Posted, so the popup closes only after this mouse handler has returned.
    PostMessage(Edit(), WM_CLOSEPOPUP, 0, 0);
}

// ----------------------------------------------------------------- panel

TTimePanel::TTimePanel(TCustomDateTimeEdit* edit) : TCustomControl(edit), OwnerEdit(edit)
{
    setFocusPolicy(Qt::NoFocus);
    // t is 1 with themes and b is its opposite. Themes narrow the side margins; the classic look
    // insets the buttons by 1 pixel.
    const int t = ThemesEnabled() ? 1 : 0, b = 1 - t;
    resize(150, 170);
    Selector = new TTimeSelector(this);
    Selector->SetParent(this);
    // Themed, the selector spans 4 to 146; classic, it spans 8 to 142, inside the 8-pixel side
    // bands Paint draws.
    Selector->SetBounds(8 - 4 * t, 35, 134 + 8 * t, 118);
    NowCaption = new TPopupLabel(this);
    NowCaption->SetParent(this);
    TFont font = NowCaption->Font();
    font.Style = fsBold;
    if (t)
        font.Color = clCaptionText;
    NowCaption->SetFont(font);
    NowCaption->SetAutoSize(false);
    NowCaption->SetBounds(0, 155, 150, NowCaption->Height());
    NowCaption->Alignment = taCenter;
    NowCaption->Transparent = true;
    NowCaption->SetCursor(crHandPoint);
    NowCaption->SetCaption("Сейчас: " + TimeToStr(Now()));
    NowCaption->OnClick = [edit](TObject* sender) { edit->NowClick(sender); };
    ClockTicker = new TTimer(this);
    ClockTicker->SetInterval(1000);
    ClockTicker->OnTimer = [this](TObject* sender) { ClockTimer(sender); };
    for (int i = 0; i < 4; ++i) {
        auto* button = new TPopupSpeedButton(this);
        button->SetParent(this);
        button->SetBounds(b + 35 * i + 5, b + 5, 35 - 2 * b, 25 - 2 * b);
        button->SetCaption(std::to_string(QuickHours[i]) + ":00");
        // Tag holds the button's hour; all four buttons share one click handler on the edit.
        button->Tag = QuickHours[i];
        button->OnClick = [edit](TObject* sender) { edit->HourButtonClick(sender); };
        Hours[i] = button;
    }
    UpdateSelector();
}

void TTimePanel::CreateWnd()
{
    TCustomControl::CreateWnd();
    // The dial is invalidated again once the native window exists.
    UpdateSelector();
}

void TTimePanel::UpdateSelector()
{
    Selector->Invalidate();
}

void TTimePanel::ClockTimer(TObject*)
{
    // Ticks during destruction are ignored, when the caption may already be gone.
    if (!NowCaption || (ComponentState() & csDestroying))
        return;
    NowCaption->SetCaption("Сейчас: " + TimeToStr(Now()));
    NowCaption->Repaint();
}

void TTimePanel::DoContextPopup(TPoint, bool& handled)
{
    handled = true;
}

void TTimePanel::Paint()
{
    TControlCanvas& canvas = *Canvas();
    const int w = ClientWidth(), h = ClientHeight();
    // s and e are the selector's top and bottom; Paint fills only around and behind it.
    const int s = Selector->Top(), e = Selector->Top() + Selector->Height();
    if (ThemesEnabled()) {
        // Look-alikes of the active window's caption and frame around a
        // window-coloured band.
        canvas.Brush.Color = clActiveCaption;
        // Themed: caption-coloured bands above and below the selector and 4-pixel strips beside
        // it.
        canvas.FillRect({0, e, w, h});
        canvas.FillRect({0, 0, w, s});
        canvas.Brush.Color = clWindow;
        canvas.FillRect({0, s, w, e});
        canvas.Brush.Color = clActiveCaption;
        canvas.FillRect({0, s, 4, e});
        canvas.FillRect({w - 4, s, w, e});
        return;
    }
    canvas.Brush.Color = clBtnFace;
    DrawRaisedBand(canvas, {0, e, w, h}, BF_RECT);
    DrawRaisedBand(canvas, {0, 0, w, s}, BF_RECT);
    canvas.Brush.Color = clWindow;
    canvas.FillRect({0, s, w, e});
    // The side bands extend 2 pixels past the selector so their edges meet the raised bands above
    // and below.
    DrawRaisedBand(canvas, {0, s - 2, 8, e + 2}, BF_LEFT | BF_RIGHT);
    DrawRaisedBand(canvas, {w - 8, s - 2, w, e + 2}, BF_LEFT | BF_RIGHT);
}
