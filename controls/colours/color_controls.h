#pragma once
// TColorControls: one control that offers six ways of choosing a colour,
// each on its own page: a hue strip beside a saturation x brightness field,
// a hue x saturation field or a colour wheel with a brightness bar, the RGB
// or CMY cube with a brightness bar, and the named palettes as a 16 x 16
// grid of cells.

#include "controls/colours/color_pickers.h"
#include "platform/drawing/bitmap.h"
#include "platform/widgets/list_box.h"

#include <QImage>

class TComboEdit;
class TLabel;

enum TColorControlType : uint8_t {
    ctHSBHue,
    ctHSBBrightness,
    ctHSBWheel,
    ct3DAdditive,
    ct3DSubtractive,
    ctPalette
};

// Assigning this re-applies the current type.
inline constexpr uint8_t ColorControlTypeReapply = 255;

// The names of the palettes, one per row of RGBColorRows.
const std::vector<std::string>& PaletteNames();
// The index of the web palette, whose 216 colours fill cells 0 to 215.
inline constexpr int WebPaletteIndex = 1;
// Whether cell K (Row x 16 + Col) of palette Index can be chosen.
bool PaletteCellSelectable(int Index, int K);
// The colour of cell K of palette Index; the unused web cells show none.
std::optional<TColor> PaletteCellColor(int Index, int K);
// Column X of the preview strip of palette Index, Width wide.
TColor PalettePreviewColor(int Index, int X, int Width);

// The preview strip of palette Index, Width x Height.
QImage PalettePreview(int Index, int Width, int Height);

// Where a key moves the palette grid's current cell: the palette and the
// cell, or nothing when the key does not move it.
struct TPaletteCell {
    int Palette = 0;
    int Row = 0;
    int Col = 0;
    bool operator==(const TPaletteCell&) const = default;
};
std::optional<TPaletteCell> PaletteKeyMove(TPaletteCell From, uint16_t Key, int PaletteCount);

// The grid of the palette page: 16 x 16 cells separated by one-pixel lines.
class TPaletteGrid : public TCustomControl {
public:
    explicit TPaletteGrid(TComponent* AOwner);

    int Row() const { return CurRow; }
    int Col() const { return CurCol; }
    void SetCell(int Row, int Col);
    int DefaultColWidth = 17;
    int DefaultRowHeight = 13;
    // The cell's colour; none leaves it blank.
    std::function<std::optional<TColor>(int K)> CellColor;
    // Asked when the user picks a cell (click, drag, key): true takes it.
    std::function<bool(int Row, int Col)> OnSelectCell;
    // The cell under a client point, or (-1, -1).
    TPoint CellAt(int X, int Y) const;

protected:
    void Paint() override;
    uint32_t GetDialogCode() const override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void Pick(int X, int Y);
    int CurRow = 0;
    int CurCol = 0;
    bool Picking = false;
};

class TColorControls : public TCustomBufferedPanel {
public:
    explicit TColorControls(TComponent* AOwner);

    TColorControlType ColorControlType() const { return ControlType; }
    // 255 re-applies the current type; the current type itself changes nothing.
    void SetColorControlType(uint8_t Value);
    TColor ColorValue() const { return Value; }
    void SetColorValue(TColor Value);
    int PaletteIndex() const;
    void SetPaletteIndex(int Value);
    int PaletteColorIndex() const;
    void SetPaletteColorIndex(int Value);
    TNotifyEvent OnChange;

    // Lays the pickers out for the current size.
    void LayoutControls();

    TBufferedPanel* FieldPage() const { return Pages[0]; }
    TBufferedPanel* HuePage() const { return Pages[1]; }
    TBufferedPanel* CubePage() const { return Pages[2]; }
    TBufferedPanel* PalettePage() const { return Pages[3]; }
    TColorCircle* FieldCircle() const { return Circle; }
    TColorMultiplier* FieldMultiplier() const { return CircleMultiplier; }
    TColorBar* HueBar() const { return Bar; }
    TColorCircle* HueStrip() const { return Strip; }
    TColorCube* Cube() const { return CubePicker; }
    TColorMultiplier* CubeMultiplier() const { return CubeBar; }
    TComboEdit* PaletteCombo() const { return Combo; }
    TPaletteGrid* PaletteGrid() const { return Grid; }

protected:
    void Resize() override;
    void KeyDownInGrid(uint16_t& Key, TShiftState Shift);

private:
    void UpdateControls();
    // Sets the value from a picker without pushing it back into the pickers.
    void TakeValue(TColor Value);
    void PaletteChanged();
    // A palette combo entry: the name, then the palette's preview strip.
    void DrawPaletteItem(int Index, TRect Rect, TOwnerDrawState State);
    bool SelectCell(int Row, int Col);
    int PaletteCount() const;

    TColorControlType ControlType = ctHSBHue;
    TColor Value = clWhite;
    bool Updating = false;
    // Set while a value is pushed into the pickers: their echoes of it,
    // rounded through HSV or the cube, must not replace it.
    bool Pushing = false;
    bool Switching = false;
    TBufferedPanel* Pages[4];
    TColorCircle* Circle;
    TColorMultiplier* CircleMultiplier;
    TColorBar* Bar;
    TColorCircle* Strip;
    TColorCube* CubePicker;
    TColorMultiplier* CubeBar;
    TLabel* PaletteLabel;
    TComboEdit* Combo;
    TPaletteGrid* Grid;
    // One preview per palette, remade when the entry's size changes.
    std::vector<std::unique_ptr<TBitmap>> Previews;
};
