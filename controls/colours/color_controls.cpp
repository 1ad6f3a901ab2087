/*
 * Builds the colour-choosing panel: four stacked pages hold a brightness/wheel circle with a
 * multiplier bar, a saturation–brightness bar with a hue strip, a colour cube with a multiplier
 * bar, and a palette combo above a 16×16 grid. SetColorControlType shows one page at a time. The
 * free functions describe the palettes: their names, which cells can be chosen, the colour of each
 * cell, the preview strips, and how the keys move across cells and palettes. The pickers' change
 * handlers lead to SetColorValue, which stores Value, pushes it back into the visible page, and
 * fires OnChange. The flags Updating, Pushing and Switching keep the pickers' echoes from looping.
 */
#include "controls/colours/color_controls.h"

#include "controls/colours/color_rows.h"
#include "controls/edits/combo_edit.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/system_colors.h"
#include "platform/widgets/label.h"
#include "platform/forms/messages.h"
#include "platform/text/rounding.h"
#include "platform/system/virtual_keys.h"

#include <algorithm>
#include <cmath>

const std::vector<std::string>& PaletteNames()
{
    // The position of each name is the palette index: PaletteCellColor passes the combo's item
    // index as the row of RGBColorRows.
    static const std::vector<std::string> names = {
        "Основные цвета", "Цвета Web", "Цвета Windows", "Цвета Mac OS", "Оттенки серого", "Щедрый урожай", "Пастель",
        "Минералы", "Фрукты и овощи", "Холодные тона", "Теплые тона", "Осенние листья", "Экваториальные леса",
        "В открытом море", "Красные цвета", "Оранжевые цвета", "Желтые цвета", "Зеленовато-желтые цвета",
        "Зеленые цвета", "Зеленовато-синие цвета", "Циановые цвета", "Синие цвета", "Пурпурные цвета",
        "Фиолетовые цвета", "Синие и красные тона", "Серые и красные тона", "Синие и оранжевые тона",
        "Пурпурные и оранжевые тона", "Зеленые и красные тона", "Зеленые и оранжевые тона",
        "Коричневые и сине-зеленые тона", "Фиолетовые и зеленые тона", "Цианистые и красные тона",
        "Цианистые и оранжевые тона", "Желтые, оранжевые и красные тона", "Бежево-коричневые тона",
        "Красные, пурпурные и синие тона", "Зеленые, цианистые и синие тона", "Желтые, зеленые и темно-синие тона",
        "Возвышенность", "Высоты", "Рельеф", "Мировой рельеф", "Высота на уровне моря", "Радуга", "Полный спектр",
        "Цветовой круг", "Осадки", "Температура", "Поверхность земли 1", "Поверхность земли 2"};
    return names;
}

bool PaletteCellSelectable(int index, int k)
{
    // The web palette has 216 cells (0..215); every other palette fills all 256 cells of the grid.
    return k >= 0 && k <= (index == WebPaletteIndex ? 215 : 255);
}

std::optional<TColor> PaletteCellColor(int index, int k)
{
    if (index == WebPaletteIndex)
        return k <= 215 ? std::optional<TColor>(WebColor(k)) : std::nullopt;
    // k / (k + 255 − k) = k / 255, so cell 0 takes the row's first colour and cell 255 its last.
    return PaletteColorAtRatio(k, 255 - k, index);
}

TColor PalettePreviewColor(int index, int x, int width)
{
    // Palette 4 is drawn as a direct ramp from white to black. With width 100 and x 25 it gives
    // 255 − round(63.75) = 191.
    if (index == 4) {
        int grey = 255 - RoundToInt32(double(x) / width * 255);
        return RGB(grey, grey, grey);
    }
    if (index == WebPaletteIndex)
        return WebColor(int(std::floor(double(x) / width * 216)));
    return PaletteColorAtRatio(x, width - x, index);
}

