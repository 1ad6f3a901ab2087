// The antialiased graphics object on a device context: real coordinates,
// smoothing, hatch brushes on a transparent background, arcs measured
// clockwise, its own transform inside the context's clip, the use count.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/gdiplus.h"
#include "platform/drawing/regions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Opaque black in ARGB form, for pens and brushes.
constexpr ARGB Black = MakeARGB(255, 0, 0, 0);

// A brush with only its fore colour set; the other fields keep their defaults.
TGpBrush Solid(ARGB Color)
{
    TGpBrush brush;
    brush.Fore = Color;
    return brush;
}

class GdiPlus : public testing::Test {
protected:
    void SetUp() override { Bitmap.SetSize(40, 40); }

    // Every colour that appears in the area.
    std::set<TColor> Colors(const QRect& Area)
    {
        std::set<TColor> colors;
        // Inclusive loops, because QRect's right() and bottom() are the last pixel, not one past
        // it.
        for (int y = Area.top(); y <= Area.bottom(); ++y)
            for (int x = Area.left(); x <= Area.right(); ++x)
                colors.insert(PixelColor(Bitmap.Image(), x, y));
        return colors;
    }
    QRect Ink() { return InkBounds(Bitmap.Image()); }

    TBitmap Bitmap;
};

TEST_F(GdiPlus, SmoothingAntialiasesWhereTheCanvasDoesNot)
{
    TCanvas& canvas = Bitmap.Canvas();
    // The canvas line uses only the two colours: no antialiasing.
    canvas.MoveTo(0, 0);
    canvas.LineTo(40, 13);
    EXPECT_EQ(Colors(QRect(0, 0, 40, 20)), (std::set<TColor>{clWhite, clBlack}));

    // Wipes the first line so only the smoothed one is counted.
    canvas.FillRect(Rect(0, 0, 40, 40));
    TGpGraphics graphics(canvas.GetHandle());
    EXPECT_EQ(graphics.SetSmoothingMode(SmoothingModeHighQuality), Ok);
    // The 1.5 width and half-pixel y values cross pixel boundaries, so smoothing must give partly
    // covered pixels and more than two colours.
    graphics.DrawLine(TGpPen{Black, 1.5f}, 0, 0.5f, 40, 13.5f);
    EXPECT_GT(Colors(QRect(0, 0, 40, 20)).size(), 2u);
}

TEST_F(GdiPlus, HatchesKeepATransparentBackground)
{
    Bitmap.Canvas().Brush.Color = clGray;
    Bitmap.Canvas().FillRect(Rect(0, 0, 40, 40));
    TGpGraphics graphics(Bitmap.Canvas().GetHandle());
    TGpBrush hatch;
    // Only Hatch is set: the expected pixels are black hatch lines with the gray fill showing
    // between them, so the hatch background is transparent.
    hatch.Hatch = HatchStyleDiagonalCross;
    EXPECT_EQ(graphics.FillRectangle(hatch, 0, 0, 16, 16), Ok);
    EXPECT_EQ(Colors(QRect(0, 0, 16, 16)), (std::set<TColor>{clGray, clBlack}));
}

TEST_F(GdiPlus, ArcsRunClockwiseFromTheXAxis)
{
    TGpGraphics graphics(Bitmap.Canvas().GetHandle());
    // From the radial to the right a quarter turn clockwise: the lower right.
    graphics.DrawArc(TGpPen{Black, 1}, 0, 0, 39, 39, 0, 90);
    const QRect quarter = Ink();
    EXPECT_TRUE(QRect(18, 18, 22, 22).contains(quarter));
    // At least 18 wide, so the whole quarter was drawn and not just a stub of it.
    EXPECT_GE(quarter.width(), 18);
}

