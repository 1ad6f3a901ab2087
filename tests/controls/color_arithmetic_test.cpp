// Expected values come from tests/data/colour_arithmetic.py, which works the
// formulas independently.

#include "controls/colours/color_arithmetic.h"
#include "controls/colours/color_rows.h"
#include "controls/windows/menu_colors.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/themes.h"

#include <gtest/gtest.h>

namespace {

// One MixColors case: two colours, their integer weights and the expected mix.
struct TMixCase {
    TColor Color1, Color2;
    int W1, W2;
    TColor Expected;
};

TEST(ColorArithmetic, MixColors)
{
    // A fixed classic table makes the GetSysColor answers predictable; it is removed at the end of
    // the test.
    SetSystemColorTable(ClassicSystemColors());
    const TMixCase cases[] = {
        {clRed, clBlue, 1, 1, RGB(127, 0, 127)},
        {clSilver, clBlack, 1, 3, RGB(48, 48, 48)},
        {clRed, clBlue, 0, 0, clRed},
        // System colours are resolved first, also when the weights are zero.
        {clBtnFace, clBlack, 0, 0, GetSysColor(COLOR_BTNFACE)},
        {clWindow, clWindowText, 1, 0, GetSysColor(COLOR_WINDOW)},
    };
    // Each channel is the weighted mean, truncated. Red and blue at 1:1 give 255 / 2 = 127 in both
    // red and blue, and silver 192 with black at 1:3 gives 192 / 4 = 48. Zero weights on both
    // sides give the first colour.
    for (const TMixCase& c : cases)
        EXPECT_EQ(MixColors(c.Color1, c.Color2, c.W1, c.W2), c.Expected) << std::hex << c.Color1 << " " << c.Color2;
    // BlendColors takes fractional weights and gives the same results for the same proportions.
    EXPECT_EQ(BlendColors(clRed, clBlue, 1.0, 1.0), RGB(127, 0, 127));
    EXPECT_EQ(BlendColors(clSilver, clBlack, 0.25, 0.75), RGB(48, 48, 48));
    EXPECT_EQ(BlendColors(clLime, clBlack, 0, 0), clLime);
    SetSystemColorTable(std::nullopt);
}

struct TPaletteCase {
    int Row;
    double X;
    TColor Expected;
};

TEST(ColorArithmetic, PaletteColorAt)
{
    // Rows index RGBColorRows, and X runs from 0 to 1 across a row. Values outside that range
    // clamp to the first or last colour, and row 51, one past the last, gives black.
    const TPaletteCase cases[] = {
        {44, 0.5, RGB(0x00, 0x80, 0x00)},   // exactly the fourth rainbow colour
        {44, 0.25, RGB(0xFF, 0xC0, 0x00)},  // halfway; green 191.5 rounds to 192
        {41, 0.3, RGB(102, 205, 102)},      // between two colours of the relief
        {1, 0.5, WebColor(107)},            // a system palette picks, P = 107.5
        {51, 0.5, clBlack},
        {44, -0.1, RGB(0xFF, 0x00, 0x00)},
        {44, 1.5, RGB(0x80, 0x00, 0x80)},
        {44, 1.0, RGB(0x80, 0x00, 0x80)},
    };
    for (const TPaletteCase& c : cases)
        EXPECT_EQ(PaletteColorAt(uint8_t(c.Row), c.X), c.Expected) << c.Row << " " << c.X;
    EXPECT_EQ(PaletteColorAtRatio(1, 1, 44), RGB(0x00, 0x80, 0x00));
    EXPECT_EQ(PaletteColorAtRatio(0, 0, 44), clBlack);
}

TEST(ColorArithmetic, WebColor)
{
    // Web colours are indexed 0 to 215; index 216 and negative indices give clNone.
    EXPECT_EQ(WebColor(0), clWhite);
    EXPECT_EQ(WebColor(107), RGB(153, 0, 0));
    EXPECT_EQ(WebColor(215), clBlack);
    EXPECT_EQ(WebColor(216), clNone);
    EXPECT_EQ(WebColor(-1), clNone);
}

struct THsvCase {
    int32_t Pixel;  // $00RRGGBB
    THSVColor Hsv;
};

TEST(ColorArithmetic, RGBToHSV)
{
    // Hue is in degrees, while saturation and value run from 0 to 255. A grey has hue 0,
    // saturation 0 and its common channel as value.
    const THsvCase cases[] = {
        {0xFF0000, {0, 255, 255}},    // red lies in bits 16-23
        {0x0000FF, {240, 255, 255}},  // so blue there is not red
        {0xFF8000, {30, 255, 255}},
        {0x0080FF, {210, 255, 255}},  // (0 - 128)·60 div 255 truncates to -30
        {0xFF0040, {345, 255, 255}},  // a negative hue gets 360 added
        {0x0A0A0A, {0, 0, 10}},
        {0x000000, {0, 0, 0}},
    };
    for (const THsvCase& c : cases) {
        THSVColor hsv;
        RGBToHSV(hsv, c.Pixel);
        EXPECT_EQ(hsv.Hue, c.Hsv.Hue) << std::hex << c.Pixel;
        EXPECT_EQ(hsv.Saturation, c.Hsv.Saturation) << std::hex << c.Pixel;
        EXPECT_EQ(hsv.Value, c.Hsv.Value) << std::hex << c.Pixel;
    }
}

struct TRgbCase {
    THSVColor Hsv;
    int Red, Green, Blue;
};

TEST(ColorArithmetic, HSVToRGBWritesBlueGreenRed)
{
    // Hue 400 acts as 40 degrees, giving green 40 / 60 of 255, which is 170. Hue -30 acts as 330,
    // giving blue 30 / 60 of 255, which rounds to 128.
    const TRgbCase cases[] = {
        {{120, 255, 255}, 0, 255, 0},
        {{30, 255, 255}, 255, 128, 0},
        {{210, 255, 255}, 0, 128, 255},
        {{345, 255, 255}, 255, 0, 64},
        {{0, 255, 255}, 255, 0, 0},
        {{360, 255, 255}, 255, 0, 0},
        {{0, 0, 77}, 77, 77, 77},
        // Hues off the circle are taken modulo 360.
        {{400, 255, 255}, 255, 170, 0},
        {{-30, 255, 255}, 255, 0, 128},
    };
    for (const TRgbCase& c : cases) {
        TRGBTriple triple;
        HSVToRGB(c.Hsv, triple);
        EXPECT_EQ(triple.rgbtRed, c.Red) << c.Hsv.Hue;
        EXPECT_EQ(triple.rgbtGreen, c.Green) << c.Hsv.Hue;
        EXPECT_EQ(triple.rgbtBlue, c.Blue) << c.Hsv.Hue;
    }
    // TRGBTriple holds blue first in memory, so byte 0 is blue and byte 2 is red.
    TRGBTriple red;
    HSVToRGB({0, 255, 255}, red);
    const uint8_t* bytes = &red.rgbtBlue;
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[2], 255);
}

