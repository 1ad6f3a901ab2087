// Pen modes and pixel copies combine colours bit by bit, channel by
// channel; alpha blending follows its formula.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/raster_operations.h"
#include "platform/drawing/regions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The three colours have different bits in each channel, so every bitwise operation gives a result
// that can be told apart from its inputs.
constexpr TColor Dest = RGB(0x12, 0x34, 0x56);
constexpr TColor PenColor = RGB(0xFF, 0x0F, 0x01);
constexpr TColor SourceColor = RGB(0xF0, 0x0F, 0x33);

// The fixture makes a 4 by 2 target filled with Dest and a source of the same size filled with
// SourceColor.
class RasterOperations : public testing::Test {
protected:
    void SetUp() override
    {
        Target.SetSize(4, 2);
        Fill(Target, Dest);
        Source.SetSize(4, 2);
        Fill(Source, SourceColor);
    }

    // This leaves the canvas brush set to Color, which later code may rely on or overwrite.
    static void Fill(TBitmap& Bitmap, TColor Color)
    {
        Bitmap.Canvas().Brush.Color = Color;
        Bitmap.Canvas().FillRect(Rect(0, 0, Bitmap.GetWidth(), Bitmap.GetHeight()));
    }
    // Reads from the target bitmap's image, so the result is what the operations wrote into
    // memory.
    TColor At(int X, int Y) { return PixelColor(Target.Image(), X, Y); }

    TBitmap Target;
    TBitmap Source;
};

// The target is refilled on every case, so one mode's result never feeds the next. The line covers
// row 0 only, and row 1 is checked to stay Dest. Example for pmNotXor: 0x12 ^ 0xFF = 0xED, and
// ~0xED = 0x12.
TEST_F(RasterOperations, PenModesCombineEachChannel)
{
    struct TCase {
        TPenMode Mode;
        TColor Expected;
    };
    const TCase cases[] = {
        {pmCopy, PenColor},
        {pmXor, RGB(0x12 ^ 0xFF, 0x34 ^ 0x0F, 0x56 ^ 0x01)},    // ED 3B 57
        {pmNot, RGB(0xED, 0xCB, 0xA9)},                         // ~12 ~34 ~56
        {pmNotXor, RGB(0x12, 0xC4, 0xA8)},                      // ~(ED) ~(3B) ~(57)
        {pmMask, RGB(0x12 & 0xFF, 0x34 & 0x0F, 0x56 & 0x01)},   // 12 04 00
        {pmMerge, RGB(0x12 | 0xFF, 0x34 | 0x0F, 0x56 | 0x01)},  // FF 3F 57
        {pmNop, Dest},
        {pmBlack, clBlack},
    };
    TCanvas& canvas = Target.Canvas();
    canvas.Pen.Color = PenColor;
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        Fill(Target, Dest);
        canvas.Pen.Mode = c.Mode;
        canvas.MoveTo(0, 0);
        canvas.LineTo(4, 0);
        EXPECT_EQ(At(2, 0), c.Expected);
        EXPECT_EQ(At(2, 1), Dest);
    }
}

// Each pass draws the rectangle border and a line in xor mode. Two passes cancel out, so row 0 is
// back to Dest. A third rectangle leaves one xor with the pen: 12^FF = ED, 34^0F = 3B, 56^01 = 57.
TEST_F(RasterOperations, XorTwiceRestoresAndFillsMixToo)
{
    TCanvas& canvas = Target.Canvas();
    canvas.Pen.Color = PenColor;
    canvas.Pen.Mode = pmXor;
    canvas.Brush.Color = SourceColor;
    for (int pass = 0; pass < 2; ++pass) {
        canvas.Rectangle(0, 0, 4, 2);
        canvas.MoveTo(0, 1);
        canvas.LineTo(3, 1);
    }
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(At(x, 0), Dest) << x;
    canvas.Rectangle(0, 0, 4, 2);
    EXPECT_EQ(At(1, 0), RGB(0xED, 0x3B, 0x57));
}

