#pragma once
// The pictures an editor of parameter lists draws with: font-style toggles,
// check marks and text placements. They are kept in the library's resources
// under their names ("PL_BOLD_OFF" ... "TL_CENTERDOWN"), loaded together on
// first use and kept until the program ends.

#include <QImage>

#include <string>

enum TFontStyleToggle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// The toggle of a style, pressed (On) or not.
const QImage& FontStyleTogglePicture(TFontStyleToggle Style, bool On);

// The check mark; the grey one for a row without a value. Transparent
// around the mark.
const QImage& CheckMarkPicture(bool HasValue);

// Text placements in this order: automatic, left up, right up, centre up,
// left down, right down, centre down.
inline constexpr int TextPlacementCount = 7;
const QImage& TextPlacementPicture(int Index);

// Any of the pictures by its resource name; a null image for another name.
const QImage& PropertyListPicture(const std::string& Name);
