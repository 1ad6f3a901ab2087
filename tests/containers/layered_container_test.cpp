// The layered container: layers drawn from the end of the list in timed
// passes (the clock is moved by hand), translucent layers blended once,
// and the selection marks read back from the pixels.

#include "container_fixture.h"
#include "test_folders.h"

#include "containers/layered_container.h"
#include "foundation/geometry/geometry_settings.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/drawing/canvas.h"
#include "platform/system/system_info.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Describes one layer for the container under test. The overrides below read these fields, and
// DrawLayer paints Area in Color and counts Steps down. Each test sets the fields before putting
// the layer's address into Layers.
struct TTestLayer {
    std::string Name;
    TRect Area;              // device rectangle the layer fills
    TColor Color = clBlack;
    // The container's transparency value for the layer. At 255 the layer is skipped as invisible,
    // and 128 gives the half blends checked below.
    uint8_t Transparency = 0;
    // Counted down by DrawLayer, so a layer set to 2 needs two calls, here two passes. It must be
    // set again before the layer is drawn anew.
    int Steps = 1;           // DrawLayer calls until complete
    // When set, DrawLayer throws after logging and moving the clock but before painting, so the
    // area keeps its old pixels.
    bool Throws = false;
    // Painted with LayerKeyColor after the fill; a negative X leaves it out. In the blend cases
    // the background shows through at this pixel.
    TPoint KeyPixel{-1, -1}; // a pixel the layer sets to the key value
    // Handed back by GetLayerExtent, and GetFullExtent forms the union of these when no handler
    // answers instead.
    TFlatRect Extent = EmptyFlatRect;
};

// Handle and Of cast a TTestLayer's address to the container's layer pointer and back. Of is only
// valid on a pointer made by Handle, since nothing checks the type.
TContainerLayer* Handle(TTestLayer& Layer) { return reinterpret_cast<TContainerLayer*>(&Layer); }
TTestLayer& Of(TContainerLayer* Layer) { return *reinterpret_cast<TTestLayer*>(Layer); }

// Each DrawLayer call moves the clock by ten milliseconds.
class TTestLayeredContainer : public TLayeredContainer {
public:
    using TLayeredContainer::TLayeredContainer;

    // Hands out the layers in Layers order. The container draws from the end, so the last entry is
    // painted first and the first entry ends up on top.
    void GetLayers(TLayerList& List) override
    {
        for (TTestLayer* layer : Layers)
            List.push_back(Handle(*layer));
    }
    uint8_t GetLayerTransparency(TContainerLayer* Layer) override { return Of(Layer).Transparency; }
    void GetLayerExtent(TContainerLayer* Layer, TFlatRect& Extent) override { Extent = Of(Layer).Extent; }
    // Logs first, then moves the shared clock on 10 ms, so one call uses a Pass's whole budget
    // (deadline Now + 10) and a throwing layer still leaves its "draw" entry. The result says
    // whether the layer is complete: with Steps 2 the first call leaves 1 and returns false, and
    // the second leaves 0 and returns true.
    bool DrawLayer(TContainerLayer* Layer, TCanvas& Canvas, const TRect&, TDeadline, bool, bool) override
    {
        TTestLayer& layer = Of(Layer);
        Log.push_back("draw " + layer.Name);
        *Now += 10;
        if (layer.Throws)
            throw std::runtime_error("broken layer");
        Canvas.Brush.Style = bsSolid;
        Canvas.Brush.Color = layer.Color;
        Canvas.FillRect(layer.Area);
        if (layer.KeyPixel.X >= 0)
            Canvas.SetPixels(layer.KeyPixel.X, layer.KeyPixel.Y, LayerKeyColor);
        return --layer.Steps <= 0;
    }

    // Owned by the test; index 0 is the top layer.
    std::vector<TTestLayer*> Layers;
    // One list for DrawLayer and the before/after events, so the order of everything in a pass can
    // be compared at once.
    std::vector<std::string> Log;
    // Must point at the fixture's clock before DrawLayer runs; SetUp sets it.
    int64_t* Now = nullptr;
};

class LayeredContainer : public testing::Test {
protected:
    void SetUp() override
    {
        // The container reads time through this override, so its deadlines and DrawLayer's 10 ms
        // steps use one clock. The lambda holds this, which is why TearDown clears it.
        SetTickCount64Override([this] { return Now; });
        Container.Now = &Now;
        Container.OnBeforeLayerDraw = [this](TObject*, TContainerLayer* Layer, TCanvas&, bool&) {
            Container.Log.push_back("before " + Of(Layer).Name);
        };
        Container.OnAfterLayerDraw = [this](TObject*, TContainerLayer* Layer, TCanvas&, bool&) {
            Container.Log.push_back("after " + Of(Layer).Name);
        };
        // A white 200 x 200 24-bit buffer; the expected colours below assume this background.
        Buffer.SetPixelFormat(pf24bit);
        Buffer.SetSize(200, 200);
        Fill(clWhite);
    }
    void TearDown() override { SetTickCount64Override({}); }