QImage PalettePreview(int index, int width, int height)
{
    QImage strip(width, height, QImage::Format_RGB32);
    // Each column is a single colour, filled down its whole height.
    for (int x = 0; x < width; ++x) {
        TColor c = PalettePreviewColor(index, x, width);
        for (int y = 0; y < height; ++y)
            strip.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    return strip;
}

namespace {

int LastRow(int palette, int col)
{
    // The 216 web cells fill rows 0..12 (208 cells) plus columns 0..7 of row 13, so the last row
    // depends on the column.
    return palette == WebPaletteIndex ? (col < 8 ? 13 : 12) : 15;
}

TPaletteCell LastCell(int palette)
{
    // Row 13, column 7 is cell 215, the web palette's last.
    return palette == WebPaletteIndex ? TPaletteCell{palette, 13, 7} : TPaletteCell{palette, 15, 15};
}

} // namespace

std::optional<TPaletteCell> PaletteKeyMove(TPaletteCell c, uint16_t key, int count)
{
    switch (key) {
    case VK_PRIOR:
        if (c.Palette == 0)
            return std::nullopt;
        // The cell is kept as it is even when it lies past the web palette's end; PaletteChanged
        // then moves it back inside.
        return TPaletteCell{c.Palette - 1, c.Row, c.Col};
    case VK_NEXT:
        if (c.Palette + 1 >= count)
            return std::nullopt;
        return TPaletteCell{c.Palette + 1, c.Row, c.Col};
    case VK_LEFT:
        if (c.Col > 0)
            return TPaletteCell{c.Palette, c.Row, c.Col - 1};
        // Left wraps to the end of the row above, and from the first cell to the last cell of the
        // previous palette.
        if (c.Row > 0)
            return TPaletteCell{c.Palette, c.Row - 1, 15};
        if (c.Palette == 0)
            return std::nullopt;
        return LastCell(c.Palette - 1);
    case VK_UP:
        if (c.Row > 0)
            return TPaletteCell{c.Palette, c.Row - 1, c.Col};
        if (c.Palette == 0)
            return std::nullopt;
        return TPaletteCell{c.Palette - 1, LastRow(c.Palette - 1, c.Col), c.Col};
    case VK_RIGHT:
        // Tested before the column step, so the web palette's cell 215 moves on to the next
        // palette instead of to the missing cell 216.
        if (c == LastCell(c.Palette)) {
            if (c.Palette + 1 >= count)
                return std::nullopt;
            return TPaletteCell{c.Palette + 1, 0, 0};
        }
        if (c.Col < 15)
            return TPaletteCell{c.Palette, c.Row, c.Col + 1};
        return TPaletteCell{c.Palette, c.Row + 1, 0};
    case VK_DOWN:
        // The column's own last row is used, so in the web palette columns 8–15 leave at row 12.
        if (c.Row >= LastRow(c.Palette, c.Col)) {
            if (c.Palette + 1 >= count)
                return std::nullopt;
            return TPaletteCell{c.Palette + 1, 0, c.Col};
        }
        return TPaletteCell{c.Palette, c.Row + 1, c.Col};
    default:
        return std::nullopt;
    }
}

// ----------------------------------------------------------------- palette grid

TPaletteGrid::TPaletteGrid(TComponent* owner) : TCustomControl(owner)
{
    SetTabStop(true);
}

void TPaletteGrid::SetCell(int row, int col)
{
    // Only the 16×16 grid bounds are enforced here; whether the cell exists in the palette is the
    // caller's concern.
    CurRow = std::clamp(row, 0, 15);
    CurCol = std::clamp(col, 0, 15);
    Invalidate();
}

TPoint TPaletteGrid::CellAt(int x, int y) const
{
    // Each cell takes its size plus a 1-pixel gap: with DefaultColWidth 17, x = 40 gives column 40
    // / 18 = 2. The x < 0 test is needed because -5 / 18 truncates to 0.
    int col = x / (DefaultColWidth + 1), row = y / (DefaultRowHeight + 1);
    if (x < 0 || y < 0 || col > 15 || row > 15)
        return {-1, -1};
    return {col, row};
}

uint32_t TPaletteGrid::GetDialogCode() const
{
    // Asking for the arrow keys stops the dialog from using them to move the focus, so they reach
    // OnKeyDown.
    return TCustomControl::GetDialogCode() | DLGC_WANTARROWS;
}

void TPaletteGrid::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(ClientRect());
    if (!CellColor)
        return;
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            auto color = CellColor(row * 16 + col);
            // Cells without a colour, such as the web palette's past 215, keep the button-face
            // background.
            if (!color)
                continue;
            TRect r{col * (DefaultColWidth + 1), row * (DefaultRowHeight + 1), 0, 0};
            r.Right = r.Left + DefaultColWidth;
            r.Bottom = r.Top + DefaultRowHeight;
            canvas.Brush.Color = *color;
            // The current cell is drawn 3 pixels smaller with a black outline, leaving a
            // button-face border around it as the marker.
            if (row == CurRow && col == CurCol) {
                canvas.Pen.Color = clBlack;
                canvas.Pen.Mode = pmCopy;
                canvas.Rectangle(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3);
            } else
                canvas.FillRect(r);
        }
}

