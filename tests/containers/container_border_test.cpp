// A container with a single border has a sunken edge of two pixels around
// its client area; without a border the client area is the whole window.

#include "container_fixture.h"
#include "test_folders.h"

#include "platform/drawing/screen_image.h"
#include "platform/drawing/system_colors.h"
#include "platform/forms/forms.h"
#include "platform/widgets/scroll_bars.h"

namespace {

// Reads one pixel of what is on screen for the window and packs it with red in the low byte, green
// next and blue above that. Results can then be compared directly with ColorToRGB values and with
// clRed.
TColor ImagePixel(QWidget& Window, int X, int Y)
{
    const QRgb rgb = TScreenImage::Of(&Window).Image().pixel(X, Y);
    return TColor(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

class ContainerBorder : public testing::Test {
protected:
    // Each test gets a fresh container with no parent, so border and scroll-bar settings never
    // carry over between tests.
    TCustomContainer Container{nullptr};
};

TEST_F(ContainerBorder, TheSunkenEdgeTakesTwoPixelsOnEachSide)
{
    // Scroll bars are turned off first so that only the border lies between the window size and
    // the client size.
    Container.SetScrollBars(ssNone);
    ShowContainer(Container, 96, 76);
    // The window width is 96 + 2 + 2: a two-pixel edge on the left and on the right of the
    // 96-pixel client area.
    EXPECT_EQ(Container.width(), 100);
    EXPECT_EQ(Container.ClientWidth(), 96);
    EXPECT_EQ(Container.ClientHeight(), 76);
    // Only the back buffer is marked here. Repaint copies the buffer into the client area, so
    // buffer (0, 0) should show up at window (2, 2).
    Container.GetContentBitmap().Canvas().SetPixels(0, 0, clRed);
    Container.Repaint();
    // Outer line shadow / highlight, inner line dark shadow / light.
    EXPECT_EQ(ImagePixel(Container, 0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(ImagePixel(Container, 1, 1), ColorToRGB(cl3DDkShadow));
    // The far corner is (99, 79) because the window is 76 + 4 = 80 pixels high.
    EXPECT_EQ(ImagePixel(Container, 99, 79), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(ImagePixel(Container, 98, 78), ColorToRGB(cl3DLight));
    // Client (0, 0) lies inside the edge.
    EXPECT_EQ(ImagePixel(Container, 2, 2), clRed);
    // The client origin in screen terms lies two pixels right of the widget's own screen origin,
    // which is the width of the edge.
    EXPECT_EQ(Container.ClientToScreen({0, 0}).X - Container.mapToGlobal(QPoint(0, 0)).x(), 2);
    // SendMouse shifts the point by the client-area origin, so LastMouseDown should come back in
    // client coordinates (10, 20), not window coordinates.
    SendMouse(Container, QEvent::MouseButtonPress, Qt::LeftButton, 10, 20);
    SendMouse(Container, QEvent::MouseButtonRelease, Qt::LeftButton, 10, 20);
    EXPECT_EQ(Container.LastMouseDown.X, 10);
    EXPECT_EQ(Container.LastMouseDown.Y, 20);
    QImage shot = TScreenImage::Of(&Container).Image();
    shot.save(PicturePath("container_border.png"));
}

TEST_F(ContainerBorder, WithoutABorderTheClientAreaIsTheWindow)
{
    Container.SetScrollBars(ssNone);
    // The border is removed before showing, so the requested 100 x 80 client size is the whole
    // window.
    Container.SetBorderStyle(bsNone);
    ShowContainer(Container, 100, 80);
    EXPECT_EQ(Container.width(), 100);
    EXPECT_EQ(Container.ClientHeight(), 80);
    Container.GetContentBitmap().Canvas().SetPixels(0, 0, clRed);
    Container.Repaint();
    EXPECT_EQ(ImagePixel(Container, 0, 0), clRed);
    // Adding the border to a shown window keeps the window 100 wide and takes the four pixels out
    // of the client width instead.
    Container.SetBorderStyle(bsSingle);
    EXPECT_EQ(Container.ClientWidth(), 96);
}

TEST_F(ContainerBorder, ScrollBarsLieInsideTheEdge)
{
    // Scroll bars stay at their default here. A range of 0..100 with a page of 10 needs the
    // vertical bar.
    ShowContainer(Container, 196, 146);
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 100;
    info.nPage = 10;
    SetScrollInfo(&Container, SB_VERT, info);
    const TRect bar = ScrollBarRect(&Container, SB_VERT);
    // The window is 200 wide (196 + 4), so a bar ending at 198 stops where the right edge begins.
    // Top 2 puts it below the top edge.
    EXPECT_EQ(bar.Right, 198);
    EXPECT_EQ(bar.Top, 2);
    EXPECT_EQ(Container.ClientWidth(), 196 - GetSystemMetrics(SM_CXVSCROLL));
}

}  // namespace
