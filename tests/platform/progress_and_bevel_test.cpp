/*
 * Tests a progress bar's clamping, stepping and painting, and a bevel's edge colours, by reading
 * pixels from grabs of a shown form. ToQColor resolves system colours to RGB so they can be
 * compared with grabbed pixels.
 */
#include "gui_application_environment.h"

#include "platform/widgets/bevel.h"
#include "platform/drawing/system_colors.h"
#include "platform/forms/forms.h"
#include "platform/widgets/progress_bar.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TEST(ProgressBar, PositionStaysInRangeAndStepsWrap)
{
    TForm form(nullptr);
    auto* bar = PlaceControl<TProgressBar>(&form, &form, "ProgressBar1", 50, 8, 329, 17);
    struct TCase {
        int Min, Max, Set, Position;
    };
    // Each case sets min, max and then the position, which is clamped into the range: 140 becomes
    // 100, -5 becomes 0, and 5 becomes 10 in 10..20.
    const TCase cases[] = {{0, 100, 40, 40}, {0, 100, 140, 100}, {0, 100, -5, 0}, {10, 20, 5, 10}, {10, 20, 15, 15}};
    for (const TCase& c : cases) {
        bar->SetMin(c.Min);
        bar->SetMax(c.Max);
        bar->SetPosition(c.Set);
        EXPECT_EQ(bar->Position(), c.Position) << c.Min << ".." << c.Max << " set " << c.Set;
    }
    // Narrowing the range pulls the position in.
    bar->SetMax(12);
    // Lowering the max from 20 to 12 pulls position 15 down to 12.
    EXPECT_EQ(bar->Position(), 12);

    bar->SetMin(0);
    bar->SetMax(100);
    bar->SetPosition(85);
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 95);
    bar->StepIt();  // 105 is past the end: on from the start, 5
    EXPECT_EQ(bar->Position(), 5);
    bar->Step = 95;
    bar->StepIt();
    // With a step of 95, 5 + 95 lands exactly on the max and stays there instead of wrapping.
    EXPECT_EQ(bar->Position(), 100);
}

TEST(ProgressBar, FillsItsShareOfTheFrame)
{
    TForm form(nullptr);
    auto* bar = PlaceControl<TProgressBar>(&form, &form, "ProgressBar1", 0, 0, 104, 17);
    bar->SetPosition(40);
    // 100 pixels inside the frame: 40 % is 40 of them.
    EXPECT_EQ(bar->FilledWidth(), 40);
    form.Show();
    QImage smooth = (bar->SetSmooth(true), bar->grab().toImage());
    // The smooth fill starts at x 2, inside the frame, and its 40 pixels end at x 41.
    EXPECT_EQ(smooth.pixelColor(2, 8), ToQColor(clHighlight));
    EXPECT_EQ(smooth.pixelColor(41, 8), ToQColor(clHighlight));
    EXPECT_NE(smooth.pixelColor(42, 8), ToQColor(clHighlight));
    // Blocks of 13 * 2 / 3 = 8 pixels with gaps of 2: the second block
    // begins at 2 + 10.
    QImage blocks = (bar->SetSmooth(false), bar->grab().toImage());
    // In block mode the first block covers x 2 to 9, x 10 and 11 are the gap, and the next block
    // starts at x 12.
    EXPECT_EQ(blocks.pixelColor(9, 8), ToQColor(clHighlight));
    EXPECT_NE(blocks.pixelColor(10, 8), ToQColor(clHighlight));
    EXPECT_NE(blocks.pixelColor(11, 8), ToQColor(clHighlight));
    EXPECT_EQ(blocks.pixelColor(12, 8), ToQColor(clHighlight));
}

// Every shape of a 10 x 6 bevel, lowered: shadow first, highlight second;
// raised swaps them. The pixels are read at the edges each shape draws.
TEST(Bevel, ShapesDrawTheirEdges)
{
    TForm form(nullptr);
    form.SetClientSize(100, 100);
    auto* bevel = PlaceControl<TBevel>(&form, &form, "Bevel1", 0, 0, 10, 6);
    form.Show();
    const QColor shadow = ToQColor(clBtnShadow), light = ToQColor(clBtnHighlight);
    struct TPixel {
        int X, Y;
        bool Shadow;  // when lowered
    };
    struct TCase {
        TBevelShape Shape;
        std::vector<TPixel> Pixels;
    };
    // Pixel coordinates run 0 to 9 across and 0 to 5 down. bsFrame pairs each line, so its shadow
    // and highlight lie one pixel apart.
    const TCase cases[] = {
        {bsBox, {{0, 0, true}, {0, 5, true}, {9, 0, false}, {9, 5, false}, {5, 5, false}, {5, 0, true}}},
        {bsFrame, {{0, 0, true}, {8, 0, true}, {9, 1, false}, {1, 1, false}, {1, 4, true}, {5, 5, false}}},
        {bsTopLine, {{3, 0, true}, {3, 1, false}}},
        {bsBottomLine, {{3, 4, true}, {3, 5, false}}},
        {bsLeftLine, {{0, 3, true}, {1, 3, false}}},
        {bsRightLine, {{8, 3, true}, {9, 3, false}}},
    };
    // Style and shape are both set before each grab, so every grab shows the current pair.
    for (TBevelStyle style : {bsLowered, bsRaised})
        for (const TCase& c : cases) {
            bevel->SetStyle(style);
            bevel->SetShape(c.Shape);
            QImage shot = bevel->grab().toImage();
            for (const TPixel& p : c.Pixels) {
                // The expected colour is the pixel's lowered colour, swapped for the other one
                // when raised.
                const bool dark = p.Shadow == (style == bsLowered);
                EXPECT_EQ(shot.pixelColor(p.X, p.Y), dark ? shadow : light)
                    << "shape " << int(c.Shape) << " style " << int(style) << " at " << p.X << "," << p.Y;
            }
        }
}

} // namespace
