#include "gui_application_environment.h"
#include "test_folders.h"

#include "platform/drawing/canvas.h"
#include "platform/drawing/system_colors.h"
#include "platform/widgets/string_grid.h"

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb Red = 0xFFFF0000;

// A 5 x 4 string grid with a text in every cell whose owner fills the cells
// of even column + row sums past the fixed ones with yellow and a small red
// square, and leaves the others to default drawing.
class OwnerDrawnGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grid.SetBounds(0, 0, 330, 110);
        Grid.SetColCount(5);
        Grid.SetRowCount(4);
        Grid.SetDefaultColWidth(60);
        Grid.SetDefaultRowHeight(24);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 4; ++r)
                Grid.SetCells(c, r, "Т" + std::to_string(c) + std::to_string(r));
        Grid.OnDrawCell = [this](TObject*, int col, int row, const TRect& rect, TGridDrawState state) {
            States[{col, row}] = state;
            if ((state & gdFixed) || (col + row) % 2 != 0)
                return;
            TCanvas& canvas = *Grid.Canvas();
            canvas.Brush.Color = clYellow;
            canvas.FillRect(rect);
            canvas.Brush.Color = clRed;
            canvas.FillRect(Rect(rect.Left + 4, rect.Top + 4, rect.Left + 10, rect.Top + 10));
        };
        Grid.show();
    }

    QImage Shot() { return Grid.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // The colours inside cell (Col, Row), its border pixel left out.
    static std::map<QRgb, int> CellColours(const QImage& Image, const TRect& Cell)
    {
        std::map<QRgb, int> colours;
        for (int y = Cell.Top + 1; y < Cell.Bottom - 1; ++y)
            for (int x = Cell.Left + 1; x < Cell.Right - 1; ++x)
                ++colours[Image.pixel(x, y)];
        return colours;
    }

    TStringGrid Grid{nullptr};
    std::map<std::pair<int, int>, TGridDrawState> States;
};

TEST_F(OwnerDrawnGrid, TheHandlersCellsKeepWhatItDrewAndTheOthersTheirText)
{
    const QImage shot = Shot();
    shot.save(PicturePath("owner_drawn_grid.png"));
    ASSERT_EQ(States.size(), 20u);
    EXPECT_EQ(States[std::make_pair(0, 0)], gdFixed);
    EXPECT_EQ(States[std::make_pair(3, 0)], gdFixed);
    EXPECT_EQ(States[std::make_pair(1, 1)] & (gdSelected | gdFixed), gdSelected);
    EXPECT_EQ(States[std::make_pair(2, 1)], 0);
    for (int c = 1; c < 5; ++c)
        for (int r = 1; r < 4; ++r) {
            const TRect cell = Grid.CellRect(c, r);
            const std::map<QRgb, int> colours = CellColours(shot, cell);
            if ((c + r) % 2 == 0) {
                // Fill and square only: the cell's text drawn before is covered.
                EXPECT_EQ(colours.size(), 2u) << c << "," << r;
                EXPECT_EQ(colours.at(Red), 36) << c << "," << r;
                EXPECT_EQ(shot.pixel(cell.Right - 3, cell.Bottom - 3), Yellow);
            } else {
                // The background and the darker pixels of the text.
                EXPECT_GT(colours.size(), 2u) << c << "," << r;
                EXPECT_EQ(colours.count(Yellow), 0u) << c << "," << r;
            }
        }
}

TEST_F(OwnerDrawnGrid, WithoutDefaultDrawingOnlyTheHandlerDraws)
{
    Grid.DefaultDrawing = false;
    const QImage shot = Shot();
    // Cell (2, 1) is the handler's to leave blank: its text is not drawn.
    EXPECT_EQ(CellColours(shot, Grid.CellRect(2, 1)).size(), 1u);
    EXPECT_EQ(CellColours(shot, Grid.CellRect(1, 1)).size(), 2u);
}

