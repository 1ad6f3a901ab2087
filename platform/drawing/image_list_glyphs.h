#pragma once
// Glyphs of image lists drawn plainly or faded: a disabled control shows
// its glyph at about a quarter of its strength, its untouched pixels left
// out. Controls and the graphics code draw their glyphs through these.

#include "platform/drawing/image_list.h"

#include <cstdint>

// Image Index of ImageList with its top-left corner at (X, Y), at the
// list's size: plainly when Enabled, faded (alpha 128) when not. Nothing
// without a canvas or a list.
void DrawImageListImage(TCanvas* Canvas, int X, int Y, bool Enabled, int Index, const TCustomImageList* ImageList);

// Image Index blended onto the rectangle (X, Y, Width, Height) with Alpha:
// drawn into a 32-bit picture of the list's size first filled with $010000,
// whose untouched pixels become fully transparent and the others
// premultiplied by Alpha (MulDiv(c, Alpha, 255)), then blended with the
// constant alpha Alpha on top. Alpha 255 at the list's own size draws the
// image plainly.
void DrawImageListImageBlended(TCanvas* Canvas, int X, int Y, int Width, int Height, const TCustomImageList* ImageList,
                               int Index, uint8_t Alpha);
