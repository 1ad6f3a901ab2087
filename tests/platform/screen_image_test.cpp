// Windows show their screen image: drawing through GetDC appears as soon as
// the context is released, and the paint event only shows the image.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/canvas.h"
#include "platform/drawing/screen_image.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture shows a 40 by 30 widget and waits until it is exposed. Drawing is checked through
// grab, which renders what the widget's paint shows.
class ScreenImage : public testing::Test {
protected:
    void SetUp() override
    {
        Window.resize(40, 30);
        Window.show();
        // A window paints only once the window system has exposed it.
        for (int i = 0; i < 100 && !Window.windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
    }

    TColor Shown(int X, int Y) { return PixelColor(Window.grab().toImage(), X, Y); }

    QWidget Window;
};

TEST_F(ScreenImage, DrawingThroughGetDCShowsRightAfterReleaseDC)
{
    std::vector<QRect> painted;
    // Each painted area is recorded, so the test can see that ReleaseDC repaints at once and only
    // around what was drawn.
    TScreenImage::Of(&Window).OnPaint = [&](const QRect& Area) { painted.push_back(Area); };
    const HDC dc = GetDC(&Window);
    {
        TCanvas canvas(dc);
        canvas.Brush.Color = clRed;
        // The rectangle covers columns 5 to 14 and rows 5 to 9, so (14, 9) is red and (15, 9) is
        // not.
        canvas.FillRect(Rect(5, 5, 15, 10));
    }
    EXPECT_EQ(ReleaseDC(&Window, dc), 1);
    // Released at once, and only around what was drawn.
    ASSERT_FALSE(painted.empty());
    EXPECT_TRUE(painted.back().contains(QRect(5, 5, 10, 5)));
    EXPECT_FALSE(painted.back().contains(QRect(0, 20, 1, 1)));
    EXPECT_EQ(Shown(6, 6), clRed);
    EXPECT_EQ(Shown(14, 9), clRed);
    EXPECT_NE(Shown(15, 9), clRed);
    // After release the handle no longer names a context and is refused.
    EXPECT_THROW(DeviceContext(dc), EInvalidGraphicOperation);
}

TEST_F(ScreenImage, PaintEventsDrawIntoTheImageBeforeShowingIt)
{
    TScreenImage& screen = TScreenImage::Of(&Window);
    // The paint handler draws through its own GetDC and ReleaseDC, and grab runs it, so the blue
    // fill is what gets shown.
    screen.OnPaint = [&](const QRect&) {
        const HDC dc = GetDC(&Window);
        {
            TCanvas canvas(dc);
            canvas.Brush.Color = clBlue;
            canvas.FillRect(Rect(0, 0, 40, 30));
        }
        ReleaseDC(&Window, dc);
    };
    EXPECT_EQ(Shown(20, 20), clBlue);
    // Of returns the same object for the same window, so handlers set earlier stay in place.
    EXPECT_EQ(&TScreenImage::Of(&Window), &screen);
}

TEST_F(ScreenImage, TheImageFollowsTheWindowSizeAndKeepsItsPixels)
{
    const HDC dc = GetDC(&Window);
    {
        TCanvas canvas(dc);
        canvas.Brush.Color = clRed;
        canvas.FillRect(Rect(0, 0, 2, 2));
    }
    ReleaseDC(&Window, dc);
    // Growing the window resizes the image and keeps the red pixels drawn before.
    Window.resize(60, 50);
    EXPECT_EQ(TScreenImage::Of(&Window).Image().size(), QSize(60, 50));
    EXPECT_EQ(Shown(1, 1), clRed);
}

TEST_F(ScreenImage, ContextsOfAWindowThatIsGoneAreRefused)
{
    auto other = std::make_unique<QWidget>();
    other->resize(10, 10);
    const HDC dc = GetDC(other.get());
    // The widget is destroyed while its context handle is still held.
    other.reset();
    EXPECT_THROW(DeviceContext(dc), EInvalidGraphicOperation);
}

TEST_F(ScreenImage, AContextOfAnotherWindowIsNotReleasedHere)
{
    QWidget other;
    other.resize(10, 10);
    const HDC dc = GetDC(&other);
    // Releasing through the wrong window returns 0 and leaves the context alive, so the release
    // through its own window still succeeds.
    EXPECT_EQ(ReleaseDC(&Window, dc), 0);
    EXPECT_EQ(ReleaseDC(&other, dc), 1);
}

}  // namespace
