/*
 * Builds the colour selector's fixed palette, keeps the sixteen custom colours that every selector
 * shares in the settings storage, and implements TColorSelector's popup and value box on top of
 * TCustomSelector. Popup rows are mapped to palette rows by skipping the two separator rows, and
 * the bottom-left block comes from the custom colours instead. GetCellsRect and CellAtPoint pull
 * every row below a separator up by 10 px, so drawing and hit testing must change together.
 * Picking a swatch sets the colour and closes the popup, while the other-colour button runs the
 * colour dialog through SelectOtherColor, which also updates and saves the custom colours.
 */
#include "controls/colours/color_selector.h"

#include "controls/colours/color_arithmetic.h"
#include "controls/colours/color_dialog.h"
#include "controls/trees/selector_pictures.h"
#include "controls/windows/themed_parts.h"
#include "foundation/storage/storage.h"
#include "platform/system/application.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/themes.h"

#include <QImage>

#include <algorithm>
#include <memory>

namespace {

const char* const CustomColorsSection = "Custom colors";

// The popup rows that only separate.
constexpr int FirstSeparator = 2;
constexpr int SecondSeparator = 15;

// A hue channel darkened (column k <= 7) or lightened (k >= 8).
uint8_t ShadeChannel(uint8_t channel, int k)
{
    // Worked values: column 3 turns a full channel 0xFF into 0x80 and a half channel 0x80 into
    // 0x40; column 7 gives min(0x100, 0xFF) = 0xFF, so the hue stays at full strength.
    if (k <= 7) {
        if (channel == 0xFF)
            return uint8_t(std::min(0x20 * (k + 1), 0xFF));
        return uint8_t(channel == 0x80 ? 0x10 * (k + 1) : 0);
    }
    // Lightening: column 8 adds 0x20 and column 14 adds 0xE0. A zero channel becomes v, a half
    // channel rises by v/2 (0x80 + 0x70 = 0xF0 at column 14), and any other value becomes 0xFF.
    const int v = 0x20 * (k - 7);
    if (channel == 0)
        return uint8_t(v);
    return uint8_t(channel == 0x80 ? 0x80 + v / 2 : 0xFF);
}

// Column-major layout, 16 entries per column. Row 0 holds the basic colour, row 1 a grey, rows 2
// to 13 the twelve hues shaded by column, and rows 14 and 15 white.
std::array<TColor, ColorSelectorCols * ColorSelectorPaletteRows> BuildPalette()
{
    static constexpr TColor basics[ColorSelectorCols] = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000,
                                                         0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x000080, 0x008000,
                                                         0x008080, 0x800000, 0x800080, 0x808000, 0x808080};
    static constexpr TColor hues[12] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF80, 0x00FF00, 0x80FF00,
                                        0xFFFF00, 0xFF8000, 0xFF0000, 0xFF0080, 0xFF00FF, 0x8000FF};
    std::array<TColor, ColorSelectorCols * ColorSelectorPaletteRows> palette{};
    for (int col = 0; col < ColorSelectorCols; ++col) {
        TColor* column = &palette[col * ColorSelectorPaletteRows];
        column[0] = basics[col];
        // Grey rises with the column: column 0 gives 0x101010 and column 14 gives 0xF0F0F0, with
        // no carry between bytes.
        column[1] = 0x101010 * TColor(col + 1);
        for (int h = 0; h < 12; ++h)
            column[2 + h] = RGB(ShadeChannel(GetRValue(hues[h]), col), ShadeChannel(GetGValue(hues[h]), col),
                                ShadeChannel(GetBValue(hues[h]), col));
        column[14] = column[15] = 0xFFFFFF;
    }
    return palette;
}

// Set only by LoadCustomColors, so EnsureCustomColors reads the storage once per process; saving
// leaves it as it is.
bool CustomColorsRead = false;

TRect Inflated(const TRect& r, int d) { return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d}; }

// Draws the part Source of the other-colour picture at (X, Y), white left
// transparent.
void DrawPicturePart(TCanvas& canvas, int x, int y, const TRect& source)
{
    TBitmap part;
    // Copies the Source rectangle of the picture into its own bitmap so that only that part is
    // drawn.
    part.SetImage(OtherColorPicture().Image().copy(source.Left, source.Top, source.Width(), source.Height()));
    part.SetTransparentColor(clWhite);
    part.Transparent = true;
    canvas.Draw(x, y, part);
}

} // namespace

const std::array<TColor, ColorSelectorCols * ColorSelectorPaletteRows>& ColorSelectorPalette()
{
    // A function-local static, built on the first call and reused afterwards.
    static const auto palette = BuildPalette();
    return palette;
}

