// The matrix of a frame drag step, checked by mapping the frame's corners
// (worked out by hand). The view maps flat (x, y) to device (x, 200 - y);
// the frame is the square (0, 0)-(100, 100), device (0, 100)-(100, 200).

#include "container_fixture.h"

#include "containers/frame_transform.h"
#include "containers/layered_container.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

#include <QTimer>

#include <vector>

namespace {

TFlatPoint Apply(const TAffineMatrix& M, const TFlatPoint& P)
{
    return {M.A * P.X + M.B * P.Y + M.C, M.D * P.X + M.E * P.Y + M.F};
}

class FrameTransform : public testing::Test {
protected:
    void SetUp() override
    {
        View.SetViewOrigin({0, 200});
        View.SetViewScale(1);
    }
    // The corners (0, 0), (100, 0), (100, 100), (0, 100) after the step.
    void ExpectCorners(const TFrameDragStep& Step, const std::vector<TFlatPoint>& Expected)
    {
        const TFlatPoint corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (int i = 0; i < 4; ++i) {
            const TFlatPoint p = Apply(Step.Matrix, corners[i]);
            EXPECT_NEAR(p.X, Expected[i].X, 1e-9) << "corner " << i;
            EXPECT_NEAR(p.Y, Expected[i].Y, 1e-9) << "corner " << i;
        }
    }

    TCustomContainer View{nullptr};
    const TFlatRect Frame{0, 100, 100, 0};
};

TEST_F(FrameTransform, QuarterTurnCounterClockwiseAboutTheCentre)
{
    // From the right rotate handle (flat (116, 50)) to straight above the
    // centre (50, 50): flat (50, 100), device (50, 100).
    const TFrameDragStep step = FrameDragStep(View, Frame, 11, {116, 150}, {50, 100}, false);
    EXPECT_FALSE(step.Collapsed);
    EXPECT_NEAR(step.Matrix.A, 0, 1e-12);
    EXPECT_NEAR(step.Matrix.E, 0, 1e-12);
    EXPECT_DOUBLE_EQ(step.Matrix.B, -1);
    EXPECT_DOUBLE_EQ(step.Matrix.D, 1);
    ExpectCorners(step, {{100, 0}, {100, 100}, {0, 100}, {0, 0}});
}

TEST_F(FrameTransform, TopShearKeepsTheBottomEdge)
{
    // 20 pixels right from the shear handle above the top-left corner.
    const TFrameDragStep step = FrameDragStep(View, Frame, 16, {0, 84}, {20, 84}, false);
    EXPECT_DOUBLE_EQ(step.Matrix.B, 0.2);
    ExpectCorners(step, {{0, 0}, {100, 0}, {120, 100}, {20, 100}});
    // Down the right side: the left edge stays.
    const TFrameDragStep right = FrameDragStep(View, Frame, 18, {116, 100}, {116, 110}, false);
    ExpectCorners(right, {{0, 0}, {100, -10}, {100, 90}, {0, 100}});
}

TEST_F(FrameTransform, StretchKeepsTheOppositeCornerOrTheMiddle)
{
    // The bottom-right handle 50 px right and down: x and y by 1.5 about
    // the top-left corner (0, 100).
    const TFrameDragStep corner = FrameDragStep(View, Frame, 4, {107, 207}, {157, 257}, false);
    ExpectCorners(corner, {{0, -50}, {150, -50}, {150, 100}, {0, 100}});
    EXPECT_EQ(corner.Rect.Right, 150);
    EXPECT_EQ(corner.Rect.Bottom, 250);
    // The bottom handle 50 px down with Ctrl: the width follows, centred.
    const TFrameDragStep middle = FrameDragStep(View, Frame, 5, {50, 207}, {50, 257}, true);
    ExpectCorners(middle, {{-25, -50}, {125, -50}, {125, 100}, {-25, 100}});
    // A move by (30, -10) pixels is the flat shift (30, 10).
    const TFrameDragStep move = FrameDragStep(View, Frame, -1, {50, 150}, {80, 140}, false);
    ExpectCorners(move, {{30, 10}, {130, 10}, {130, 110}, {30, 110}});
}

TEST_F(FrameTransform, CollapsedStepsChangeNothing)
{
    // The bottom dragged onto the top.
    EXPECT_TRUE(FrameDragStep(View, Frame, 5, {50, 207}, {50, 107}, false).Collapsed);
    // A frame without height cannot be stretched or sheared across it.
    const TFlatRect line{0, 50, 100, 50};
    EXPECT_TRUE(FrameDragStep(View, line, 16, {0, 134}, {20, 134}, false).Collapsed);
    EXPECT_TRUE(FrameDragStep(View, line, 4, {107, 157}, {120, 170}, false).Collapsed);
    // The pointer on the centre of a rotation.
    const TFrameDragStep centre = FrameDragStep(View, Frame, 11, {116, 150}, {50, 150}, false);
    EXPECT_TRUE(centre.Collapsed);
    ExpectCorners(centre, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

// Scripted drags on a shown layered container with the same view.
class FrameTransformDrag : public testing::Test {
protected:
    void SetUp() override
    {
        ShowContainer(Container, 300, 300);
        Container.SetViewOrigin({0, 200});
        Container.SetViewScale(1);
        SetAsyncKeyStateOverride([this](uint16_t Key) { return Key == VK_LBUTTON || (Key == VK_CONTROL && Ctrl); });
    }
    void TearDown() override { SetAsyncKeyStateOverride({}); }
    void Move(int X, int Y) { PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {X, Y})); }
    void Release(int X, int Y) { PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {X, Y})); }
    bool Drag(int X, int Y, bool AllowMove)
    {
        return Container.TrackFrameTransform(&Layer, X, Y, Action, Callback, Matrix, AllowMove, Frame);
    }

    TLayeredContainer Container{nullptr};
    TContainerLayer& Layer = *reinterpret_cast<TContainerLayer*>(this);
    const TFlatRect Frame{0, 100, 100, 0};
    bool Ctrl = false;
    TFrameAction Action = faShear;
    TAffineMatrix Matrix;
    std::vector<int> Phases;
    TFrameTransformCallback Callback = [this](int Phase, TCanvas*&, const TAffineMatrix&) { Phases.push_back(Phase); };
};

