/*
 * Checks, by grabbing widget pixels, how list and tree views draw item pictures and run their
 * custom-draw and owner-draw handlers. SolidImages builds a one-image list of a flat colour, so a
 * drawn picture shows up as known pixels. The ListDrawing fixture fills a view with two columns
 * and four items. The tests compare colours at the centres of display rectangles, count red
 * pixels, and record which item and stage each handler saw.
 */
#include "gui_application_environment.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/image_list.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/tree_view.h"

#include <QImage>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A list of one solid image of Color.
std::unique_ptr<TCustomImageList> SolidImages(TColor color)
{
    // A 16 by 16 list holding one bitmap filled edge to edge, so every pixel of image 0 is the
    // given colour.
    auto list = std::make_unique<TCustomImageList>(16, 16);
    TBitmap picture;
    picture.SetSize(16, 16);
    picture.Canvas().Brush.Color = color;
    picture.Canvas().FillRect(Rect(0, 0, 16, 16));
    list->Add(picture, nullptr);
    return list;
}

// Grabs the whole widget on each call, so each read reflects the handlers installed just before
// it.
QColor PixelAt(QWidget& widget, int x, int y) { return widget.grab().toImage().pixelColor(x, y); }

// Uses integer halves: for Left 10 and Right 26 the centre x is 18.
TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// How many pixels of Rect in Shot are mostly red.
int RedPixels(const QImage& shot, const TRect& r)
{
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            QColor c = shot.pixelColor(x, y);
            // Each bool adds 0 or 1. The thresholds also count anti-aliased text pixels that are
            // mostly red.
            count += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    return count;
}

class ListDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        View.SetBounds(0, 0, 300, 200);
        // Two columns of 150 and 100 pixels, filled by each item's caption and sub-item.
        View.Columns().Add()->SetWidth(150);
        View.Columns().Add()->SetWidth(100);
        for (int i = 0; i < 4; ++i) {
            TListItem* item = View.Items().Add();
            // A wide caption gives the label rectangle text pixels to check.
            item->SetCaption("WWWWWWWW");
            item->AddSubItem("sub");
        }
        View.show();
    }
    TCustomListView View{nullptr};
};

TEST_F(ListDrawing, ItemPicturesShowInTheRoomTheRectanglesCount)
{
    auto red = SolidImages(clRed);
    auto blue = SolidImages(clBlue);
    View.SmallImages = red.get();
    View.StateImages = blue.get();
    View.Items().Item(1)->SetImageIndex(0);
    View.Items().Item(1)->SetStateIndex(0);
    // Icon rectangle of item 1, which has both a small image and a state image.
    TRect icon = View.Items().Item(1)->DisplayRect(drIcon);
    TPoint c = Centre(icon);
    EXPECT_EQ(PixelAt(View, c.X, c.Y), QColor(255, 0, 0));
    // The state image sits left of the small image, so 8 pixels left of the icon lands in it and
    // reads blue.
    EXPECT_EQ(PixelAt(View, icon.Left - 8, c.Y), QColor(0, 0, 255));
    // No picture where the index is -1, but the room stays.
    TRect other = View.Items().Item(2)->DisplayRect(drIcon);
    EXPECT_NE(PixelAt(View, Centre(other).X, Centre(other).Y), QColor(255, 0, 0));
    // Item 2 has no picture but the same icon left, so the labels stay aligned.
    EXPECT_EQ(other.Left, icon.Left);
}

TEST_F(ListDrawing, CustomDrawStagesSeeTheCanvasAndMayReplaceTheDefault)
{
    std::vector<std::pair<int, TCustomDrawStage>> calls;
    View.OnAdvancedCustomDrawItem = [&](TObject*, TListItem* item, TCustomDrawState state, TCustomDrawStage stage,
                                        bool& defaultDraw) {
        calls.emplace_back(item->Index(), stage);
        TCanvas& canvas = *View.Canvas();
        TRect row = item->DisplayRect(drBounds);
        // Item 1 draws its row itself: a lime fill with default drawing turned off, so the centre
        // of its label stays lime.
        if (item->Index() == 1 && stage == cdPrePaint) {
            EXPECT_TRUE(state & cdsSelected);
            canvas.Brush.Color = clLime;
            canvas.FillRect(row);
            defaultDraw = false;
        }
        // Item 2 only changes the font, and the default drawing then paints its text red.
        if (item->Index() == 2 && stage == cdPrePaint)
            canvas.Font.Color = clRed;
        // Item 3 draws after the default drawing, so a 10-pixel blue strip lands over the left end
        // of its row.
        if (item->Index() == 3 && stage == cdPostPaint) {
            canvas.Brush.Color = clBlue;
            canvas.FillRect({row.Left, row.Top, row.Left + 10, row.Bottom});
        }
    };
    View.Items().Item(1)->SetSelected(true);
    QImage shot = View.grab().toImage();
    TRect row1 = View.Items().Item(1)->DisplayRect(drLabel);
    EXPECT_EQ(shot.pixelColor(Centre(row1).X, Centre(row1).Y), QColor(0, 255, 0));
    EXPECT_GT(RedPixels(shot, View.Items().Item(2)->DisplayRect(drLabel)), 0);
    // Item 0 got no font change and shows no red text.
    EXPECT_EQ(RedPixels(shot, View.Items().Item(0)->DisplayRect(drLabel)), 0);
    TRect row3 = View.Items().Item(3)->DisplayRect(drBounds);
    EXPECT_EQ(shot.pixelColor(row3.Left + 5, Centre(row3).Y), QColor(0, 0, 255));
    for (int i = 0; i < 4; ++i) {
        // Every item passes through both stages, including item 1, whose default drawing was
        // turned off.
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::pair(i, cdPrePaint)), calls.end()) << i;
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::pair(i, cdPostPaint)), calls.end()) << i;
    }
}

