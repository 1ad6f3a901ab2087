/*
 * Paints a 120 by 90 control that has both scroll bars into a black RGB32 image through an image
 * device context, then reads pixels back to check the window background fill and the themed scroll
 * bars. Each test ends painting on the context before it looks at the image. The fixture switches
 * themes off in TearDown, so a test that enables them does not pass that setting on to the next.
 */
#include "gui_application_environment.h"
#include "test_folders.h"

#include "foundation/window_painting.h"

#include "platform/forms/controls.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/themes.h"
#include "platform/widgets/scroll_bars.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A control with both scroll bars, drawn into an image of its size.
class WindowPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        Control.resize(120, 90);
        TScrollInfo info;
        // A range of 0..99 with a page of 20 means the page covers only part of the range on both
        // axes.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = 99;
        info.nPage = 20;
        SetScrollInfo(&Control, SB_VERT, info);
        SetScrollInfo(&Control, SB_HORZ, info);
        // Black marks every pixel that no painting has touched.
        Image.fill(Qt::black);
        DC = CreateImageDC(Image);
    }
    void TearDown() override
    {
        DeleteDC(DC);
        SetThemesEnabled(false);
    }

    TWinControl Control{nullptr};
    QImage Image{120, 90, QImage::Format_RGB32};
    HDC DC = 0;
};

TEST_F(WindowPainting, TheBackgroundTakesTheWindowColourByDefault)
{
    FillWindowBackground(&Control, DC, clDefault);
    // Painting is ended before the image is read, as every test here does.
    DeviceContext(DC).EndPainting();
    const TColor window = ColorToRGB(clWindow);
    EXPECT_EQ(Image.pixelColor(0, 0), QColor(GetRValue(window), GetGValue(window), GetBValue(window)));
    // clDefault resolves to the system window colour, and the opposite corner shows that the whole
    // area is filled.
    EXPECT_EQ(Image.pixelColor(119, 89), Image.pixelColor(0, 0));
    FillWindowBackground(nullptr, DC, clRed);
}

TEST_F(WindowPainting, ScrollBarsArePaintedOnlyInTheThemedLook)
{
    bool vert = false;
    bool horz = false;
    PaintThemedScrollBars(&Control, DC, &vert, &horz);
    DeviceContext(DC).EndPainting();
    EXPECT_FALSE(vert);
    EXPECT_FALSE(horz);
    // Unthemed, nothing is painted and both flags stay false; (118, 10) lies at the right edge,
    // where the vertical bar sits.
    EXPECT_EQ(Image.pixelColor(118, 10), QColor(Qt::black));

    SetThemesEnabled(true);
    PaintThemedScrollBars(&Control, DC, &vert, &horz);
    DeviceContext(DC).EndPainting();
    EXPECT_TRUE(vert);
    EXPECT_TRUE(horz);
    const TRect bar = ScrollBarRect(&Control, SB_VERT);
    // Two pixels in and twenty down from the bar's corner is inside the vertical bar.
    EXPECT_NE(Image.pixelColor(bar.Left + 2, bar.Top + 20), QColor(Qt::black));
    EXPECT_EQ(Image.pixelColor(10, 10), QColor(Qt::black));  // the client area is left alone
    // The image is saved for a human to look at.
    Image.save(PicturePath("themed_scroll_bars.png"));
}

} // namespace