TEST_F(FrameTransformDrag, EndingAtTheStartChangesNothing)
{
    Move(60, 140);
    Release(50, 150);
    EXPECT_FALSE(Drag(50, 150, true));
    EXPECT_EQ(Action, faNone);
    EXPECT_EQ(Phases, (std::vector<int>{0, 1}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FrameTransformDrag, AMoveNeedsPermission)
{
    EXPECT_FALSE(Drag(50, 150, false));
    EXPECT_EQ(Action, faNone);
    Move(80, 140);
    Release(80, 140);
    EXPECT_TRUE(Drag(50, 150, true));
    EXPECT_EQ(Action, faStretch);
    EXPECT_DOUBLE_EQ(Matrix.C, 30);
    EXPECT_DOUBLE_EQ(Matrix.F, 10);
}

TEST_F(FrameTransformDrag, CtrlStretchesProportionally)
{
    // The bottom handle (50, 207) 50 px down with Ctrl held.
    Ctrl = true;
    Move(50, 257);
    Release(50, 257);
    EXPECT_TRUE(Drag(50, 207, false));
    EXPECT_EQ(Action, faStretch);
    EXPECT_DOUBLE_EQ(Matrix.A, 1.5);
    EXPECT_DOUBLE_EQ(Matrix.C, -25);
}

TEST_F(FrameTransformDrag, EscapeAbortsAndTimersStillFire)
{
    Move(60, 140);
    bool fired = false;
    QTimer::singleShot(0, [&] {
        fired = true;
        PushInputMessage(KeyMessage(WM_KEYDOWN, VK_ESCAPE, &Container));
    });
    EXPECT_THROW(Drag(116, 150, false), EAbort);
    EXPECT_TRUE(fired);
    EXPECT_EQ(Action, faNone);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Container.DirectDrawing());
}

TEST_F(FrameTransformDrag, ACollapsingStretchIsNotApplied)
{
    // The bottom handle dragged onto the top edge.
    Move(50, 107);
    Release(50, 107);
    EXPECT_FALSE(Drag(50, 207, false));
    EXPECT_EQ(Action, faNone);
}

}  // namespace