std::array<TColor, 16>& CustomColors()
{
    // All sixteen start white until LoadCustomColors replaces them.
    static std::array<TColor, 16> colors = [] {
        std::array<TColor, 16> white;
        white.fill(0xFFFFFF);
        return white;
    }();
    return colors;
}

void LoadCustomColors()
{
    TStorage storage(nullptr);
    storage.Plugin = false;
    auto& colors = CustomColors();
    // Each stored value is masked to 24 bits, so a stored value with high bits set cannot become
    // clNone or the undefined colour here.
    for (int i = 0; i < 16; ++i)
        colors[i] = TColor(storage.ReadSectionInteger(CustomColorsSection, "Color #" + std::to_string(i + 1),
                                                      int32_t(colors[i]))) &
                    0xFFFFFF;
    CustomColorsRead = true;
}

void SaveCustomColors()
{
    TStorage storage(nullptr);
    storage.Plugin = false;
    const auto& colors = CustomColors();
    for (int i = 0; i < 16; ++i)
        storage.WriteSectionInteger(CustomColorsSection, "Color #" + std::to_string(i + 1), int32_t(colors[i]));
}

void EnsureCustomColors()
{
    if (!CustomColorsRead)
        LoadCustomColors();
}

void RememberCustomColor(TColor color)
{
    // Masked first so that std::find compares 24-bit values only.
    color &= 0xFFFFFF;
    auto& colors = CustomColors();
    auto found = std::find(colors.begin(), colors.end(), color);
    if (found == colors.end())
        found = colors.end() - 1;
    // Shifts every entry before the found slot one place right, overwriting that slot. Remembering
    // the third colour turns A,B,C,D into C,A,B,D. A new colour drops the last entry, and a colour
    // already first stays where it is.
    std::move_backward(colors.begin(), found, found + 1);
    colors[0] = color;
}

bool SelectOtherColor(TColor current, TColor& result)
{
    EnsureCustomColors();
    auto dialog = std::make_unique<TExColorDialog>(Application());
    dialog->SetColor(current);
    const bool chosen = dialog->Execute();
    // Read even when the dialog was cancelled, so the custom colours change either way.
    result = dialog->Color();
    RememberCustomColor(result);
    SaveCustomColors();
    return chosen;
}

std::array<int, 6> ColorReadoutGlyphs(std::optional<TColor> color)
{
    std::array<int, 6> glyphs;
    glyphs.fill(DashGlyph);
    if (color) {
        const uint8_t channels[3] = {GetRValue(*color), GetGValue(*color), GetBValue(*color)};
        // Worked example: red 0x12, green 0xAB, blue 0xFF give glyphs 1, 2, 10, 11, 15, 15.
        for (int i = 0; i < 6; ++i)
            glyphs[i] = i % 2 == 0 ? channels[i / 2] >> 4 : channels[i / 2] & 0xF;
    }
    return glyphs;
}

// ----------------------------------------------------------- the selector

TColorSelector::TColorSelector(TComponent* owner) : TCustomSelector(owner)
{
    // The paint callbacks forward to the member painters, which handle every cell, separators and
    // the button included.
    SetGrid(ColorSelectorCols, 9, 18, 9);
    OnPaintCell = [this](TObject* sender, TCanvas* canvas, const TRect& rect, int col, int row) {
        PaintCell(sender, canvas, rect, col, row);
    };
    OnPaintValue = [this](TObject* sender, TCanvas* canvas, const TRect& rect, int col, int row) {
        PaintColorValue(sender, canvas, rect, col, row);
    };
}

void TColorSelector::SetColor(TColor value)
{
    // An unchanged colour neither closes the popup nor fires Change.
    if (value == FColor)
        return;
    FColor = value;
    CloseUp(false);
    Change();
}

void TColorSelector::SetNone(bool value)
{
    // Asking for none while AllowNone is off does nothing. Clearing none resets to black any
    // colour above 0xFFFFFF, which includes UndefinedColor.
    if (value) {
        if (NoneAllowed)
            SetColor(clNone);
    } else if (FColor > 0xFFFFFF) {
        SetColor(clBlack);
    }
}

void TColorSelector::SetUndefined(bool value)
{
    if (value)
        SetColor(UndefinedColor);
    else if (FColor > 0xFFFFFF)
        SetColor(clBlack);
}

void TColorSelector::SetAllowNone(bool value)
{
    NoneAllowed = value;
    // Turning AllowNone off cannot leave the selector on clNone, because it falls back to black.
    if (!value && None())
        SetColor(clBlack);
    Face()->Invalidate();
}

