// The state of a device context: saving and restoring, clip regions,
// coordinate mapping, and ids that name no context.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/regions.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a 10 x 7 bitmap. Members are initialised in declaration order, so Canvas and DC
// are taken from Bitmap when the fixture is built. That happens before SetUp sizes the bitmap, and
// the tests rely on DC staying valid after SetSize.
class DeviceState : public testing::Test {
protected:
    void SetUp() override { Bitmap.SetSize(10, 7); }

    // Renders the whole bitmap as rows of characters, compared below with patterns of '#' and '.'.
    TPixelArt Art() { return PixelArt(Bitmap.Image(), QRect(0, 0, 10, 7)); }
    // Fills the whole bitmap with the brush, so after a clip is set only the pixels it lets
    // through change.
    void Fill(TColor Color)
    {
        Canvas.Brush.Color = Color;
        Canvas.FillRect(Rect(0, 0, 10, 7));
    }

    TBitmap Bitmap;
    TCanvas& Canvas = Bitmap.Canvas();
    HDC DC = Canvas.GetHandle();
};

TEST_F(DeviceState, RestoreDCBringsBackPenClipAndTransform)
{
    Canvas.Pen.Color = clRed;
    Canvas.Pen.Width = 1;
    Canvas.RequirePen();
    // SaveDC returns the new depth of the save stack: 1 for the first save, 2 for the next.
    const int level = SaveDC(DC);
    EXPECT_EQ(level, 1);

    Canvas.Pen.Color = clBlue;
    Canvas.Pen.Width = 3;
    Canvas.RequirePen();
    IntersectClipRect(DC, 0, 0, 2, 2);
    SetGraphicsMode(DC, GM_ADVANCED);
    XFORM shift;
    shift.eDx = 5;
    SetWorldTransform(DC, shift);
    EXPECT_EQ(SaveDC(DC), 2);

    // Restoring to level 1 drops both saves. The red pen of width 1 returns, the transform loses
    // its shift, and the clip is the whole bitmap again.
    EXPECT_TRUE(RestoreDC(DC, level));
    EXPECT_EQ(Canvas.Pen.Color, clRed);
    EXPECT_EQ(Canvas.Pen.Width, 1);
    XFORM restored;
    GetWorldTransform(DC, restored);
    EXPECT_EQ(restored.eDx, 0);
    EXPECT_EQ(Canvas.GetClipRect(), Rect(0, 0, 10, 7));
    EXPECT_FALSE(RestoreDC(DC, 1));  // that level is gone with the second

    // A red line across all 10 pixels of row 3 shows that the restored pen, clip and transform are
    // what drawing now uses.
    Canvas.MoveTo(0, 3);
    Canvas.LineTo(10, 3);
    EXPECT_EQ(PixelArt(Bitmap.Image(), QRect(0, 3, 10, 1), {{clRed, 'r'}}), TPixelArt{"rrrrrrrrrr"});
}

TEST_F(DeviceState, NegativeLevelsCountBackFromTheLastSave)
{
    Canvas.Pen.Color = clRed;
    Canvas.RequirePen();
    SaveDC(DC);
    Canvas.Pen.Color = clBlue;
    Canvas.RequirePen();
    SaveDC(DC);
    Canvas.Pen.Color = clLime;
    Canvas.RequirePen();
    // -1 names the most recent save, and each restore removes it. The second -1 reaches the first
    // save, and a third finds none left.
    EXPECT_TRUE(RestoreDC(DC, -1));
    EXPECT_EQ(Canvas.Pen.Color, clBlue);
    EXPECT_TRUE(RestoreDC(DC, -1));
    EXPECT_EQ(Canvas.Pen.Color, clRed);
    EXPECT_FALSE(RestoreDC(DC, -1));
}

TEST_F(DeviceState, PolygonClipLetsDrawingThroughOnlyInsideIt)
{
    const TPoint triangle[] = {{0, 0}, {8, 0}, {0, 6}};
    const TRegion region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    // A clip that is not a rectangle reports COMPLEXREGION.
    EXPECT_EQ(SelectClipRgn(DC, &region), COMPLEXREGION);
    Fill(clBlack);
    // A pixel is inside when its top-left corner is: row y ends before x = 8 - 4y/3.
    EXPECT_EQ(Art(), (TPixelArt{"########..", "#######...", "######....", "####......", "###.......", "##........",
                                ".........."}));
    TRegion clip;
    // GetClipRgn returns 1 and copies the clip while one is set. It returns 0 after SelectClipRgn
    // with nullptr has removed it.
    EXPECT_EQ(GetClipRgn(DC, clip), 1);
    EXPECT_TRUE(EqualRgn(clip, region));
    SelectClipRgn(DC, nullptr);
    EXPECT_EQ(GetClipRgn(DC, clip), 0);
}

TEST_F(DeviceState, ClipRectanglesIntersectAndExclude)
{
    // The intersection leaves (1, 1, 9, 6), and the exclusion cuts a hole inside it. The clip
    // becomes complex, but its bounding box is unchanged.
    IntersectClipRect(DC, 1, 1, 9, 6);
    ExcludeClipRect(DC, 3, 2, 7, 5);
    TRect box;
    EXPECT_EQ(GetClipBox(DC, box), COMPLEXREGION);
    EXPECT_EQ(box, Rect(1, 1, 9, 6));
    Fill(clBlack);
    EXPECT_EQ(Art(), (TPixelArt{"..........", ".########.", ".##....##.", ".##....##.", ".##....##.", ".########.",
                                ".........."}));
}

