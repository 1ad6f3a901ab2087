// The grid on a bitmap in plain (GDI) drawing: node positions, the arms of
// the crosses, the spacing limit, the pass a type belongs to, the
// checkerboard's parity and tiles placed by their offset. Positions are
// worked out by hand from the view: device = (flat - origin) x scale with
// Y turned over.

#include "gui_application_environment.h"
#include "test_folders.h"

#include "containers/custom_container.h"
#include "platform/drawing/bitmap.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TColor White = 0xFFFFFF;

class ContainerGrid : public testing::Test {
protected:
    // A 64 x 64 buffer; the flat origin at device (Dx, Dy).
    void View(double Scale, int Dx, int Dy, TContainerGridType Type, double Step = 1)
    {
        Container.SetViewScale(Scale);
        Container.SetViewOrigin({-Dx / Scale, Dy / Scale});
        Container.SetGridType(Type);
        Container.SetGridSizeX(Step);
        Container.SetGridSizeY(Step);
    }
    bool Draw(bool Beneath, int Size = 64, int OffsetX = 0, int OffsetY = 0)
    {
        Bitmap.SetSize(Size, Size);
        Bitmap.Canvas().Brush.Color = White;
        Bitmap.Canvas().FillRect({0, 0, Size, Size});
        return Container.DrawGrid(Bitmap.Canvas(), EmptyRect, Beneath, OffsetX, OffsetY);
    }
    bool Marked(int X, int Y) { return Bitmap.Canvas().GetPixels(X, Y) == Container.GridColor(); }
    int MarkedCount()
    {
        int count = 0;
        for (int y = 0; y < Bitmap.GetHeight(); ++y)
            for (int x = 0; x < Bitmap.GetWidth(); ++x)
                count += Marked(x, y);
        return count;
    }

    TCustomContainer Container{nullptr};
    TBitmap Bitmap;
};

TEST_F(ContainerGrid, NodesCloserThanFivePixelsAreNotDrawn)
{
    View(4.9, 10, 10, cgtDotsBeneath);
    EXPECT_TRUE(Draw(true));
    EXPECT_EQ(MarkedCount(), 0);
    View(5, 10, 10, cgtDotsBeneath);
    Draw(true);
    EXPECT_TRUE(Marked(10, 10));  // the flat origin
    EXPECT_TRUE(Marked(15, 10));
    EXPECT_TRUE(Marked(0, 60));
    EXPECT_FALSE(Marked(11, 10));
    EXPECT_EQ(MarkedCount(), 13 * 13);  // x and y in 0, 5 .. 60
}

TEST_F(ContainerGrid, StepsOfZeroOrLessDrawNothing)
{
    for (double step : {0.0, -1.0}) {
        View(10, 10, 10, cgtLinesBeneath, step);
        Draw(true);
        EXPECT_EQ(MarkedCount(), 0) << step;
    }
}

TEST_F(ContainerGrid, ATypeBelongsToOnePass)
{
    View(5, 10, 10, cgtDotsBeneath);
    EXPECT_FALSE(Draw(false));
    EXPECT_EQ(MarkedCount(), 0);
    View(5, 10, 10, cgtCrossesAbove);
    EXPECT_FALSE(Draw(true));
    EXPECT_EQ(MarkedCount(), 0);
    EXPECT_TRUE(Draw(false));
    EXPECT_GT(MarkedCount(), 0);
}

// Arm A = 5 above 18 pixels, else round(SY) div 2 - 4, at least 0: at 9
// pixels 0, at 10 pixels 1, at 19 pixels 5. The node is at (20, 20).
TEST_F(ContainerGrid, CrossArmsGrowWithTheSpacing)
{
    const struct {
        double Scale;
        int Arm;
    } cases[] = {{9, 0}, {10, 1}, {19, 5}};
    for (const auto& c : cases) {
        View(c.Scale, 20, 20, cgtCrossesBeneath);
        Draw(true);
        EXPECT_TRUE(Marked(20, 20)) << c.Scale;
        EXPECT_TRUE(Marked(20 + c.Arm, 20)) << c.Scale;
        EXPECT_TRUE(Marked(20 - c.Arm, 20)) << c.Scale;
        EXPECT_TRUE(Marked(20, 20 + c.Arm)) << c.Scale;
        EXPECT_FALSE(Marked(21 + c.Arm, 20)) << c.Scale;
        EXPECT_FALSE(Marked(20, 19 - c.Arm)) << c.Scale;
    }
}

