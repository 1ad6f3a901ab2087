/*
 * Implements the three pickers over TColorPanel: the brightness bar (TColorMultiplier), the hue
 * strip, hue field and wheel (TColorCircle), and the saturation x brightness field of one hue
 * (TColorBar). Each keeps its marker position and gets its colours from the colour geometry
 * functions. A mouse press focuses the picker, moves the marker and starts a drag; arrow keys step
 * by 10, or 1 with Ctrl. A TColorCircle linked to a TColorMultiplier takes the field's brightness
 * from it and writes its colour's value back quietly.
 */
#include "controls/colours/color_pickers.h"

#include "platform/text/rounding.h"
#include "platform/system/virtual_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int KeyStep(TShiftState shift)
{
    return (shift & ssCtrl) ? 1 : 10;
}

bool IsArrow(uint16_t key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

} // namespace

// ----------------------------------------------------------------- brightness bar

TColorMultiplier::TColorMultiplier(TComponent* owner) : TColorPanel(owner)
{
    // 266 pixels high gives a 256-row field between 5-pixel margins.
    SetBounds(0, 0, 26, 266);
}

void TColorMultiplier::SetValueQuietly(double value)
{
    // Neither repaints nor fires OnChange; TColorCircle uses it while syncing, so no change loops
    // back.
    MultiValue = std::clamp(value, 0.0, 1.0);
}

void TColorMultiplier::SetValue(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    // An equal value repaints nothing and fires nothing.
    if (value == MultiValue)
        return;
    MultiValue = value;
    Invalidate();
    Changed();
}

void TColorMultiplier::SetMultiColor(TColor color)
{
    // The colour splits into its value (the marker) and the same hue at full brightness (the bar's
    // top row); OnChange is not fired.
    THSVColor hsv = ColorToHSV(color);
    MultiValue = hsv.Value / 255.0;
    hsv.Value = 255;
    FullColor = HSVToColor(hsv);
    Redraw();
}

void TColorMultiplier::RedrawBuffer()
{
    TColorPanel::RedrawBuffer();
    int h = ClientHeight();
    // Rows 0..h-10 fill y 5 onward, and columns fill x 5 to ClientWidth - 6.
    for (int i = 0; i <= h - 10; ++i) {
        TColor c = MultiplierRowColor(FullColor, i, h);
        for (int x = 5; x < ClientWidth() - 5; ++x)
            SetBufferPixel(x, i + 5, c);
    }
}

std::optional<TColor> TColorMultiplier::GetColorAt(int x, int y)
{
    int i = y - 5;
    // The same rectangle that RedrawBuffer fills; the margins give no colour.
    if (x < 5 || x >= ClientWidth() - 5 || i < 0 || i > ClientHeight() - 10)
        return std::nullopt;
    return MultiplierRowColor(FullColor, i, ClientHeight());
}

void TColorMultiplier::PaintMarker(TCanvas& canvas)
{
    int y = MultiplierMarkerY(MultiValue, ClientHeight());
    // A 9-pixel-high marker across the full width less one pixel each side.
    MarkerRect(canvas, 1, y - 4, ClientWidth() - 1, y + 4);
}

void TColorMultiplier::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TColorPanel::MouseDown(button, shift, x, y);
    if (CanFocus())
        SetFocus();
    // SetValue clamps clicks on the margins to 0..1.
    SetValue(MultiplierValueAt(y, ClientHeight()));
    StartDragging();
    // Update paints at once, so the marker follows the pointer without waiting.
    Update();
}

void TColorMultiplier::MouseMove(TShiftState shift, int x, int y)
{
    TColorPanel::MouseMove(shift, x, y);
    if (Dragging()) {
        SetValue(MultiplierValueAt(y, ClientHeight()));
        Update();
    } else
        ShowPickCursor(std::abs(y - MultiplierMarkerY(MultiValue, ClientHeight())) <= 5);
}

void TColorMultiplier::KeyDown(uint16_t& key, TShiftState shift)
{
    TColorPanel::KeyDown(key, shift);
    // PageUp and PageDown move by 20/255 and Up and Down by 1/255; the Ctrl from the wheel makes
    // no difference here. Handled keys are zeroed so they go no further.
    double step = key == VK_PRIOR ? 20 : key == VK_NEXT ? -20 : key == VK_UP ? 1 : key == VK_DOWN ? -1 : 0;
    if (step != 0) {
        SetValue(MultiValue + step / 255);
        key = 0;
    }
}