void TPaletteGrid::Pick(int x, int y)
{
    TPoint cell = CellAt(x, y);
    // Clicks off the grid and drags within the current cell are ignored, so OnSelectCell fires
    // only when the cell changes.
    if (cell.X < 0 || (cell.Y == CurRow && cell.X == CurCol))
        return;
    // OnSelectCell can refuse a cell; TColorControls refuses cells that the palette lacks.
    if (!OnSelectCell || OnSelectCell(cell.Y, cell.X))
        SetCell(cell.Y, cell.X);
}

void TPaletteGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (CanFocus())
        SetFocus();
    if (button != mbLeft)
        return;
    // Only the left button starts picking; MouseMove then follows the drag until MouseUp clears
    // the flag.
    Picking = true;
    Pick(x, y);
}

void TPaletteGrid::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (Picking && (shift & ssLeft))
        Pick(x, y);
}

void TPaletteGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    Picking = false;
    TCustomControl::MouseUp(button, shift, x, y);
}

// ----------------------------------------------------------------- colour controls

TColorControls::TColorControls(TComponent* owner) : TCustomBufferedPanel(owner)
{
    // 300×270 is the design size; LayoutControls scales the children from these same numbers.
    SetBounds(0, 0, 300, 270);
    for (TBufferedPanel*& page : Pages) {
        page = new TBufferedPanel(this);
        page->SetParent(this);
        page->SetAlign(alClient);
        // At the start only the second page is visible, the one SetColorControlType shows for
        // ctHSBHue.
        page->SetVisible(&page == &Pages[1]);
    }
    auto circle = [&](TWinControl* page, TColorCircleType type, bool decLightness) {
        auto* c = new TColorCircle(this);
        c->SetParent(page);
        c->SetColorCircleType(type);
        c->SetDecLightness(decLightness);
        c->SetWithControl(true);
        return c;
    };
    Circle = circle(FieldPage(), ccHorizontalBar, true);
    Circle->SetBounds(2, 2, 266, 266);
    CircleMultiplier = new TColorMultiplier(this);
    CircleMultiplier->SetParent(FieldPage());
    CircleMultiplier->SetBounds(272, 2, 26, 266);
    Circle->SetColorMultiplier(CircleMultiplier);

    Bar = new TColorBar(this);
    Bar->SetParent(HuePage());
    Bar->SetBounds(2, 2, 270, 266);
    Strip = circle(HuePage(), ccVerticalBar, false);
    Strip->SetBounds(272, 2, 26, 268);

    CubePicker = new TColorCube(this);
    CubePicker->SetParent(CubePage());
    CubePicker->SetBounds(2, 2, 270, 266);
    CubeBar = new TColorMultiplier(this);
    CubeBar->SetParent(CubePage());
    CubeBar->SetBounds(272, 2, 26, 266);
    CubePicker->SetColorMultiplier(CubeBar);

    PaletteLabel = new TLabel(this);
    PaletteLabel->SetParent(PalettePage());
    PaletteLabel->SetCaption("Палитра:");
    PaletteLabel->SetBounds(4, 5, PaletteLabel->Width(), PaletteLabel->Height());
    Combo = new TComboEdit(this);
    Combo->SetParent(PalettePage());
    Combo->SetStyle(csOwnerDrawFixed);
    Combo->SetItems(PaletteNames());
    Combo->SetItemIndex(0);
    Combo->SetDroppedWidth(350);
    Combo->SetItemHeight(15);
    // The combo is owner-drawn so that each name is followed by a preview strip of its palette.
    Combo->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
        DrawPaletteItem(index, rect, state);
    };
    Grid = new TPaletteGrid(this);
    Grid->SetParent(PalettePage());
    Grid->SetBounds(4, 32, 291, 227);

    Circle->SetTabOrder(0);
    CircleMultiplier->SetTabOrder(1);
    Bar->SetTabOrder(0);
    Strip->SetTabOrder(1);
    CubePicker->SetTabOrder(0);
    CubeBar->SetTabOrder(1);

    // The multiplier bar follows the circle's colour before the value is taken.
    Circle->OnChange = [this](TObject*) {
        CircleMultiplier->SetMultiColor(Circle->Color());
        SetColorValue(Circle->Color());
    };
    CircleMultiplier->OnChange = [this](TObject*) {
        Circle->Redraw();
        // After the multiplier changes, the circle repaints and picks again under its marker, so
        // its colour reflects the new multiplier.
        Circle->PickAtMarker();
        SetColorValue(Circle->Color());
    };
    // The bar supplies saturation and brightness, and the strip's colour supplies the hue.
    // TakeValue marks an update under way, so the value is not pushed back into the bar and strip
    // while they are being dragged.
    Bar->OnChange = [this](TObject*) { TakeValue(ReplaceSaturationValue(Strip->Color(), Bar->Saturation(), Bar->Brightness())); };
    Strip->OnChange = [this](TObject*) {
        Bar->SetHue(Strip->Color());
        TakeValue(ReplaceSaturationValue(Strip->Color(), Bar->Saturation(), Bar->Brightness()));
    };
    CubePicker->OnChange = [this](TObject*) {
        // Busy makes CubeBar's own handler return, so setting its colour from the cube does not
        // apply the multiplier back onto the cube.
        CubeBar->Busy = true;
        CubeBar->SetMultiColor(CubePicker->Color());
        CubeBar->Busy = false;
        SetColorValue(CubePicker->Color());
    };
    CubeBar->OnChange = [this](TObject*) {
        if (CubeBar->Busy)
            return;
        CubePicker->ApplyMultiplier();
        SetColorValue(CubePicker->Color());
    };
    Combo->OnChange = [this](TObject*) { PaletteChanged(); };
    Grid->CellColor = [this](int k) { return PaletteCellColor(PaletteIndex(), k); };
    Grid->OnSelectCell = [this](int row, int col) { return SelectCell(row, col); };
    Grid->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) { KeyDownInGrid(key, shift); };

    // Loads the initial Value into the hue page, the one visible at the start.
    Bar->SetHue(Value);
    Bar->SetColorPosition(Value);
    Strip->SetColor(Value);
    LayoutControls();
}