TEST_F(ContainerGrid, LinesRunThroughTheNodes)
{
    View(10, 20, 20, cgtLinesAbove);
    Draw(false);
    for (int i = 0; i < 64; ++i) {
        EXPECT_TRUE(Marked(20, i)) << i;
        EXPECT_TRUE(Marked(i, 30)) << i;
    }
    EXPECT_FALSE(Marked(25, 25));
}

// Dashes of 2 pixels with gaps of 2 along each line.
TEST_F(ContainerGrid, DashesAlternateTwoAndTwo)
{
    View(10, 20, 20, cgtDashesBeneath);
    Draw(true);
    int marked = 0;
    for (int y = 0; y < 64; ++y)
        marked += Marked(30, y);
    EXPECT_EQ(marked, 32);
    EXPECT_NE(Marked(30, 0), Marked(30, 2));
    EXPECT_EQ(Marked(30, 0), Marked(30, 1));
}

// Cell (i, j) spans flat (i .. i + 1, j .. j + 1); with the flat origin at
// (20, 20) and 10 pixels a unit, cell (1, 0) covers x 30..39, y 10..19.
TEST_F(ContainerGrid, TheCheckerboardFillsCellsWithAnOddIndexSum)
{
    View(10, 20, 20, cgtSquaresBeneath);
    Draw(true);
    EXPECT_FALSE(Marked(25, 15));  // (0, 0)
    EXPECT_TRUE(Marked(35, 15));   // (1, 0)
    EXPECT_TRUE(Marked(25, 25));   // (0, -1)
    EXPECT_FALSE(Marked(15, 25));  // (-1, -1)
    EXPECT_TRUE(Marked(15, 15));   // (-1, 0)
    EXPECT_TRUE(Marked(30, 10));
    EXPECT_TRUE(Marked(39, 19));
    EXPECT_FALSE(Marked(40, 19));
}

// A 16-pixel tile whose top-left pixel lies at (30, 30) of the buffer gets
// the nodes of its place: buffer (30, 30), (35, 35)... at tile (0, 0), (5, 5).
TEST_F(ContainerGrid, ATileGetsTheGridOfItsPlace)
{
    View(5, 10, 10, cgtDotsBeneath);
    Draw(true, 16, 30, 30);
    EXPECT_TRUE(Marked(0, 0));
    EXPECT_TRUE(Marked(5, 5));
    EXPECT_TRUE(Marked(15, 10));
    EXPECT_FALSE(Marked(2, 2));
    EXPECT_EQ(MarkedCount(), 16);
}

// Origin 6,000,000 on a millimetre grid at 5000 pixels a unit: node indices
// near 6e9 pass the 32-bit range; nodes lie every 5 pixels from (0, 0).
TEST_F(ContainerGrid, IndicesBeyondThe32BitRange)
{
    Container.SetViewScale(5000);
    Container.SetViewOrigin({6e6, 6e6});
    Container.SetGridType(cgtDotsBeneath);
    Container.SetGridSizeX(0.001);
    Container.SetGridSizeY(0.001);
    Draw(true);
    EXPECT_TRUE(Marked(0, 0));
    EXPECT_TRUE(Marked(5, 5));
    EXPECT_TRUE(Marked(60, 35));
    EXPECT_FALSE(Marked(2, 2));
    EXPECT_EQ(MarkedCount(), 13 * 13);
}

TEST_F(ContainerGrid, TheClipAndPenComeBack)
{
    View(10, 20, 20, cgtCrossesBeneath);
    Bitmap.SetSize(64, 64);
    Bitmap.Canvas().Pen.Width = 3;
    Container.DrawGrid(Bitmap.Canvas(), {0, 0, 32, 32}, true, 0, 0);
    EXPECT_EQ(Bitmap.Canvas().Pen.Width, 1);
    Bitmap.Canvas().SetPixels(50, 50, clRed);
    EXPECT_EQ(Bitmap.Canvas().GetPixels(50, 50), clRed);
}

} // namespace

namespace {

// The five looks side by side, written for a look by eye.
TEST_F(ContainerGrid, Sampler)
{
    QImage strip(5 * 68, 64, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    for (int look = 0; look < 5; ++look) {
        View(10, 20, 20, TContainerGridType(2 * look));
        Draw(true);
        painter.drawImage(look * 68, 0, Bitmap.Image());
    }
    painter.end();
    EXPECT_TRUE(strip.save(PicturePath("container_grid.png")));
}

} // namespace