TEST_F(DeviceState, RegionsCombine)
{
    const TRegion a = CreateRectRgn(0, 0, 4, 4);
    const TRegion b = CreateRectRgn(2, 2, 6, 6);
    struct TCase {
        int Mode;
        int Kind;
        TRect Box;
        bool HasTwoTwo;
        bool HasZeroZero;
    };
    // The squares a (0..4) and b (2..6) overlap in (2, 2, 4, 4). RGN_AND keeps only that overlap,
    // while XOR drops it, so (2, 2) is outside. DIFF removes b from a, leaving an L whose box is
    // still a's, and COPY ignores b.
    const TCase cases[] = {
        {RGN_AND, SIMPLEREGION, {2, 2, 4, 4}, true, false},  {RGN_OR, COMPLEXREGION, {0, 0, 6, 6}, true, true},
        {RGN_XOR, COMPLEXREGION, {0, 0, 6, 6}, false, true}, {RGN_DIFF, COMPLEXREGION, {0, 0, 4, 4}, false, true},
        {RGN_COPY, SIMPLEREGION, {0, 0, 4, 4}, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        TRegion r;
        EXPECT_EQ(CombineRgn(r, a, b, c.Mode), c.Kind);
        TRect box;
        GetRgnBox(r, box);
        EXPECT_EQ(box, c.Box);
        EXPECT_EQ(PtInRegion(r, 2, 2), c.HasTwoTwo);
        EXPECT_EQ(PtInRegion(r, 0, 0), c.HasZeroZero);
    }
    TRegion none;
    // Squares that do not overlap combine with AND into NULLREGION.
    EXPECT_EQ(CombineRgn(none, a, CreateRectRgn(5, 5, 6, 6), RGN_AND), NULLREGION);
    const TRegion ellipse = CreateEllipticRgn(0, 0, 10, 10);
    EXPECT_TRUE(PtInRegion(ellipse, 5, 5));
    EXPECT_FALSE(PtInRegion(ellipse, 0, 0));
    // A region's right edge is excluded, so x = 4 is outside a region that ends at 4.
    EXPECT_FALSE(PtInRegion(CreateRectRgn(0, 0, 4, 4), 4, 0));
}

TEST_F(DeviceState, WindowOriginAndWorldTransformMoveWhatIsDrawn)
{
    Fill(clWhite);
    // With the window origin at (2, 1), logical (2, 1) maps to device (0, 0).
    SetWindowOrgEx(DC, 2, 1);
    Canvas.Brush.Color = clBlack;
    Canvas.FillRect(Rect(2, 1, 4, 2));  // lands at the device's top-left corner
    EXPECT_EQ(PixelColor(Bitmap.Image(), 0, 0), clBlack);
    EXPECT_EQ(PixelColor(Bitmap.Image(), 2, 1), clWhite);
    SetWindowOrgEx(DC, 0, 0);

    XFORM scale;
    scale.eM11 = 2;
    scale.eM22 = 2;
    EXPECT_FALSE(SetWorldTransform(DC, scale));  // only in the advanced mode
    SetGraphicsMode(DC, GM_ADVANCED);
    EXPECT_TRUE(SetWorldTransform(DC, scale));
    XFORM shift;
    shift.eDx = 1;
    // Applied after the scaling: (1, 1) goes to (3, 2).
    EXPECT_TRUE(ModifyWorldTransform(DC, &shift, MWT_RIGHTMULTIPLY));
    TPoint p{1, 1};
    LPtoDP(DC, &p, 1);
    EXPECT_EQ(p, Point(3, 2));
    // Before it: (1, 1) goes to (2 * (1 + 1) + 1, 2) = (5, 2).
    EXPECT_TRUE(ModifyWorldTransform(DC, &shift, MWT_LEFTMULTIPLY));
    p = {1, 1};
    LPtoDP(DC, &p, 1);
    EXPECT_EQ(p, Point(5, 2));
    EXPECT_EQ(SetGraphicsMode(DC, GM_COMPATIBLE), 0);  // refused while transformed
    // Resetting the world transform to identity lets the mode switch back, and SetGraphicsMode
    // then returns the previous mode.
    ModifyWorldTransform(DC, nullptr, MWT_IDENTITY);
    EXPECT_EQ(SetGraphicsMode(DC, GM_COMPATIBLE), GM_ADVANCED);
}

TEST(DeviceContexts, UnknownAndReleasedIdsAreRefused)
{
    // After DeleteDC the id is refused with EInvalidGraphicOperation, and deleting it a second
    // time returns false. Id 0 is refused too, and a canvas with no context throws on drawing.
    QImage image(4, 4, QImage::Format_RGB32);
    const HDC dc = CreateImageDC(image);
    EXPECT_NO_THROW(SaveDC(dc));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_THROW(SaveDC(dc), EInvalidGraphicOperation);
    EXPECT_THROW(DeviceContext(0), EInvalidGraphicOperation);
    EXPECT_FALSE(DeleteDC(dc));
    TCanvas canvas;
    EXPECT_THROW(canvas.LineTo(1, 1), EInvalidGraphicOperation);
}

TEST(DeviceContexts, ACanvasOnADeletedContextHasNoHandle)
{
    QImage image(4, 4, QImage::Format_RGB32);
    const HDC dc = CreateImageDC(image);
    TCanvas canvas(dc);
    DeleteDC(dc);
    // Deleting the context under a canvas leaves the canvas reporting no handle.
    EXPECT_FALSE(canvas.HandleAllocated());
}

}  // namespace