// ----------------------------------------------------------------- hue strip, hue field, wheel

TColorCircle::TColorCircle(TComponent* owner) : TColorPanel(owner) {}

void TColorCircle::SetColorCircleType(TColorCircleType value)
{
    if (CircleType == value)
        return;
    CircleType = value;
    UpdateMarker();
    Redraw();
}

void TColorCircle::SetInsideRadius(int value)
{
    if (Inside == value)
        return;
    Inside = value;
    Redraw();
}

void TColorCircle::SetWithControl(bool value)
{
    if (Control == value)
        return;
    Control = value;
    UpdateMarker();
    Redraw();
}

void TColorCircle::SetDecLightness(bool value)
{
    if (FullVariation == value)
        return;
    FullVariation = value;
    Redraw();
}

void TColorCircle::SetColorMultiplier(TColorMultiplier* value)
{
    Multiplier = value;
    Redraw();
}

TRect TColorCircle::ColorArea() const
{
    TRect r = ClientRect();
    // With Control on, a 5-pixel margin leaves room for the marker.
    if (Control)
        r = {r.Left + 5, r.Top + 5, r.Right - 5, r.Bottom - 5};
    return r;
}

TCircleArea TColorCircle::Area() const
{
    TRect r = ColorArea();
    TCircleArea a;
    a.Type = CircleType;
    a.W = r.Right - r.Left;
    a.H = r.Bottom - r.Top;
    a.InsideRadius = Inside;
    // The linked bar's value sets the brightness of the hue field and wheel; without one it is
    // full.
    a.Value = Multiplier ? RoundToInt32(Multiplier->Value() * 255) : 255;
    return a;
}

std::optional<TColor> TColorCircle::GetColorAt(int x, int y)
{
    TRect r = ColorArea();
    // Client coordinates are shifted into the area's.
    return CircleColorAt(Area(), x - r.Left, y - r.Top);
}

void TColorCircle::SetColor(TColor value)
{
    if (value == Current)
        return;
    // SetColor moves the marker to the colour; TakeColor, called after the marker is already
    // placed, does not.
    Current = value;
    UpdateMarker();
    Invalidate();
    Changed();
}

void TColorCircle::TakeColor(TColor value)
{
    if (value == Current)
        return;
    Current = value;
    Invalidate();
    Changed();
}

void TColorCircle::PickAtMarker()
{
    // Takes the colour under the marker without repainting or firing OnChange; off the colour area
    // Current stays.
    if (auto c = CircleColorAt(Area(), MarkerPos.X, MarkerPos.Y))
        Current = *c;
}

void TColorCircle::UpdateMarker()
{
    MarkerPos = CircleMarker(Area(), Current, ClientWidth());
    // A linked bar gets the colour's value quietly; when it differs, the field's brightness
    // changed, so the image is redrawn.
    if (!Multiplier)
        return;
    double v = ColorToHSV(Current).Value / 255.0;
    if (Multiplier->Value() != v) {
        Multiplier->SetValueQuietly(v);
        Multiplier->Invalidate();
        Redraw();
    }
}

void TColorCircle::PlaceMarker(TPoint p)
{
    if (p == MarkerPos)
        return;
    MarkerPos = p;
    // The colour changes only where the marker lands on a colour; in the wheel's hole the marker
    // moves and the colour stays.
    if (auto c = CircleColorAt(Area(), p.X, p.Y))
        TakeColor(*c);
    Invalidate();
}

void TColorCircle::MoveMarker(TPoint p)
{
    // The next arrow key on the wheel starts again from the marker's new place.
    WheelKeys.Remembered = false;
    TCircleArea a = Area();
    if (CircleType == ccCircle) {
        int cx = a.W / 2, cy = a.H / 2, limit = std::min(cx, cy);
        double dx = p.X - cx, dy = p.Y - cy, d = std::hypot(dx, dy);
        // A point beyond the rim is pulled in along the same direction to one pixel inside it; a
        // point straight above or below the centre keeps its column.
        if (d > limit) {
            double r = limit - 1;
            if (std::fabs(dx) < 0.1)
                p = {cx, dy < 0 ? RoundToInt32(cy - r) : RoundToInt32(cy + r)};
            else
                p = {RoundToInt32(cx + dx / d * r), RoundToInt32(cy + dy / d * r)};
        }
    } else
        p = {std::clamp(p.X, 0, a.W), std::clamp(p.Y, 0, a.H)};
    PlaceMarker(p);
}