void TColorControls::DrawPaletteItem(int index, TRect rect, TOwnerDrawState state)
{
    TCanvas& canvas = *Combo->Canvas();
    const bool face = state & odComboBoxEdit;
    canvas.Brush.Color = state & odSelected ? clHighlight : clWindow;
    canvas.FillRect(rect);
    const std::string name = Combo->Items()[size_t(index)];
    const int textWidth = canvas.TextWidth(name);
    // The preview gets the width left after the text and a 16-pixel margin (2 less in the edit
    // face), and the row height less 6. Example: a 200-pixel row with a 120-pixel name leaves 64.
    const QSize size(rect.Right - rect.Left - textWidth - 16 - (face ? 2 : 0), rect.Bottom - rect.Top - 6);
    rect.Left += face ? 1 : 3;
    canvas.TextOut(rect.Left + 3, rect.Top, name);
    // When the row is too narrow, only the name is shown.
    if (size.isEmpty())
        return;
    if (Previews.size() < size_t(PaletteCount()))
        Previews.resize(size_t(PaletteCount()));
    auto& preview = Previews[size_t(index)];
    // Previews are cached per palette and rebuilt only when the size changes, for example between
    // the dropped list and the edit face.
    if (!preview || preview->Image().size() != size) {
        preview = std::make_unique<TBitmap>();
        preview->SetImage(PalettePreview(index, size.width(), size.height()));
    }
    canvas.Draw(rect.Left + textWidth + 10, rect.Top + 3, *preview);
}

