/*
 * Tests the colour picker: keyboard moves between palette cells, cell colours and previews, and a
 * TColorControls widget shown on a form. The widget's pages, pickers, palette grid and owner-drawn
 * palette combo are checked by bounds, values, key presses, synthetic clicks and grabbed pixels.
 * The fixture builds a fresh form for each test and counts OnChange calls. The palette tests also
 * save screenshots.
 */
#include "gui_application_environment.h"

#include "edit_input.h"
#include "test_folders.h"

#include "controls/colours/color_controls.h"
#include "controls/edits/combo_edit.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/system_colors.h"
#include "platform/system/virtual_keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(ColourPaletteKeys, MovesAcrossPalettes)
{
    // Cells are given as palette, row and column. Moves treat each palette as 16 by 16 cells,
    // except web palette 1, whose 216 cells fill rows 0 to 12 and columns 0 to 7 of row 13.
    struct Case {
        TPaletteCell From;
        uint16_t Key;
        std::optional<TPaletteCell> To;
    } cases[] = {
        {{1, 13, 7}, VK_RIGHT, TPaletteCell{2, 0, 0}},     // web cell 215: next palette's cell 0
        {{2, 0, 0}, VK_LEFT, TPaletteCell{1, 13, 7}},      // cell 0: the web palette's last cell
        {{3, 0, 0}, VK_LEFT, TPaletteCell{2, 15, 15}},
        {{2, 0, 9}, VK_UP, TPaletteCell{1, 12, 9}},        // web rows 13 / 12
        {{2, 0, 3}, VK_UP, TPaletteCell{1, 13, 3}},
        {{3, 0, 3}, VK_UP, TPaletteCell{2, 15, 3}},
        {{1, 12, 9}, VK_DOWN, TPaletteCell{2, 0, 9}},
        {{1, 12, 3}, VK_DOWN, TPaletteCell{1, 13, 3}},
        {{5, 15, 4}, VK_DOWN, TPaletteCell{6, 0, 4}},
        {{5, 4, 15}, VK_RIGHT, TPaletteCell{5, 5, 0}},
        {{5, 4, 0}, VK_LEFT, TPaletteCell{5, 3, 15}},
        {{5, 4, 4}, VK_PRIOR, TPaletteCell{4, 4, 4}},
        {{5, 4, 4}, VK_NEXT, TPaletteCell{6, 4, 4}},
        {{0, 0, 0}, VK_LEFT, std::nullopt},
        {{0, 0, 5}, VK_UP, std::nullopt},
        {{0, 4, 4}, VK_PRIOR, std::nullopt},
        {{50, 15, 15}, VK_RIGHT, std::nullopt},
        {{50, 15, 2}, VK_DOWN, std::nullopt},
        {{50, 4, 4}, VK_NEXT, std::nullopt},
    };
    // Left and Right cross into the neighbouring palette at either end. Up and Down cross
    // likewise, landing in web row 12 where row 13 lacks the column. Page Up and Page Down switch
    // palette and keep the row and column. Moving past palette 0 or the last of the 51 palettes
    // gives no cell.
    for (const Case& c : cases)
        EXPECT_EQ(PaletteKeyMove(c.From, c.Key, 51), c.To)
            << c.From.Palette << ":" << c.From.Row << "," << c.From.Col << " key " << c.Key;
}

TEST(ColourPaletteKeys, CellsAndPreviews)
{
    EXPECT_EQ(PaletteNames().size(), 51u);
    EXPECT_EQ(PaletteNames()[49], "Поверхность земли 1");
    EXPECT_EQ(PaletteNames()[50], "Поверхность земли 2");
    // Web cells past 215 are neither selectable nor coloured.
    EXPECT_TRUE(PaletteCellSelectable(1, 215));
    EXPECT_FALSE(PaletteCellSelectable(1, 216));
    EXPECT_TRUE(PaletteCellSelectable(0, 255));
    EXPECT_EQ(PaletteCellColor(1, 215), WebColor(215));
    EXPECT_FALSE(PaletteCellColor(1, 216));
    EXPECT_EQ(PaletteCellColor(7, 10), PaletteColorAtRatio(10, 245, 7));
    EXPECT_EQ(PalettePreviewColor(4, 0, 100), clWhite);
    EXPECT_EQ(PalettePreviewColor(4, 50, 100), RGB(127, 127, 127)); // 255 - round(127.5)
    EXPECT_EQ(PalettePreviewColor(1, 99, 100), WebColor(213));      // floor(99 / 100 * 216)
    // Each column takes the preview colour for its x, so pixel (50, 8) matches the 50-of-100
    // colour.
    QImage grey = PalettePreview(4, 100, 9);
    EXPECT_EQ(grey.size(), QSize(100, 9));
    EXPECT_EQ(grey.pixel(50, 8), qRgb(127, 127, 127));
}