TEST_F(ListDrawing, OwnerDrawnRowsAreDrawnByTheHandlerAlone)
{
    std::vector<TRect> rects;
    // With OwnerDraw set, OnDrawItem paints whole rows in place of the default drawing.
    View.OwnerDraw = true;
    View.OnDrawItem = [&](TObject*, TListItem*, const TRect& rect, TCustomDrawState) {
        rects.push_back(rect);
        View.Canvas()->Brush.Color = clYellow;
        View.Canvas()->FillRect(rect);
    };
    QImage shot = View.grab().toImage();
    // At least one call per item; the first rectangle spans the height of item 0's row.
    ASSERT_GE(rects.size(), 4u);
    TRect bounds = View.Items().Item(0)->DisplayRect(drBounds);
    EXPECT_EQ(rects[0].Top, bounds.Top);
    EXPECT_EQ(rects[0].Bottom, bounds.Bottom);
    TRect label = View.Items().Item(0)->DisplayRect(drLabel);
    // Sampling every 7 pixels across the label finds only yellow, so no default text was drawn
    // over the handler's fill.
    for (int x = label.Left; x < label.Right; x += 7)
        EXPECT_EQ(shot.pixelColor(x, Centre(label).Y), QColor(255, 255, 0)) << x;
}

TEST_F(ListDrawing, TheWholeViewHasStagesAndTheCanvasMeasuresOutsideThem)
{
    View.OnAdvancedCustomDraw = [&](TObject*, const TRect& rect, TCustomDrawStage stage, bool&) {
        if (stage != cdPostPaint)
            return;
        View.Canvas()->Brush.Color = clFuchsia;
        // A 5-pixel strip along the bottom of the whole view, drawn only in the post-paint stage.
        View.Canvas()->FillRect({rect.Left, rect.Bottom - 5, rect.Right, rect.Bottom});
    };
    // 3 pixels above the bottom falls inside that strip.
    EXPECT_EQ(PixelAt(View, 100, View.ClientHeight() - 3), QColor(255, 0, 255));
    // Outside any paint stage the canvas can still measure text.
    EXPECT_GT(View.Canvas()->TextWidth("Пункт"), 10);
}

TEST(TreeDrawing, PicturesAndTheirSuppression)
{
    TCustomTreeView tree(nullptr);
    tree.SetBounds(0, 0, 200, 150);
    auto red = SolidImages(clRed);
    tree.Images = red.get();
    TTreeNode* node = tree.Items().Add(nullptr, "Узел");
    node->ImageIndex = 0;
    node->SelectedIndex = 0;
    tree.show();
    // The picture sits left of the text rectangle, so 8 pixels left of the text at mid-height
    // lands on the red icon.
    TRect text = node->DisplayRect(true);
    const int iconX = text.Left - 8;
    const int iconY = (text.Top + text.Bottom) / 2;
    EXPECT_EQ(PixelAt(tree, iconX, iconY), QColor(255, 0, 0));

    std::vector<TCustomDrawStage> stages;
    tree.OnAdvancedCustomDrawItem = [&](TObject*, TTreeNode*, TCustomDrawState, TCustomDrawStage stage,
                                        bool& paintImages, bool&) {
        stages.push_back(stage);
        // Turning paintImages off removes the picture from the grab that follows.
        paintImages = false;
    };
    EXPECT_NE(PixelAt(tree, iconX, iconY), QColor(255, 0, 0));
    // A single node yields one pre-paint and one post-paint call.
    EXPECT_EQ(stages, (std::vector<TCustomDrawStage>{cdPrePaint, cdPostPaint}));
}

} // namespace