// The copy covers columns 1 and 2 of both rows. The corner pixels outside it must stay Dest.
// Example for NOTSRCCOPY: ~F0 = 0F, ~0F = F0, ~33 = CC.
TEST_F(RasterOperations, CopiesCombineTheSourceByTheirOperation)
{
    struct TCase {
        std::uint32_t Rop;
        TColor Expected;
    };
    const TCase cases[] = {
        {SRCCOPY, SourceColor},
        {SRCINVERT, RGB(0x12 ^ 0xF0, 0x34 ^ 0x0F, 0x56 ^ 0x33)},  // E2 3B 65
        {SRCAND, RGB(0x12 & 0xF0, 0x34 & 0x0F, 0x56 & 0x33)},     // 10 04 12
        {SRCPAINT, RGB(0x12 | 0xF0, 0x34 | 0x0F, 0x56 | 0x33)},   // F2 3F 77
        {DSTINVERT, RGB(0xED, 0xCB, 0xA9)},
        {PATINVERT, RGB(0xED, 0x3B, 0x57)},  // the brush is the pen colour above
        {NOTSRCCOPY, RGB(0x0F, 0xF0, 0xCC)},
    };
    const HDC dest = Target.Canvas().GetHandle();
    const HDC source = Source.Canvas().GetHandle();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Rop);
        Fill(Target, Dest);
        Target.Canvas().Brush.Color = PenColor;
        // PATINVERT combines the destination with the brush, so the brush colour is applied to the
        // device context before copying: Dest ^ PenColor gives ED 3B 57.
        Target.Canvas().RequireBrush();
        EXPECT_TRUE(BitBlt(dest, 1, 0, 2, 2, source, 0, 0, c.Rop));
        EXPECT_EQ(At(1, 0), c.Expected);
        EXPECT_EQ(At(2, 1), c.Expected);
        EXPECT_EQ(At(0, 0), Dest);
        EXPECT_EQ(At(3, 1), Dest);
    }
}

// Xor with the same source twice gives back each destination pixel.
TEST_F(RasterOperations, XorCopyTwiceRestores)
{
    const HDC dest = Target.Canvas().GetHandle();
    const HDC source = Source.Canvas().GetHandle();
    BitBlt(dest, 0, 0, 4, 2, source, 0, 0, SRCINVERT);
    BitBlt(dest, 0, 0, 4, 2, source, 0, 0, SRCINVERT);
    EXPECT_EQ(At(3, 1), Dest);
}

