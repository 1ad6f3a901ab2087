// Lines and figures on a canvas: whole pixels, right and bottom edges left
// out, the end point of a line unpainted.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/regions.h"
#include "platform/drawing/system_colors.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>

namespace {

// Each test draws on a 10 by 7 bitmap. Art renders all of it as pixel art and Drawn gives the
// bounding rectangle of its inked pixels, so expected pictures are seven strings of ten
// characters.
class CanvasShapes : public testing::Test {
protected:
    void SetUp() override { Bitmap.SetSize(10, 7); }

    TPixelArt Art() { return PixelArt(Bitmap.Image(), QRect(0, 0, 10, 7)); }
    QRect Drawn() { return InkBounds(Bitmap.Image()); }

    TBitmap Bitmap;
    // Bound to the bitmap's canvas at construction, which works because Bitmap is declared first
    // and so is built first.
    TCanvas& Canvas = Bitmap.Canvas();
};

struct TEdgeCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    TPixelArt Expected;
};

TEST_F(CanvasShapes, RightAndBottomEdgesAreLeftOut)
{
    const TEdgeCase cases[] = {
        {"FillRect (2,1)-(6,4)",
         [](TCanvas& c) {
             c.Brush.Color = clBlack;
             // Right and bottom are exclusive: columns 2 to 5 and rows 1 to 3 are filled, a 4 by 3
             // block.
             c.FillRect(Rect(2, 1, 6, 4));
         },
         {"..........", "..####....", "..####....", "..####....", "..........", "..........", ".........."}},
        {"Rectangle (1,1)-(6,5), black pen, grey brush",
         [](TCanvas& c) {
             c.Brush.Color = clGray;
             c.Rectangle(1, 1, 6, 5);
         },
         {"..........", ".#####....", ".#???#....", ".#???#....", ".#####....", "..........", ".........."}},
        {"Rectangle without a pen loses a column and a row",
         [](TCanvas& c) {
             // With no pen the fill alone covers columns 1 to 4 and rows 1 to 3, one short of the
             // pen's outline on each far side.
             c.Pen.Style = psClear;
             c.Brush.Color = clBlack;
             c.Rectangle(1, 1, 6, 5);
         },
         {"..........", ".####.....", ".####.....", ".####.....", "..........", "..........", ".........."}},
        {"FrameRect (0,0)-(4,3)",
         [](TCanvas& c) {
             c.Brush.Color = clBlack;
             c.FrameRect(Rect(0, 0, 4, 3));
         },
         {"####......", "#..#......", "####......", "..........", "..........", "..........", ".........."}},
        {"LineTo right, down and back: each end unpainted",
         [](TCanvas& c) {
             // Each segment leaves its end out: (1,1) to (6,1) paints x 1 to 5, (8,1) to (8,5)
             // paints rows 1 to 4, and (6,6) to (1,6) paints x 6 down to 2.
             c.MoveTo(1, 1);
             c.LineTo(6, 1);
             c.MoveTo(8, 1);
             c.LineTo(8, 5);
             c.MoveTo(6, 6);
             c.LineTo(1, 6);
         },
         {"..........", ".#####..#.", "........#.", "........#.", "........#.", "..........", "..#####..."}},
        {"LineTo up and left diagonally starts at its first point",
         [](TCanvas& c) {
             c.MoveTo(5, 5);
             // From (5,5) towards (1,1), the pixels (5,5), (4,4), (3,3) and (2,2) are painted and
             // (1,1) is not.
             c.LineTo(1, 1);
         },
         {"..........", "..........", "..#.......", "...#......", "....#.....", ".....#....", ".........."}},
        {"Polyline paints each corner once and leaves out its last point",
         [](TCanvas& c) {
             const TPoint points[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
             // With an inverting pen, a corner painted by both of its segments would flip back to
             // white, so the solid corners prove each is painted once; the last point (1,4) stays
             // white.
             c.Pen.Mode = pmNot;
             c.Polyline(points);
         },
         {"..........", ".####.....", "....#.....", "....#.....", "..###.....", "..........", ".........."}},
    };
    for (const TEdgeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Canvas.FillRect(Rect(0, 0, 10, 7));
        // Pen and brush go back to their defaults so a style or mode set by the previous case
        // cannot leak, then the white fill clears the bitmap.
        Canvas.Pen = TPen();
        Canvas.Brush = TBrush();
        Canvas.Brush.Color = clWhite;
        Canvas.FillRect(Rect(0, 0, 10, 7));
        c.Draw(Canvas);
        EXPECT_EQ(Art(), c.Expected);
    }
}

TEST_F(CanvasShapes, EllipseFitsItsRectangleWithoutTheRightAndBottomEdges)
{
    // The box from (1,0) to (9,6) yields ink from (1,0) to (8,5): column 9 and row 6 stay clear.
    Canvas.Ellipse(1, 0, 9, 6);
    EXPECT_EQ(Drawn(), QRect(QPoint(1, 0), QPoint(8, 5)));
}

TEST_F(CanvasShapes, ArcRunsCounterClockwiseAndCoincidingRadialsGiveTheWholeEllipse)
{
    Bitmap.SetSize(40, 40);
    // From the radial to the right to the one going up: the upper right quarter.
    Canvas.Arc(0, 0, 40, 40, 40, 20, 20, 0);
    const QRect quarter = Drawn();
    // The quarter must lie within x 19 to 39 and y 0 to 20 and span at least 19 pixels each way.
    EXPECT_TRUE(QRect(19, 0, 21, 21).contains(quarter));
    EXPECT_GE(quarter.width(), 19);
    EXPECT_GE(quarter.height(), 19);
    Canvas.FillRect(Rect(0, 0, 40, 40));
    // Start and end radials both point to (40,20), so the whole ellipse is drawn and its ink fills
    // the 40 by 40 bounds.
    Canvas.Arc(0, 0, 40, 40, 40, 20, 40, 20);
    EXPECT_EQ(Drawn(), QRect(0, 0, 40, 40));
}

TEST_F(CanvasShapes, PolyBezierDrawsOnlyForThreeTimesNPlusOnePoints)
{
    const TPoint four[] = {{0, 3}, {3, 0}, {6, 6}, {9, 3}};
    // Three points is not 3n+1, so nothing is drawn; the full four points make one curve.
    Canvas.PolyBezier(std::span(four, 3));
    EXPECT_TRUE(Drawn().isEmpty());
    Canvas.PolyBezier(four);
    EXPECT_FALSE(Drawn().isEmpty());
}

TEST_F(CanvasShapes, PolygonsFillAlternateUnlessWindingIsSet)
{
    // A frame around a hole, both outlines running the same way.
    const TPoint points[] = {{0, 0}, {10, 0}, {10, 7}, {0, 7}, {0, 0}, {3, 2}, {7, 2}, {7, 5}, {3, 5}, {3, 2}};
    Canvas.Pen.Style = psClear;
    Canvas.Brush.Color = clBlack;
    // Alternate fill: reaching (5,3) from outside crosses two edges, so the point stays white.
    Canvas.Polygon(points);
    EXPECT_EQ(PixelColor(Bitmap.Image(), 5, 3), clWhite);
    // Winding fill: both outlines run the same way, so (5,3) has winding number two and is filled.
    SetPolyFillMode(Canvas.GetHandle(), WINDING);
    Canvas.Polygon(points);
    EXPECT_EQ(PixelColor(Bitmap.Image(), 5, 3), clBlack);
}

TEST_F(CanvasShapes, HatchesLeaveTheirBackgroundAlone)
{
    Canvas.Brush.Color = clGray;
    Canvas.FillRect(Rect(0, 0, 10, 7));
    Canvas.Brush.Color = clBlack;
    Canvas.Brush.Style = bsFDiagonal;
    // The hatch paints only its black lines, and the gaps keep the grey of the earlier fill.
    Canvas.FillRect(Rect(0, 0, 8, 7));
    const TPixelArt art = PixelArt(Bitmap.Image(), QRect(0, 0, 8, 4));
    // Lines running down to the right every eight pixels.
    EXPECT_EQ(art, (TPixelArt{"#???????", "?#??????", "??#?????", "???#????"}));
}

TEST_F(CanvasShapes, SolidFillsLeaveAnOpaqueBackgroundToTheHatchesAfterThem)
{
    const HDC dc = Canvas.GetHandle();
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, clGray);
    TDeviceContext& context = DeviceContext(dc);
    context.FillRect(Rect(0, 0, 10, 7), TBrush{clBlack, bsSolid, nullptr});
    // The hatch gaps show the opaque grey background rather than the black of the solid fill
    // beneath.
    context.FillRect(Rect(0, 0, 8, 4), TBrush{clBlack, bsFDiagonal, nullptr});
    EXPECT_EQ(PixelArt(Bitmap.Image(), QRect(0, 0, 8, 4)), (TPixelArt{"#???????", "?#??????", "??#?????", "???#????"}));
}

