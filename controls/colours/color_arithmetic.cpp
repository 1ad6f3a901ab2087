/*
 * Implements the colour arithmetic declared in the header. Mixing and blending resolve both
 * colours with ColorToRGB and then combine them channel by channel through CombineChannels.
 * Palette gradients read the colour lists of RGBColorRows. The web palette and the HSV pair are
 * integer formulas that need no state.
 */
#include "controls/colours/color_arithmetic.h"

#include "controls/colours/color_rows.h"
#include "platform/drawing/system_colors.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamps into 0..255 first; the conversion then drops any fraction toward zero, so 254.9 gives
// 254.
uint8_t ClampChannel(double Value)
{
    return uint8_t(std::clamp(Value, 0.0, 255.0));
}

// Rounds halves to the even neighbour (the default rounding mode of the
// floating-point unit).
uint8_t RoundChannel(double Value)
{
    return ClampChannel(std::nearbyint(Value));
}

// The colour whose every channel is Combine of the two colours' channels.
template <typename F>
TColor CombineChannels(TColor A, TColor B, F Combine)
{
    return RGB(Combine(GetRValue(A), GetRValue(B)), Combine(GetGValue(A), GetGValue(B)),
               Combine(GetBValue(A), GetBValue(B)));
}

} // namespace

TColor MixColors(TColor Color1, TColor Color2, int W1, int W2)
{
    const TColor c1 = ColorToRGB(Color1);
    const TColor c2 = ColorToRGB(Color2);
    // The weights are plain ints, and only an exact zero sum falls back to the first colour.
    // Example: a channel of 255 against 0 with W1 = 1 and W2 = 3 gives (255 + 0) / 4 = 63.
    const int sum = W1 + W2;
    if (sum == 0)
        return c1;
    return CombineChannels(c1, c2, [&](uint8_t a, uint8_t b) { return uint8_t((W1 * a + W2 * b) / sum); });
}

TColor BlendColors(TColor Color1, TColor Color2, double W1, double W2)
{
    const TColor c1 = ColorToRGB(Color1);
    const TColor c2 = ColorToRGB(Color2);
    const double sum = W1 + W2;
    if (sum == 0)
        return c1;
    // With weights 0.5 and 0.5, channels 255 and 0 give 127.5, which truncates to 127.
    return CombineChannels(c1, c2,
                           [&](uint8_t a, uint8_t b) { return ClampChannel(std::trunc((W1 * a + W2 * b) / sum)); });
}

TColor PaletteColorAt(uint8_t Row, double X)
{
    if (Row >= RGBColorRows().size())
        return clBlack;
    const std::vector<TColor>& colors = RGBColorRows()[Row].Colors;
    const int last = int(colors.size()) - 1;
    // p is the position along the row in colour steps. Example: with 5 colours and X = 0.6, p =
    // 2.4, so i = 2 and f = 0.4, and each channel becomes 0.6 of colors[2] plus 0.4 of colors[3].
    const double p = last * X;
    // The negated test also sends a NaN X to the first colour.
    if (!(p >= 0))
        return colors.front();
    // Returning here for p at or past the end keeps i + 1 inside the row below.
    if (p >= last)
        return colors.back();
    const int i = int(std::floor(p));
    if (Row <= 3)
        return colors[size_t(i)];
    const double f = p - i;
    return CombineChannels(colors[size_t(i)], colors[size_t(i) + 1],
                           [f](uint8_t x, uint8_t y) { return RoundChannel(x * (1 - f) + y * f); });
}

TColor PaletteColorAtRatio(int A, int B, int Row)
{
    if (A + B == 0)
        return clBlack;
    return PaletteColorAt(uint8_t(Row), double(A) / (A + B));
}

TColor WebColor(int Index)
{
    if (Index < 0 || Index > 215)
        return clNone;
    // Index is read as three base-6 digits for red, green and blue, each step lowering its channel
    // by 51. Index 7 has digits 0, 1, 1 and gives 255, 204, 204; index 215 has 5, 5, 5 and gives
    // black.
    return RGB(uint8_t(255 - Index / 36 * 51), uint8_t(255 - Index / 6 % 6 * 51), uint8_t(255 - Index % 6 * 51));
}

void RGBToHSV(THSVColor& HSV, int32_t Pixel)
{
    const int red = (Pixel >> 16) & 0xFF;
    const int green = (Pixel >> 8) & 0xFF;
    const int blue = Pixel & 0xFF;
    const int max = std::max({red, green, blue});
    const int min = std::min({red, green, blue});
    HSV.Value = max;
    // A max of 0 means black; testing it first avoids dividing by zero, and every grey ends with
    // hue 0.
    HSV.Saturation = max == 0 ? 0 : (max - min) * 255 / max;
    if (HSV.Saturation == 0) {
        HSV.Hue = 0;
        return;
    }
    const int d = max - min;
    int hue;
    if (red == max)
        hue = (green - blue) * 60 / d;
    else if (green == max)
        hue = (blue - red) * 60 / d + 120;
    else
        hue = (red - green) * 60 / d + 240;
    HSV.Hue = hue < 0 ? hue + 360 : hue;
}

void HSVToRGB(const THSVColor& HSV, TRGBTriple& Triple)
{
    const int value = HSV.Value;
    if (HSV.Saturation == 0) {
        Triple = {uint8_t(value), uint8_t(value), uint8_t(value)};
        return;
    }
    // A hue outside the circle is brought onto it, so that every hue gives
    // a colour.
    const int hue = (HSV.Hue % 360 + 360) % 360;
    // 15300 is 255 · 60, so falling is value · (1 − s · f / 60) with s scaled to 255. Example: hue
    // 90 with saturation and value 255 lands in sector 1 with f = 30, and gives red 255 - 127 =
    // 128, green 255, blue 0.
    const int vs = value * HSV.Saturation;
    const int f = hue % 60;
    const int low = value - vs / 255;
    const int falling = value - vs * f / 15300;
    const int rising = value - vs * (60 - f) / 15300;
    int red = 0, green = 0, blue = 0;
    switch (hue / 60) {
    case 0: red = value, green = rising, blue = low; break;
    case 1: red = falling, green = value, blue = low; break;
    case 2: red = low, green = value, blue = rising; break;
    case 3: red = low, green = falling, blue = value; break;
    case 4: red = rising, green = low, blue = value; break;
    default: red = value, green = low, blue = falling; break;
    }
    // The triple is stored blue first, the opposite of RGBToHSV's input order.
    Triple = {uint8_t(blue), uint8_t(green), uint8_t(red)};
}
