#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "foundation/geometry/coordinate_transformator.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_point.h"
#include "gui_application_environment.h"
#include "platform/drawing/bitmap.h"

namespace {

// A 20 x 20 picture whose every pixel has a colour of its own, and the
// transformator with origin 0 and scale 1: model (x, y) is device (x, -y).
class DragFeedback : public testing::Test {
protected:
    DragFeedback()
    {
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                picture.Canvas().SetPixels(x, y, Original(x, y));
    }
    static TColor Original(int X, int Y) { return RGB(10 * X, 10 * Y, 100); }
    // The pixels that differ from the original picture.
    std::set<std::pair<int, int>> Changed()
    {
        std::set<std::pair<int, int>> changed;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const TColor now = picture.Canvas().GetPixels(x, y);
                if (now != Original(x, y)) {
                    EXPECT_EQ(now, Original(x, y) ^ 0xFFFFFF) << x << "," << y;  // inverted
                    changed.insert({x, y});
                }
            }
        return changed;
    }

    TBitmap picture;
    TCoordinateTransformator transformator;
};

TEST_F(DragFeedback, ACrossFollowsAPointAndDrawingItAgainErasesIt)
{
    TShapePoint point;
    TCanvas& canvas = picture.Canvas();
    canvas.Pen.Color = clRed;
    // Cancelling a drag erases the cross at the previous position: drawn
    // once on the untouched picture it shows the cross alone.
    point.MoveAdjustPoint(0, {10, -10}, {0, 0}, 4, &canvas, &transformator);
    // Strokes from 4 pixels before to 5 after, the end pixel left out: 9
    // pixels each; the centre is inverted by both and comes back.
    std::set<std::pair<int, int>> cross;
    for (int d = -4; d <= 4; ++d)
        if (d != 0) {
            cross.insert({10, 10 + d});
            cross.insert({10 + d, 10});
        }
    EXPECT_EQ(Changed(), cross);
    EXPECT_EQ(canvas.Pen.Mode, pmCopy);
    EXPECT_EQ(canvas.Pen.Color, clRed);

    point.MoveAdjustPoint(0, {10, -10}, {0, 0}, 4, &canvas, &transformator);
    EXPECT_TRUE(Changed().empty());
    EXPECT_EQ(point.GetX(), 0);
}

TEST_F(DragFeedback, AMovingDragErasesThePreviousCrossAndDrawsTheNew)
{
    TShapePoint point;
    TCanvas& canvas = picture.Canvas();
    point.MoveAdjustPoint(0, {0, 0}, {0, 0}, 1, &canvas, &transformator);
    EXPECT_TRUE(Changed().empty());
    point.MoveAdjustPoint(0, {5, -5}, {5, -5}, 4, &canvas, &transformator);  // a cross at (5, 5)
    point.MoveAdjustPoint(0, {5, -5}, {12, -14}, 2, &canvas, &transformator);
    const auto changed = Changed();
    EXPECT_EQ(changed.count({12, 10}), 1u);
    EXPECT_EQ(changed.count({5, 1}), 0u);
    point.MoveAdjustPoint(0, {12, -14}, {12, -14}, 3, &canvas, &transformator);
    EXPECT_TRUE(Changed().empty());
    EXPECT_EQ(point.GetY(), -14);
}

TEST_F(DragFeedback, AVertexOfAPolylineDrawsLinesFromItsNeighbours)
{
    auto line = TShapeMultipart::CreateFromParts<TShapePolyline>({{{2, -2}, {10, -10}, {18, -2}}});
    TCanvas& canvas = picture.Canvas();
    line->MoveAdjustPoint(2, {10, -10}, {10, -10}, 4, &canvas, &transformator);
    // Diagonals from (2, 2) and (18, 2) to (10, 10), the end pixel left out.
    std::set<std::pair<int, int>> lines;
    for (int d = 0; d < 8; ++d) {
        lines.insert({2 + d, 2 + d});
        lines.insert({18 - d, 2 + d});
    }
    EXPECT_EQ(Changed(), lines);
    line->MoveAdjustPoint(2, {10, -10}, {10, -10}, 4, &canvas, &transformator);
    EXPECT_TRUE(Changed().empty());
}

}  // namespace
