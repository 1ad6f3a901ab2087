// Colour codes resolve to the colours drawn: system codes through the
// installed table, every other value unchanged.

#include "gui_application_environment.h"

#include "platform/drawing/system_colors.h"

#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Installs the classic table with button face changed to RGB(1, 2, 3), so a colour resolved
// through the table can be told from the default; TearDown removes the table again.
class SystemColors : public testing::Test {
protected:
    void SetUp() override
    {
        TSystemColorTable table = ClassicSystemColors();
        table[COLOR_BTNFACE] = RGB(1, 2, 3);
        SetSystemColorTable(table);
    }
    void TearDown() override { SetSystemColorTable(std::nullopt); }
};

TEST_F(SystemColors, CodesKeepTheirStoredValues)
{
    // System codes have the top bit set, and plain colours keep red in the lowest byte, which
    // makes red 0x0000FF.
    EXPECT_EQ(clBtnFace, 0x8000000Fu);
    EXPECT_EQ(clWindow, 0x80000005u);
    EXPECT_EQ(clWindowText, 0x80000008u);
    EXPECT_EQ(clHighlight, 0x8000000Du);
    EXPECT_EQ(clNone, 0x1FFFFFFFu);
    EXPECT_EQ(clDefault, 0x20000000u);
    EXPECT_EQ(clRed, 0x0000FFu);
    EXPECT_EQ(clNavy, 0x800000u);
}

TEST_F(SystemColors, ColorToRGBResolvesOnlySystemCodes)
{
    struct TCase {
        TColor Color;
        TColor Expected;
    };
    // clSystemColor | 0xFF names an index past the table and resolves to black.
    const TCase cases[] = {
        {clBtnFace, RGB(1, 2, 3)},
        {clWindow, RGB(255, 255, 255)},
        {clBtnShadow, RGB(128, 128, 128)},
        {cl3DDkShadow, RGB(64, 64, 64)},
        {clInfoBk, RGB(255, 255, 225)},
        {clSystemColor | 0xFF, clBlack},  // no such system colour
        {clRed, clRed},
        {RGB(10, 20, 30), RGB(10, 20, 30)},
        {clNone, clNone},
        {clDefault, clDefault},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ColorToRGB(c.Color), c.Expected) << std::hex << c.Color;
}

TEST_F(SystemColors, WithoutATableTheRunningPaletteAnswers)
{
    // With the table removed, ColorToRGB reads Qt's application palette instead.
    SetSystemColorTable(std::nullopt);
    EXPECT_EQ(ColorToRGB(clWindow), FromQColor(QGuiApplication::palette().color(QPalette::Base)));
    EXPECT_EQ(ColorToRGB(clHighlight), FromQColor(QGuiApplication::palette().color(QPalette::Highlight)));
    // No palette role stands for the desktop: the classic value.
    EXPECT_EQ(ColorToRGB(clBackground), ClassicSystemColors()[COLOR_BACKGROUND]);
}

TEST_F(SystemColors, QtColoursIgnoreTheTopByteOfPlainValues)
{
    // The top byte 0x02 is dropped, leaving 0xFF in the red byte.
    EXPECT_EQ(ToQColor(0x020000FF), QColor(255, 0, 0));
    // A system code resolves through the installed table before it becomes a QColor.
    EXPECT_EQ(ToQColor(clBtnFace), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGB(10, 20, 30));
}

}  // namespace
