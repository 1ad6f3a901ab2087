/*
 * Computes, as plain functions of a picker's size, which colour lies under a point and where a
 * colour's marker sits, for the hue strip, hue field, wheel, brightness bar, saturation x
 * brightness field and hexagonal RGB cube. Hit tests return an empty optional where the point
 * shows no colour, and marker functions invert them through ColorToHSV. The wheel's keyboard keeps
 * its polar position in a caller-owned TWheelKeyState between keys. The cube functions share one
 * TCubeGeometry built from the client size.
 */
#include "controls/colours/color_geometry.h"

#include "platform/drawing/system_colors.h"
#include "platform/text/rounding.h"
#include "platform/system/virtual_keys.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Rounds and clamps to a channel: 255.6 gives 255 and -3.2 gives 0.
int Channel(double Value)
{
    return std::clamp(RoundToInt32(Value), 0, 255);
}

// The scale 255 / Size of a field, 255 when the field has no extent.
double FieldScale(int Size)
{
    return Size > 0 ? 255.0 / Size : 255.0;
}

} // namespace

uint32_t ColorToARGB(TColor color)
{
    TColor c = ColorToRGB(color);
    // System colours are resolved first and alpha is always FF: red 0x12, green 0x34, blue 0x56
    // give 0xFF123456.
    return 0xFF000000u + GetRValue(c) * 0x10000u + GetGValue(c) * 0x100u + GetBValue(c);
}

TColor ARGBToColor(uint32_t argb)
{
    // Bits 16..23 are red, 8..15 green and 0..7 blue; the top byte is ignored.
    return RGB(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb));
}

THSVColor ColorToHSV(TColor color)
{
    TColor c = ColorToRGB(color);
    THSVColor hsv;
    // RGBToHSV takes the channels packed red high, the same layout as ColorToARGB without alpha.
    RGBToHSV(hsv, int32_t(GetRValue(c)) << 16 | int32_t(GetGValue(c)) << 8 | GetBValue(c));
    return hsv;
}

TColor HSVToColor(const THSVColor& hsv)
{
    TRGBTriple t;
    HSVToRGB(hsv, t);
    return RGB(t.rgbtRed, t.rgbtGreen, t.rgbtBlue);
}

TColor ReplaceSaturationValue(TColor color, int s, int v)
{
    // Only the hue of the source colour survives.
    THSVColor hsv = ColorToHSV(color);
    hsv.Saturation = s;
    hsv.Value = v;
    return HSVToColor(hsv);
}

// ----------------------------------------------------------------- hue pickers

std::optional<THSVColor> CircleHSVAt(const TCircleArea& a, int x, int y)
{
    // The far edges count as inside: x == W or y == H still gives a colour.
    if (x < 0 || y < 0 || x > a.W || y > a.H)
        return std::nullopt;
    // Full saturation and value by default, so the vertical bar, which changes only the hue, shows
    // pure hues.
    THSVColor hsv{0, 255, 255};
    switch (a.Type) {
    case ccVerticalBar:
        // Hue runs with y from 0 at the top to 360 at y == H; y = H / 2 gives 180.
        hsv.Hue = a.H > 0 ? RoundToInt32(double(y) / a.H * 360) : 0;
        break;
    case ccHorizontalBar:
        hsv.Hue = a.W > 0 ? RoundToInt32(double(x) * 360 / a.W) : 0;
        // Saturation falls from 255 on the top row to 0 on the bottom row, at the area's
        // brightness.
        hsv.Saturation = 255 - (a.H > 0 ? RoundToInt32(double(y) * 255 / a.H) : 0);
        hsv.Value = a.Value;
        break;
    case ccCircle: {
        // The wheel's centre is the area's middle and its radius half the smaller side; points
        // beyond the rim or inside the hole give no colour.
        int cx = a.W / 2, cy = a.H / 2, r = std::min(a.W, a.H) / 2;
        double d = std::hypot(x - cx, y - cy);
        if (d > r || d < a.InsideRadius)
            return std::nullopt;
        // Straight above the centre is hue 90 and straight below is 270.
        if (x == cx)
            hsv.Hue = y < cy ? 90 : 270;
        else {
            // atan2 of (dx, dy) minus 90 measures the hue counter-clockwise from the right: dx =
            // 10, dy = -10 gives 135 - 90 = 45, up and to the right; dx > 0, dy = 0 gives 0.
            hsv.Hue = RoundToInt32(std::atan2(double(x - cx), double(y - cy)) * 180 / Pi) - 90;
            if (hsv.Hue < 0)
                hsv.Hue += 360;
        }
        // Saturation grows with distance, 0 at the centre and 255 on the rim.
        hsv.Saturation = RoundToInt32(d * (r > 0 ? 255.0 / r : 255.0));
        hsv.Value = a.Value;
        break;
    }
    }
    return hsv;
}

