// Pictures in parallelograms: stretch modes for a quality, the world
// transform onto three corners, the clipped stretched copy of bitmaps and
// the whole drawing with its state given back.

#include "graphics/parallelogram_drawing.h"

#include "gui_application_environment.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/metafile.h"
#include "platform/drawing/raster_operations.h"
#include "platform/drawing/regions.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// The table pins the rules with their edges: qualities 0, 1 and 2 give a fixed mode whatever the
// size, quality 3 gives HALFTONE only while both sides are at most 4096 and the ratio is at most
// 256 (4097 x 4096 or 256.001 falls back to COLORONCOLOR), and qualities 4 and 255 give 0.
TEST(StretchModes, QualityPictureSizeAndRatio)
{
    struct TCase {
        uint8_t Quality;
        int Width, Height;
        double Ratio;
        int Mode;
    };
    const TCase cases[] = {
        {0, 10, 10, 1, COLORONCOLOR},     {1, 10, 10, 1, BLACKONWHITE},     {2, 10, 10, 1, WHITEONBLACK},
        {3, 10, 10, 1, HALFTONE},         {3, 5000, 4000, 1, COLORONCOLOR}, {3, 4096, 4096, 1, HALFTONE},
        {3, 4097, 4096, 1, COLORONCOLOR}, {3, 65536, 65536, 1, COLORONCOLOR}, {3, 10, 10, 256, HALFTONE},
        {3, 10, 10, 256.001, COLORONCOLOR}, {4, 10, 10, 1, 0},              {255, 10, 10, 1, 0},
    };
    // The quality is printed through int because a uint8_t would otherwise stream as a character.
    for (const TCase& c : cases)
        EXPECT_EQ(StretchModeForQuality(c.Quality, c.Width, c.Height, c.Ratio), c.Mode)
            << int(c.Quality) << " " << c.Width << "x" << c.Height << " " << c.Ratio;
}