int TColorControls::PaletteCount() const
{
    return Combo->Count();
}

void TColorControls::TakeValue(TColor value)
{
    // The earlier flag is restored rather than cleared, so nested calls keep the outer state.
    bool wasUpdating = Updating;
    Updating = true;
    SetColorValue(value);
    Updating = wasUpdating;
}

void TColorControls::SetColorValue(TColor value)
{
    // Values that did not change are ignored, as are the echoes the pickers raise while a page is
    // being switched or while UpdateControls is pushing.
    if (value == Value || Switching || Pushing)
        return;
    Value = value;
    // When an update is already under way, the change came from the picker being used, so the
    // pickers are left alone; OnChange still fires.
    if (!Updating) {
        Updating = true;
        Pushing = true;
        UpdateControls();
        Pushing = false;
        Updating = false;
    }
    if (OnChange)
        OnChange(this);
}

void TColorControls::UpdateControls()
{
    switch (ControlType) {
    case ctHSBHue:
        Bar->SetColorPosition(Value);
        Strip->SetColor(Value);
        break;
    case ctHSBBrightness:
    case ctHSBWheel:
        Circle->SetColor(Value);
        break;
    case ct3DAdditive:
    case ct3DSubtractive:
        CubePicker->SetColor(Value);
        CubeBar->SetMultiColor(Value);
        break;
    case ctPalette:
        Grid->Invalidate();
        break;
    }
}

void TColorControls::SetColorControlType(uint8_t value)
{
    // ColorControlTypeReapply re-applies the current type without changing it. Otherwise the same
    // type, or a value past ctPalette, is ignored.
    if (value != ColorControlTypeReapply) {
        if (value == ControlType || value > ctPalette)
            return;
        ControlType = TColorControlType(value);
    }
    setUpdatesEnabled(false);
    // The page index for each control type; the hue page is 1, the circle types 0, the palette 3
    // and the cubes 2.
    int shown = ControlType == ctHSBHue                                    ? 1
                : ControlType == ctHSBBrightness || ControlType == ctHSBWheel ? 0
                : ControlType == ctPalette                                    ? 3
                                                                              : 2;
    for (TBufferedPanel* page : Pages)
        page->SetVisible(page == Pages[shown]);
    Pages[shown]->raise();
    // The pickers take the value; what they report back is that value.
    Switching = true;
    switch (ControlType) {
    case ctHSBHue:
        Bar->SetHue(Value);
        Bar->SetColorPosition(Value);
        Strip->SetColor(Value);
        break;
    case ctHSBBrightness:
    case ctHSBWheel:
        Circle->SetColorCircleType(ControlType == ctHSBBrightness ? ccHorizontalBar : ccCircle);
        // A different colour first, so that the picker takes this one anew.
        Circle->SetColor(Value == 0 ? 1 : Value - 1);
        Circle->SetColor(Value);
        break;
    case ct3DAdditive:
    case ct3DSubtractive:
        CubePicker->SetDecremental(ControlType == ct3DSubtractive);
        CubePicker->SetColor(Value);
        CubeBar->SetMultiColor(Value);
        break;
    case ctPalette:
        break;
    }
    Switching = false;
    // This runs after Switching is cleared, so that the colour under the grid's current cell
    // becomes the value.
    if (ControlType == ctPalette)
        SelectCell(Grid->Row(), Grid->Col());
    LayoutControls();
    setUpdatesEnabled(true);
}

int TColorControls::PaletteIndex() const
{
    return Combo->ItemIndex();
}

void TColorControls::SetPaletteIndex(int value)
{
    // Out-of-range indices are clamped to the combo's items instead of being rejected.
    value = std::clamp(value, 0, PaletteCount() - 1);
    if (value == Combo->ItemIndex())
        return;
    Combo->SetItemIndex(value);
    PaletteChanged();
}

int TColorControls::PaletteColorIndex() const
{
    return Grid->Row() * 16 + Grid->Col();
}

