/*
 * Draws and drives the dial popup of an angle edit. TAnglePanel holds a row of quick-angle
 * buttons, the TAngleSelector dial and a calculator button, and paints the frame around them. The
 * dial is painted pixel by pixel, each shape blended by its fractional coverage. Its degree labels
 * are pushed and, if needed, shrunk until they clear the ring. Mouse tracking turns a point into
 * an angle through DialAngleAt and sets it on the edit; ending a track and clicking a quick button
 * both post WM_CLOSEPOPUP to the edit, and the calculator button posts WM_OPENCALCULATOR.
 */
#include "controls/edits/angle_panel.h"

#include "controls/colours/color_arithmetic.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/themes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double DistanceToSegment(double px, double py, double qx, double qy, double ex, double ey)
{
    double dx = ex - qx, dy = ey - qy;
    double length = std::hypot(dx, dy);
    if (length > 1) {
        // t is the projection of P onto QE, measured in pixels along the segment. For example,
        // with Q(0,0), E(10,0) and P(5,3), t is 5 and the perpendicular distance is |0 − 30| / 10
        // = 3.
        double t = ((px - qx) * dx + (py - qy) * dy) / length;
        if (t >= 0 && t <= length)
            return std::fabs((px - qx) * dy - (py - qy) * dx) / length;
        // Past E the distance is to E. Before Q, or when the segment is a pixel or shorter, it is
        // to Q.
        if (t > length)
            return std::hypot(px - ex, py - ey);
    }
    return std::hypot(px - qx, py - qy);
}

long double DialAngleAt(int x, int y, int cx, int cy, TAngleOrigin origin, TAngleRange range)
{
    // With screen y growing downwards, atan2(x − cx, cy − y) measures clockwise from the top. For
    // example, a point straight to the right of the centre gives 90.
    long double t = std::atan2(static_cast<long double>(x - cx), static_cast<long double>(cy - y)) * 180 /
                    std::numbers::pi_v<long double>;
    if (t < 0)
        t += 360;
    // The angle is rounded to a sixth of a degree, which is ten arc minutes.
    t = std::nearbyint(t * 6) / 6;
    long double g = origin == aoTopCW ? t : 90 - t;
    auto [lo, hi] = GetRangeBounds(range);
    // The angle is wrapped to within 180 of the range's middle, then clamped. For example, with
    // ar0_90 (middle 45), 230 wraps to -130 and clamps to 0, while 200 stays and clamps to 90.
    long double middle = std::trunc((lo + hi) / 2);
    while (g < middle - 180)
        g += 360;
    while (g > middle + 180)
        g -= 360;
    return std::clamp(g, lo, hi);
}

std::vector<int> QuickAngles(TAngleRange range)
{
    switch (range) {
    case ar0_90: return {0, 30, 45, 90};
    case ar0_180: return {0, 45, 90, 180};
    case ar90_90: return {-45, 0, 45, 90};
    case ar180_180: return {-90, 0, 90, 180};
    default: return {0, 90, 180, 270};
    }
}

// ----------------------------------------------------------------- dial

TAngleSelector::TAngleSelector(TComponent* owner, TAngleEdit* edit) : TPopupSelector(owner), OwnerEdit(edit) {}

