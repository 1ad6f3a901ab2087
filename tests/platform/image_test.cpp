/*
 * Tests where TImage places and draws its picture and that TPaintBox calls OnPaint on every paint.
 * A TImage is put on a form with PlaceControl, a bitmap is assigned to its Picture, and the
 * Stretch, Proportional, Center, Transparent and AutoSize settings decide where DestRect puts it.
 * form.grab() captures the painted pixels for checking. The paint box test changes what OnPaint
 * draws between two paints to show the handler runs again.
 */
#include "gui_application_environment.h"

#include "platform/forms/control_canvas.h"
#include "platform/forms/forms.h"
#include "platform/widgets/image.h"
#include "platform/widgets/paint_box.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Sets the size first, then fills the whole bitmap with the colour.
void FillBitmap(TBitmap& bitmap, int width, int height, TColor color)
{
    bitmap.SetSize(width, height);
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect({0, 0, width, height});
}

// Where a picture lands in a 100 x 60 image, worked out by hand.
TEST(Image, DestinationByStretchProportionalAndCenter)
{
    struct TCase {
        int W, H;
        bool Stretch, Proportional, Center;
        TRect Dest;
    };
    // In the last row the scale is the smaller of 100 / 90 and 60 / 70, so 60 / 70: the width
    // becomes 90 x 6 / 7 = 77, centred at (100 - 77) / 2 = 11.
    const TCase cases[] = {
        {40, 20, false, false, false, {0, 0, 40, 20}},
        {40, 20, false, false, true, {30, 20, 70, 40}},
        {40, 20, true, false, false, {0, 0, 100, 60}},
        {40, 20, true, true, false, {0, 0, 100, 50}},    // 100 / 2 = 50 fits
        {40, 20, false, true, false, {0, 0, 40, 20}},    // small: kept
        {200, 100, false, true, true, {0, 5, 100, 55}},  // large: scaled down
        {20, 80, true, true, false, {0, 0, 15, 60}},     // tall: 60 / 4 = 15
        {150, 60, false, true, false, {0, 0, 100, 40}},  // wide: 100 / 2.5 = 40
        {90, 70, true, true, true, {11, 0, 88, 60}},     // 100 * 7/9 = 77 > 60: 60 * 9/7 = 77
    };
    TForm form(nullptr);
    auto* image = PlaceControl<TImage>(&form, &form, "Image", 0, 0, 100, 60);
    // One image serves every row; each row sets all three flags, so nothing carries over.
    for (const TCase& c : cases) {
        TBitmap picture;
        FillBitmap(picture, c.W, c.H, clRed);
        image->Picture().Assign(&picture);
        image->SetStretch(c.Stretch);
        image->SetProportional(c.Proportional);
        image->SetCenter(c.Center);
        EXPECT_EQ(image->DestRect(), c.Dest) << c.W << "x" << c.H << " " << c.Stretch << c.Proportional << c.Center;
    }
}

TEST(Image, DrawsThePictureWhereItLands)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    auto* image = PlaceControl<TImage>(&form, &form, "Image", 0, 0, 100, 60);
    TBitmap picture;
    FillBitmap(picture, 20, 10, clBlue);
    // A red centre pixel, the colour of the bottom-left pixel made
    // transparent below.
    picture.Canvas().Brush.Color = clRed;
    picture.Canvas().FillRect({0, 9, 1, 10});
    picture.Canvas().FillRect({10, 5, 11, 6});
    image->Picture().Assign(&picture);
    // Stretched from 20 x 10 to 100 x 60, x scales by 5 and y by 6, so pixel (10, 5) covers x 50
    // to 54 and y 30 to 35.
    image->SetStretch(true);
    form.Show();
    QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(97, 3), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(52, 32), QColor(Qt::red));  // (10, 5) scaled by 5 and 6

    // The key is the bottom-left pixel, red, so the red centre now shows the form's white.
    image->SetTransparent(true);
    EXPECT_TRUE(image->Picture().Graphic()->Transparent);
    shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(52, 32), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::blue));
}

TEST(Image, AutoSizeTakesThePicturesSize)
{
    TForm form(nullptr);
    auto* image = PlaceControl<TImage>(&form, &form, "Image", 5, 6, 100, 60);
    image->SetAutoSize(true);
    TBitmap picture;
    FillBitmap(picture, 32, 24, clGreen);
    image->Picture().Assign(&picture);
    // AutoSize keeps the left and top and takes the picture's 32 x 24.
    EXPECT_EQ(image->BoundsRect(), (TRect{5, 6, 37, 30}));
    // Clearing the picture leaves the size it had.
    image->Picture().Assign(nullptr);
    EXPECT_EQ(image->Picture().Graphic(), nullptr);
    EXPECT_EQ(image->BoundsRect(), (TRect{5, 6, 37, 30}));
}

TEST(PaintBox, OnPaintDrawsOnItsCanvasAtEveryPaint)
{
    TForm form(nullptr);
    form.SetClientSize(200, 200);
    auto* box = PlaceControl<TPaintBox>(&form, &form, "PaintBox1", 10, 10, 50, 40);
    TColor fill = clRed;
    int paints = 0;
    box->OnPaint = [&](TObject*) {
        ++paints;
        box->Canvas()->Brush.Color = fill;
        box->Canvas()->FillRect({5, 5, 15, 15});
    };
    form.Show();
    QImage shot = box->grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::red));
    // (20, 20) lies outside the 5 to 14 fill.
    EXPECT_NE(shot.pixelColor(20, 20), QColor(Qt::red));
    const int before = paints;
    fill = clBlue;
    // The handler reads fill at each paint; processEvents lets the repaint run before paints is
    // checked.
    box->Invalidate();
    QCoreApplication::processEvents();
    EXPECT_GT(paints, before);
    EXPECT_EQ(box->grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
}

} // namespace