std::optional<TColor> CircleColorAt(const TCircleArea& a, int x, int y)
{
    if (auto hsv = CircleHSVAt(a, x, y))
        return HSVToColor(*hsv);
    return std::nullopt;
}

TPoint CircleMarker(const TCircleArea& a, TColor color, int clientWidth)
{
    THSVColor hsv = ColorToHSV(color);
    switch (a.Type) {
    case ccVerticalBar:
        // The vertical bar's marker keeps the picker's horizontal middle and moves only with the
        // hue.
        return {clientWidth / 2, RoundToInt32(hsv.Hue / 360.0 * a.H)};
    case ccHorizontalBar:
        // Saturation 255 puts the marker on the top row, matching CircleHSVAt.
        return {RoundToInt32(hsv.Hue / 360.0 * a.W), a.H - RoundToInt32(hsv.Saturation / 255.0 * a.H)};
    case ccCircle:
        break;
    }
    int r = std::min(a.W / 2, a.H / 2);
    // Polar position with y flipped: hue 90 at saturation 255 lands straight above the centre at
    // the full radius.
    double distance = hsv.Saturation / 255.0 * r, angle = hsv.Hue * Pi / 180;
    return {RoundToInt32(std::cos(angle) * distance + a.W / 2), RoundToInt32(a.H / 2 - std::sin(angle) * distance)};
}

TPoint WheelKeyMove(TWheelKeyState& s, TPoint marker, int cx, int cy, uint16_t key, int step)
{
    // The first key after a reset reads the radius and angle from the marker; later keys go on
    // from the stored doubles, so small turns are not lost to rounding the marker to pixels.
    if (!s.Remembered) {
        s.Radius = std::hypot(marker.X - cx, marker.Y - cy);
        // At the centre the angle is undefined, so 0 is used; y is flipped to match CircleMarker.
        s.Angle = s.Radius < 0.0001 ? 0 : std::atan2(double(cy - marker.Y), double(marker.X - cx));
        s.Remembered = true;
    }
    int limit = std::min(cx, cy);
    // Up and Down move along the radius, changing saturation.
    if (key == VK_UP)
        s.Radius += step;
    else if (key == VK_DOWN)
        s.Radius -= step;
    else if (s.Radius >= 0.0001 && (key == VK_LEFT || key == VK_RIGHT)) {
        // The turn is scaled by limit / Radius so the marker moves about the same arc at any
        // radius: Step 10 turns 5 degrees on the rim and 10 degrees at half the radius. At the
        // centre no turn is made.
        double turn = step * Pi / 180 * (limit / s.Radius) / 2;
        s.Angle += key == VK_LEFT ? -turn : turn;
    }
    // The radius stays between the centre and the rim.
    s.Radius = std::max(std::min(s.Radius, double(limit)), 0.0);
    return {RoundToInt32(std::cos(s.Angle) * s.Radius + cx), RoundToInt32(cy - std::sin(s.Angle) * s.Radius)};
}

// ----------------------------------------------------------------- brightness bar

TColor MultiplierRowColor(TColor multiColor, int i, int clientHeight)
{
    // The brightness field has 5-pixel margins; k falls from 1 on row 0 to 0 on row h. With height
    // 266, row 128 gives k 0.5, so red 200 becomes 100; a height of 10 or less keeps k at 1.
    int h = clientHeight - 10;
    double k = h > 0 ? 1 - double(i) / h : 1;
    TColor c = ColorToRGB(multiColor);
    return RGB(Channel(GetRValue(c) * k), Channel(GetGValue(c) * k), Channel(GetBValue(c) * k));
}