TColor TColorSelector::GetSwatchColor(int col, int row) const
{
    // Maps popup rows to palette rows by skipping the two separators: popup 3 to 14 become 2 to
    // 13, and 16 and 17 become 14 and 15. Example: column 3, popup row 17 gives palette row 15 and
    // custom colour 8 + 3 = 11.
    if (row > 14)
        --row;
    if (row > 1)
        --row;
    if (row >= 14 && col < 8)
        return CustomColors()[(row - 14) * 8 + col];
    return ColorSelectorPalette()[col * ColorSelectorPaletteRows + row];
}

// --- geometry: each separator row is 10 px lower than a row of swatches

void TColorSelector::GetCellsRect(int col1, int row1, int col2, int row2, TRect& rect)
{
    // Each separator crossed moves both edges up by 10. A separator row keeps its top and loses 10
    // px from its bottom.
    TCustomSelector::GetCellsRect(col1, row1, col2, row2, rect);
    if (row1 > FirstSeparator)
        rect.Top -= 10;
    if (row1 > SecondSeparator)
        rect.Top -= 10;
    if (row2 > FirstSeparator - 1)
        rect.Bottom -= 10;
    if (row2 > SecondSeparator - 1)
        rect.Bottom -= 10;
}

void TColorSelector::CellAtPoint(int x, int y, int& col, int& row)
{
    // The hit zones shift by 11, one more than the drawing, so a point on
    // a separator counts as the row above it.
    const int pitch = 9 + 4;
    // Uses a pitch of 13 px per row. The lower threshold is tested first on the unshifted y; a
    // point past it is also past the upper one.
    if (y > 14 * pitch)
        y += 11;
    if (y > 2 * pitch)
        y += 11;
    TCustomSelector::CellAtPoint(x, y, col, row);
    // Separator rows are not selectable, so a hit on one falls back to the row of swatches above
    // it.
    if (row == FirstSeparator)
        row = 1;
    else if (row == SecondSeparator)
        row = 14;
}

void TColorSelector::SetFocusedCell(int col, int row, const TRect& cellRect)
{
    // The button shows the colour of the swatch last focused.
    if (col > 7 && row > SecondSeparator)
        return;
    // Every cell apart from the button block reaches the base class.
    TCustomSelector::SetFocusedCell(col, row, cellRect);
}

bool TColorSelector::IsKeyCell(int col, int row) const
{
    return row != FirstSeparator && row != SecondSeparator && !(col > 7 && row > SecondSeparator);
}

void TColorSelector::SelectCell(int col, int row)
{
    // A none cell means clNone. Rows up to 15, or columns 0 to 7, are swatches. The rest is the
    // other-colour button, which changes the colour only when the dialog returns OK.
    ClampCell(col, row);
    if (IsNoneCell(col, row)) {
        SetNone(true);
    } else if (row <= SecondSeparator || col < 8) {
        SetColor(GetSwatchColor(col, row));
    } else {
        TColor chosen = FColor;
        if (SelectOtherColor(FColor, chosen))
            SetColor(chosen);
    }
}

// --- painting

void TColorSelector::PaintCell(TObject*, TCanvas* canvas, const TRect& rect, int col, int row)
{
    // Each separator row is painted once, when its last column is drawn, as one strip across all
    // columns.
    if (row == FirstSeparator || row == SecondSeparator) {
        if (col != ColorSelectorCols - 1)
            return;
        TRect divider;
        GetCellsRect(0, row, ColorSelectorCols - 1, row, divider);
        if (ThemesEnabled()) {
            // Themed: the strip is widened by 1 px and filled with the window colour, and an edit
            // frame 10 px tall is drawn at its top.
            divider = Inflated(divider, 1);
            canvas->Brush.Color = clWindow;
            canvas->FillRect(divider);
            DrawThemedEditFrame(PopupControl(), *canvas, {divider.Left, divider.Top, divider.Right, divider.Top + 10},
                                true);
        } else {
            canvas->Brush.Style = bsSolid;
            canvas->Brush.Color = clBtnFace;
            // Classic: widened by 2 px so that the gaps between cells get the button face colour
            // too.
            canvas->FillRect(Inflated(divider, 2));
        }
        return;
    }
    if (row <= SecondSeparator || col < 8) {
        TColor shown;
        canvas->Brush.Style = bsSolid;
        if (IsNoneCell(col, row)) {
            shown = clNone;
            canvas->Brush.Color = clWhite;
            canvas->FillRect(rect);
            canvas->Pen.Color = clBlack;
            canvas->MoveTo(rect.Left, rect.Top);
            canvas->LineTo(rect.Right - 1, rect.Bottom - 1);
            canvas->MoveTo(rect.Left, rect.Bottom - 1);
            canvas->LineTo(rect.Right - 1, rect.Top);
        } else {
            shown = GetSwatchColor(col, row);
            canvas->Brush.Color = shown;
            canvas->FillRect(rect);
        }
        // The current colour gets a 5 x 5 white square with a black outline in the middle of its
        // swatch; with none set this marks the none cell.
        if (shown == FColor) {
            const int cx = (rect.Left + rect.Right) / 2;
            const int cy = (rect.Top + rect.Bottom) / 2;
            canvas->Pen.Color = clBlack;
            canvas->Brush.Color = clWhite;
            canvas->Rectangle(cx - 2, cy - 2, cx + 3, cy + 3);
        }
        return;
    }
    // The button block spans several cells but is painted once, from its bottom-right cell.
    if (col == ColorSelectorCols - 1 && row == RowCount() - 1)
        PaintOtherColorButton(*canvas);
}