namespace {

// Coverage of a band: 1 from Inner to Outer, fading over one pixel on both
// sides.
double RingCoverage(double d, double inner, double outer)
{
    if (d >= inner && d <= outer)
        return 1;
    if (d > inner - 1 && d < inner)
        return d - (inner - 1);
    if (d > outer && d < outer + 1)
        return outer + 1 - d;
    return 0;
}

// Coverage of a disc of Radius fading over one pixel.
double DiscCoverage(double d, double radius)
{
    // For example, d = 4.5 with radius 4 gives a coverage of 0.5.
    return d <= radius ? 1 : d < radius + 1 ? radius + 1 - d : 0;
}

// The distance from the dial's centre to the nearest pixel of a text cell.
double CellDistance(const TRect& r, int cx, int cy)
{
    // Clamping the centre into the cell gives its nearest pixel, or distance 0 when the centre
    // lies inside the cell.
    const int x = std::clamp(cx, r.Left, r.Right - 1), y = std::clamp(cy, r.Top, r.Bottom - 1);
    return std::hypot(x - cx, y - cy);
}

// Moves a label's text cell away from the dial's centre, a pixel at a time
// in the direction it stands in, until none of its pixels lies within Reach
// of the centre, or until a further step would leave Client.
TRect ClearOfRing(TRect box, int cx, int cy, double reach, TRect client)
{
    const auto distance = [&](const TRect& r) { return CellDistance(r, cx, cy); };
    const int bx = (box.Left + box.Right) / 2 - cx, by = (box.Top + box.Bottom) / 2 - cy;
    // A direction is taken on each axis unless the other axis outweighs it by more than 2:1. For
    // example, bx = 10 and by = -3 moves right only. A cell centred on the dial has no direction,
    // so it never moves.
    const int dx = 2 * std::abs(bx) >= std::abs(by) ? (bx > 0) - (bx < 0) : 0;
    const int dy = 2 * std::abs(by) >= std::abs(bx) ? (by > 0) - (by < 0) : 0;
    while (distance(box) < reach && (dx != 0 || dy != 0)) {
        const TRect next{box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};
        if (next.Left < client.Left || next.Top < client.Top || next.Right > client.Right ||
            next.Bottom > client.Bottom)
            break;
        box = next;
    }
    return box;
}

TColor BlendDialPixel(TColor under, TColor color, double coverage)
{
    if (coverage <= 0)
        return under;
    // The coverage and its complement are passed as weights in thousandths.
    return MixColors(color, under, int(std::lround(coverage * 1000)), int(std::lround((1 - coverage) * 1000)));
}

} // namespace

void TAngleSelector::Draw(TCanvas& canvas)
{
    int w = ClientWidth(), h = ClientHeight();
    int cx = w / 2, cy = h / 2;
    // A 13-pixel margin around the ring leaves room for the labels.
    int r = std::min(cx, cy) - 13;
    constexpr double pi = std::numbers::pi;
    double needle = double(OwnerEdit->GetRadians());
    // The right-origin angle runs counter-clockwise from the right, so it is turned into
    // clockwise-from-top for drawing. For example, 0° points at π/2.
    if (OwnerEdit->Origin() == aoRightCCW)
        needle = pi / 2 - needle;
    canvas.Brush.Color = clWindow;
    canvas.FillRect({0, 0, w, h});
    // The ticks of the range, one every 15 degrees, longer on the even ones.
    int first = 0, last = 23;
    switch (OwnerEdit->Range()) {
    case ar0_90: last = 6; break;
    case ar0_180: last = 12; break;
    case ar90_90: first = -6, last = 6; break;
    default: break;
    }
    if (OwnerEdit->Origin() == aoRightCCW && !(first == 0 && last == 23))
        std::tie(first, last) = std::pair(30 - last, 30 - first);
    struct TSegment {
        double QX, QY, EX, EY;
    };
    std::vector<TSegment> ticks;
    for (int i = first; i <= last; ++i) {
        int k = ((i % 24) + 24) % 24;
        double a = k * 15 * pi / 180;
        // Ticks every 30° start 3 pixels inside the ring and the others 1 pixel inside; all of
        // them end a pixel outside.
        double from = k % 2 == 0 ? r - 3 : r - 1;
        ticks.push_back({cx + from * std::sin(a), cy - from * std::cos(a), cx + (r + 1) * std::sin(a),
                         cy - (r + 1) * std::cos(a)});
    }
    bool value = !OwnerEdit->GetNone();
    double nx = cx + (r - 6) * std::sin(needle), ny = cy - (r - 6) * std::cos(needle);
    TColor shadow = ColorToRGB(clBtnShadow), window = ColorToRGB(clWindow);
    // Each pixel of the dial's square stacks, in this order, the shaded ring, the grey hub and,
    // when there is a value, the black hub and needle, followed by the ticks.
    for (int y = cy - r - 1; y <= cy + r + 1; ++y)
        for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
            double d = std::hypot(x - cx, y - cy);
            TColor color = window;
            color = BlendDialPixel(color, shadow, RingCoverage(d, r, r + 1));
            color = BlendDialPixel(color, shadow, DiscCoverage(d, 4));
            if (value) {
                color = BlendDialPixel(color, clBlack, DiscCoverage(d, 2));
                double e = DistanceToSegment(x, y, cx, cy, nx, ny);
                // The needle is solid within 1 pixel of its line and fades out by 2.
                color = BlendDialPixel(color, clBlack, e <= 1 ? 1 : e < 2 ? 2 - e : 0);
            }
            // Distances are capped at 10; beyond 1 a tick adds nothing anyway.
            double e = 10;
            for (const TSegment& tick : ticks)
                e = std::min(e, DistanceToSegment(x, y, tick.QX, tick.QY, tick.EX, tick.EY));
            color = BlendDialPixel(color, clBlack, e <= 0 ? 1 : e < 1 ? 1 - e : 0);
            // The background is already filled, so only changed pixels are written.
            if (color != window)
                canvas.SetPixels(x, y, color);
        }
    DrawLabels(canvas);
}

