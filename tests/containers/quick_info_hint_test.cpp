// The quick-info hint's geometry and text, and the view-change animation.
// Expected values are worked out by hand and by tests/data/balloon_geometry.py.

#include "gui_application_environment.h"
#include "test_folders.h"

#include "containers/quick_info_hint.h"
#include "containers/view_animation.h"
#include "platform/drawing/bitmap.h"
#include "platform/system/system_info.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QuickInfoBalloon, TailPointsAndWidening)
{
    // Expected tail points and widenings come from the geometry script named above; the widening
    // is 0 when its last argument is 0.
    EXPECT_EQ(BalloonTailPoint(50, 20, -0.7), (TPoint{39, 13}));
    EXPECT_EQ(BalloonTailPoint(50, 20, -0.2), (TPoint{30, 17}));
    EXPECT_EQ(BalloonWidening(30, 10, 10), 5);
    EXPECT_EQ(BalloonWidening(30, 10, 0), 0);
}

// Text 40 x 13, shadow 4, tail size 8 (T = 16): A = 21, B = 9, M = 2,
// balloon 50 x 54.
TEST(QuickInfoBalloon, OpensLeftAtTheRightEdge)
{
    const THintStyle style{false, 1, 4, 8};
    const TRect client{0, 0, 200, 100};
    // Clicked at x 10, the balloon opens right. X is the click x, Tip lies B = 9 to its right at
    // 19, and the ellipse ends at X + Width = 60.
    const TBalloonLayout right = LayoutBalloon(10, 20, 40, 13, 0, 0, client, style);
    EXPECT_FALSE(right.OpensLeft);
    EXPECT_EQ(right.Width, 50);
    EXPECT_EQ(right.Height, 54);
    EXPECT_EQ(right.X, 10);
    EXPECT_EQ(right.Tip, (TPoint{19, 20}));
    EXPECT_EQ(right.Ellipse, (TRect{14, 20, 60, 70}));
    // At x 150 the balloon is moved left of the click by its width, X = 150 - 50 = 100, and the
    // tip sits at 149.
    const TBalloonLayout left = LayoutBalloon(150, 20, 40, 13, 0, 0, client, style);
    EXPECT_TRUE(left.OpensLeft);
    EXPECT_EQ(left.X, 100);
    EXPECT_EQ(left.Tip, (TPoint{149, 20}));
    // The tail leans towards the tip on both sides.
    EXPECT_GT(left.P1.X, left.X + left.Width / 2);
    EXPECT_LT(right.P1.X, right.X + right.Width / 2);
}

// Draws Hint with the given function at (20, 20) into a fresh white 300 x 120 bitmap, uses the
// whole bitmap as the client rectangle, and hands the bitmap over.
std::unique_ptr<TBitmap> Drawn(void (*Draw)(int, int, const std::string&, const TRect&, TCanvas&),
                               const std::string& Hint)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(300, 120);
    bitmap->Canvas().Brush.Color = clWhite;
    bitmap->Canvas().FillRect({0, 0, 300, 120});
    Draw(20, 20, Hint, {0, 0, 300, 120}, bitmap->Canvas());
    return bitmap;
}

// Compares pixel by pixel over A's size, so B must be at least as large; every image here is 300 x
// 120.
bool SameImage(TBitmap& A, TBitmap& B)
{
    for (int y = 0; y < A.GetHeight(); ++y)
        for (int x = 0; x < A.GetWidth(); ++x)
            if (A.Canvas().GetPixels(x, y) != B.Canvas().GetPixels(x, y))
                return false;
    return true;
}

TEST(QuickInfoHint, OnlyTheTextBeforeTheBarIsShown)
{
    // The global style is switched on for the comparisons and back off afterwards, so later tests
    // find it off.
    HintStyle().ShowImage = true;
    for (auto draw : {&DrawQuickInfoBox, &DrawQuickInfoBalloon}) {
        auto shortHint = Drawn(draw, "a");
        auto fullHint = Drawn(draw, "a|b");
        auto other = Drawn(draw, "ab");
        // "a" and "a|b" draw alike while "ab" differs, so only the text before "|" is drawn.
        EXPECT_TRUE(SameImage(*shortHint, *fullHint));
        EXPECT_FALSE(SameImage(*shortHint, *other));
    }
    HintStyle().ShowImage = false;
    Drawn(&DrawQuickInfoBalloon, "Высота 125,40 м|подробно")->Image().save(PicturePath("quick_info_balloon.png"));
    Drawn(&DrawQuickInfoBox, "Высота 125,40 м|подробно")->Image().save(PicturePath("quick_info_box.png"));
}

TEST(ViewAnimation, Ease)
{
    // The values fit (1 - cos(pi t)) / 2. At t = 0.25 that is (1 - 0.707107) / 2 = 0.146447, and
    // 0.5 maps to itself.
    EXPECT_EQ(AnimateEase(0), 0);
    EXPECT_NEAR(AnimateEase(0.25), 0.146447, 1e-6);
    EXPECT_NEAR(AnimateEase(0.5), 0.5, 1e-15);
    EXPECT_EQ(AnimateEase(1), 1);
}