class ColourControlsFixture : public ::testing::Test {
protected:
    // TearDown deletes only the form, which is both the owner and the parent of the controls.
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 340, 300);
        Controls = new TColorControls(Form);
        Controls->SetParent(Form);
        Controls->SetBounds(10, 10, 300, 270);
        Controls->OnChange = [this](TObject*) { ++Changes; };
        Form->Show();
        // Pending show events run here, before a test reads bounds or pixels.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete Form;
        QCoreApplication::processEvents();
    }
    // Sends a left press and release straight to w at a local point, so the handlers have run when
    // Click returns.
    static void Click(QWidget* w, QPoint at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
    TForm* Form = nullptr;
    TColorControls* Controls = nullptr;
    int Changes = 0;
};

TEST_F(ColourControlsFixture, LayoutAt300AndNarrow)
{
    // At width 300 the hue page is shown. The field and cube take 266 px, leaving a 26 px bar at
    // 272, and the grid uses 17 by 13 px cells.
    EXPECT_EQ(Controls->ColorControlType(), ctHSBHue);
    EXPECT_TRUE(Controls->HuePage()->Visible());
    EXPECT_FALSE(Controls->FieldPage()->Visible());
    EXPECT_EQ(Controls->FieldCircle()->BoundsRect(), (TRect{2, 2, 268, 268}));
    EXPECT_EQ(Controls->FieldMultiplier()->BoundsRect(), (TRect{272, 2, 298, 268}));
    EXPECT_EQ(Controls->HueStrip()->BoundsRect(), (TRect{272, 2, 298, 268}));
    EXPECT_EQ(Controls->Cube()->BoundsRect(), (TRect{2, 2, 268, 268}));
    EXPECT_EQ(Controls->PaletteGrid()->BoundsRect(), (TRect{4, 32, 295, 32 + 223}));
    EXPECT_EQ(Controls->PaletteGrid()->DefaultColWidth, 17);
    EXPECT_EQ(Controls->PaletteGrid()->DefaultRowHeight, 13);
    EXPECT_EQ(Controls->PaletteCombo()->Left() + Controls->PaletteCombo()->Width(), 295);
    EXPECT_EQ(Controls->PaletteCombo()->ListDropWidth(), 350);
    // At a width of 100 px, the bar shrinks to 14 px and the circle to 82 px.
    Controls->SetBounds(10, 10, 100, 270);
    EXPECT_EQ(Controls->FieldMultiplier()->BoundsRect(), (TRect{84, 2, 98, 268}));
    EXPECT_EQ(Controls->FieldCircle()->Width(), 82);
}

TEST_F(ColourControlsFixture, TypeSwitchesPagesAndTheSameTypeChangesNothing)
{
    Controls->SetColorValue(clRed);
    Changes = 0;
    // Setting the current type again fires no OnChange, and switching type carries the colour
    // across without firing one either.
    Controls->SetColorControlType(ctHSBHue);
    EXPECT_EQ(Changes, 0);
    Controls->SetColorControlType(ctHSBWheel);
    EXPECT_TRUE(Controls->FieldPage()->Visible());
    EXPECT_FALSE(Controls->HuePage()->Visible());
    EXPECT_EQ(Controls->FieldCircle()->ColorCircleType(), ccCircle);
    EXPECT_EQ(Controls->FieldCircle()->Color(), clRed);
    EXPECT_EQ(Controls->ColorValue(), clRed);
    EXPECT_EQ(Changes, 0);
    // ColorControlTypeReapply keeps the current type and its page.
    Controls->SetColorControlType(ColorControlTypeReapply);
    EXPECT_EQ(Controls->ColorControlType(), ctHSBWheel);
    EXPECT_TRUE(Controls->FieldPage()->Visible());
    // The subtractive cube runs decremental, and red's full channel puts the multiplier at 1.
    Controls->SetColorControlType(ct3DSubtractive);
    EXPECT_TRUE(Controls->Cube()->Decremental());
    EXPECT_EQ(Controls->Cube()->Color(), clRed);
    EXPECT_DOUBLE_EQ(Controls->CubeMultiplier()->Value(), 1);
}

