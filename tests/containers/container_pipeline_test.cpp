// The drawing pipeline: invalidations gather into one pending rectangle,
// the refresher draws it in timed passes while no input waits, and the
// window paints through a per-paint copy. The clock is moved by hand.

#include "container_fixture.h"
#include "counting_container.h"

#include "foundation/geometry/rect_operations.h"
#include "platform/drawing/regions.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/screen_image.h"
#include "platform/system/input_queue.h"
#include "platform/forms/modal_responder.h"
#include "platform/system/system_info.h"

#include <string>
#include <vector>

namespace {

// Reads one client pixel from the screen image and packs it as a TColor, with red in the low byte
// and blue in the third byte.
TColor ScreenPixel(QWidget& Window, int X, int Y)
{
    const QPoint at = QPoint(X, Y) + ClientAreaOrigin(&Window);
    const QRgb rgb = TScreenImage::Of(&Window).Image().pixel(at);
    return TColor(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

// The clock is pinned to Now (5000), so deadlines are exact numbers. Modal requests are answered
// at once, and their texts are collected in Messages instead of blocking.
class ContainerPipeline : public testing::Test {
protected:
    void SetUp() override
    {
        SetTickCount64Override([this] { return Now; });
        SetModalResponder([this](const TModalRequest& Request) {
            Messages.push_back(Request.Text);
            return TModalAnswer{};
        });
        ShowContainer(Container, 100, 100);
        // The fixture settles right after showing the container, so every test starts with nothing
        // pending and empty records.
        Settle();
        Container.OnBeforeContentDraw = [this](TObject*) { Log.push_back("before draw"); };
        Container.OnAfterContentDraw = [this](TObject*) { Log.push_back("after draw"); };
        Container.OnBeforePaint = [this](TObject*) { Log.push_back("paint"); };
    }
    void TearDown() override
    {
        SetTickCount64Override({});
        SetModalResponder(nullptr);
    }
    // Draws whatever is pending and lets the refresher stop.
    void Settle()
    {
        // The container draws now and the refresher then ticks. The records are then cleared, so
        // tests count only their own calls.
        Container.DrawContentNow();
        Refresher().Tick();
        Container.Rects.clear();
        Container.Deadlines.clear();
        Log.clear();
    }

    TDeadline Now = 5000;
    TCountingContainer Container{nullptr};
    std::vector<std::string> Log;
    std::vector<std::string> Messages;
};

TEST_F(ContainerPipeline, TwoInvalidationsAreOnePassOverTheirUnion)
{
    EXPECT_FALSE(Container.IsRefreshPending());
    // The union of {10, 10, 20, 20} and {30, 5, 40, 15} takes the smallest left (10) and top (5)
    // and the largest right (40) and bottom (20), giving {10, 5, 40, 20}.
    Container.InvalidateContent({10, 10, 20, 20}, false, false);
    Container.InvalidateContent({30, 5, 40, 15}, false, false);
    EXPECT_TRUE(Container.IsRefreshPending());
    Refresher().Tick();
    ASSERT_EQ(Container.Calls(), 1);
    EXPECT_TRUE(SameRect(Container.Rects[0], {10, 5, 40, 20}));
    // The pass gets a deadline of the current time plus the budget, which is 5000 +
    // RefreshTimeBudget. A completed pass logs before draw, after draw and paint, in that order.
    EXPECT_EQ(Container.Deadlines[0], 5000 + RefreshTimeBudget);
    EXPECT_TRUE(Container.ContentComplete());
    EXPECT_TRUE(IsEmptyRect(Container.PendingRect()));
    EXPECT_FALSE(Container.IsRefreshPending());
    EXPECT_EQ(Log, (std::vector<std::string>{"before draw", "after draw", "paint"}));
}

TEST_F(ContainerPipeline, RectanglesAreClippedToTheBuffer)
{
    // The 100 x 100 client has a 128-pixel buffer, so {-10, -10, 500, 20} is clipped to {0, 0,
    // 128, 20}.
    Container.InvalidateContent({-10, -10, 500, 20}, false, false);
    EXPECT_TRUE(SameRect(Container.PendingRect(), {0, 0, 128, 20}));
}

// RedrawAll with erasing, then a plain invalidation before any pass: the
// erase is kept and the whole buffer is filled with the background.
TEST_F(ContainerPipeline, EraseRequestsAddUpUntilAPassStarts)
{
    // The pixel at (120, 120) is inside the buffer but outside the client. The erase still fills
    // it with the window colour.
    Container.GetContentBitmap().Canvas().SetPixels(120, 120, clRed);
    Container.RedrawAll(true, true);
    Container.InvalidateContent({0, 0, 5, 5}, false, false);
    EXPECT_TRUE(Container.PendingErase());
    Refresher().Tick();
    EXPECT_EQ(Container.GetContentBitmap().Canvas().GetPixels(120, 120), ColorToRGB(clWindow));
    // Once the pass has run, a new plain invalidation starts without an erase.
    Container.InvalidateContent({0, 0, 5, 5}, false, false);
    EXPECT_FALSE(Container.PendingErase());
}

TEST_F(ContainerPipeline, HiddenContainersDropInvalidationsAndRedrawAllWhenShown)
{
    // While hidden, invalidations are dropped. Show queues the whole 128 x 128 buffer with an
    // erase.
    Container.Hide();
    Container.InvalidateContent({0, 0, 10, 10}, true, false);
    EXPECT_TRUE(IsEmptyRect(Container.PendingRect()));
    Container.Show();
    EXPECT_TRUE(SameRect(Container.PendingRect(), {0, 0, 128, 128}));
    EXPECT_TRUE(Container.PendingErase());
}

TEST_F(ContainerPipeline, AnUpdateBracketInvalidatesOnce)
{
    // Invalidations inside nested brackets are held. Only the outermost EndUpdate queues them, as
    // the union {0, 0, 60, 60}, keeping the erase asked for by the first one.
    Container.BeginUpdate();
    Container.BeginUpdate();
    Container.InvalidateContent({0, 0, 10, 10}, true, false);
    Container.InvalidateContent({50, 50, 60, 60}, false, false);
    EXPECT_FALSE(Container.IsRefreshPending());
    Container.EndUpdate();
    EXPECT_FALSE(Container.IsRefreshPending());
    Container.EndUpdate();
    EXPECT_TRUE(Container.IsRefreshPending());
    EXPECT_TRUE(SameRect(Container.PendingRect(), {0, 0, 60, 60}));
    EXPECT_TRUE(Container.PendingErase());
    Refresher().Tick();
    EXPECT_EQ(Container.Calls(), 1);
    Container.EndUpdate();  // unbalanced: nothing
    EXPECT_FALSE(Container.IsRefreshPending());
}

// A bracket opened while an invalidation waits keeps that invalidation.
TEST_F(ContainerPipeline, ABracketKeepsWhatWasPending)
{
    // The pending {0, 0, 10, 10} with erase joins the bracketed {20, 20, 30, 30}, giving {0, 0,
    // 30, 30} with the erase kept.
    Container.InvalidateContent({0, 0, 10, 10}, true, false);
    Container.BeginUpdate();
    Container.InvalidateContent({20, 20, 30, 30}, false, false);
    Container.EndUpdate();
    EXPECT_TRUE(SameRect(Container.PendingRect(), {0, 0, 30, 30}));
    EXPECT_TRUE(Container.PendingErase());
}

// A pass that does not finish fires no after-draw event and no grid above,
// and its later steps copy only their rectangle to the window.
TEST_F(ContainerPipeline, AnUnfinishedPassCopiesOnlyItsRectangle)
{
    // Grid dots are drawn above, and at scale 5 the nodes are 5 pixels apart. Settle draws with
    // these settings before the test starts.
    Container.SetShowGrid(true);
    Container.SetGridType(cgtDotsAbove);
    Container.SetViewScale(5);
    Settle();
    Container.Finish = false;
    Container.Fill = clRed;
    Container.InvalidateContent({10, 10, 20, 20}, false, false);
    // With Finish false the first step logs before draw and paint but not after draw. The red fill
    // reaches the screen inside the rectangle.
    Container.DrawPendingContent(NoDeadline);
    EXPECT_EQ(Log, (std::vector<std::string>{"before draw", "paint"}));
    EXPECT_EQ(ScreenPixel(Container, 15, 15), clRed);
    Log.clear();
    // The blue pixel at (50, 50) lies outside the pass rectangle. The second step copies only its
    // rectangle, so the screen there stays not blue, and no grid dot is drawn at (10, 10) yet.
    Container.GetContentBitmap().Canvas().SetPixels(50, 50, clBlue);
    Container.Fill = clLime;
    Container.DrawPendingContent(NoDeadline);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(ScreenPixel(Container, 15, 15), clLime);
    EXPECT_NE(ScreenPixel(Container, 50, 50), clBlue);
    EXPECT_NE(Container.GetContentBitmap().Canvas().GetPixels(10, 10), Container.GridColor());
    Container.Finish = true;
    // The finishing step logs after draw and paint. It copies the whole buffer, so the blue pixel
    // shows, and the grid dot at node (10, 10) is drawn.
    Container.DrawPendingContent(NoDeadline);
    EXPECT_EQ(Log, (std::vector<std::string>{"after draw", "paint"}));
    EXPECT_EQ(ScreenPixel(Container, 50, 50), clBlue);
    // The dots above at the nodes (multiples of 5 pixels) inside the pass.
    EXPECT_EQ(Container.GetContentBitmap().Canvas().GetPixels(10, 10), Container.GridColor());
}

TEST_F(ContainerPipeline, NothingIsDrawnWhileInputWaits)
{
    // While a key message waits in the queue, a tick draws nothing. Once the queue is drained, the
    // next tick draws once.
    Container.InvalidateContent({0, 0, 10, 10}, false, false);
    TMsg key;
    key.Message = WM_KEYDOWN;
    PushInputMessage(key);
    Refresher().Tick();
    EXPECT_EQ(Container.Calls(), 0);
    TMsg taken;
    while (PeekMessage(taken, nullptr, 0, 0, PM_REMOVE)) {
    }
    Refresher().Tick();
    EXPECT_EQ(Container.Calls(), 1);
}

TEST(ContainerFirstPass, AnEmptyPendingRectangleDrawsUnclipped)
{
    // This container is never shown, so its pending rectangle is empty. The first pass draws with
    // that empty rectangle anyway: it fills the buffer (red at (63, 63)) and leaves no clip
    // region, since GetClipRgn returns 0.
    TCountingContainer container(nullptr);
    container.Fill = clRed;
    container.DrawPendingContent(NoDeadline);
    ASSERT_EQ(container.Calls(), 1);
    EXPECT_TRUE(IsEmptyRect(container.Rects[0]));
    EXPECT_EQ(container.GetContentBitmap().Canvas().GetPixels(63, 63), clRed);
    TRegion clip;
    EXPECT_EQ(GetClipRgn(container.GetContentBitmap().Canvas().GetHandle(), clip), 0);
}

TEST_F(ContainerPipeline, APassedDeadlineRunsTheOpeningStepAndOneCall)
{
    // A deadline of 0 has already passed. The pass still runs its opening step and one draw call
    // with deadline 0, and marks the content as started. DrawContentNow then continues with
    // NoDeadline.
    Container.Finish = false;
    Container.RedrawAll(true, true);
    Container.DrawPendingContent(0);
    EXPECT_EQ(Container.Calls(), 1);
    EXPECT_EQ(Container.Deadlines[0], 0);
    EXPECT_TRUE(Container.ContentStarted());
    Container.DrawContentNow();
    EXPECT_EQ(Container.Deadlines[1], NoDeadline);
}

// Each step of A and B takes 600 ms of the 1000 ms budget: the cycle ends
// after B, and the next one starts with A again.
TEST_F(ContainerPipeline, AnOverrunCycleResumesAtTheFirstContainer)
{
    std::vector<std::string> order;
    TCountingContainer a(nullptr), b(nullptr);
    ShowContainer(a, 50, 50);
    ShowContainer(b, 50, 50);
    Settle();
    // Each container draws once so it is complete. Then each gets an unfinished, clock-advancing
    // OnDraw and a redraw without erase.
    for (auto* c : {&a, &b}) {
        c->DrawContentNow();
        c->Finish = false;
        c->OnDraw = [this, c, &a, &order](TCanvas&) {
            order.push_back(c == &a ? "A" : "B");
            Now += 600;
        };
        c->RedrawAll(false, false);
    }
    Refresher().Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    // The refresher stays active while either content is incomplete. Once both finish and the
    // clock stops moving, one tick lets it stop.
    EXPECT_TRUE(Refresher().IsActive());
    Refresher().Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A", "B"}));
    a.Finish = b.Finish = true;
    a.OnDraw = b.OnDraw = nullptr;
    Refresher().Tick();
    EXPECT_FALSE(Refresher().IsActive());
}

TEST_F(ContainerPipeline, MarksOnThePaintCopyVanishAtTheNextPaint)
{
    Container.Fill = clWhite;
    Container.RedrawAll(true, true);
    Container.DrawContentNow();
    bool mark = true;
    // The mark is drawn only on the per-paint copy. The content buffer stays white, and the next
    // paint without the mark shows white again.
    Container.OnBeforePaint = [&](TObject*) {
        if (mark)
            Container.PaintBitmap().Canvas().SetPixels(30, 30, clRed);
    };
    Container.Repaint();
    EXPECT_EQ(ScreenPixel(Container, 30, 30), clRed);
    EXPECT_EQ(Container.GetContentBitmap().Canvas().GetPixels(30, 30), clWhite);
    mark = false;
    Container.Repaint();
    EXPECT_EQ(ScreenPixel(Container, 30, 30), clWhite);
}

TEST_F(ContainerPipeline, AFailingPassIsShownAndTheOthersGoOn)
{
    // A throwing draw is reported once through the modal responder. The content counts as started
    // but not complete.
    Container.OnDraw = [](TCanvas&) { throw Exception("Нет данных для рисования"); };
    Container.InvalidateContent({0, 0, 10, 10}, false, false);
    Refresher().Tick();
    EXPECT_EQ(Messages, (std::vector<std::string>{"Нет данных для рисования"}));
    EXPECT_TRUE(Container.ContentStarted());
    EXPECT_FALSE(Container.ContentComplete());
}

} // namespace