// 30 rows of 20 px and 20 columns of 40 px in a 200 x 110 grid: room for a
// few of each, the rest scrolled to.
void LayOutToScroll(TDrawGrid& grid)
{
    grid.SetBounds(0, 0, 200, 110);
    grid.SetRowCount(30);
    grid.SetColCount(20);
    grid.SetDefaultRowHeight(20);
    grid.SetDefaultColWidth(40);
}

TEST(DrawGrid, ScrollingChangesTheTopRowOnceAStep)
{
    TDrawGrid grid(nullptr);
    LayOutToScroll(grid);
    grid.show();
    std::vector<std::pair<int, int>> seen;
    grid.OnTopLeftChanged = [&](TObject*) { seen.emplace_back(grid.TopRow(), grid.LeftCol()); };
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.LeftCol(), 1);

    grid.SetTopRow(5);
    QScrollBar& rows = *grid.Table()->verticalScrollBar();
    rows.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    rows.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    rows.triggerAction(QAbstractSlider::SliderSingleStepSub);
    grid.SetLeftCol(3);
    grid.SetTopRow(1);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{5, 1}, {6, 1}, {7, 1}, {6, 1}, {6, 3}, {1, 3}}));
    // Row 1 is the first of the scrolling rows again, under the fixed row.
    EXPECT_EQ(grid.Table()->rowAt(0), 1);
    EXPECT_EQ(grid.CellRect(3, 1).Top, grid.CellRect(3, 0).Top + grid.RowHeights(0));
    EXPECT_EQ(grid.Table()->columnAt(0), 3);
}

// The wheel scrolls the rows under the fixed row, which stays in view at
// the top and is drawn there, with the top row right under it; a point on
// it is a point on the fixed row. Columns scrolled sideways scroll it too.
TEST(DrawGrid, TheFixedRowStaysInViewWhileTheRowsScroll)
{
    TDrawGrid grid(nullptr);
    LayOutToScroll(grid);
    std::map<std::pair<int, int>, TRect> drawn;
    grid.OnDrawCell = [&](TObject*, int col, int row, const TRect& rect, TGridDrawState) { drawn[{col, row}] = rect; };
    grid.show();
    QApplication::processEvents();
    const TRect fixedBefore = grid.CellRect(1, 0);
    QWidget* rows = grid.Table()->viewport();
    const QPoint at(50, 50);
    QWheelEvent wheel(at, rows->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(rows, &wheel);
    grid.SetLeftCol(2);
    const int top = grid.TopRow();
    EXPECT_GT(top, 1);
    drawn.clear();
    grid.grab();
    const TRect fixed = grid.CellRect(2, 0);
    EXPECT_EQ(fixed.Top, fixedBefore.Top);
    EXPECT_EQ(fixed.Left, grid.CellRect(2, top).Left);
    const std::pair<int, int> fixedCell{2, 0};
    ASSERT_TRUE(drawn.count(fixedCell));
    EXPECT_EQ(drawn[fixedCell], fixed);
    EXPECT_EQ(grid.CellRect(2, top).Top, fixed.Top + grid.RowHeights(0));
    int col = -1, row = -1;
    grid.MouseToCell(fixed.Left + 5, fixed.Top + 5, col, row);
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(2, 0));
    grid.MouseToCell(fixed.Left + 5, fixed.Top + grid.RowHeights(0) + 5, col, row);
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(2, top));
}

TEST(DrawGrid, ADraggedScrollBoxMovesTheViewAtOnceOnlyWithThumbTracking)
{
    TDrawGrid grid(nullptr);
    grid.SetRowCount(30);
    QScrollBar& rows = *grid.Table()->verticalScrollBar();
    for (const bool tracking : {false, true}) {
        grid.Options = tracking ? TGridOptions(goThumbTracking) : 0;
        rows.setSliderDown(true);
        EXPECT_EQ(rows.hasTracking(), tracking);
        rows.setSliderDown(false);
    }
}

} // namespace