void TColorSelector::PaintOtherColorButton(TCanvas& canvas)
{
    TRect button;
    // The button covers columns 8 to 14 of popup rows 16 and 17.
    GetCellsRect(8, 16, 14, 17, button);
    if (ThemesEnabled()) {
        canvas.Brush.Color = clWindow;
        canvas.FillRect(button);
        DrawThemedEditFrame(PopupControl(), canvas, Inflated(button, 1), true);
    } else {
        TRect edge = Inflated(button, 2);
        DrawEdge(canvas.GetHandle(), edge, EDGE_SUNKEN, BF_RECT);
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(button);
    }
    // Clipped to the button, so the glyph strip below stays hidden.
    const int w = std::min(button.Width(), OtherColorPictureWidth);
    const int h = std::min(button.Height(), OtherColorPictureHeight);
    DrawPicturePart(canvas, button.Left, button.Top, {0, 0, w, h});
    if (FocusedCol() < 0)
        return;
    // The focused swatch's colour in the picture's RGB=(..) line.
    const int col = FocusedCol(), row = FocusedRow();
    const std::array<int, 6> glyphs =
        ColorReadoutGlyphs(IsNoneCell(col, row) ? std::nullopt : std::optional<TColor>(GetSwatchColor(col, row)));
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = ThemesEnabled() ? clWindow : clBtnFace;
    for (int i = 0; i < 6; ++i) {
        // Digit pairs sit 6 px apart with 7 px more between pairs: offsets 28, 34, 47, 53, 66, 72.
        const int x = button.Left + 28 + 6 * i + 7 * (i / 2);
        const int y = button.Top + 2;
        // The old digit is wiped first, because the glyph is drawn with white transparent.
        canvas.FillRect(Bounds(x, y, GlyphWidth, GlyphHeight));
        DrawPicturePart(canvas, x, y, Bounds(glyphs[i] * GlyphWidth, GlyphStripTop, GlyphWidth, GlyphHeight));
    }
}

void TColorSelector::PaintColorValue(TObject*, TCanvas* canvas, const TRect& rect, int, int)
{
    // The custom colours are loaded on the first paint of the value box, before any popup is
    // opened.
    EnsureCustomColors();
    TRect r = rect;
    if (ThemesEnabled()) {
        DrawThemedEditFrame(this, *canvas, r, Enabled());
    } else {
        canvas->Pen.Color = clBlack;
        canvas->Brush.Style = bsClear;
        canvas->Rectangle(r);
    }
    // The colour goes inside the frame, so that the frame stays visible.
    r = Inflated(r, -1);
    canvas->Brush.Style = bsSolid;
    if (None() || Undefined()) {
        canvas->Brush.Color = clWhite;
        canvas->FillRect(r);
        canvas->Pen.Color = clBlack;
        if (None()) {
            canvas->MoveTo(r.Left, r.Top);
            canvas->LineTo(r.Right, r.Bottom - 1);
            canvas->MoveTo(r.Left, r.Bottom - 1);
            canvas->LineTo(r.Right, r.Top);
        } else {
            // The canvas font is saved and restored, so the small "?" font does not stay on the
            // canvas.
            const TFont saved = canvas->Font;
            canvas->Font.Name = DefaultFontName();
            canvas->Font.SetSize(7);
            canvas->Font.Color = clBlack;
            canvas->Brush.Style = bsClear;
            canvas->TextOut((r.Left + r.Right) / 2 - 2, (r.Top + r.Bottom) / 2 - 6, "?");
            canvas->Font = saved;
        }
        return;
    }
    // A disabled selector without themes shows its colour mixed with the button face colour.
    canvas->Brush.Color = !ThemesEnabled() && !Enabled() ? MixColors(FColor, clBtnFace, 1, 3) : FColor;
    canvas->FillRect(r);
}
