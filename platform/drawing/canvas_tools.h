#pragma once
// The drawing tools of a canvas: its pen, brush and font, as plain values.
// A canvas hands them to its device context before each call that needs
// them; SaveDC and RestoreDC save and restore them with the rest of the
// context's state.

#include "platform/drawing/colors.h"

#include <cstdint>
#include <string>

class TBitmap;

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// How the pen (and the brush inside filled figures) mixes with what is
// already drawn: pmCopy paints, pmNot inverts, pmXor and pmNotXor combine
// bit by bit, pmMask ands and pmMerge ors; the rest follow the same scheme.
enum TPenMode : uint8_t {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

// The six hatches are drawn in the brush colour on a transparent background.
enum TBrushStyle : uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

using TFontStyles = uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// Width 0 and 1 are the one-pixel pen; wider pens have round ends and joins
// and are always solid. psInsideFrame keeps a wide pen inside the figure's
// rectangle.
struct TPen {
    TColor Color = clBlack;
    int32_t Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    bool operator==(const TPen&) const = default;
};

// A pattern bitmap, when set, is repeated from the brush origin in place of
// the style; the bitmap stays its owner's and must outlive the brush's use.
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    const TBitmap* Bitmap = nullptr;
    bool operator==(const TBrush&) const = default;
};

// Height is in pixels: negative for the character height, positive for the
// cell height (character plus internal leading). Size is in points at the
// screen's 96 pixels per inch. Orientation turns the text counter-clockwise
// in tenths of a degree.
struct TFont {
    TFont();
    std::string Name;
    int32_t Height = -11;
    TColor Color = clWindowText;
    TFontStyles Style = 0;
    int32_t Orientation = 0;
    bool operator==(const TFont&) const = default;

    int32_t Size() const;
    void SetSize(int32_t Points);
};