void TColorControls::SetPaletteColorIndex(int value)
{
    value = std::max(value, 0);
    // A negative index is clamped to 0; an index past the palette's last cell is ignored.
    if (!PaletteCellSelectable(PaletteIndex(), value))
        return;
    Grid->SetCell(value / 16, value % 16);
    SelectCell(value / 16, value % 16);
}

bool TColorControls::SelectCell(int row, int col)
{
    int k = row * 16 + col;
    if (!PaletteCellSelectable(PaletteIndex(), k))
        return false;
    if (auto color = PaletteCellColor(PaletteIndex(), k))
        SetColorValue(*color);
    return true;
}

void TColorControls::PaletteChanged()
{
    // A cell past 215 does not exist in the web palette, so the cell moves to the column's last
    // row there.
    if (PaletteIndex() == WebPaletteIndex && PaletteColorIndex() > 215)
        Grid->SetCell(Grid->Col() < 8 ? 13 : 12, Grid->Col());
    Grid->Invalidate();
    // Changing palette takes the colour under the current cell as the value.
    SelectCell(Grid->Row(), Grid->Col());
}

void TColorControls::KeyDownInGrid(uint16_t& key, TShiftState)
{
    auto to = PaletteKeyMove({PaletteIndex(), Grid->Row(), Grid->Col()}, key, PaletteCount());
    // The navigation keys are consumed even when no move is possible, so the grid does not also
    // handle them.
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT)
        key = 0;
    if (!to)
        return;
    Grid->SetCell(to->Row, to->Col);
    // Moving into another palette goes through PaletteChanged, which also corrects a cell the web
    // palette lacks.
    if (to->Palette != PaletteIndex()) {
        Combo->SetItemIndex(to->Palette);
        PaletteChanged();
    } else
        SelectCell(to->Row, to->Col);
}

void TColorControls::Resize()
{
    TCustomBufferedPanel::Resize();
    LayoutControls();
}

void TColorControls::LayoutControls()
{
    int cw = ClientWidth(), ch = ClientHeight();
    // The pickers take 266/300 of the width and the bars 26/300 at 272/300. Example: a width of
    // 150 gives a bar of 13, below 14, so the bar becomes 14 at left 134 and the picker 150 − 2 −
    // 16 = 132.
    int circleHeight = ch - Circle->Top() - 2, circleWidth = cw * 266 / 300;
    int barWidth = cw * 26 / 300, barLeft = cw * 272 / 300;
    if (barWidth < 14) {
        barWidth = 14;
        barLeft = cw - 16;
        circleWidth = cw - Circle->Left() - 16;
    }
    Circle->SetBounds(Circle->Left(), Circle->Top(), circleWidth, circleHeight);
    CircleMultiplier->SetBounds(barLeft, CircleMultiplier->Top(), barWidth, circleHeight);
    Bar->SetBounds(Bar->Left(), Bar->Top(), circleWidth, circleHeight);
    CubePicker->SetBounds(CubePicker->Left(), CubePicker->Top(), circleWidth, circleHeight);
    Strip->SetBounds(barLeft, Strip->Top(), barWidth, circleHeight);
    CubeBar->SetBounds(barLeft, CubeBar->Top(), barWidth, circleHeight);

    int gridHeight = Circle->Top() + circleHeight - Grid->Top();
    // Fits 16 rows, each with a 1-pixel gap, into the height below the combo. Example: 227 gives
    // (228 / 16) − 1 = 13, and the grid becomes 14 · 16 − 1 = 223 high.
    Grid->DefaultRowHeight = std::max((gridHeight + 1) / 16 - 1, 1);
    int gridWidth = int(cw * 0.97);
    Grid->DefaultColWidth = std::max((gridWidth + 1) / 16 - 1, 1);
    Grid->SetBounds(Grid->Left(), Grid->Top(), gridWidth, (Grid->DefaultRowHeight + 1) * 16 - 1);
    int comboLeft = PaletteLabel->Left() + PaletteLabel->Width() + 4;
    // The combo spans from the label to the grid's right edge, but is never narrower than 20.
    Combo->SetBounds(comboLeft, 2, std::max(Grid->Left() + gridWidth - comboLeft, 20), 21);
}
