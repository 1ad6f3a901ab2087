/*
 * Converts a font's pixel Height to and from points at the screen's pixels per inch.
 */
#include "platform/drawing/canvas_tools.h"

#include "platform/drawing/fonts.h"
#include "platform/drawing/system_metrics.h"

#include <cstdlib>

namespace {

// a * b / c rounded half away from zero.
int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    const int64_t p = int64_t(a) * b;
    const int64_t q = (std::llabs(p) * 2 + c) / (2 * int64_t(c));
    return int32_t(p < 0 ? -q : q);
}

}  // namespace

TFont::TFont() : Name(DefaultFontName()) {}

// At 96 pixels per inch, Height -11 gives 8 points, since 792 / 96 rounds to 8.
int32_t TFont::Size() const { return -MulDiv(Height, 72, ScreenPixelsPerInch); }

void TFont::SetSize(int32_t Points) { Height = -MulDiv(Points, ScreenPixelsPerInch, 72); }
