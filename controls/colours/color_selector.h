#pragma once
// TColorSelector: the colour picker. Its popup is a 15 x 18 grid of 9 x 9
// swatches: popup rows 0 and 1 the basic colours and greys, row 2 a
// separator, rows 3 to 14 twelve hues from dark to light, row 15 a
// separator, rows 16 and 17 the sixteen custom colours (columns 0 to 7)
// and the button into the colour dialog (columns 8 to 14). With AllowNone
// the top-right cell stands for no colour.
//
// The custom colours, most recently chosen first, are shared by every
// colour selector and kept in the settings storage.

#include "controls/trees/selector.h"

#include <array>
#include <optional>

inline constexpr int ColorSelectorCols = 15;
inline constexpr int ColorSelectorPaletteRows = 16;

// The palette, indexed column * 16 + palette row (TColor, red in the low
// byte). Rows 14 and 15 hold white here; the custom colours take their
// place in the popup.
const std::array<TColor, ColorSelectorCols * ColorSelectorPaletteRows>& ColorSelectorPalette();

// The sixteen custom colours, most recent first, each within 24 bits.
std::array<TColor, 16>& CustomColors();
// Reads them from section "Custom colors" of the settings ("Color #1" to
// "Color #16"), the current values as defaults; writes them there.
void LoadCustomColors();
void SaveCustomColors();
// Loads them once, on the first use by any colour selector.
void EnsureCustomColors();
// Puts Color first: a colour already among them moves to the front, a new
// one pushes the last out.
void RememberCustomColor(TColor Color);

// Runs the colour dialog on Current; its result (Current when cancelled)
// becomes the first custom colour either way and the custom colours are
// saved. True when the user chose OK.
bool SelectOtherColor(TColor Current, TColor& Result);

// The glyph indices of the hexadecimal read-out of Color (red high, red
// low, green high, ...; the dash for no colour).
std::array<int, 6> ColorReadoutGlyphs(std::optional<TColor> Color);

class TColorSelector : public TCustomSelector {
public:
    explicit TColorSelector(TComponent* AOwner);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool AllowNone() const { return NoneAllowed; }
    void SetAllowNone(bool Value);
    // Color is clNone.
    bool None() const { return FColor == clNone; }
    void SetNone(bool Value);
    // Color is -1 (shown as "?").
    bool Undefined() const { return FColor == UndefinedColor; }
    void SetUndefined(bool Value);
    static constexpr TColor UndefinedColor = 0xFFFFFFFF;

    // The colour of a popup cell, custom colours included.
    TColor GetSwatchColor(int Col, int Row) const;

    void GetCellsRect(int Col1, int Row1, int Col2, int Row2, TRect& Rect) override;
    void CellAtPoint(int X, int Y, int& Col, int& Row) override;
    void SetFocusedCell(int Col, int Row, const TRect& CellRect) override;
    void SelectCell(int Col, int Row) override;
    // The keys skip the separator rows and the other-colour button.
    bool IsKeyCell(int Col, int Row) const override;

    void PaintCell(TObject* Sender, TCanvas* Canvas, const TRect& Rect, int Col, int Row);
    void PaintColorValue(TObject* Sender, TCanvas* Canvas, const TRect& Rect, int Col, int Row);

private:
    bool IsNoneCell(int Col, int Row) const { return NoneAllowed && Col == 14 && Row == 0; }
    void PaintOtherColorButton(TCanvas& Canvas);
    TColor FColor = clBlack;
    bool NoneAllowed = false;
};