void TColorCircle::ResizeBuffer()
{
    TColorPanel::ResizeBuffer();
    // A new size moves the marker for the same colour.
    UpdateMarker();
}

void TColorCircle::RedrawBuffer()
{
    TColorPanel::RedrawBuffer();
    TCircleArea a = Area();
    TRect r = ColorArea();
    switch (CircleType) {
    case ccVerticalBar:
        // The hue depends only on the row, so each row is one colour read from column 0.
        for (int y = 0; y <= a.H; ++y)
            if (auto c = CircleColorAt(a, 0, y))
                for (int x = 0; x < a.W; ++x)
                    SetBufferPixel(r.Left + x, r.Top + y, *c);
        break;
    case ccHorizontalBar:
        for (int x = 0; x <= a.W; ++x) {
            auto top = CircleColorAt(a, x, 0);
            for (int y = 0; y <= a.H; ++y) {
                // With FullVariation saturation falls down each column; otherwise each column
                // repeats its top, full-saturation colour.
                auto c = FullVariation ? CircleColorAt(a, x, y) : top;
                if (c)
                    SetBufferPixel(r.Left + x, r.Top + y, *c);
            }
        }
        break;
    case ccCircle: {
        int cx = a.W / 2, cy = a.H / 2, rim = std::min(cx, cy);
        for (int y = 0; y <= a.H; ++y)
            for (int x = 0; x <= a.W; ++x) {
                auto c = CircleColorAt(a, x, y);
                if (!c || r.Left + x >= Buffer().GetWidth() || r.Top + y >= Buffer().GetHeight())
                    continue;
                // Antialiases the rim: for distances from rim - 1 to rim the wheel colour is
                // blended with the background already there. At rim - 0.5, t is -0.5 and the two
                // mix half and half; at rim - 1 the wheel colour is full.
                double t = rim - std::hypot(x - cx, y - cy) - 1;
                if (t >= -1 && t <= 0)
                    c = BlendColors(*c, BufferPixel(r.Left + x, r.Top + y), 1 - std::fabs(t), std::fabs(t));
                SetBufferPixel(r.Left + x, r.Top + y, *c);
            }
        break;
    }
    }
}

void TColorCircle::PaintMarker(TCanvas& canvas)
{
    TRect r = ColorArea();
    int mx = r.Left + MarkerPos.X, my = r.Top + MarkerPos.Y;
    // The vertical bar marks the whole row; the other types show a small marker only with Control
    // on.
    if (CircleType == ccVerticalBar)
        MarkerRect(canvas, 1, my - 4, ClientWidth() - 1, my + 4);
    else if (Control)
        MarkerRect(canvas, mx - 3, my - 4, mx + 4, my + 4);
}

void TColorCircle::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TColorPanel::MouseDown(button, shift, x, y);
    if (CanFocus())
        SetFocus();
    TRect r = ColorArea();
    MoveMarker({x - r.Left, y - r.Top});
    StartDragging();
}

void TColorCircle::MouseMove(TShiftState shift, int x, int y)
{
    TColorPanel::MouseMove(shift, x, y);
    TRect r = ColorArea();
    if (Dragging()) {
        MoveMarker({x - r.Left, y - r.Top});
        return;
    }
    int dx = std::abs(x - r.Left - MarkerPos.X), dy = std::abs(y - r.Top - MarkerPos.Y);
    // Near means the marker's row on the vertical bar, its column on the horizontal bar, and both
    // on the wheel.
    bool nearMarker = CircleType == ccVerticalBar     ? dy <= 4
                      : CircleType == ccHorizontalBar ? dx <= 4
                                                      : dx <= 4 && dy <= 4;
    ShowPickCursor(nearMarker);
}

void TColorCircle::KeyDown(uint16_t& key, TShiftState shift)
{
    TColorPanel::KeyDown(key, shift);
    if (!IsArrow(key))
        return;
    int step = KeyStep(shift);
    if (CircleType == ccCircle) {
        TCircleArea a = Area();
        // On the wheel arrows turn or move along the radius through WheelKeyMove; on the bars they
        // move x and y, Up lowering y.
        PlaceMarker(WheelKeyMove(WheelKeys, MarkerPos, a.W / 2, a.H / 2, key, step));
    } else {
        TPoint p = MarkerPos;
        if (key == VK_LEFT)
            p.X -= step;
        else if (key == VK_RIGHT)
            p.X += step;
        else if (key == VK_UP)
            p.Y -= step;
        else
            p.Y += step;
        MoveMarker(p);
    }
    // The key is consumed.
    key = 0;
}