    void Fill(TColor Color)
    {
        Buffer.Canvas().Brush.Style = bsSolid;
        Buffer.Canvas().Brush.Color = Color;
        Buffer.Canvas().FillRect({0, 0, 200, 200});
    }
    // One content pass step of ten milliseconds.
    bool Pass(const TRect& Rect = {0, 0, 200, 200}) { return Container.DrawContent(Buffer.Canvas(), Rect, Now + 10); }
    TColor Pixel(int X, int Y) { return Buffer.Canvas().GetPixels(X, Y); }

    int64_t Now = 1000;
    TTestLayeredContainer Container{nullptr};
    TBitmap Buffer;
};

TEST_F(LayeredContainer, AnEmptyLayerListCompletesAtOnce)
{
    // Starts a new content draw; each test calls it before the first Pass of a drawing.
    Container.DoBeforeContentDraw();
    EXPECT_TRUE(Pass());
    EXPECT_TRUE(Container.Log.empty());
}

// Traced with Layers {top, bottom}. Pass 1 begins bottom (before, draw, Steps 2 to 1) and stops at
// the deadline with the layer started. Pass 2 finishes bottom (draw, after) and stops with no
// layer started. Pass 3 draws top in full and reports completion. "before bottom" appears once, so
// a continued layer gets no second before event.
TEST_F(LayeredContainer, LayersDrawFromTheEndAndAnUnfinishedOneContinues)
{
    TTestLayer top{"top", {0, 0, 10, 10}};
    TTestLayer bottom{"bottom", {0, 0, 10, 10}};
    bottom.Steps = 2;
    Container.Layers = {&top, &bottom};
    Container.DoBeforeContentDraw();
    EXPECT_FALSE(Pass());
    EXPECT_TRUE(Container.LayerStarted());
    EXPECT_FALSE(Pass());
    EXPECT_FALSE(Container.LayerStarted());
    EXPECT_TRUE(Pass());
    const std::vector<std::string> expected{"before bottom", "draw bottom", "draw bottom", "after bottom",
                                            "before top",    "draw top",    "after top"};
    EXPECT_EQ(Container.Log, expected);
    // A deadline already passed draws nothing.
    Container.Log.clear();
    // The earlier passes counted top's Steps down to 0, so it is set again for the second drawing.
    top.Steps = 1;
    Container.DoBeforeContentDraw();
    // The deadline equals the current clock.
    EXPECT_FALSE(Container.DrawContent(Buffer.Canvas(), {0, 0, 200, 200}, Now));
    EXPECT_TRUE(Container.Log.empty());
}

// Layers are visited from the end. Invisible (transparency 255) and filtered (dropped by the
// filter) give no events at all. Broken gets its before, draw and after entries, the exception
// does not leave Pass, and the pass still completes.
TEST_F(LayeredContainer, InvisibleFilteredAndBrokenLayersCountAsDrawn)
{
    TTestLayer invisible{"invisible", {0, 0, 10, 10}};
    invisible.Transparency = 255;
    TTestLayer filtered{"filtered", {0, 0, 10, 10}};
    TTestLayer broken{"broken", {0, 0, 10, 10}};
    broken.Throws = true;
    Container.Layers = {&broken, &filtered, &invisible};
    // Clears Draw for the filtered layer only; the other layers keep the value the container
    // passes in.
    Container.OnLayerDrawFilter = [&](TObject*, TContainerLayer* Layer, bool& Draw) {
        if (Layer == Handle(filtered))
            Draw = false;
    };
    Container.DoBeforeContentDraw();
    EXPECT_TRUE(Pass());
    const std::vector<std::string> expected{"before broken", "draw broken", "after broken"};
    EXPECT_EQ(Container.Log, expected);
    // Stays white because broken throws before its fill.
    EXPECT_EQ(Pixel(5, 5), clWhite);
}

