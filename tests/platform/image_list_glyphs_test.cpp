// Glyphs drawn plainly and faded: the untouched pixels of a faded glyph
// leave the picture alone, the others are premultiplied and blended with
// the same alpha on top (values worked out from the blend formula).

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/image_list_glyphs.h"

#include <gtest/gtest.h>

namespace {

class ImageListGlyphs : public testing::Test {
protected:
    ImageListGlyphs() : list(4, 4)
    {
        // A 4 x 4 glyph: a black pixel at (1, 1), (200, 100, 50) at (2, 1),
        // the rest transparent.
        TBitmap strip;
        strip.SetPixelFormat(pf24bit);
        strip.SetSize(4, 4);
        strip.Canvas().SetPixels(1, 1, clBlack);
        strip.Canvas().SetPixels(2, 1, RGB(200, 100, 50));
        list.AddMasked(strip, clWhite);
        target.SetPixelFormat(pf24bit);
        target.SetSize(10, 10);
    }
    TColor At(int X, int Y) { return PixelColor(target.Image(), X, Y); }

    TCustomImageList list;
    TBitmap target;
};

TEST_F(ImageListGlyphs, EnabledGlyphsAreDrawnPlainly)
{
    DrawImageListImage(&target.Canvas(), 3, 3, true, 0, &list);
    EXPECT_EQ(At(4, 4), clBlack);
    EXPECT_EQ(At(5, 4), RGB(200, 100, 50));
    EXPECT_EQ(At(3, 3), clWhite);
}

TEST_F(ImageListGlyphs, DisabledGlyphsAreFadedAndKeepTheirTransparentPixels)
{
    target.Canvas().Brush.Color = RGB(10, 20, 30);
    target.Canvas().FillRect(Rect(0, 0, 4, 10));
    DrawImageListImage(&target.Canvas(), 3, 3, false, 0, &list);
    // Over white, premultiplied by 128/255 and blended with 128 again:
    // c x 128/255 x 128/255 + 255 (1 - 128 x 128 / 255^2): black gives 190.7,
    // (200, 100, 50) gives (240.9, 215.8, 203.3).
    EXPECT_EQ(At(4, 4), RGB(191, 191, 191));
    EXPECT_EQ(At(5, 4), RGB(241, 216, 203));
    // The pixels the glyph leaves untouched keep what was there.
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x) {
            if (y == 4 && (x == 4 || x == 5))
                continue;
            EXPECT_EQ(At(x, y), x < 4 ? RGB(10, 20, 30) : clWhite) << x << "," << y;
        }
}

TEST_F(ImageListGlyphs, BlendingPremultipliesThePixels)
{
    target.Canvas().Brush.Color = clBlack;
    target.Canvas().FillRect(Rect(0, 0, 10, 10));
    DrawImageListImageBlended(&target.Canvas(), 0, 0, 4, 4, &list, 0, 128);
    // (200, 100, 50) premultiplied: (100, 50, 25); over black times 128/255.
    EXPECT_EQ(At(2, 1), RGB(50, 25, 13));
    // Stretched to twice the size, the glyph pixel covers two by two.
    target.Canvas().FillRect(Rect(0, 0, 10, 10));
    DrawImageListImageBlended(&target.Canvas(), 0, 0, 8, 8, &list, 0, 255);
    EXPECT_EQ(At(4, 2), RGB(200, 100, 50));
    EXPECT_EQ(At(5, 3), RGB(200, 100, 50));
    EXPECT_EQ(At(2, 2), clBlack);  // the black pixel
    EXPECT_EQ(At(0, 0), clBlack);  // untouched: the fill shows
}

TEST_F(ImageListGlyphs, NothingWithoutCanvasOrList)
{
    DrawImageListImage(nullptr, 0, 0, false, 0, &list);
    DrawImageListImage(&target.Canvas(), 0, 0, false, 0, nullptr);
    EXPECT_EQ(InkBounds(target.Image()), QRect());
}

}  // namespace