TEST_F(ColourControlsFixture, PickersSetTheValue)
{
    // Hue page: the field keeps the strip's hue.
    Controls->SetColorValue(clBlue);
    EXPECT_EQ(Controls->HueStrip()->Color(), clBlue);
    EXPECT_EQ(Controls->HueBar()->Hue(), 240);
    Controls->HueBar()->MoveMarker({0, 0}); // saturation 0, brightness 255
    EXPECT_EQ(Controls->ColorValue(), clWhite);
    EXPECT_EQ(Controls->HueStrip()->Color(), clBlue); // not pushed back

    // Wheel page with its brightness bar.
    Controls->SetColorControlType(ctHSBWheel);
    Controls->SetColorValue(clRed);
    TColorCircle* wheel = Controls->FieldCircle();
    // The centre of the wheel is white, and one Down on the bar lowers brightness from 255 to 254.
    Click(wheel, {5 + 128, 5 + 128}); // the centre of a 256 x 256 area
    EXPECT_EQ(Controls->ColorValue(), clWhite);
    PressKey(Controls->FieldMultiplier(), Qt::Key_Down);
    EXPECT_EQ(Controls->ColorValue(), RGB(254, 254, 254));

    // Cube page: keys change a channel; the bar follows the cube.
    Controls->SetColorControlType(ct3DAdditive);
    Controls->SetColorValue(RGB(100, 0, 0));
    // The bar shows the largest channel over 255. Up on the cube raises red by 10, and a bar value
    // of 1 scales red to 255.
    EXPECT_NEAR(Controls->CubeMultiplier()->Value(), 100.0 / 255, 1e-9);
    PressKey(Controls->Cube(), Qt::Key_Up);
    EXPECT_EQ(Controls->ColorValue(), RGB(110, 0, 0));
    Controls->CubeMultiplier()->SetValue(1);
    EXPECT_EQ(Controls->ColorValue(), RGB(255, 0, 0));
}

TEST_F(ColourControlsFixture, PalettePage)
{
    Controls->SetColorControlType(ctPalette);
    EXPECT_TRUE(Controls->PalettePage()->Visible());
    EXPECT_EQ(Controls->PaletteIndex(), 0);
    Controls->SetPaletteIndex(60);
    // Palette indices clamp to 50, the last of the 51 palettes.
    EXPECT_EQ(Controls->PaletteIndex(), 50);
    Controls->SetPaletteIndex(WebPaletteIndex);
    // Colour indices below 0 clamp to 0. Index 216 on the web palette is refused, so the index
    // stays at 0.
    Controls->SetPaletteColorIndex(-5);
    EXPECT_EQ(Controls->PaletteColorIndex(), 0);
    EXPECT_EQ(Controls->ColorValue(), WebColor(0));
    Controls->SetPaletteColorIndex(216);
    EXPECT_EQ(Controls->PaletteColorIndex(), 0);
    Controls->SetPaletteColorIndex(215);
    EXPECT_EQ(Controls->ColorValue(), WebColor(215));
    // Right from web cell 215 moves to cell 0 of palette 2, as PaletteKeyMove predicts.
    PressKey(Controls->PaletteGrid(), Qt::Key_Right);
    EXPECT_EQ(Controls->PaletteIndex(), 2);
    EXPECT_EQ(Controls->PaletteColorIndex(), 0);
    EXPECT_EQ(Controls->ColorValue(), *PaletteCellColor(2, 0));
    // A click on the cell in row 2, column 3 (cells 17 x 13 and a line).
    Click(Controls->PaletteGrid(), {3 * 18 + 5, 2 * 14 + 5});
    // With a pitch of 18 by 14, the click lands in row 2, column 3, giving index 2 * 16 + 3 = 35.
    EXPECT_EQ(Controls->PaletteColorIndex(), 35);
    EXPECT_EQ(Controls->ColorValue(), *PaletteCellColor(2, 35));
    // Back on the web palette a cell beyond 215 moves up to row 12 / 13.
    Controls->SetPaletteColorIndex(250); // row 15, column 10
    Controls->SetPaletteIndex(WebPaletteIndex);
    // Row 13 of the web palette lacks column 10, so cell 250 moves up to row 12, index 202.
    EXPECT_EQ(Controls->PaletteColorIndex(), 12 * 16 + 10);
    Click(Controls->PaletteGrid(), {5, 15 * 14 + 5}); // cell 240: not selectable
    EXPECT_EQ(Controls->PaletteColorIndex(), 12 * 16 + 10);
    Controls->grab().save(PicturePath("colour_controls_palette.png"));
}

} // namespace