// Each test gets a fresh 60 x 60 24-bit target. Pixels are read back through its image and GDI
// calls go through its canvas handle.
class Parallelograms : public testing::Test {
protected:
    Parallelograms()
    {
        target.SetPixelFormat(pf24bit);
        target.SetSize(60, 60);
    }
    HDC DC() { return target.Canvas().GetHandle(); }
    // The depth of the context's saved states.
    int Depth()
    {
        // SaveDC returns the new level, so one less is the depth before the call. The RestoreDC to
        // -1 pops that level again, which leaves the stack as it was. With nothing saved, SaveDC
        // gives 1 and the depth is 0.
        const int depth = SaveDC(DC()) - 1;
        RestoreDC(DC(), -1);
        return depth;
    }
    // The pixel, also outside the clip region.
    TColor At(int X, int Y)
    {
        // The image is read directly, so the DC's clip region has no effect. The QRgb is repacked
        // with RGB so that it compares with TColor constants such as clWhite.
        const QRgb c = target.Image().pixel(X, Y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }

    TBitmap target;
};

// The box is 1000 by 1000 units. Its corners (0,0), (0,1000) and (1000,1000) must land on C1, C2
// and C3 within 1e-4.
TEST_F(Parallelograms, TheBoxLandsOnTheThreeCorners)
{
    struct TCase {
        TDoublePoint C1, C2, C3;
    };
    const TCase cases[] = {
        {{10.5, 20.25}, {10.5, 50.75}, {40, 50.75}},  // scaled
        {{10, 10}, {20, 40}, {50, 45}},               // sheared and turned
    };
    for (const TCase& c : cases) {
        const int depth = Depth();
        const int saved = SetParallelogramTransform(DC(), c.C1, c.C2, c.C3, 1000);
        // The returned value is the level SaveDC gave, one above the depth before, so it can later
        // be handed to RestoreDC.
        ASSERT_EQ(saved, depth + 1);
        XFORM x;
        ASSERT_TRUE(GetWorldTransform(DC(), x));
        // This applies the XFORM as GDI does: x' = x eM11 + y eM21 + eDx and y' = x eM12 + y eM22
        // + eDy. In the scaled case, eM22 = (50.75 - 20.25) / 1000 = 0.0305 and eM11 = (40 - 10.5)
        // / 1000 = 0.0295, with both shears 0.
        const auto map = [&](double X, double Y) {
            return TDoublePoint{X * x.eM11 + Y * x.eM21 + x.eDx, X * x.eM12 + Y * x.eM22 + x.eDy};
        };
        const TDoublePoint corners[] = {map(0, 0), map(0, 1000), map(1000, 1000)};
        const TDoublePoint expected[] = {c.C1, c.C2, c.C3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(corners[i].X, expected[i].X, 1e-4) << i;
            EXPECT_NEAR(corners[i].Y, expected[i].Y, 1e-4) << i;
        }
        // After restoring to the returned level, the graphics mode is compatible again. So
        // whatever mode the transform needed lives only inside the saved state.
        EXPECT_TRUE(RestoreDC(DC(), saved));
        EXPECT_EQ(GetGraphicsMode(DC()), GM_COMPATIBLE);
    }
}

// Two coinciding corners give a parallelogram with no area. The call must return 0 without saving
// a state or touching the graphics mode.
TEST_F(Parallelograms, DegenerateCornersChangeNothing)
{
    const int depth = Depth();
    EXPECT_EQ(SetParallelogramTransform(DC(), {5, 5}, {5, 5}, {20, 20}, 1000), 0);
    EXPECT_EQ(SetParallelogramTransform(DC(), {5, 5}, {5, 5}, {5, 5}, 1000), 0);
    // Corners far apart on a box too large for them: no extent left.
    EXPECT_EQ(SetParallelogramTransform(DC(), {0, 0}, {0, 0.01}, {0.01, 0.01}, 1000), 0);
    // An equal depth shows that no failing call left a SaveDC behind.
    EXPECT_EQ(Depth(), depth);
    EXPECT_EQ(GetGraphicsMode(DC()), GM_COMPATIBLE);
}

// A 4 x 4 picture, column c in its own colour.
class ClippedBlits : public Parallelograms {
protected:
    // The picture is solid per column, so the source column of any drawn pixel can be told from
    // its colour.
    ClippedBlits()
    {
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(4, 4);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                picture.Canvas().SetPixels(x, y, Column(x));
    }
    // Column 0 is RGB(0, 100, 200) and column 3 is RGB(180, 100, 80). The four colours differ in
    // red and blue.
    static TColor Column(int X) { return RGB(60 * X, 100, 200 - 40 * X); }
    TBitmap picture;
};

// The picture is stretched to 40 x 40, so each source column covers 10 target pixels. Pixel x of
// row 20 takes column x / 10; for example, x = 25 takes column 2. The clip starts at 15, so pixels
// 0 to 14 stay white, yet pixel 15 still takes column 1. The visible part is cut from the whole
// mapping, not squeezed into the clip.
TEST_F(ClippedBlits, OnlyTheVisiblePartIsCopiedWherePixelsLieInTheWhole)
{
    IntersectClipRect(DC(), 15, 0, 60, 60);
    EXPECT_TRUE(StretchDrawBitmapClipped(Rect(0, 0, 40, 40), picture, target.Canvas(), 0));
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(At(x, 20), x < 15 || x >= 40 ? clWhite : Column(x / 10)) << x;
}

TEST_F(ClippedBlits, OutsideTheClipNothingIsCopied)
{
    IntersectClipRect(DC(), 0, 0, 20, 20);
    // The destination rectangle lies wholly outside the clip 0..20, and the next one has zero
    // width. Both report false and leave every sampled pixel white.
    EXPECT_FALSE(StretchDrawBitmapClipped(Rect(30, 30, 50, 50), picture, target.Canvas(), KeepStretchMode));
    EXPECT_FALSE(StretchDrawBitmapClipped(Rect(0, 0, 0, 10), picture, target.Canvas(), KeepStretchMode));
    for (int y = 0; y < 60; y += 5)
        for (int x = 0; x < 60; x += 5)
            EXPECT_EQ(At(x, y), clWhite);
}

// SRCINVERT XORs source and destination, so a second identical copy over the same clipped area
// gives the first image back. The clip at x = 30 keeps both copies to the same pixels.
TEST_F(ClippedBlits, XorTwiceGivesThePictureBack)
{
    target.Canvas().Brush.Color = RGB(20, 140, 90);
    target.Canvas().FillRect(Rect(10, 10, 50, 50));
    const QImage before = target.Image().copy();
    target.Canvas().CopyMode = SRCINVERT;
    IntersectClipRect(DC(), 0, 0, 30, 60);
    EXPECT_TRUE(StretchDrawBitmapClipped(Rect(5, 5, 45, 45), picture, target.Canvas(), 0));
    // With quality 0, the context is left in COLORONCOLOR after the call, unlike the
    // KeepStretchMode calls.
    EXPECT_EQ(GetStretchBltMode(DC()), COLORONCOLOR);
    // At (20, 20) the destination is the filled RGB(20, 140, 90). The source column is (20 - 5) /
    // 10 = 1, that is RGB(60, 100, 160), so each channel is the XOR of the two.
    EXPECT_EQ(At(20, 20), RGB(20 ^ 60, 140 ^ 100, 90 ^ 160));
    EXPECT_TRUE(StretchDrawBitmapClipped(Rect(5, 5, 45, 45), picture, target.Canvas(), 0));
    EXPECT_EQ(target.Image(), before);
}

// KeepStretchMode must leave the BLACKONWHITE set here in place. The drawing must also restore the
// save depth and the compatible graphics mode.
TEST_F(ClippedBlits, APictureFollowsTheParallelogramAndTheStateComesBack)
{
    const int depth = Depth();
    SetStretchBltMode(DC(), BLACKONWHITE);
    // Turned a quarter: the picture's left column runs along the top.
    const TDoubleParallelogram corners{{50, 10}, {10, 10}, {10, 50}};
    DrawGraphicInParallelogram(&target.Canvas(), corners, &picture, KeepStretchMode, false);
    // By the mapping of the transform test, (0,0) goes to (50,10), (0,h) to (10,10) and (w,h) to
    // (10,50). The picture's x therefore grows downwards, and y = 12 lies in column 0 while y = 47
    // lies in column 3. y = 55 is past the parallelogram and stays white.
    EXPECT_EQ(At(30, 12), Column(0));
    EXPECT_EQ(At(30, 47), Column(3));
    EXPECT_EQ(At(30, 55), clWhite);
    EXPECT_EQ(Depth(), depth);
    EXPECT_EQ(GetGraphicsMode(DC()), GM_COMPATIBLE);
    EXPECT_EQ(GetStretchBltMode(DC()), BLACKONWHITE);

    // These calls use degenerate corners, no canvas, no graphic and an empty bitmap. Only the
    // depth afterwards is checked, so each must return without leaving a saved state.
    DrawGraphicInParallelogram(&target.Canvas(), {{0, 0}, {0, 0}, {10, 10}}, &picture, 0, false);
    DrawGraphicInParallelogram(nullptr, corners, &picture, 0, false);
    DrawGraphicInParallelogram(&target.Canvas(), corners, nullptr, 0, false);
    TBitmap empty;
    DrawGraphicInParallelogram(&target.Canvas(), corners, &empty, 0, false);
    EXPECT_EQ(Depth(), depth);
}

TEST_F(Parallelograms, MetafilesReplayUnderTheTransform)
{
    // The recording is 100 x 100: red in its top half and blue in its bottom half.
    QPicture recording;
    {
        QPainter p(&recording);
        p.fillRect(QRect(0, 0, 100, 50), Qt::red);
        p.fillRect(QRect(0, 50, 100, 50), Qt::blue);
    }
    TMetafile metafile;
    metafile.SetPicture(recording);
    // The corners give an upright square from (10,10) to (50,50). The red half fills y 10..30 and
    // the blue half fills y 30..50, which is what the four probes check, one of them left of the
    // square.
    DrawGraphicInParallelogram(&target.Canvas(), {{10, 10}, {10, 50}, {50, 50}}, &metafile, 3, true);
    EXPECT_EQ(At(30, 20), clRed);
    EXPECT_EQ(At(30, 40), clBlue);
    EXPECT_EQ(At(30, 55), clWhite);
    EXPECT_EQ(At(5, 30), clWhite);
}

}  // namespace