int MultiplierMarkerY(double value, int clientHeight)
{
    // The inverse of the row mapping: value 1 is y 5 and value 0 is y ClientHeight - 5.
    return RoundToInt32((clientHeight - 10) * (1 - value)) + 5;
}

double MultiplierValueAt(int y, int clientHeight)
{
    int h = clientHeight - 10;
    // Rows above the field give values above 1 and rows below give negatives; nothing is clamped
    // here.
    return h > 0 ? 1 - double(y - 5) / h : 1;
}

// ----------------------------------------------------------------- saturation x brightness field

TColor BarColorAt(int hue, int x, int y, int fieldW, int fieldH)
{
    // The scale is 255 / field size, so a 100-pixel field maps x 40 to saturation 102; a scale of
    // exactly 1 uses the pixel as it is. Value is 255 on the top row.
    double sx = FieldScale(fieldW), sy = FieldScale(fieldH);
    THSVColor hsv;
    hsv.Hue = hue;
    hsv.Saturation = sx == 1 ? x : RoundToInt32(x * sx);
    hsv.Value = 255 - (sy == 1 ? y : RoundToInt32(y * sy));
    return HSVToColor(hsv);
}

TPoint BarMarker(TColor color, int fieldW, int fieldH)
{
    THSVColor hsv = ColorToHSV(color);
    // The inverse of BarColorAt: saturation picks x and darkness (255 - value) picks y.
    return {RoundToInt32(double(fieldW) * hsv.Saturation / 255), RoundToInt32(double(fieldH) * (255 - hsv.Value) / 255)};
}

int BarSaturation(int x, int fieldW)
{
    return RoundToInt32(x * FieldScale(fieldW));
}

int BarBrightness(int y, int fieldH)
{
    return 255 - RoundToInt32(y * FieldScale(fieldH));
}

// ----------------------------------------------------------------- cube

