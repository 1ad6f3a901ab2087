/*
 * Draws one image-list image either directly through the list or, when faded or resized, through a
 * 32-bit scratch bitmap. The bitmap is prefilled with a marker value, the image is drawn onto it,
 * and then marker pixels are cleared while the others are premultiplied by Alpha. The result is
 * alpha-blended onto the target canvas.
 */
#include "platform/drawing/image_list_glyphs.h"

#include "platform/drawing/raster_operations.h"
#include "platform/text/rounding.h"

#include <cstring>

namespace {

// The fill behind the image, red 0, green 0, blue 1: the 32-bit value 1.
constexpr TColor UntouchedFill = 0x010000;

}  // namespace

void DrawImageListImage(TCanvas* Canvas, int X, int Y, bool Enabled, int Index, const TCustomImageList* ImageList)
{
    if (Canvas == nullptr || ImageList == nullptr)
        return;
    DrawImageListImageBlended(Canvas, X, Y, ImageList->GetWidth(), ImageList->GetHeight(), ImageList, Index,
                              Enabled ? 255 : 128);
}

void DrawImageListImageBlended(TCanvas* Canvas, int X, int Y, int Width, int Height, const TCustomImageList* ImageList,
                               int Index, uint8_t Alpha)
{
    if (Canvas == nullptr || ImageList == nullptr)
        return;
    const int w = ImageList->GetWidth(), h = ImageList->GetHeight();
    // At full strength and the list's own size, blending would add nothing, so the list draws
    // directly.
    if (Alpha == 255 && Width == w && Height == h) {
        ImageList->Draw(*Canvas, X, Y, Index, true);
        return;
    }
    TBitmap glyph;
    glyph.SetPixelFormat(pf32bit);
    glyph.SetSize(w, h);
    // The marker fill lets the scan below tell pixels the image never touched from ones it drew.
    glyph.Canvas().Brush = TBrush{UntouchedFill, bsSolid, nullptr};
    glyph.Canvas().FillRect(Rect(0, 0, w, h));
    ImageList->Draw(glyph.Canvas(), 0, 0, Index, true);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = glyph.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + 4 * x;  // B, G, R, A
            uint32_t value;
            std::memcpy(&value, p, 4);
            // A pixel still holding the fill reads as the 32-bit value 1 and is cleared to fully
            // transparent.
            if (value == 1) {
                std::memset(p, 0, 4);
                continue;
            }
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(MulDiv(p[c], Alpha, 255));
            p[3] = Alpha;
        }
    }
    BLENDFUNCTION blend;
    blend.SourceConstantAlpha = Alpha;
    blend.AlphaFormat = AC_SRC_ALPHA;
    // Stretches the w by h scratch bitmap onto Width by Height, applying the constant Alpha on top
    // of the per-pixel alpha.
    AlphaBlend(Canvas->GetHandle(), X, Y, Width, Height, glyph.Canvas().GetHandle(), 0, 0, w, h, blend);
}