// Pixels over a white background, worked out from
//   result = premultiplied source + background * (255 - alpha) / 255.
TEST_F(LayeredContainer, TranslucentLayersBlendOnce)
{
    struct Case {
        const char* Name;
        TColor Color;
        uint8_t Transparency;
        TRect Rect;
        TPoint Probe;
        TColor Expected;
    };
    // The expectations fit alpha = 255 - Transparency. Half black has alpha 127, so each channel
    // is 0 + 255 * 128 / 255 = 128 = 0x80. Half red, with clRed as 0x0000FF, gets red 127 + 128 =
    // 255 and green and blue 0x80, giving 0x8080FF. The moved pass rect still covers the layer and
    // gives the same 0x808080. (30, 30) lies outside the layer's Area.
    const Case cases[] = {
        {"opaque black", clBlack, 0, {0, 0, 200, 200}, {12, 12}, 0x000000},
        {"half black", clBlack, 128, {0, 0, 200, 200}, {12, 12}, 0x808080},
        {"half black, pass rect moved", clBlack, 128, {4, 6, 60, 60}, {12, 12}, 0x808080},
        {"half red", clRed, 128, {0, 0, 200, 200}, {12, 12}, 0x8080FF},
        {"key pixel", clBlack, 128, {0, 0, 200, 200}, {11, 11}, clWhite},
        {"nothing drawn", clBlack, 128, {0, 0, 200, 200}, {30, 30}, clWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill(clWhite);
        // Aggregate fields in declaration order: Name, Area, Color, Transparency.
        TTestLayer layer{"layer", {10, 10, 20, 20}, c.Color, c.Transparency};
        layer.KeyPixel = {11, 11};
        Container.Layers = {&layer};
        Container.DoBeforeContentDraw();
        EXPECT_TRUE(Pass(c.Rect));
        EXPECT_EQ(Pixel(c.Probe.X, c.Probe.Y), c.Expected);
        EXPECT_EQ(Pixel(3, 3), clWhite);
    }
}

// Top lies above Bottom here, so the union takes the smallest Left and Bottom and the largest Top
// and Right. For example, {0, 10, 5, 0} and {3, 20, 8, 2} give {0, 20, 8, 0}.
TEST_F(LayeredContainer, FullExtentIsTheInheritedOneElseTheLayersUnion)
{
    TTestLayer a{"a", {}};
    a.Extent = {0, 10, 5, 0};
    TTestLayer b{"b", {}};
    b.Extent = {3, 20, 8, 2};
    Container.Layers = {&a, &b};
    TFlatRect extent;
    Container.GetFullExtent(extent);
    EXPECT_EQ(extent.Left, 0);
    EXPECT_EQ(extent.Top, 20);
    EXPECT_EQ(extent.Right, 8);
    EXPECT_EQ(extent.Bottom, 0);
    // Once the handler is set, its rectangle is returned instead of the union.
    Container.OnGetFullExtent = [](TObject*, TFlatRect& R) { R = {100, 200, 300, 100}; };
    Container.GetFullExtent(extent);
    EXPECT_EQ(extent.Left, 100);
    EXPECT_EQ(extent.Right, 300);
}

// No active layer gives false. An active layer at transparency 0 gives true, and raising that to
// 255 gives false again.
TEST_F(LayeredContainer, QuickInfoNeedsAVisibleActiveLayer)
{
    TTestLayer layer{"layer", {}};
    EXPECT_FALSE(Container.IsQuickInfoEnabled());
    Container.ActiveLayer = Handle(layer);
    EXPECT_TRUE(Container.IsQuickInfoEnabled());
    layer.Transparency = 255;
    EXPECT_FALSE(Container.IsQuickInfoEnabled());
}

// The view maps flat (x, y) to device (x, 200 - y).
class LayeredContainerMarks : public LayeredContainer {
protected:
    // With origin (0, 200) at scale 1, flat (60, 140) becomes device (60, 60).
    void SetUp() override
    {
        LayeredContainer::SetUp();
        Container.SetViewOrigin({0, 200});
        Container.SetViewScale(1);
    }
    TTestLayer Layer{"layer", {}};
};

TEST_F(LayeredContainerMarks, FrameAndHandles)
{
    // Device rectangle (60, 60, 100, 100).
    Container.DrawSelectionMarks(Buffer.Canvas(), true, {60, 140, 100, 100}, nullptr, Handle(Layer));
    // Marks sit around the device rectangle (60, 60)-(100, 100), whose centre is 80. Stretch
    // squares are at 60 - 7 = 53 and 100 + 7 = 107. Rotate circles are at 46 and 114 at the
    // corners and at 44 and 116 at the side middles. The shear bar at x 60 runs from 57 to 63.
    // (50, 53) lies on a square's outline 3 px left of its centre, and (53, 49) lies just above
    // that square.
    const std::map<std::pair<int, int>, TColor> expected{
        // stretch squares, 7 px outside corners and side middles
        {{53, 53}, clLime}, {{80, 53}, clLime}, {{107, 53}, clLime}, {{107, 80}, clLime},
        {{107, 107}, clLime}, {{80, 107}, clLime}, {{53, 107}, clLime}, {{53, 80}, clLime},
        // rotate circles, 14 px outside corners, 16 px outside side middles
        {{46, 46}, clAqua}, {{80, 44}, clAqua}, {{114, 46}, clAqua}, {{116, 80}, clAqua},
        {{114, 114}, clAqua}, {{80, 116}, clAqua}, {{46, 114}, clAqua}, {{44, 80}, clAqua},
        // shear bars, 16 px beyond the sides at the corners, and a bar's ends
        {{60, 44}, 0x8080FF}, {{100, 44}, 0x8080FF}, {{116, 60}, 0x8080FF}, {{116, 100}, 0x8080FF},
        {{100, 116}, 0x8080FF}, {{60, 116}, 0x8080FF}, {{44, 100}, 0x8080FF}, {{44, 60}, 0x8080FF},
        {{57, 44}, 0x8080FF}, {{63, 44}, 0x8080FF}, {{44, 57}, 0x8080FF}, {{44, 63}, 0x8080FF},
        // handle outlines are black; inside the frame nothing is drawn
        {{50, 53}, clBlack}, {{80, 80}, clWhite}, {{53, 49}, clWhite},
    };
    for (const auto& [at, colour] : expected)
        EXPECT_EQ(Pixel(at.first, at.second), colour) << at.first << ", " << at.second;
    // The dotted frame from (58, 58) to (102, 102): black and white along a side.
    int black = 0;
    // Ten pixels of the top side are counted. A black count strictly between 2 and 8 means black
    // and white alternate, rather than forming a solid or a missing line.
    for (int x = 64; x < 74; ++x)
        black += Pixel(x, 58) == clBlack;
    EXPECT_GT(black, 2);
    EXPECT_LT(black, 8);
    // The frame is one pixel thick: the rows just above and below it stay white.
    EXPECT_EQ(Pixel(70, 57), clWhite);
    EXPECT_EQ(Pixel(70, 59), clWhite);
    EXPECT_TRUE(Buffer.Image().save(PicturePath("layered_frame_marks.png")));
}

TEST_F(LayeredContainerMarks, NothingWithoutALayerOrAFrame)
{
    // One call has no layer, the other has an empty frame and no points; neither may draw.
    Container.DrawSelectionMarks(Buffer.Canvas(), true, {60, 140, 100, 100}, nullptr, nullptr);
    Container.DrawSelectionMarks(Buffer.Canvas(), true, EmptyFlatRect, nullptr, Handle(Layer));
    for (int x = 0; x < 200; x += 3)
        for (int y = 0; y < 200; y += 3)
            ASSERT_EQ(Pixel(x, y), clWhite);
}

TEST_F(LayeredContainerMarks, AdjustPointSkipRules)
{
    struct Point {
        int X, Y;
        uint8_t Kind;
        bool Drawn;
    };
    struct Case {
        const char* Name;
        std::vector<Point> Points;
    };
    // Points are given in device pixels. Within 3 px of the last drawn point a marker is skipped
    // (23 against 20), and at 4 px it is drawn. Kind 2 is drawn even 2 px off, and kind 3 is never
    // drawn. A kind 4 is drawn only after a drawn kind 0.
    const Case cases[] = {
        {"a point within 3 px is skipped", {{20, 20, 0, true}, {23, 20, 1, false}}},
        {"a point 4 px away is drawn", {{20, 20, 0, true}, {24, 20, 1, true}}},
        {"kind 2 is always drawn", {{20, 20, 0, true}, {22, 20, 2, true}}},
        {"kind 3 is never drawn", {{20, 20, 3, false}}},
        {"points outside are skipped", {{-5, 20, 1, false}, {200, 40, 1, false}, {20, 20, 1, true}}},
        {"kind 4 after a skipped kind 0", {{20, 20, 1, true}, {22, 20, 0, false}, {40, 20, 4, false}}},
        {"kind 4 after a drawn kind 0", {{20, 20, 0, true}, {40, 20, 4, true}}},
        {"spacing counts from the last drawn", {{20, 20, 0, true}, {22, 20, 1, false}, {20, 25, 1, true}}},
    };
    const TColor background = clBlue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill(background);
        TAdjustPointDynArray points;
        for (const Point& p : c.Points)
            points.push_back({double(p.X), double(200 - p.Y), p.Kind});
        Container.DrawSelectionMarks(Buffer.Canvas(), false, EmptyFlatRect, &points, Handle(Layer));
        // A drawn marker is probed at its upper left, a skipped one at its
        // upper right, where no other marker of the case reaches.
        for (const Point& p : c.Points) {
            // For a skipped (23, 20) next to a drawn (20, 20), x - 2 = 21 would fall inside the
            // drawn marker, so skipped points are probed at x + 2 = 25.
            const int x = p.Drawn ? p.X - 2 : p.X + 2;
            // Probes off the buffer, such as -5 + 2 = -3 and 200 + 2 = 202, are not checked.
            if (x < 0 || x >= 200)
                continue;
            const TColor inside = Pixel(x, p.Y - 2);
            if (p.Drawn)
                EXPECT_EQ(inside, AdjustPointColors[p.Kind]) << p.X << ", " << p.Y;
            else
                EXPECT_EQ(inside, background) << p.X << ", " << p.Y;
        }
    }
    Fill(background);
    // Flat (40, 180) is device (40, 20).
    const TAdjustPointDynArray plus{{40, 180, 4}};
    Container.DrawSelectionMarks(Buffer.Canvas(), false, EmptyFlatRect, &plus, Handle(Layer));
    // The plus sign of kind 4 (style 0: one pixel up and left, two down and right, ends excluded).
    EXPECT_EQ(Pixel(40, 20), clBlack);
    EXPECT_EQ(Pixel(40, 19), clBlack);
    EXPECT_EQ(Pixel(41, 20), clBlack);
    EXPECT_EQ(Pixel(40, 22), clWhite);
    EXPECT_EQ(Pixel(39, 21), clWhite);
}