void TAngleSelector::DrawLabels(TCanvas& canvas)
{
    // Every label's x is shifted left by 4 pixels when themed and by 8 when classic.
    int o = ThemesEnabled() ? -4 : -8;
    bool ccw = OwnerEdit->Origin() == aoRightCCW;
    TAngleRange range = OwnerEdit->Range();
    canvas.Brush.Style = bsClear;
    canvas.Font.Name = DefaultFontName();
    // Each label at its place, or pushed outwards until its text cell keeps
    // a pixel of air to the ring (whose shading ends 2 pixels outside R).
    const int w = ClientWidth(), h = ClientHeight();
    const int cx = w / 2, cy = h / 2, r = std::min(cx, cy) - 13;
    // Labels is rebuilt on each draw with each caption and its final cell.
    Labels.clear();
    // A face whose cells are larger than the dial leaves room for draws the
    // label a pixel smaller at a time until it stands clear.
    auto text = [&](int x, int y, const char* caption) {
        const TFont font = canvas.Font;
        TRect box;
        for (;;) {
            const TSize extent = canvas.TextExtent(caption);
            box = ClearOfRing({o + x, y, o + x + extent.cx, y + extent.cy}, cx, cy, r + 3, {0, 0, w, h});
            // Each step raises the negative font Height by one, one pixel smaller, stopping at -5.
            // The font is restored afterwards so the next label starts at the set size.
            if (CellDistance(box, cx, cy) >= r + 3 || canvas.Font.Height >= -5)
                break;
            ++canvas.Font.Height;
        }
        canvas.TextOut(box.Left, box.Top, caption);
        canvas.Font = font;
        Labels.push_back({caption, box});
    };
    canvas.Font.Color = clRed;
    canvas.Font.SetSize(7);
    // 0° and 90° swap places with the origin.
    if (!ccw) {
        text(64, 0, "0°");
        text(95, 33, "90°");
    } else {
        text(61, 0, "90°");
        text(95, 33, "0°");
    }
    // (left, bottom) labels: the one at (58, 66) and the one at (18 or 17, 33).
    auto pair = [&](const char* bottom, const char* left) {
        if (bottom)
            text(58, 66, bottom);
        if (left)
            text(ccw ? 17 : 18, 33, left);
    };
    // Each range shows only the labels of its own part of the circle, placed by origin.
    switch (range) {
    case ar0_180: ccw ? pair(nullptr, "180°") : pair("180°", nullptr); break;
    case ar90_90: ccw ? pair("-90°", nullptr) : pair(nullptr, "-90°"); break;
    case ar180_180: ccw ? pair("-90°", "180°") : pair("180°", "-90°"); break;
    case ar0_90: break;
    default: ccw ? pair("270°", "180°") : pair("180°", "270°"); break;
    }
    canvas.Font.Color = clBlue;
    canvas.Font.SetSize(6);
    text(86, 13, "45°");
    auto diagonals = [&](const char* lowerRight, const char* upperLeft) {
        if (lowerRight)
            text(84, 59, lowerRight);
        if (upperLeft)
            text(32, 13, upperLeft);
    };
    switch (range) {
    case ar0_180: ccw ? diagonals(nullptr, "135°") : diagonals("135°", nullptr); break;
    case ar90_90: ccw ? diagonals("-45°", nullptr) : diagonals(nullptr, "-45°"); break;
    case ar180_180:
        ccw ? diagonals("-45°", "135°") : diagonals("135°", "-45°");
        // -135° and 225° lie at the lower left for either origin.
        text(31, 59, "-135°");
        break;
    case ar0_90: break;
    default:
        ccw ? diagonals("315°", "135°") : diagonals("135°", "315°");
        text(31, 59, "225°");
        break;
    }
    canvas.Brush.Style = bsSolid;
}

