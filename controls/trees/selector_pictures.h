#pragma once
// The pictures of the selectors, drawn in code and found by their names:
// "CS_COMBO", the 7 x 4 arrow of the drop-down button, and
// "CS_OTHERCOLOR_RU" / "CS_OTHERCOLOR_EN", the 87 x 30 face of the colour
// selector's other-colour button. White is transparent in all of them.
//
// The other-colour picture shows "RGB=(00h,00h,00h)" in its top line and
// the caption below it; rows 22 to 29 hold seventeen 5 x 8 glyphs side by
// side (0 to 9, A to F, and a dash as glyph 16), from which the colour
// selector writes the hexadecimal read-out.

#include "platform/drawing/bitmap.h"

#include <memory>
#include <string>

inline constexpr int OtherColorPictureWidth = 87;
inline constexpr int OtherColorPictureHeight = 30;
inline constexpr int GlyphStripTop = 22;
inline constexpr int GlyphWidth = 5;
inline constexpr int GlyphHeight = 8;
inline constexpr int DashGlyph = 16;

// The picture of Name; raises EResNotFound for a name it does not know.
std::unique_ptr<TBitmap> MakeSelectorPicture(const std::string& Name);

// The other-colour picture of the user's language ("RU" when the locale's
// abbreviated language name is "RUS", else "EN"), made on first use and
// shared by all colour selectors.
const TBitmap& OtherColorPicture();
