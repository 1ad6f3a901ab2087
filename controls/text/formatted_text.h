#pragma once
// Formatted text: captions, labels, hints, status panels and menu items
// carry a small inline markup. "$" and a code character (with a fixed
// number of argument characters for some codes) switch colour, font style,
// superscript or subscript, or insert a symbol:
//
//   $$ "$"        $. one pixel of space   $^ $_ $~ superscript, subscript, normal
//   $1 raised "-1" (a plain "1" inside a superscript), $2 $3 raised digits, $0 lowered 0
//   $cRRGGBB colour   $iN colour by code (see below)   $+S $*S add, remove style b, i, u, s
//   $e …  $g °  $r ®  $t ©  $m ∙  $n №  $= ≈  $% ‰  $o Ω  $s ±  $- –  $< (  $> )  $d ∆  $p .
//   $xHH, $uHHHH a character by its code   $fNN a fraction (12 14 34 18 38 58 78)
//
// Lines end at CR (LF is dropped); each line starts again from the base
// font, colour and position; a line's leading characters of code 1 each add
// one pixel of space above it. Texts are UTF-8; the character codes insert
// Unicode characters.
//
// The renderer measures every character on its own and draws it on its own,
// so a run is as wide as the sum of its characters, plus one pixel after it.

#include "controls/windows/themed_parts.h"
#include "platform/forms/controls.h"
#include "platform/drawing/canvas.h"

#include <string>

// The plain text of a markup text (for hints and accelerator tests). With
// OmitEscapedAmpersand the code "$&" yields nothing, else "&".
std::string FormattedTextToPlain(const std::string& Text, bool OmitEscapedAmpersand);

// The size Text takes: the widest line by the sum of the line heights
// (text height of "Gg" + TopIndexOffset + BottomIndexOffset - 3 each, plus
// the code-1 pixels). An empty text is 0 by 0. Font may be null: the
// canvas's font.
TSize MeasureFormattedText(TCanvas* Canvas, const std::string& Text, bool ShowAccelChar, const TFont* Font,
                           int TopIndexOffset, int BottomIndexOffset);

// Draws Text into Rect, the block aligned as a whole. Left-aligned text that
// is wider than Rect ends in an ellipsis when EndEllipsis is set; right and
// centred text is clipped and never starts left of Rect. Disabled text is
// engraved (button highlight one pixel lower right, button shadow on top)
// and ignores colour codes. ThemeElement and Font may be null.
void DrawFormattedText(TCanvas* Canvas, const std::string& Text, const TRect& Rect, const TThemedText* ThemeElement,
                       int TopIndexOffset, int BottomIndexOffset, const TFont* Font, bool ShowAccelChar, bool Enabled,
                       bool EndEllipsis, TAlignment Alignment);

// DrawText with markup, for menu captions: Format's DT_CALCRECT, DT_NOPREFIX,
// DT_CENTER and DT_RIGHT count; other flags are ignored.
void FormattedDrawText(TCanvas* Canvas, const std::string& Text, TRect& Rect, unsigned Format);