TEST(ColorRows, NamesCountsAndFixedColours)
{
    // Each row's Count must agree with the size of its Colors.
    const auto& rows = RGBColorRows();
    const int counts[RGBColorRowCount] = {256, 216, 256, 256, 2,  25, 21, 25, 15, 13, 15, 13, 23, 19, 13, 13, 13,
                                          13,  13,  13,  13,  13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
                                          13,  13,  13,  13,  13, 13, 13, 7,  10, 13, 7,  13, 7,  13, 13, 13, 13};
    for (int i = 0; i < RGBColorRowCount; ++i) {
        EXPECT_EQ(rows[size_t(i)].Count, counts[i]) << i;
        EXPECT_EQ(int(rows[size_t(i)].Colors.size()), counts[i]) << i;
    }
    EXPECT_EQ(rows[0].Name, "Стандартные цвета");
    EXPECT_EQ(rows[3].Name, "Цвета Max OS");
    EXPECT_EQ(rows[49].Name, "Поверхность земли 1");
    EXPECT_EQ(rows[50].Name, "Поверхность земли 2");
    EXPECT_EQ(rows[4].Colors, (std::vector<TColor>{clWhite, clBlack}));
    EXPECT_EQ(rows[46].Colors, (std::vector<TColor>{clBlue, clAqua, clLime, clYellow, clRed, clFuchsia, clBlue}));
    EXPECT_EQ(rows[42].Colors[2], RGB(0x00, 0xC0, 0xC0));
    const TColor basic[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy,    clPurple, clTeal, clGray,
                              clSilver, clRed,   clLime,  clYellow, clBlue,   clFuchsia, clAqua, clWhite};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rows[0].Colors[size_t(i)], basic[i]) << i;
    // Row 2 begins with the first eight basic colours, and row 1 is exactly the web colours in
    // index order.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rows[2].Colors[size_t(i)], basic[i]) << i;
    for (int i = 0; i < 216; ++i)
        ASSERT_EQ(rows[1].Colors[size_t(i)], WebColor(i)) << i;
}

TEST(MenuColors, ClassicAndThemedColumns)
{
    // The same MenuColors reference answers classic or themed colours depending on the theme
    // setting at the time of each call.
    SetSystemColorTable(ClassicSystemColors());
    SetThemesEnabled(false);
    const TMenuColors& colors = MenuColors();
    EXPECT_TRUE(colors.IsClassic());
    EXPECT_EQ(colors.MenuBarColor(), clBtnFace);
    EXPECT_EQ(colors.MenuColor(), clWindow);
    EXPECT_EQ(colors.SelectedColor(), RGB(198, 211, 239));
    EXPECT_EQ(colors.SelectedTextColor(), clBlack);
    EXPECT_EQ(colors.SelectedFrameColor(), RGB(49, 105, 198));
    SetThemesEnabled(true);
    EXPECT_FALSE(colors.IsClassic());
    EXPECT_EQ(colors.MenuBarColor(), clMenuBar);
    EXPECT_EQ(colors.ImageColumnColor(), clMenuBar);
    EXPECT_EQ(colors.SelectedFrameColor(), clHighlight);
    // One third highlight, two thirds menu, by channel.
    const TColor highlight = GetSysColor(COLOR_HIGHLIGHT), menu = GetSysColor(COLOR_MENU);
    const TColor selected = colors.SelectedColor();
    // Integer division truncates each channel of the mix.
    EXPECT_EQ(GetRValue(selected), (GetRValue(highlight) + 2 * GetRValue(menu)) / 3);
    EXPECT_EQ(GetGValue(selected), (GetGValue(highlight) + 2 * GetGValue(menu)) / 3);
    EXPECT_EQ(GetBValue(selected), (GetBValue(highlight) + 2 * GetBValue(menu)) / 3);
    // Themes and the colour table are reset so that later tests see the defaults.
    SetThemesEnabled(false);
    SetSystemColorTable(std::nullopt);
}

} // namespace