TEST_F(CanvasShapes, SolidFillsInASystemColourFollowTheColourTable)
{
    TSystemColorTable table = ClassicSystemColors();
    for (const TColor face : {RGB(1, 2, 3), RGB(4, 5, 6)}) {
        // Two different faces in turn show that clBtnFace is resolved through the table in force
        // at each fill.
        table[COLOR_BTNFACE] = face;
        SetSystemColorTable(table);
        Canvas.Brush.Color = clBtnFace;
        Canvas.FillRect(Rect(0, 0, 2, 2));
        EXPECT_EQ(PixelColor(Bitmap.Image(), 1, 1), face);
    }
    SetSystemColorTable(std::nullopt);
}

// Solid fills store their colour straight into a plain device; whatever the
// origins and the clip, the pixels are those the painter's own fill gives.
TEST_F(CanvasShapes, SolidFillsGiveThePaintersPixels)
{
    // One setting of the context's origins or clip, and the painter change that should give the
    // same pixels.
    struct TCase {
        const char* Name;
        std::function<void(HDC)> SetUpContext;
        std::function<void(QPainter&)> SetUpPainter;
    };
    // Clips use an exclusive right and bottom, so IntersectClipRect(1,1,7,5) equals the painter's
    // 6 by 4 rectangle at (1,1), and (3,3,3,3) clips everything away.
    const TCase cases[] = {
        {"plain", [](HDC) {}, [](QPainter&) {}},
        {"shifted origins",
         [](HDC dc) {
             // Viewport origin (3,2) less window origin (1,-1) shifts logical points by (2,3) in
             // device pixels, matching the painter's translate(2,3).
             SetViewportOrgEx(dc, 3, 2);
             SetWindowOrgEx(dc, 1, -1);
         },
         [](QPainter& p) { p.translate(2, 3); }},
        {"clip rectangle", [](HDC dc) { IntersectClipRect(dc, 1, 1, 7, 5); },
         [](QPainter& p) { p.setClipRect(1, 1, 6, 4); }},
        {"clip of several rectangles",
         [](HDC dc) { ExcludeClipRect(dc, 3, 2, 5, 4); },
         [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 10, 7) - QRegion(3, 2, 2, 2)); }},
        {"empty clip", [](HDC dc) { IntersectClipRect(dc, 3, 3, 3, 3); },
         [](QPainter& p) { p.setClipRect(3, 3, 0, 0); }},
    };
    // The fills reach past the top left, past the bottom right and wholly outside the bitmap, and
    // include a colour outside the named set.
    const struct {
        TRect R;
        TColor Color;
    } fills[] = {
        {Rect(2, 1, 5, 4), clRed},   {Rect(-2, -2, 1, 1), clBlue}, {Rect(8, 5, 12, 9), clLime},
        {Rect(20, 20, 23, 23), clBlack}, {Rect(4, 0, 6, 7), clNavy}, {Rect(0, 6, 10, 7), RGB(1, 2, 3)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        bitmap.SetSize(10, 7);
        QImage expected(10, 7, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        c.SetUpPainter(painter);
        c.SetUpContext(bitmap.Canvas().GetHandle());
        for (const auto& f : fills) {
            bitmap.Canvas().Brush.Color = f.Color;
            bitmap.Canvas().FillRect(f.R);
            // Width and height taken from the same exclusive rectangle make the painter cover the
            // same pixels.
            painter.fillRect(QRect(f.R.Left, f.R.Top, f.R.Width(), f.R.Height()), ToQColor(f.Color));
        }
        painter.end();
        EXPECT_EQ(bitmap.Image().convertToFormat(QImage::Format_RGB32), expected);
    }
}

TEST_F(CanvasShapes, PatternBitmapsRepeatFromTheBrushOrigin)
{
    TBitmap pattern;
    pattern.SetSize(2, 2);
    pattern.Canvas().SetPixels(0, 0, clBlack);
    pattern.Canvas().SetPixels(1, 1, clBlack);
    // A 2 by 2 pattern with black at (0,0) and (1,1) repeats across the 4 by 2 fill.
    Canvas.Brush.Bitmap = &pattern;
    Canvas.FillRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(PixelArt(Bitmap.Image(), QRect(0, 0, 4, 2)), (TPixelArt{"#.#.", ".#.#"}));
    // Moving the brush origin one pixel right shifts the pattern's phase, swapping black and white
    // in each row.
    SetBrushOrgEx(Canvas.GetHandle(), 1, 0);
    Canvas.FillRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(PixelArt(Bitmap.Image(), QRect(0, 0, 4, 2)), (TPixelArt{".#.#", "#.#."}));
}

TEST_F(CanvasShapes, PiesAndChordsCloseTheirArcAndFillIt)
{
    Bitmap.SetSize(40, 40);
    Canvas.Brush.Color = clBlack;
    // The upper right quarter: the pie reaches the centre, the chord does not.
    Canvas.Pie(0, 0, 40, 40, 40, 20, 20, 0);
    // (22,18) is just above and right of the centre (20,20), inside the pie's wedge; (10,30) is in
    // the lower left, outside it.
    EXPECT_EQ(PixelColor(Bitmap.Image(), 22, 18), clBlack);
    EXPECT_EQ(PixelColor(Bitmap.Image(), 10, 30), clWhite);
    Canvas.Brush.Color = clWhite;
    Canvas.FillRect(Rect(0, 0, 40, 40));
    Canvas.Brush.Color = clBlack;
    Canvas.Chord(0, 0, 40, 40, 40, 20, 20, 0);
    // The chord's straight edge joins (40,20) and (20,0), so (22,18) on the centre side stays
    // white while (32,8) near the arc is filled.
    EXPECT_EQ(PixelColor(Bitmap.Image(), 22, 18), clWhite);
    EXPECT_EQ(PixelColor(Bitmap.Image(), 32, 8), clBlack);
}

TEST_F(CanvasShapes, DashedPenGapsTakeTheBrushColourOfAnOpaqueBackground)
{
    Canvas.Pen.Style = psDot;
    Canvas.Brush.Color = clGray;
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(10, 0);
    // With the solid grey brush the gaps of the dotted pen are grey; with the brush cleared below
    // they stay white.
    EXPECT_EQ(PixelArt(Bitmap.Image(), QRect(0, 0, 10, 1)), TPixelArt{"###???###?"});
    Canvas.Brush.Style = bsClear;
    Canvas.MoveTo(0, 1);
    Canvas.LineTo(10, 1);
    EXPECT_EQ(PixelArt(Bitmap.Image(), QRect(0, 1, 10, 1)), TPixelArt{"###...###."});
}

TEST_F(CanvasShapes, PixelsReadAndWriteOneColour)
{
    Canvas.SetPixels(3, 2, clRed);
    EXPECT_EQ(Canvas.GetPixels(3, 2), clRed);
    EXPECT_EQ(Canvas.GetPixels(4, 2), clWhite);
    EXPECT_EQ(Canvas.GetPixels(20, 2), CLR_INVALID);
}

TEST_F(CanvasShapes, WidePensAreCentredOnTheOutlineOrKeptInsideIt)
{
    Canvas.Pen.Width = 3;
    Canvas.Brush.Style = bsClear;
    Canvas.Rectangle(2, 2, 8, 6);
    // The width-3 pen is centred on the outline at x 2 to 7 and y 2 to 5, spreading one pixel out
    // to (1,1) and (8,6).
    EXPECT_EQ(Drawn(), QRect(QPoint(1, 1), QPoint(8, 6)));
    Canvas.Brush.Style = bsSolid;
    Canvas.FillRect(Rect(0, 0, 10, 7));
    Canvas.Pen.Style = psInsideFrame;
    Canvas.Brush.Style = bsClear;
    Canvas.Rectangle(2, 1, 9, 7);
    // psInsideFrame keeps the wide pen within (2,1)-(9,7), so its ink ends at (8,6).
    EXPECT_EQ(Drawn(), QRect(QPoint(2, 1), QPoint(8, 6)));
}

}  // namespace