namespace {

// Projection constants of the cube's isometric view.
const double Cos30 = std::cos(Pi / 6), Sin30 = 0.5, Tan30 = std::tan(Pi / 6), Sin60 = std::sin(Pi / 3);

int CubeChannel(TColor c, int channel)
{
    return channel == 0 ? GetRValue(c) : channel == 1 ? GetGValue(c) : GetBValue(c);
}

TColor WithChannel(TColor c, int channel, int value)
{
    int rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    rgb[channel] = std::clamp(value, 0, 255);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

} // namespace

TCubeGeometry CubeGeometry(int clientWidth, int clientHeight)
{
    TCubeGeometry g;
    g.CX = clientWidth / 2;
    g.CY = clientHeight / 2;
    // S, the hexagon's radius, is half the smaller of the width and the height less 6.
    g.S = std::min(clientWidth, clientHeight - 6) / 2;
    for (int i = 0; i < 6; ++i) {
        double a = i * Pi / 3;
        // Corner i lies at i x 60 degrees from straight down (sine for x, cosine for y), so corner
        // 0 is below the centre and corner 3 above it.
        g.Corners[i] = {RoundToInt32(std::sin(a) * g.S) + g.CX, RoundToInt32(std::cos(a) * g.S) + g.CY};
    }
    g.Corners[2].Y += 1;
    g.Corners[4].X += 1;
    g.Corners[5].X += 1;
    return g;
}

bool InsideHexagon(const TCubeGeometry& g, int x, int y)
{
    QPolygon hexagon;
    for (TPoint p : g.Corners)
        hexagon << QPoint(p.X, p.Y);
    // Odd-even filling of the six corners decides whether the point is on the hexagon.
    return hexagon.containsPoint(QPoint(x, y), Qt::OddEvenFill);
}

std::optional<TColor> CubeColorAt(const TCubeGeometry& g, int x, int y, bool decremental)
{
    if (!InsideHexagon(g, x, y))
        return std::nullopt;
    int red = 0, green = 0, blue = 0;
    // At the exact centre all channels stay 0: black, or white when decremental.
    double dx = x - g.CX, dy = y - g.CY, d = std::hypot(dx, dy);
    if (d > 0) {
        double f = 255.0 / g.S;
        // e is the point's angle in degrees, counter-clockwise from the right, in 0..360.
        double e = std::acos(std::clamp(dx / d, -1.0, 1.0)) * 180 / Pi;
        if (y > g.CY)
            e = -e;
        if (e < 0)
            e += 360;
        // Three faces, each setting two channels and leaving the third 0: 330..90 between the blue
        // and red axes, 90..210 between red and green, the rest between green and blue. A point
        // straight up at distance S gives red 255 and blue 0.
        if (e <= 90 || e >= 330) {
            red = Channel(f * (g.CY - y) + f * dx * Tan30);
            blue = Channel(f * dx / Cos30);
        } else if (e <= 210) {
            green = Channel(f * (g.CX - x) / Sin60);
            red = Channel(f * (g.CY - y) + f * (g.CX - x) * Tan30);
        } else {
            double gx = f * (g.CX - x);
            green = Channel(gx / Cos30 + f * (y - g.CY) - gx * Tan30);
            blue = Channel(-gx / Cos30 + f * (y - g.CY) + gx * Tan30);
        }
    }
    if (decremental) {
        // The decremental cube inverts every channel, so its centre is white.
        red = 255 - red;
        green = 255 - green;
        blue = 255 - blue;
    }
    return RGB(red, green, blue);
}

std::array<TPoint, 3> CubeHandles(const TCubeGeometry& g, TColor color, bool decremental)
{
    auto part = [&](int channel) {
        int c = CubeChannel(color, channel);
        // Each handle sits on its channel's axis at a distance proportional to the channel, full
        // at S.
        return (decremental ? 255 - c : c) / 255.0 * g.S;
    };
    double r = part(0), gr = part(1), b = part(2);
    // Red points up, green towards the lower left and blue towards the lower right; offsets are
    // truncated toward zero.
    return {{{g.CX, g.CY - int(std::trunc(r))},
             {g.CX - int(std::trunc(Cos30 * gr)), g.CY + int(std::trunc(gr * Sin30))},
             {g.CX + int(std::trunc(Cos30 * b)), g.CY + int(std::trunc(b * Sin30))}}};
}

int CubeHandleAt(const TCubeGeometry& g, const std::array<TPoint, 3>& handles, int x, int y)
{
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < 3; ++i) {
        double d = std::hypot(handles[i].X - x, handles[i].Y - y);
        // Only handles within 5 pixels are candidates.
        if (d > 5)
            continue;
        // The nearest handle wins. On an equal distance a later handle wins only on its side:
        // green below the centre, blue below and to the right. For black all three handles
        // coincide at the centre, so a click above picks red, below-left green and below-right
        // blue.
        bool tieWins = (i == 1 && y > g.CY) || (i == 2 && y > g.CY && x > g.CX);
        if (best < 0 || d < bestDistance || (d == bestDistance && tieWins)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

TColor CubeKeyMove(TColor color, uint16_t key, bool ctrl, bool alt, bool decremental)
{
    // Ctrl gives the fine step of 1. The decremental cube negates the step so each key still moves
    // the handle the same way on screen.
    int step = ctrl ? 1 : 10;
    if (decremental)
        step = -step;
    switch (key) {
    case VK_UP: return WithChannel(color, 0, GetRValue(color) + step);
    case VK_DOWN: return WithChannel(color, 0, GetRValue(color) - step);
    case VK_LEFT:
        // Left lowers blue, or with Alt raises green, whose axis points left; Right does the
        // reverse. WithChannel clamps the result to 0..255.
        return alt ? WithChannel(color, 1, GetGValue(color) + step) : WithChannel(color, 2, GetBValue(color) - step);
    case VK_RIGHT:
        return alt ? WithChannel(color, 1, GetGValue(color) - step) : WithChannel(color, 2, GetBValue(color) + step);
    default: return color;
    }
}

TColor CubeDragHandle(const TCubeGeometry& g, TColor color, int handle, int x, int y, bool decremental)
{
    // Inside the hexagon the dragged channel takes its value from the colour under the pointer,
    // and the other two channels are kept.
    if (auto under = CubeColorAt(g, x, y, decremental))
        return WithChannel(color, handle, CubeChannel(*under, handle));
    // Outside it the channel goes to its end: full when the pointer is on the handle's side of the
    // centre (red above, green left, blue right), else 0, flipped for the decremental cube.
    bool full = handle == 0 ? y < g.CY : handle == 1 ? x < g.CX : x > g.CX;
    return WithChannel(color, handle, full != decremental ? 255 : 0);
}