// Each of the two source pixels fills a 2 by 2 block. Drawing from x = 4 with width -4 runs right
// to left, which swaps the halves.
TEST_F(RasterOperations, StretchingPicksPixelsAndMirrorsOnOppositeSigns)
{
    Source.SetSize(2, 1);
    Source.Canvas().SetPixels(0, 0, clRed);
    Source.Canvas().SetPixels(1, 0, clBlue);
    const HDC dest = Target.Canvas().GetHandle();
    const HDC source = Source.Canvas().GetHandle();
    StretchBlt(dest, 0, 0, 4, 2, source, 0, 0, 2, 1, SRCCOPY);
    const std::map<TColor, char> keys{{clRed, 'r'}, {clBlue, 'b'}};
    EXPECT_EQ(PixelArt(Target.Image(), QRect(0, 0, 4, 2), keys), (TPixelArt{"rrbb", "rrbb"}));
    StretchBlt(dest, 4, 0, -4, 2, source, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(PixelArt(Target.Image(), QRect(0, 0, 4, 2), keys), (TPixelArt{"bbrr", "bbrr"}));
}

// Without a stretch mode, only the two source colours appear across the eight pixels. HALFTONE
// must produce at least one colour in between.
TEST_F(RasterOperations, HalftoneStretchingSmoothsThePlainModesPick)
{
    Source.SetSize(2, 1);
    Source.Canvas().SetPixels(0, 0, clBlack);
    Source.Canvas().SetPixels(1, 0, clWhite);
    Target.SetSize(8, 1);
    const HDC dest = Target.Canvas().GetHandle();
    StretchBlt(dest, 0, 0, 8, 1, Source.Canvas().GetHandle(), 0, 0, 2, 1, SRCCOPY);
    std::set<TColor> colors;
    for (int x = 0; x < 8; ++x)
        colors.insert(At(x, 0));
    EXPECT_EQ(colors, (std::set<TColor>{clBlack, clWhite}));
    SetStretchBltMode(dest, HALFTONE);
    StretchBlt(dest, 0, 0, 8, 1, Source.Canvas().GetHandle(), 0, 0, 2, 1, SRCCOPY);
    colors.clear();
    for (int x = 0; x < 8; ++x)
        colors.insert(At(x, 0));
    EXPECT_GT(colors.size(), 2u);
}

// Only the 1 by 1 rectangle is inverted, giving ~12 ~34 ~56 = ED CB A9, while its neighbour keeps
// Dest.
TEST_F(RasterOperations, InvertRectInvertsEveryChannel)
{
    InvertRect(Target.Canvas().GetHandle(), Rect(0, 0, 1, 1));
    EXPECT_EQ(At(0, 0), RGB(0xED, 0xCB, 0xA9));
    EXPECT_EQ(At(1, 0), Dest);
}

TEST_F(RasterOperations, AlphaBlendFollowsTheFormula)
{
    // Dst = Src * SCA / 255 + Dst * (1 - SrcA * SCA / 255^2), source premultiplied.
    Source.SetPixelFormat(pf32bit);
    Source.SetSize(1, 1);
    // In a 32-bit scan line the bytes of a pixel are in blue, green, red, alpha order.
    uint8_t* bgra = Source.ScanLine(0);
    bgra[0] = 0;    // blue
    bgra[1] = 50;   // green
    bgra[2] = 100;  // red
    bgra[3] = 128;  // alpha
    Fill(Target, RGB(200, 100, 50));
    BLENDFUNCTION blend;
    blend.SourceConstantAlpha = 200;
    blend.AlphaFormat = AC_SRC_ALPHA;
    // 1 - 128 * 200 / 65025 = 0.606305: red 78.431 + 121.261, green 39.216
    // + 60.631, blue 30.315.
    EXPECT_TRUE(AlphaBlend(Target.Canvas().GetHandle(), 1, 0, 1, 1, Source.Canvas().GetHandle(), 0, 0, 1, 1, blend));
    // The sums round to the nearest integer: 199.692 to 200, 99.847 to 100, 30.315 to 30.
    EXPECT_EQ(At(1, 0), RGB(200, 100, 30));
    // The blend touches only its 1 by 1 target, so pixel (0, 0) keeps the fill colour.
    EXPECT_EQ(At(0, 0), RGB(200, 100, 50));

    // Without per-pixel alpha only the constant counts: 255 * 64 / 255 = 64
    // of red over 255 * (1 - 64 / 255) = 191 of blue.
    Fill(Source, clRed);
    Fill(Target, clBlue);
    blend.SourceConstantAlpha = 64;
    blend.AlphaFormat = 0;
    // The 1 by 1 source is stretched over 2 by 2, so every target pixel, including (1, 1), gets
    // the same blend.
    AlphaBlend(Target.Canvas().GetHandle(), 0, 0, 2, 2, Source.Canvas().GetHandle(), 0, 0, 1, 1, blend);
    EXPECT_EQ(At(1, 1), RGB(64, 0, 191));
}

TEST_F(RasterOperations, TransparentCopyLeavesTheKeyColourOut)
{
    Source.SetSize(2, 1);
    Source.Canvas().SetPixels(0, 0, clLime);
    Source.Canvas().SetPixels(1, 0, clRed);
    // The 2 by 1 source is stretched to 4 by 2. The left half comes from the lime key pixel and is
    // left out, and the right half becomes red.
    TransparentBlt(Target.Canvas().GetHandle(), 0, 0, 4, 2, Source.Canvas().GetHandle(), 0, 0, 2, 1, clLime);
    EXPECT_EQ(At(0, 0), Dest);
    EXPECT_EQ(At(1, 1), Dest);
    EXPECT_EQ(At(2, 0), clRed);
    EXPECT_EQ(At(3, 1), clRed);
}

TEST_F(RasterOperations, CopiesRespectTheDestinationClip)
{
    const HDC dest = Target.Canvas().GetHandle();
    // With the clip set to columns 0 and 1, a copy four pixels wide changes only those two
    // columns.
    IntersectClipRect(dest, 0, 0, 2, 2);
    BitBlt(dest, 0, 0, 4, 2, Source.Canvas().GetHandle(), 0, 0, SRCCOPY);
    EXPECT_EQ(At(1, 0), SourceColor);
    EXPECT_EQ(At(2, 0), Dest);
}

// A plain copy reads the source where it lies, a copy within one bitmap
// from a copy of its pixels; both land pixel for pixel.
TEST_F(RasterOperations, PlainCopiesMovePixelsExactly)
{
    const TColor colors[4] = {clRed, clLime, clBlue, clBlack};
    for (int x = 0; x < 4; ++x) {
        Source.Canvas().SetPixels(x, 0, colors[x]);
        Source.Canvas().SetPixels(x, 1, colors[3 - x]);
    }
    const std::map<TColor, char> keys{{clRed, 'r'}, {clLime, 'g'}, {clBlue, 'b'}, {clBlack, 'k'}, {Dest, '.'}};
    const HDC source = Source.Canvas().GetHandle();
    const HDC dest = Target.Canvas().GetHandle();
    // A window origin of -1 maps logical column 0 to device column 1. Source row 0 is r g b k, so
    // columns 1 and 2 give g b, and row 1 (k b g r) gives b g.
    SetWindowOrgEx(source, -1, 0);
    BitBlt(dest, 2, 0, 2, 2, source, 0, 0, SRCCOPY);  // the source's columns 1 and 2
    EXPECT_EQ(PixelArt(Target.Image(), QRect(0, 0, 4, 2), keys), (TPixelArt{"..gb", "..bg"}));
    SetWindowOrgEx(source, 0, 0);
    // Source and destination overlap, shifted one column to the right. Reading from a copy of the
    // pixels gives r r g b. Reading in place from left to right would instead smear the first
    // pixel across to give r r r r.
    BitBlt(source, 1, 0, 3, 2, source, 0, 0, SRCCOPY);
    EXPECT_EQ(PixelArt(Source.Image(), QRect(0, 0, 4, 2), keys), (TPixelArt{"rrgb", "kkbg"}));
}

}  // namespace
