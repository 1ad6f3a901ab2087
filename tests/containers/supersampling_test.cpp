// Idle supersampling: refused factors, the empty extent, the tile count
// and order, the truncating box average and the view restored after a
// failing tile.

#include "container_fixture.h"
#include "counting_container.h"

#include "foundation/progress.h"
#include "platform/drawing/regions.h"
#include "platform/forms/modal_responder.h"

#include <string>
#include <vector>

namespace {

class ContainerSuperSampling : public testing::Test {
protected:
    void SetUp() override
    {
        SetModalResponder([this](const TModalRequest& Request) {
            Messages.push_back(Request.Text);
            return TModalAnswer{};
        });
        Container.OnGetFullExtent = [](TObject*, TFlatRect& R) { R = {0, 100, 100, 0}; };
        Container.SuperSampleTile = 2147483647;
    }
    void TearDown() override { SetModalResponder(nullptr); }

    TCountingContainer Container{nullptr};  // a 64 x 64 buffer
    std::vector<std::string> Messages;
};

TEST_F(ContainerSuperSampling, OtherFactorsAreRefused)
{
    EXPECT_TRUE(Container.SuperSample(3, NoDeadline, false));
    EXPECT_EQ(Container.Calls(), 0);
    EXPECT_EQ(Container.SuperSampleTile, 2147483647);
}

TEST_F(ContainerSuperSampling, AnEmptyExtentIsNeverSampled)
{
    Container.OnGetFullExtent = nullptr;
    EXPECT_TRUE(Container.SuperSample(4, NoDeadline, false));
    EXPECT_EQ(Container.Calls(), 0);
}

// At factor 4 a tile is 256 pixels: the 64 x 64 buffer is one tile, drawn
// at four times the scale into a 1024-pixel square.
TEST_F(ContainerSuperSampling, ASmallBufferIsOneTile)
{
    Container.SetViewScale(2);
    EXPECT_TRUE(Container.SuperSample(0, NoDeadline, false));
    ASSERT_EQ(Container.Calls(), 1);
    EXPECT_EQ(Container.Rects[0].Right, 1024);
    EXPECT_EQ(Container.Rects[0].Bottom, 1024);
    EXPECT_EQ(Container.Views[0].ViewScale, 8);
    EXPECT_EQ(Container.SizeFactors[0], 4);
    EXPECT_EQ(Container.SuperSampleTile, -1);
    EXPECT_TRUE(Container.SuperSample(0, NoDeadline, false));
    EXPECT_EQ(Container.Calls(), 1);
}

// Factor 2: pixel (0, 0) averages 1, 1, 1, 0 per channel, which truncates
// to 0; the other blocks keep their uniform value.
TEST_F(ContainerSuperSampling, TheBoxAverageTruncates)
{
    Container.OnDraw = [](TCanvas& Canvas) {
        Canvas.Brush.Style = bsSolid;
        Canvas.Brush.Color = 0x010101;
        Canvas.FillRect({0, 0, 512, 512});
        Canvas.SetPixels(0, 0, 0);
        Canvas.Brush.Color = 0x3264C8;
        Canvas.FillRect({10, 10, 20, 20});
    };
    EXPECT_TRUE(Container.SuperSample(2, NoDeadline, false));
    TCanvas& content = Container.GetContentBitmap().Canvas();
    EXPECT_EQ(content.GetPixels(0, 0), TColor(0));
    EXPECT_EQ(content.GetPixels(1, 0), TColor(0x010101));
    EXPECT_EQ(content.GetPixels(7, 7), TColor(0x3264C8));
}

// A buffer of 320 x 256 at factor 16 has 5 x 4 tiles of 64 pixels: the
// top-left tile comes first, and a passed deadline stops after it.
TEST_F(ContainerSuperSampling, TheTopLeftTileComesFirst)
{
    Container.SetScrollBars(ssNone);
    ShowContainer(Container, 300, 200);
    Container.SetViewScale(2);
    Container.SetViewOrigin({100, 50});
    Container.SuperSampleTile = 2147483647;
    EXPECT_FALSE(Container.SuperSample(16, 0, false));
    ASSERT_EQ(Container.Calls(), 1);
    EXPECT_EQ(Container.Views[0].Origin.X, 100);
    EXPECT_EQ(Container.Views[0].Origin.Y, 50);
    EXPECT_EQ(Container.SuperSampleTile, 18);
    EXPECT_FALSE(Container.SuperSample(16, 0, false));
    // The second tile: column 1, 64 pixels = 32 flat units to the right.
    EXPECT_EQ(Container.Views[1].Origin.X, 132);
    EXPECT_EQ(Container.Views[1].Origin.Y, 50);
}

TEST_F(ContainerSuperSampling, ProgressNamesTheFactor)
{
    std::string caption;
    int max = -1, ends = 0;
    TProgressHooks saved = ProgressHooks();
    ProgressHooks().OnBegin = [&](int32_t Max, const std::string& Caption, bool) {
        max = Max;
        caption = Caption;
    };
    ProgressHooks().OnEnd = [&] { ++ends; };
    Container.SuperSample(8, NoDeadline, true);
    ProgressHooks() = saved;
    EXPECT_EQ(caption, "Улучшение изображения методом 8x8...");
    EXPECT_EQ(max, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ContainerSuperSampling, AFailingTileRestoresTheView)
{
    Container.SetViewScale(3);
    Container.SetViewOrigin({7, 8});
    TBitmap* content = &Container.GetContentBitmap();
    Container.OnDraw = [](TCanvas&) { throw Exception("Ошибка рисования"); };
    Container.SuperSample(4, NoDeadline, false);
    EXPECT_EQ(Messages, (std::vector<std::string>{"Ошибка рисования"}));
    EXPECT_EQ(Container.ViewScale(), 3);
    EXPECT_EQ(Container.ViewOrigin().X, 7);
    EXPECT_EQ(Container.ViewOrigin().Y, 8);
    EXPECT_EQ(Container.SizeFactor(), 1);
    EXPECT_EQ(&Container.GetContentBitmap(), content);
    TRegion clip;
    EXPECT_EQ(GetClipRgn(content->Canvas().GetHandle(), clip), 0);
}

TEST_F(ContainerSuperSampling, TheRefresherSamplesOnlyWhenSwitchedOn)
{
    ShowContainer(Container, 60, 60);
    Container.DrawContentNow();
    Refresher().Tick();
    EXPECT_EQ(Container.SuperSampleTile, -1);
    const int drawn = Container.Calls();
    ::SuperSampling = true;
    Container.RedrawAll(false, false);
    Refresher().Tick();
    ::SuperSampling = false;
    EXPECT_EQ(Container.Calls(), drawn + 2);  // the content pass and one tile
    EXPECT_EQ(Container.SuperSampleTile, -1);
}

} // namespace