TEST_F(ColourControlsFixture, PaletteComboDrawsNameAndStrip)
{
    Controls->SetColorControlType(ctPalette);
    Controls->SetPaletteIndex(4);
    TComboEdit* combo = Controls->PaletteCombo();
    std::vector<std::pair<int, TRect>> drawn;
    // The combo's own handler is kept and called from a wrapper that records each call, storing
    // the closed face as -1 - index.
    TDrawItemEvent draw = combo->OnDrawItem;
    combo->OnDrawItem = [&](TWinControl* control, int index, TRect rect, TOwnerDrawState state) {
        drawn.emplace_back(state & odComboBoxEdit ? -1 - index : index, rect);
        draw(control, index, rect, state);
    };
    // Grabbing the box paints the closed face once, for entry 4.
    QImage face = combo->Box()->grab().toImage();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].first, -1 - 4);
    const TRect r = drawn[0].second;
    const int textWidth = combo->Canvas()->TextWidth("Оттенки серого");
    // Closed: 1 px in, the strip 10 px after the text, 18 px narrower than the text leaves, 3 px down.
    const int x = r.Left + 1 + textWidth + 10, width = r.Right - r.Left - textWidth - 18;
    // The strip shades from white to grey across its width, so its last pixel holds 255 -
    // round((width - 1) / width * 255). The pixel before x and the strip's first pixel are white,
    // and the pixel past its end differs.
    const int grey = 255 - int(std::lround(double(width - 1) / width * 255));
    EXPECT_EQ(face.pixelColor(x - 1, r.Top + 4), QColor(255, 255, 255));
    EXPECT_EQ(face.pixelColor(x, r.Top + 3), QColor(255, 255, 255));
    EXPECT_EQ(face.pixelColor(x + width - 1, r.Bottom - 4), QColor(grey, grey, grey));
    EXPECT_NE(face.pixelColor(x + width, r.Top + 3), QColor(grey, grey, grey));

    // Opening the popup paints the list entries, and each entry is 15 px high.
    combo->Box()->showPopup();
    drawn.clear();
    QAbstractItemView* view = combo->Box()->view();
    QImage list = view->viewport()->grab().toImage();
    list.save(PicturePath("colour_palette_combo.png"));
    combo->Box()->hidePopup();
    ASSERT_FALSE(drawn.empty());
    for (auto& [index, rect] : drawn)
        EXPECT_EQ(rect.Bottom - rect.Top, 15) << index;
    // The chosen entry on the highlight, its strip starting white.
    auto entry = std::find_if(drawn.begin(), drawn.end(), [](auto& d) { return d.first == 4; });
    ASSERT_NE(entry, drawn.end());
    const TRect chosen = entry->second;
    const TColor h = ColorToRGB(clHighlight);
    const QColor highlight(GetRValue(h), GetGValue(h), GetBValue(h));
    EXPECT_EQ(list.pixelColor(chosen.Left + 1, chosen.Top + 1), highlight);
    EXPECT_EQ(list.pixelColor(chosen.Left + 3 + textWidth + 10, chosen.Top + 5), QColor(255, 255, 255));
}