// ----------------------------------------------------------------- saturation x brightness field

TColorBar::TColorBar(TComponent* owner) : TColorPanel(owner)
{
    // The field size is remembered so Resize can keep the marker at the same saturation and
    // brightness.
    OldFieldW = FieldWidth();
    OldFieldH = FieldHeight();
}

void TColorBar::SetHue(TColor color)
{
    int hue = ColorToHSV(color).Hue;
    // The image is redrawn only when the hue changes, but the marker is always repainted.
    if (hue != BarHue) {
        BarHue = hue;
        Redraw();
    }
    Invalidate();
}

void TColorBar::SetColorPosition(TColor color)
{
    // Moves the marker only; OnChange is not fired.
    MarkerPos = BarMarker(color, FieldWidth(), FieldHeight());
    Invalidate();
}

int TColorBar::Saturation() const
{
    return BarSaturation(MarkerPos.X, FieldWidth());
}

int TColorBar::Brightness() const
{
    return BarBrightness(MarkerPos.Y, FieldHeight());
}

void TColorBar::MoveMarker(TPoint p)
{
    // The marker is clamped to the field, and to 0 when the field has no size; only a real move
    // fires OnChange.
    p = {std::clamp(p.X, 0, std::max(FieldWidth(), 0)), std::clamp(p.Y, 0, std::max(FieldHeight(), 0))};
    if (p == MarkerPos)
        return;
    MarkerPos = p;
    Invalidate();
    Changed();
}

std::optional<TColor> TColorBar::GetColorAt(int x, int y)
{
    // Gives a colour for any point.
    return BarColorAt(BarHue, x, y, FieldWidth(), FieldHeight());
}

void TColorBar::RedrawBuffer()
{
    TColorPanel::RedrawBuffer();
    // A client under 11 pixels high gets only the background.
    if (ClientHeight() < 11)
        return;
    for (int y = 5; y < ClientHeight() - 5; ++y)
        for (int x = 5; x < ClientWidth() - 5; ++x)
            SetBufferPixel(x, y, BarColorAt(BarHue, x - 5, y - 5, FieldWidth(), FieldHeight()));
}

void TColorBar::PaintMarker(TCanvas& canvas)
{
    // The marker box spans field point + 2 to + 9 in client coordinates, around the pixel at
    // MarkerPos + 5.
    MarkerRect(canvas, MarkerPos.X + 2, MarkerPos.Y + 2, MarkerPos.X + 9, MarkerPos.Y + 9);
}

void TColorBar::Resize()
{
    // The marker is read back as saturation and brightness on the old size and placed again on the
    // new one: x 50 on a 100-pixel field gives about saturation 128, about x 100 on a 200-pixel
    // field.
    int s = BarSaturation(MarkerPos.X, OldFieldW), v = BarBrightness(MarkerPos.Y, OldFieldH);
    OldFieldW = FieldWidth();
    OldFieldH = FieldHeight();
    MarkerPos = {RoundToInt32(double(OldFieldW) * s / 255), RoundToInt32(double(OldFieldH) * (255 - v) / 255)};
    TColorPanel::Resize();
}

void TColorBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TColorPanel::MouseDown(button, shift, x, y);
    if (CanFocus())
        SetFocus();
    // The field starts 5 pixels into the client.
    MoveMarker({x - 5, y - 5});
    StartDragging();
}

void TColorBar::MouseMove(TShiftState shift, int x, int y)
{
    TColorPanel::MouseMove(shift, x, y);
    if (Dragging())
        MoveMarker({x - 5, y - 5});
    else
        ShowPickCursor(std::abs(x - 5 - MarkerPos.X) <= 4 && std::abs(y - 5 - MarkerPos.Y) <= 4);
}

void TColorBar::KeyDown(uint16_t& key, TShiftState shift)
{
    TColorPanel::KeyDown(key, shift);
    if (!IsArrow(key))
        return;
    int step = KeyStep(shift);
    TPoint p = MarkerPos;
    if (key == VK_LEFT)
        p.X -= step;
    else if (key == VK_RIGHT)
        p.X += step;
    else if (key == VK_UP)
        p.Y -= step;
    else
        p.Y += step;
    // MoveMarker clamps the step to the field.
    MoveMarker(p);
    key = 0;
}