TEST_F(LayeredContainerMarks, LargerStylesGrowTheMarker)
{
    // The style is global, so it is put back right after drawing, before any check runs.
    const uint8_t saved = AdjustPointStyle;
    AdjustPointStyle = 2;
    // Flat (50, 150) is device (50, 50), the square's centre.
    const TAdjustPointDynArray points{{50, 150, 2}};
    Container.DrawSelectionMarks(Buffer.Canvas(), false, EmptyFlatRect, &points, Handle(Layer));
    AdjustPointStyle = saved;
    // An 11 px square from (45, 45) to (55, 55).
    EXPECT_EQ(Pixel(45, 50), clBlack);
    EXPECT_EQ(Pixel(55, 50), clBlack);
    EXPECT_EQ(Pixel(46, 50), clRed);
    EXPECT_EQ(Pixel(44, 50), clWhite);
    EXPECT_EQ(Pixel(56, 50), clWhite);
}

TEST_F(LayeredContainerMarks, NearestAdjustPoint)
{
    const TAdjustPointDynArray points{{10, 10, 0}, {13, 10, 1}, {13, 10, 2}, {14, 12, 7}};
    struct Case {
        TModelPoint At;
        TAdjustPointKinds Kinds;
        int Expected;
    };
    // The rightmost character of the kinds string selects kind 0; "10000000" finds the kind 7
    // point, index 3. At (14, 10), indices 1 and 2 tie at distance 1, and index 0 lies 4 units
    // away. Kind 0 is found at 6.5 units but not at 7.5. At (30, 10) every point is over 16 units
    // away.
    const Case cases[] = {
        {{14, 10}, TAdjustPointKinds("0111"), 1}, // a tie: the first
        {{14, 10}, TAdjustPointKinds("0100"), 2},
        {{14, 10}, TAdjustPointKinds("0001"), 0}, // 4 units, within 7
        {{14, 12}, TAdjustPointKinds("10000000"), 3},
        {{16.5, 10}, TAdjustPointKinds("0001"), 0},
        {{17.5, 10}, TAdjustPointKinds("0001"), -1},
        {{30, 10}, TAdjustPointKinds("11111111"), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Container.FindNearestAdjustPoint(Handle(Layer), points, c.Kinds, c.At), c.Expected)
            << c.At.X << " " << c.Kinds;
    EXPECT_EQ(Container.FindNearestAdjustPoint(Handle(Layer), {}, TAdjustPointKinds("11111111"), {10, 10}), -1);
    // Twice the scale halves the tolerance to 3.5 units.
    Container.SetViewScale(2);
    // (10, 14) is 4 units from index 0, beyond 3.5; (10, 13) is 3 units from it, within.
    EXPECT_EQ(Container.FindNearestAdjustPoint(Handle(Layer), points, TAdjustPointKinds("0001"), {10, 14}), -1);
    EXPECT_EQ(Container.FindNearestAdjustPoint(Handle(Layer), points, TAdjustPointKinds("0001"), {10, 13}), 0);
}

}  // namespace