// A clock that moves on by Step milliseconds at every reading.
class ViewAnimationRun : public testing::Test {
protected:
    void SetUp() override
    {
        // Every reading moves the clock on by Step and returns the new value, so the frame count
        // depends on how often the animation reads it.
        SetTickCountOverride([this] { return Now += Step; });
        Source.SetSize(100, 100);
        Source.Canvas().Brush.Color = clRed;
        Source.Canvas().FillRect({0, 0, 100, 100});
        Source.Canvas().Brush.Color = clBlue;
        // Source is red with a blue upper-left quarter, so the checks tell the quarters apart by
        // colour.
        Source.Canvas().FillRect({0, 0, 50, 50});
        Target.SetSize(100, 100);
        Target.Canvas().Brush.Color = clWhite;
        Target.Canvas().FillRect({0, 0, 100, 100});
    }
    // Puts back the clock and the two animation globals the tests change, so no test sees
    // another's settings.
    void TearDown() override
    {
        SetTickCountOverride({});
        AnimationStyle = 2;
        AnimationFastDivisor = 0;
    }
    uint32_t Now = 1000;
    uint32_t Step = 50;
    TBitmap Source, Target;
};

TEST_F(ViewAnimationRun, EqualRectanglesDrawOnlyTheFinalFrame)
{
    // Equal start and end rectangles give a single frame, which copies the source in.
    EXPECT_EQ(AnimateRect(Target.Canvas(), {0, 0, 100, 100}, {0, 0, 100, 100}, Source.Canvas(), {0, 0, 100, 100},
                          clWhite, false),
              1);
    EXPECT_EQ(Target.Canvas().GetPixels(10, 10), clBlue);
}

TEST_F(ViewAnimationRun, FastAnimationsAreSkipped)
{
    // A fast animation with divisor 0 draws no frame and leaves the target white.
    EXPECT_EQ(AnimateRect(Target.Canvas(), {0, 0, 50, 50}, {0, 0, 100, 100}, Source.Canvas(), {0, 0, 50, 50},
                          clWhite, true),
              0);
    EXPECT_EQ(Target.Canvas().GetPixels(10, 10), clWhite);
    AnimationFastDivisor = 2;  // 200 ms: frames at 50, 100, 150 ms and the last
    EXPECT_EQ(AnimateRect(Target.Canvas(), {0, 0, 50, 50}, {0, 0, 100, 100}, Source.Canvas(), {0, 0, 50, 50},
                          clWhite, true),
              4);
}

// Zooming in on the blue quarter: at the end it fills the whole target.
TEST_F(ViewAnimationRun, TheZoomEndsWithTheSourceStretchedIntoTheTarget)
{
    // The last frame stretches source (0, 0)-(50, 50) over the whole target, so both corners are
    // blue.
    AnimateRect(Target.Canvas(), {0, 0, 50, 50}, {0, 0, 100, 100}, Source.Canvas(), {0, 0, 50, 50}, clWhite, false);
    EXPECT_EQ(Target.Canvas().GetPixels(0, 0), clBlue);
    EXPECT_EQ(Target.Canvas().GetPixels(99, 99), clBlue);
}

// Zooming out: the old picture shrinks into its new place and the strips
// it left are filled.
TEST_F(ViewAnimationRun, ZoomingOutFillsTheUncoveredStrips)
{
    // The source shrinks into (25, 25)-(75, 75). (30, 30) shows its blue quarter and (70, 70) its
    // red part, and the strips outside are lime.
    AnimateRect(Target.Canvas(), {0, 0, 100, 100}, {25, 25, 75, 75}, Source.Canvas(), {0, 0, 100, 100}, clLime,
                false);
    EXPECT_EQ(Target.Canvas().GetPixels(10, 10), clLime);
    EXPECT_EQ(Target.Canvas().GetPixels(90, 90), clLime);
    EXPECT_EQ(Target.Canvas().GetPixels(30, 30), clBlue);
    EXPECT_EQ(Target.Canvas().GetPixels(70, 70), clRed);
}

// Inverted frames are drawn twice each: the picture is as before.
TEST_F(ViewAnimationRun, InvertedFramesLeaveNothingBehind)
{
    // Style 1 draws frames by inverting. Source is both target and source here, so any frame left
    // inverted would change the checked pixels.
    AnimationStyle = 1;
    EXPECT_GT(AnimateRect(Source.Canvas(), {10, 10, 40, 40}, {0, 0, 100, 100}, Source.Canvas(), {0, 0, 100, 100},
                          clWhite, false),
              0);
    EXPECT_EQ(Source.Canvas().GetPixels(10, 10), clBlue);
    EXPECT_EQ(Source.Canvas().GetPixels(0, 0), clBlue);
    EXPECT_EQ(Source.Canvas().GetPixels(99, 99), clRed);
}

}  // namespace
