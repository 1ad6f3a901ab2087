/*
 * Measures and draws captions in one of the label styles, handing formatted styles to the markup
 * renderer and simple ones to the platform's DrawText. SimpleFormat turns a style, accelerator
 * setting and alignment into the DrawText flags used for both measuring and drawing.
 * DrawSimpleText draws in a given colour and leaves the canvas font colour changed, for
 * DrawStyledText to restore.
 */
#include "controls/text/styled_text.h"

#include "platform/drawing/draw_text.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/themes.h"

namespace {

unsigned SimpleFormat(TTextLabelStyle Style, bool ShowAccelChar, TAlignment Alignment)
{
    // Tabs always expand. The accelerator prefix is handled only with ShowAccelChar, and the
    // formatted styles get no ellipsis flag.
    unsigned format = DT_EXPANDTABS;
    switch (Alignment) {
    case taLeftJustify: format |= DT_LEFT; break;
    case taRightJustify: format |= DT_RIGHT; break;
    case taCenter: format |= DT_CENTER; break;
    }
    if (!ShowAccelChar)
        format |= DT_NOPREFIX;
    if (Style == tlsSimpleEndEllipsis)
        format |= DT_END_ELLIPSIS;
    else if (Style == tlsSimplePathEllipsis)
        format |= DT_PATH_ELLIPSIS;
    return format;
}

void DrawSimpleText(TCanvas& Canvas, const std::string& Text, TRect R, unsigned Format, TColor Color)
{
    Canvas.Font.Color = Color;
    DrawText(Canvas.GetHandle(), Text, R, Format);
}

}  // namespace

void MeasureStyledText(const std::string& Text, TTextLabelStyle Style, TCanvas* Canvas, int TopIndexOffset,
                       int BottomIndexOffset, bool ShowAccelChar, TAlignment Alignment, const TRect& Rect,
                       TSize& Size)
{
    // A null canvas leaves Size untouched.
    if (!Canvas)
        return;
    try {
        if (IsFormattedStyle(Style)) {
            // A null font means the canvas's own font is measured.
            Size = MeasureFormattedText(Canvas, Text, ShowAccelChar, nullptr, TopIndexOffset, BottomIndexOffset);
            return;
        }
        TRect r = Rect;
        // DT_CALCRECT only measures, resizing a copy of Rect rather than drawing.
        DrawText(Canvas->GetHandle(), Text, r, SimpleFormat(Style, ShowAccelChar, Alignment) | DT_CALCRECT);
        Size = {r.Width() + 2, r.Height()};
    } catch (const std::exception&) {
        // A caption that cannot be measured keeps the size it had.
    }
}

void DrawStyledText(const std::string& Text, TTextLabelStyle Style, TCanvas* Canvas, bool Transparent,
                    const TThemedText* ThemeElement, int TopIndexOffset, int BottomIndexOffset, bool ShowAccelChar,
                    bool Enabled, TAlignment Alignment, const TRect& Rect, const TControl* Window)
{
    if (!Canvas)
        return;
    if (!Transparent) {
        if (ThemesEnabled() && Window) {
            DrawParentBackground(Window, *Canvas, Rect);
        } else {
            Canvas->Brush.Style = bsSolid;
            Canvas->FillRect(Rect);
        }
    }
    // A clear brush and the transparent background mode keep the text from painting over the
    // background just drawn.
    Canvas->Brush.Style = bsClear;
    SetBkMode(Canvas->GetHandle(), TRANSPARENT);
    if (IsFormattedStyle(Style)) {
        DrawFormattedText(Canvas, Text, Rect, ThemeElement, TopIndexOffset, BottomIndexOffset, nullptr, ShowAccelChar,
                          Enabled, Style == tlsFormattedEndEllipsis, Alignment);
        return;
    }
    const unsigned format = SimpleFormat(Style, ShowAccelChar, Alignment);
    const TColor color = Canvas->Font.Color;
    if (Enabled) {
        DrawSimpleText(*Canvas, Text, Rect, format, color);
    } else {
        TRect lower = Rect;
        lower.Left += 1;
        lower.Top += 1;
        lower.Right += 1;
        lower.Bottom += 1;
        // The highlight goes one pixel lower right, then the shadow in the text's own place on
        // top, as disabled markup is engraved.
        DrawSimpleText(*Canvas, Text, lower, format, clBtnHighlight);
        DrawSimpleText(*Canvas, Text, Rect, format, clBtnShadow);
    }
    // Restores the colour that DrawSimpleText overwrote.
    Canvas->Font.Color = color;
}