TEST_F(GdiPlus, TransformIsItsOwnAndTheContextClipApplies)
{
    const HDC dc = Bitmap.Canvas().GetHandle();
    // The clip is set before the graphics object exists, and the object must still honour it.
    IntersectClipRect(dc, 0, 0, 20, 40);
    TGpGraphics graphics(dc);
    graphics.TranslateTransform(10, 0);
    // Translated by 10, the 20 wide fill covers x 10 to 29; the clip at 20 leaves a 10 x 10 block
    // at x 10.
    graphics.FillRectangle(Solid(Black), 0, 0, 20, 10);
    EXPECT_EQ(Ink(), QRect(10, 0, 10, 10));

    // The canvas is not moved by the graphics' transform.
    Bitmap.Canvas().Brush.Color = clRed;
    // The canvas ignores the graphics' transform, so its fill lands at x 0.
    Bitmap.Canvas().FillRect(Rect(0, 20, 1, 21));
    EXPECT_EQ(PixelColor(Bitmap.Image(), 0, 20), clRed);
    // The graphics object is still translated: x 0 lands at 10.
    graphics.FillRectangle(Solid(Black), 0, 30, 1, 1);
    EXPECT_EQ(PixelColor(Bitmap.Image(), 10, 30), clBlack);
}

TEST_F(GdiPlus, WideCapsReachPastTheEnds)
{
    TGpGraphics graphics(Bitmap.Canvas().GetHandle());
    TGpPen pen{Black, 4};
    // With the default caps the line stops at its end point, so the ink starts at x 10.
    graphics.DrawLine(pen, 10, 10, 30, 10);
    EXPECT_EQ(Ink().left(), 10);
    Bitmap.Canvas().FillRect(Rect(0, 0, 40, 40));
    pen.StartCap = pen.EndCap = LineCapSquare;
    graphics.DrawLine(pen, 10, 10, 30, 10);
    // Square caps reach half the width, 2, past each end: 10 - 2 = 8, and the exclusive end 30 + 2
    // = 32 gives a last pixel of 31.
    EXPECT_EQ(Ink().left(), 8);
    EXPECT_EQ(Ink().right(), 31);
}

TEST_F(GdiPlus, StringsStartAtTheirPointInTheBrushColour)
{
    TGpGraphics graphics(Bitmap.Canvas().GetHandle());
    // The layout rectangle has zero size, so only its origin (5, 5) places the text.
    graphics.DrawString("W", GenericSansSerifFont(12, FontStyleRegular, UnitPixel), {5, 5, 0, 0},
                        Solid(MakeARGB(255, 255, 0, 0)));
    const QRect ink = Ink();
    EXPECT_GE(ink.left(), 5);
    EXPECT_GE(ink.top(), 5);
    // A 12 pixel font keeps its ink within 16 rows of the origin.
    EXPECT_LT(ink.bottom(), 5 + 16);
    EXPECT_TRUE(Colors(ink).contains(clRed));
}

TEST_F(GdiPlus, FontsOfUnknownFamiliesAreRefused)
{
    TGpFont font;
    // An unknown family is refused with FontFamilyNotFound instead of being replaced by another
    // face.
    EXPECT_EQ(CreateFont("No Such Face At All", 10, 0, UnitPoint, font), FontFamilyNotFound);
    EXPECT_EQ(CreateFont("Courier New", 10, FontStyleBold, UnitPoint, font), Ok);
    EXPECT_EQ(font.Style, FontStyleBold);
}

TEST_F(GdiPlus, BadArgumentsAreKeptAsTheLastStatus)
{
    TGpGraphics graphics(Bitmap.Canvas().GetHandle());
    const TGpPointF three[] = {{0, 0}, {1, 1}, {2, 0}};
    // Bezier points come as 3n + 1, so three points are an invalid parameter.
    EXPECT_EQ(graphics.DrawBeziers(TGpPen{}, three, 3), InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(graphics.DrawLine(TGpPen{}, 0, 0, 1, 1), Ok);
    // A successful call overwrites the last status.
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
}

TEST(GdiPlusStartup, IsAPlainUseCount)
{
    // Other code may already hold uses, so the counts are checked relative to this.
    const int before = GdiplusUseCount();
    GdiplusStartup();
    GdiplusStartup();
    EXPECT_EQ(GdiplusUseCount(), before + 2);
    GdiplusShutdown();
    GdiplusShutdown();
    EXPECT_EQ(GdiplusUseCount(), before);
    // Only tried when nothing else holds a use, since otherwise the extra release would drop a
    // real one.
    if (before == 0) {
        GdiplusShutdown();  // a release at zero is ignored
        EXPECT_EQ(GdiplusUseCount(), 0);
    }
}

}  // namespace