void TAngleSelector::Track(int x, int y)
{
    // The dial's client centre is the pivot. Repainting the edit shows the new angle while
    // dragging.
    OwnerEdit->SetAngle(DialAngleAt(x, y, ClientWidth() / 2, ClientHeight() / 2, OwnerEdit->Origin(),
                                    OwnerEdit->Range()));
    OwnerEdit->Repaint();
}

void TAngleSelector::TrackEnd()
{
    // Posting closes the popup only after the current mouse handling is over.
    PostMessage(OwnerEdit, WM_CLOSEPOPUP, 0, 0);
}

// ---------------------------------------------------------------- panel

TAnglePanel::TAnglePanel(TAngleEdit* edit) : TCustomControl(edit), OwnerEdit(edit)
{
    // The panel never takes focus.
    setFocusPolicy(Qt::NoFocus);
    resize(130, 149);
    bool themed = ThemesEnabled();
    AngleDial = new TAngleSelector(this, edit);
    AngleDial->SetParent(this);
    // In the classic look, the dial sits 8 pixels in to leave room for the side bands drawn in
    // Paint.
    AngleDial->SetBounds(themed ? 4 : 8, 35, themed ? 122 : 114, 79);
    int d = themed ? 0 : 1;
    std::vector<int> angles = QuickAngles(edit->Range());
    for (size_t i = 0; i < angles.size(); ++i) {
        auto* button = new TPopupSpeedButton(this);
        button->SetParent(this);
        // Buttons are 30 pixels apart; classic ones are inset a pixel on each side. For example,
        // button 2 in the classic look starts at x = 66 and is 28 wide.
        button->SetBounds(5 + 30 * int(i) + d, 5 + d, 30 - 2 * d, 25 - 2 * d);
        button->SetCaption(std::to_string(angles[i]) + "°");
        // Tag holds the button's angle; a click sets it and posts the close.
        button->Tag = angles[i];
        button->OnClick = [edit, button](TObject*) {
            edit->SetAngle(button->Tag);
            PostMessage(edit, WM_CLOSEPOPUP, 0, 0);
        };
        Quick.push_back(button);
    }
    // The dialog opens once the click is over: it closes this popup.
    Calculator = new TPopupSpeedButton(this);
    Calculator->SetParent(this);
    Calculator->SetBounds(5 + d, 119 + d, 120 - 2 * d, 25 - 2 * d);
    Calculator->SetCaption("Калькулятор...");
    Calculator->OnClick = [this](TObject* sender) { AngleCalculatorClick(sender); };
    InvalidateDial();
}

void TAnglePanel::AngleCalculatorClick(TObject*)
{
    PostMessage(OwnerEdit, WM_OPENCALCULATOR, 0, 0);
}

void TAnglePanel::InvalidateDial()
{
    AngleDial->Invalidate();
}

void TAnglePanel::DoContextPopup(TPoint, bool& handled)
{
    // Marking the event handled keeps any context menu from opening over the popup.
    handled = true;
}

void TAnglePanel::Paint()
{
    TControlCanvas& canvas = *Canvas();
    int w = ClientWidth(), h = ClientHeight();
    int y1 = AngleDial->Top(), y2 = AngleDial->Top() + AngleDial->Height();
    int left = AngleDial->Left(), right = AngleDial->Left() + AngleDial->Width();
    canvas.Brush.Color = clBtnFace;
    // Themed: the button row takes the caption colour, and the area below and beside the dial
    // takes the border colour.
    if (ThemesEnabled()) {
        canvas.FillRect({0, 0, w, h});
        canvas.Brush.Color = clActiveCaption;
        canvas.FillRect({0, 0, w, y1});
        canvas.Brush.Color = clActiveBorder;
        canvas.FillRect({0, y2, w, h});
        canvas.FillRect({0, y1, left, y2});
        canvas.FillRect({right, y1, w, y2});
        return;
    }
    // Classic: raised bands frame the button rows, and 8-pixel side bands reach 2 pixels past the
    // dial's top and bottom.
    DrawRaisedBand(canvas, {0, y2, w, h}, BF_RECT);
    DrawRaisedBand(canvas, {0, 0, w, y1}, BF_RECT);
    DrawRaisedBand(canvas, {left - 8, y1 - 2, left, y2 + 2}, BF_LEFT);
    DrawRaisedBand(canvas, {right, y1 - 2, right + 8, y2 + 2}, BF_RIGHT);
    canvas.Brush.Color = clWindow;
    canvas.FillRect({left, y1, right, y2});
}
