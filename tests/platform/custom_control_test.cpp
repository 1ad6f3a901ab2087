// A custom control paints through its canvas into its screen image, and
// drawing on the canvas outside the paint is shown after the current event.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/forms/control_canvas.h"
#include "platform/forms/controls.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Paints one 10 x 10 red square at the control's top-left through its canvas, and counts the runs
// in Paints so a test can tell that painting took place.
class TRedCorner : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        Canvas()->Brush.Color = clRed;
        Canvas()->FillRect(Rect(0, 0, 10, 10));
    }
};

class CustomControl : public testing::Test {
protected:
    void SetUp() override
    {
        Control.resize(40, 30);
        Control.show();
        // Processes events for up to 100 rounds, stopping as soon as the window is exposed, so the
        // first paint has happened before a test grabs the image.
        for (int i = 0; i < 100 && !Control.windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
    }
    // Grabs the control's current rendering on each call, so the colour reflects everything
    // painted up to now.
    TColor Shown(int X, int Y) { return PixelColor(Control.grab().toImage(), X, Y); }
    TRedCorner Control{nullptr};
};

TEST_F(CustomControl, PaintDrawsThroughTheCanvas)
{
    EXPECT_EQ(Shown(5, 5), clRed);
    EXPECT_EQ(Shown(9, 9), clRed);
    // Rect(0, 0, 10, 10) fills pixels 0 to 9 only, so (10, 10) lies just outside the red square.
    EXPECT_NE(Shown(10, 10), clRed);
    EXPECT_GT(Control.Paints, 0);
}

TEST_F(CustomControl, DrawingOutsideThePaintIsShownAfterTheEvent)
{
    Control.Canvas()->Brush.Color = clBlue;
    Control.Canvas()->FillRect(Rect(20, 10, 30, 20));
    QCoreApplication::processEvents();
    // Once the event has been processed the canvas no longer holds a handle. The blue square drawn
    // outside Paint still shows, and the red corner from Paint stays.
    EXPECT_FALSE(Control.Canvas()->HandleAllocated());
    EXPECT_EQ(Shown(25, 15), clBlue);
    EXPECT_EQ(Shown(5, 5), clRed);
}

} // namespace
