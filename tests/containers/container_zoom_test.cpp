// Zooming, centring, fitting, scrolling, the wheel, the scroll bars, the
// drag pan and the flashing squares of a container. Client 300 x 200,
// scale 2, origin (100, 250): the visible rectangle is (100, 250) - (250,
// 150). Expected views are worked out by hand beside each case.

#include "container_fixture.h"
#include "test_folders.h"

#include "containers/view_animation.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/drawing/screen_image.h"
#include "platform/drawing/system_metrics.h"
#include "platform/system/input_queue.h"
#include "platform/widgets/scroll_bars.h"
#include "platform/system/system_info.h"
#include "platform/system/virtual_keys.h"

#include <QTimer>
#include <QWheelEvent>

#include <functional>

namespace {

// Fixture for the zoom and scroll cases. SetUp shows the container at 300 x 200 and puts the view
// at scale 2 with origin (100, 250), so every case starts from the view its hand-worked numbers
// assume.
class ContainerZoom : public testing::Test {
protected:
    void SetUp() override
    {
        // AnimationStyle is global state, and TearDown sets it back to 2, so later tests see that
        // value again.
        AnimationStyle = 0;
        // Each tick query adds 10 to Clock and returns it, so time moves 1010, 1020, … in a fixed
        // way. The lambda captures this, which is why TearDown clears the override.
        SetTickCount64Override([this] { return Clock += 10; });
        // Without scroll bars the client area stays the full 300 x 200 that the expected views are
        // worked from.
        Container.SetScrollBars(ssNone);
        ShowContainer(Container, 300, 200);
        // At scale 2 the visible area is 300 / 2 = 150 wide and 200 / 2 = 100 high. The origin is
        // its top-left, and Y falls downward, giving (100, 250) - (250, 150).
        Reset();
    }
    void TearDown() override
    {
        // This must be cleared before the fixture dies, because the installed lambda captures
        // this.
        SetTickCount64Override({});
        AnimationStyle = 2;
    }
    void Reset()
    {
        Container.SetViewScale(2);
        Container.SetViewOrigin({100, 250});
    }
    // Origin and scale are compared with tolerances because they come out of divisions such as 2 /
    // 1.1.
    void ExpectView(double X, double Y, double Scale)
    {
        EXPECT_NEAR(Container.ViewOrigin().X, X, 1e-9);
        EXPECT_NEAR(Container.ViewOrigin().Y, Y, 1e-9);
        EXPECT_NEAR(Container.ViewScale(), Scale, 1e-12);
    }
    // At is in client coordinates; adding ClientAreaOrigin gives widget coordinates. Delta is the
    // vertical angle delta, where 120 is one notch. sendEvent delivers the event at once, so the
    // view has changed when this returns.
    void Wheel(int Delta, Qt::KeyboardModifiers Keys, QPoint At)
    {
        const QPointF pos(At + ClientAreaOrigin(&Container));
        QWheelEvent event(pos, Container.mapToGlobal(pos), QPoint(), QPoint(0, Delta), Qt::NoButton, Keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Container, &event);
    }
    // Start value for the overridden tick count; only ever increased by the override in SetUp.
    int64_t Clock = 1000;
    TCustomContainer Container{nullptr};
};

TEST_F(ContainerZoom, CentringAndZoomingAtAPoint)
{
    struct TCase {
        const char* Name;
        std::function<void(TCustomContainer&)> Act;
        double X, Y, Scale;
    };
    // Each case runs from the Reset view. Device (30, 40) is flat (100 + 30 / 2, 250 - 40 / 2) =
    // (115, 230), which gives the numbers in the zoom cases. A plain zoom multiplies the scale by
    // 1.25, a fine one divides it by 1.1, and a rectangle that is a single point leaves the view
    // as it was.
    const TCase cases[] = {
        // (500 - 150 / 4, 600 + 100 / 4)
        {"centred", [](TCustomContainer& c) { c.SetViewCentered({500, 600}, 0, 4); }, 462.5, 625, 4},
        // (100 + (150 - 75) / 2, 250 - (100 - 50) / 2)
        {"scale centred", [](TCustomContainer& c) { c.SetScaleCentered(0, 4); }, 137.5, 225, 4},
        // flat (115, 230) under (30, 40): (115 - 30 / 2.5, 230 + 40 / 2.5)
        {"zoom in", [](TCustomContainer& c) { c.ZoomIn({30, 40}, 0, false); }, 103, 246, 2.5},
        // (115 - 30 * 1.1 / 2, 230 + 40 * 1.1 / 2)
        {"zoom out fine", [](TCustomContainer& c) { c.ZoomOut({30, 40}, 0, true); }, 98.5, 252, 2 / 1.1},
        // about the centre (175, 200): half width 75 / 1.25 = 60
        {"zoom in centred", [](TCustomContainer& c) { c.ZoomIn(0, false); }, 115, 240, 2.5},
        // vertical segment (10, 10) - (10, 110): 0.2 wide, scale min(1500, 2)
        {"segment", [](TCustomContainer& c) { c.ZoomToRect({10, 110, 10, 10}, 0); }, -65, 110, 2},
        {"point", [](TCustomContainer& c) { c.ZoomToRect({10, 10, 10, 10}, 0); }, 100, 250, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this reset each case would start from the view the previous one left.
        Reset();
        c.Act(Container);
        ExpectView(c.X, c.Y, c.Scale);
    }
    Reset();
    // Zooming at a pointer keeps the flat point under it. With origin (103, 246) at scale 2.5,
    // device (30, 40) maps to (103 + 12, 246 - 16) = (115, 230), the same flat point it showed
    // before.
    Container.ZoomIn({30, 40}, 0, false);
    const TFlatPoint under = Container.DeviceToFlat({30, 40});
    EXPECT_NEAR(under.X, 115, 1e-9);
    EXPECT_NEAR(under.Y, 230, 1e-9);
}

TEST_F(ContainerZoom, TheCurrentViewChangesNothing)
{
    int changes = 0;
    Container.OnScaleChange = [&](TObject*) { ++changes; };
    const int history = Container.ViewHistoryCount();
    // An origin that differs by only 1e-13 counts as the current view, so neither a history entry
    // nor an OnScaleChange call follows.
    Container.SetView({100, 250 + 1e-13}, 2, 2);
    EXPECT_EQ(Container.ViewHistoryCount(), history);
    EXPECT_EQ(changes, 0);
    // A real move adds one history entry and fires OnScaleChange once, even though the scale stays
    // 2.
    Container.SetView({110, 250}, 0, 2);
    EXPECT_EQ(Container.ViewHistoryCount(), history + 1);
    EXPECT_EQ(changes, 1);
}

// Buffer 320 x 256: a move 10 flat units (20 pixels) right redraws the
// strip of 20 pixels on the right; a diagonal move everything.
TEST_F(ContainerZoom, APureMoveRedrawsOnlyTheUncoveredStrip)
{
    // The content is drawn first so that PendingRect afterwards shows only what the move
    // uncovered.
    Container.DrawContentNow();
    ASSERT_TRUE(Container.ContentComplete());
    Container.SetView({110, 250}, 0, 2);
    // Origin X rising by 10 shifts the picture 20 pixels left, leaving the strip x 300 - 320 of
    // the 320-wide buffer.
    EXPECT_EQ(Container.PendingRect(), (TRect{300, 0, 320, 256}));
    Container.DrawContentNow();
    Container.SetView({110, 245}, 0, 2);
    // Y falling by 5 moves the view down 10 pixels, so only the bottom rows 246 - 256 are pending.
    EXPECT_EQ(Container.PendingRect(), (TRect{0, 246, 320, 256}));
    Container.DrawContentNow();
    Container.SetView({100, 245}, 0, 2);
    // Moving back left by 10 flat uncovers the 20-pixel strip on the left edge.
    EXPECT_EQ(Container.PendingRect(), (TRect{0, 0, 20, 256}));
    Container.DrawContentNow();
    Container.SetView({110, 260}, 0, 2);
    // Both X and Y change here, so the whole buffer is pending.
    EXPECT_EQ(Container.PendingRect(), (TRect{0, 0, 320, 256}));
}

TEST_F(ContainerZoom, TheWheelZoomsOrScrolls)
{
    // The Shift and Ctrl amounts below assume three lines per notch.
    ASSERT_EQ(WheelScrollLines(), 3);
    // A plain notch down zooms out finely about the pointer, giving the same view as the zoom out
    // fine case: (98.5, 252) at scale 2 / 1.1.
    Wheel(-120, Qt::NoModifier, {30, 40});
    ExpectView(98.5, 252, 2 / 1.1);
    Reset();
    // 2/15 of the visible width 150
    Wheel(-120, Qt::ShiftModifier, {30, 40});
    // Shift scrolls horizontally. 150 * 2 / 15 = 20 flat, and the downward notch moves origin X
    // from 100 to 80.
    ExpectView(80, 250, 2);
    Reset();
    Wheel(120, Qt::ControlModifier, {30, 40});
    // Ctrl scrolls vertically. The upward notch raises Y by 100 * 2 / 15, about 13.33.
    ExpectView(100, 250 + 100.0 * 2 / 15, 2);
    Reset();
    Wheel(-120, Qt::ShiftModifier | Qt::ControlModifier, {30, 40});
    // Shift and Ctrl held together leave the view where it was.
    ExpectView(100, 250, 2);
}

TEST_F(ContainerZoom, AutoScrollFollowsThePointer)
{
    // (150, 100) lies inside the 300 x 200 client area, so nothing scrolls and the call returns
    // false.
    EXPECT_FALSE(Container.AutoScroll({150, 100}, 0));
    // 30 pixels below: fast, two fifths of the visible height 100
    EXPECT_TRUE(Container.AutoScroll({150, 230}, 0));
    // 2/5 of the height 100 is 40, so Y goes from 250 to 210.
    ExpectView(100, 210, 2);
    Reset();
    // 10 pixels left and above: one fifth of each
    EXPECT_TRUE(Container.AutoScroll({-10, -10}, 0));
    // 1/5 of 150 is 30 to the left and 1/5 of 100 is 20 up, giving (70, 270).
    ExpectView(70, 270, 2);
}

TEST_F(ContainerZoom, EnsuringAPointOrARectangle)
{
    // (120, 200) lies inside (100, 250) - (250, 150), so the view stays and the call returns
    // false.
    EXPECT_FALSE(Container.EnsurePointVisible({120, 200}, 0));
    EXPECT_TRUE(Container.EnsurePointVisible({1000, 1000}, 0));
    // A point outside the view becomes its centre: the origin is the point minus half the width
    // (75) and plus half the height (50).
    ExpectView(1000 - 75, 1000 + 50, 2);
    Reset();
    // TFlatRect is Left, Top, Right, Bottom, with Top above Bottom. This rectangle lies wholly
    // inside the view.
    EXPECT_FALSE(Container.EnsureRectVisible({110, 240, 120, 230}, 0));
    // Wider than the area: three times its size about its centre, 900 x 30.
    EXPECT_TRUE(Container.EnsureRectVisible({0, 250, 300, 240}, 0));
    // The 300 x 10 rectangle centred on (150, 245) grows to 900 x 30. The scale is min(300 / 900,
    // 200 / 30) = 1/3, so the view is 900 x 600 flat and its origin is (150 - 450, 245 + 300).
    ExpectView(150 - 450, 245 + 300, 1.0 / 3);
}

// Same fixture with both scroll bars switched on after the base SetUp.
class ContainerScrollBars : public ContainerZoom {
protected:
    void SetUp() override
    {
        ContainerZoom::SetUp();
        Container.SetScrollBars(ssBoth);
    }
    // Reads every field of one bar as the container last set it.
    TScrollInfo Info(int Bar)
    {
        TScrollInfo info;
        info.fMask = SIF_ALL;
        GetScrollInfo(&Container, Bar, info);
        return info;
    }
};

TEST_F(ContainerScrollBars, PagesAndPositions)
{
    Container.UpdateScrollBars();
    // Empty extent: everything visible, bars disabled.
    EXPECT_EQ(Info(SB_HORZ).nPage, 16000u);
    EXPECT_EQ(Info(SB_HORZ).nPos, 0);
    // A page larger than the whole range is what leaves the bar disabled, yet the bar is still
    // shown.
    EXPECT_GT(int(Info(SB_HORZ).nPage), Info(SB_HORZ).nMax - Info(SB_HORZ).nMin);
    EXPECT_TRUE(ScrollBarVisible(&Container, SB_HORZ));
    // An extent twice as wide as the view, the view at its left edge.
    Container.OnGetFullExtent = [this](TObject*, TFlatRect& R) {
        const TFlatRect v = Container.GetVisibleRect();
        R = {v.Left, v.Top, v.Left + 2 * (v.Right - v.Left), v.Bottom};
    };
    Container.UpdateScrollBars();
    // The page is the visible fraction of a 16000 range: half the extent gives 8000.
    EXPECT_EQ(Info(SB_HORZ).nPage, 8000u);
    EXPECT_EQ(Info(SB_HORZ).nPos, 0);
    EXPECT_EQ(Info(SB_HORZ).nMax, 16000);
    EXPECT_EQ(Info(SB_VERT).nPage, 16000u);
    // Disabling the container zeroes the range, page and position of both bars.
    Container.SetEnabled(false);
    for (int bar : {SB_HORZ, SB_VERT}) {
        EXPECT_EQ(Info(bar).nMax, 0);
        EXPECT_EQ(Info(bar).nPage, 0u);
        EXPECT_EQ(Info(bar).nPos, 0);
    }
}

TEST_F(ContainerScrollBars, TheThumbMovesTheViewWhenReleased)
{
    TFlatRect extent;
    Container.OnGetFullExtent = [&](TObject*, TFlatRect& R) { R = extent; };
    const TFlatRect v = Container.GetVisibleRect();
    const double w = v.Right - v.Left;
    extent = {v.Left, v.Top, v.Left + 2 * w, v.Bottom};
    Container.UpdateScrollBars();
    // With tracking off, thumb-track messages must not move the view.
    Container.ScrollTracking = false;
    const TFlatPoint before = Container.ViewOrigin();
    Container.HandleScroll(SB_THUMBTRACK, true, 8000);
    EXPECT_EQ(Container.ViewOrigin().X, before.X);
    // Releasing at 8000, half of the 16000 range, moves the origin by one view width w and leaves
    // Y unchanged.
    Container.HandleScroll(SB_THUMBPOSITION, true, 8000);
    EXPECT_NEAR(Container.ViewOrigin().X, before.X + w, 1e-9);
    EXPECT_NEAR(Container.ViewOrigin().Y, before.Y, 1e-9);
}

TEST_F(ContainerZoom, DragPanMovesTheViewByTheDrag)
{
    // The drag is measured from this press point.
    Container.LastMouseDown = {100, 100};
    const int history = Container.ViewHistoryCount();
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {90, 110}));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {80, 120}));
    bool fired = false;
    // DragPan runs its own message loop, and this timer fires inside it. The button-up it queues
    // is what ends the drag after the two moves.
    QTimer::singleShot(0, [&] {
        fired = true;
        PushInputMessage(MouseMessage(WM_MBUTTONUP, &Container, {80, 120}));
    });
    Container.DragPan(true, mbMiddle);
    EXPECT_TRUE(fired);
    // The picture follows the pointer 20 pixels left and down.
    ExpectView(110, 260, 2);
    // The whole drag adds one history entry, not one per move, and the capture is released when it
    // ends.
    EXPECT_EQ(Container.ViewHistoryCount(), history + 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

// copy() makes a deep copy, so later painting cannot change an image already taken.
QImage Screen(TCustomContainer& Container) { return TScreenImage::Of(&Container).Image().copy(); }

// Assumes A and B are the same size; returns how many pixels differ.
int ChangedPixels(const QImage& A, const QImage& B)
{
    int n = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            n += A.pixel(x, y) != B.pixel(x, y);
    return n;
}

TEST_F(ContainerZoom, AKeyCutsTheFlashingShort)
{
    Container.Repaint();
    const QImage before = Screen(Container);
    int passes = 0;
    const TPoint points[] = {{20, 20}, {60, 60}};
    // The callback runs once per pass. Queuing Escape on the first pass cuts the flashing to two
    // passes, and the screen must come back to the picture taken before.
    Container.FlashPoints(points, 1, nullptr, [&](TCanvas&, void*) {
        if (++passes == 1)
            PushInputMessage(KeyMessage(WM_KEYDOWN, VK_ESCAPE, &Container));
    }, false);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(ChangedPixels(before, Screen(Container)), 0);
    TMsg msg;
    // Drains anything left in the queue so it cannot reach later tests.
    while (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST_F(ContainerZoom, DuplicatesFlashOnce)
{
    Container.Repaint();
    const QImage before = Screen(Container);
    const TPoint points[] = {{20, 20}, {20, 20}};
    int changed[2] = {-1, -1};
    // skip is used as the index into changed, so false fills slot 0 and true fills slot 1.
    for (bool skip : {false, true}) {
        int passes = 0;
        Container.FlashPoints(points, 1, nullptr, [&](TCanvas&, void*) {
            if (++passes == 1) {
                changed[skip] = ChangedPixels(before, Screen(Container));
                Screen(Container).save(PicturePath(skip ? "container_flash.png" : "container_flash_twice.png"));
            }
        }, skip);
        // Four passes run whether or not the duplicate is skipped, and each run restores the
        // screen by its end.
        EXPECT_EQ(passes, 4);
        EXPECT_EQ(ChangedPixels(before, Screen(Container)), 0);
    }
    EXPECT_EQ(changed[false], 0);   // two squares cancel
    EXPECT_EQ(changed[true], 121);  // one square of 11 x 11
}

TEST_F(ContainerZoom, ARippleOutsideTheViewCentresItFirst)
{
    Container.Repaint();
    // The flat point (1000, 1000) is far outside the view, so the view is centred on it before the
    // ripple.
    Container.RippleFlatPoint({1000, 1000});
    const TFlatPoint centre = Container.GetViewCenter();
    EXPECT_NEAR(centre.X, 1000, 1e-9);
    EXPECT_NEAR(centre.Y, 1000, 1e-9);
}

}  // namespace

namespace {

// Extent twice the view's width, view at its left edge: page 8000 units,
// one unit 1/8000 of the view's width.
TEST_F(ContainerScrollBars, LinesPagesAndEnds)
{
    TFlatRect extent;
    Container.OnGetFullExtent = [&](TObject*, TFlatRect& R) { R = extent; };
    Container.UpdateScrollBars();
    const TFlatRect v = Container.GetVisibleRect();
    const double w = v.Right - v.Left;
    extent = {v.Left, v.Top, v.Left + 2 * w, v.Bottom};
    // Each Move is in view widths. One line is 0.2 of a width (1600 units), and one page is a
    // whole width. The bottom end is at range 16000 minus page 8000, which is also one width.
    const struct {
        int Code;
        double Move;  // in view widths
    } cases[] = {{SB_LINEDOWN, 0.2}, {SB_PAGEDOWN, 1}, {SB_BOTTOM, 1}, {126, 0.02}, {SB_TOP, 0}, {SB_ENDSCROLL, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // Every case starts from the left edge, and the bars are refreshed so their position
        // matches that start.
        Container.SetViewOrigin({v.Left, v.Top});
        Container.UpdateScrollBars();
        Container.HandleScroll(c.Code, true, 0);
        EXPECT_NEAR(Container.ViewOrigin().X, v.Left + c.Move * w, 1e-9);
        EXPECT_NEAR(Container.ViewOrigin().Y, v.Top, 1e-9);
    }
}

}  // namespace
