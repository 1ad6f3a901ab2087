#pragma once
// Captions by style: the measuring and drawing that labels, group panels,
// auto buttons, status panels and grid cells share. The formatted styles
// read the markup of controls/text/formatted_text.h; the simple ones draw the
// text as it stands through the platform's DrawText.

#include "controls/text/formatted_text.h"

#include <cstdint>

class TControl;

enum TTextLabelStyle : uint8_t {
    tlsFormatted,             // markup, clipped
    tlsFormattedEndEllipsis,  // markup, an ellipsis when too wide
    tlsSimple,                // plain text
    tlsSimpleEndEllipsis,     // plain text, an ellipsis at the end when too wide
    tlsSimplePathEllipsis     // plain text, an ellipsis inside a path when too wide
};

inline bool IsFormattedStyle(TTextLabelStyle Style) { return Style <= tlsFormattedEndEllipsis; }

// The size of Text in Style with the canvas's font: the markup's size, or
// for the simple styles the rectangle DrawText measures in Rect, 2 pixels
// wider. When measuring fails Size is left as it was.
void MeasureStyledText(const std::string& Text, TTextLabelStyle Style, TCanvas* Canvas, int TopIndexOffset,
                       int BottomIndexOffset, bool ShowAccelChar, TAlignment Alignment, const TRect& Rect,
                       TSize& Size);

// Draws Text in Style into Rect with the canvas's font. Unless Transparent
// the rectangle is first filled with the canvas's brush (with themes on and
// a Window given, with Window's parent background). Disabled simple text is
// engraved as the markup is.
void DrawStyledText(const std::string& Text, TTextLabelStyle Style, TCanvas* Canvas, bool Transparent,
                    const TThemedText* ThemeElement, int TopIndexOffset, int BottomIndexOffset, bool ShowAccelChar,
                    bool Enabled, TAlignment Alignment, const TRect& Rect, const TControl* Window = nullptr);
