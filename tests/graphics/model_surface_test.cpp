// The drawing surface: attachment and its refusals, the mapping, colours,
// point buffers and count checks without pixels; then pixel probes of both
// modes on an image, and one sample picture per mode for a human look
// (surface_gdi.png, surface_gdiplus.png in the test's working folder).

#include "graphics/model_surface.h"

#include "exception_message.h"
#include "gui_application_environment.h"
#include "test_folders.h"
#include "platform/drawing/fonts.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

// At rebuilds each pixel with RGB from its red, green and blue channels, so these constants
// compare equal to what was drawn. Green uses 128 to match the qRgb(0, 128, 0) background of the
// hatch test exactly.
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Blue = RGB(0, 0, 255);
constexpr TColor Green = RGB(0, 128, 0);

// A white image with a device context on it.
class TImageDevice {
public:
    // The RGB32 image is filled white before the context is made on it, so any pixel that is not
    // white was put there by the surface; Ink and InkIn rely on that white start.
    explicit TImageDevice(int Size = 100) : image(Size, Size, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        DC = CreateImageDC(image);
    }
    ~TImageDevice() { DeleteDC(DC); }

    // The image as drawn so far.
    const QImage& Pixels()
    {
        // Every pixel read in these tests goes through here, so EndPaintingOn runs on the image
        // before anything is looked at.
        EndPaintingOn(image);
        return image;
    }
    TColor At(int X, int Y)
    {
        // Only the three colour channels are kept, so whatever alpha the pixel holds has no part
        // in comparisons against Red, Blue, Green or clWhite.
        const QRgb c = Pixels().pixel(X, Y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    // The smallest rectangle holding every pixel that is not Background.
    QRect Ink(QRgb Background = qRgb(255, 255, 255))
    {
        const QImage& p = Pixels();
        // r starts as a null rectangle and grows by uniting 1x1 squares into their bounding box.
        // For example, ink at (3, 4) and (7, 2) gives left 3, top 2, right 7 and bottom 4. With no
        // ink it stays empty, which TooFewPointsDrawNothing checks with isEmpty.
        QRect r;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                if ((p.pixel(x, y) & 0xFFFFFF) != (Background & 0xFFFFFF))
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    bool InkIn(const QRect& Area)
    {
        // QRect's right() and bottom() are inclusive, so QRect(77, 20, 3, 3) probes x 77 to 79 and
        // y 20 to 22. The scan stops at the first pixel that is not white.
        for (int y = Area.top(); y <= Area.bottom(); ++y)
            for (int x = Area.left(); x <= Area.right(); ++x)
                if (At(x, y) != clWhite)
                    return true;
        return false;
    }

    QImage image;
    HDC DC = 0;
};

// The corners run top-left, top-right, bottom-right, bottom-left. With the base mapping,
// Square(20, 20, 40, 40) lands on pixels 20 to 40.
std::vector<TModelPoint> Square(double L, double T, double R, double B) { return {{L, T}, {R, T}, {R, B}, {L, B}}; }

// --- Without pixels ---

TEST(ModelSurfaceState, RefusalsNameWhatIsMissing)
{
    // A fresh surface is detached, and every drawing or tool call made before Attach is refused
    // with a message that names Attach.
    TModelSurface surface;
    EXPECT_EQ(MessageOf([&] { surface.SetPen(clBlack, psSolid, 1, LineCapRound); }), "Метод Attach не вызван");
    EXPECT_EQ(MessageOf([&] { surface.DrawPolyline({}); }), "Метод Attach не вызван");
    // A null context is refused by both Attach and AttachWindow, and the surface stays detached,
    // as checked two lines below.
    EXPECT_EQ(MessageOf([&] { surface.Attach(0, false); }), "Параметр ADC не задан");
    EXPECT_EQ(MessageOf([&] { surface.AttachWindow(nullptr, true); }), "Параметр ADC не задан");
    EXPECT_EQ(surface.Mode(), TModelSurface::smDetached);

    TImageDevice device;
    surface.Attach(device.DC, false);
    EXPECT_EQ(surface.Mode(), TModelSurface::smGdi);
    EXPECT_EQ(surface.DC(), device.DC);
    // In GDI mode only Canvas and DC are available and Graphics is refused; after the GDI+ attach
    // below, the reverse holds.
    EXPECT_EQ(MessageOf([&] { surface.Graphics(); }), "Surface находится не в режиме GDI+");

    // Attaching an attached surface switches its mode directly, with no Detach needed first.
    surface.Attach(device.DC, true);
    EXPECT_EQ(surface.Mode(), TModelSurface::smGdiPlus);
    EXPECT_EQ(MessageOf([&] { surface.Canvas(); }), "Surface находится не в режиме GDI");
    EXPECT_EQ(MessageOf([&] { surface.DC(); }), "Surface находится не в режиме GDI");

    // An id that names no context is refused and leaves the surface detached.
    EXPECT_NE(MessageOf([&] { surface.Attach(device.DC + 1000, false); }), "(no error)");
    EXPECT_EQ(surface.Mode(), TModelSurface::smDetached);
}

TEST(ModelSurfaceState, TheBaseMappingRoundsHalvesToEven)
{
    struct TCase {
        TModelPoint Model;
        TPoint Device;
    };
    const TCase cases[] = {
        {{2.5, -0.5}, {2, 0}}, {{3.5, 1.5}, {4, 2}}, {{-2.5, 0.49}, {-2, 0}}, {{1e12, -1e12}, {2147483647, -2147483648}}};
    TModelSurface surface;
    for (const TCase& c : cases) {
        EXPECT_EQ(surface.ModelToDevice(c.Model), c.Device) << c.Model.X << ", " << c.Model.Y;
        const TGpPointF f = surface.ModelToFloatDevice(c.Model);
        EXPECT_EQ(f.X, float(c.Device.X));
        EXPECT_EQ(f.Y, float(c.Device.Y));
    }
}

TEST(ModelSurfaceState, ColoursKeepTheirLowThreeBytes)
{
    // Input colours hold blue, green, red from the high to the low byte; the result is ARGB with
    // alpha forced to FF. For example, 0x00563412 becomes 0xFF123456, and red 0x0000FF becomes
    // 0xFFFF0000.
    EXPECT_EQ(SurfaceColorToARGB(0x0000FF), 0xFFFF0000u);
    EXPECT_EQ(SurfaceColorToARGB(0x00563412), 0xFF123456u);
    EXPECT_EQ(SurfaceColorToARGB(0x80563412), 0xFF123456u);  // a system colour code is not resolved
    EXPECT_EQ(SurfaceColorToARGB(clWindow), 0xFF050000u);
}

TEST(ModelSurfaceState, PointBuffersOnlyGrow)
{
    TImageDevice device;
    TModelSurface surface;
    surface.Attach(device.DC, false);
    // twenty holds 20 default points. Capacity follows the largest count drawn so far: 10, still
    // 10 with the same buffer after five points, then 20.
    const std::vector<TModelPoint> ten(10, TModelPoint{5, 5}), five(5, TModelPoint{6, 6}), twenty(20);
    surface.DrawPolyline(ten);
    const TPoint* buffer = surface.GetDevicePointBuffer(0);
    EXPECT_EQ(surface.DevicePointCapacity(), 10);
    surface.DrawPolyline(five);
    EXPECT_EQ(surface.GetDevicePointBuffer(0), buffer);
    EXPECT_EQ(surface.DevicePointCapacity(), 10);
    surface.DrawPolyline(twenty);
    EXPECT_EQ(surface.DevicePointCapacity(), 20);

    // GDI+ fills use a separate float-point buffer with its own capacity, and switching mode
    // leaves the device buffer's 20 in place.
    surface.Attach(device.DC, true);
    surface.FillPolygon(five);
    EXPECT_EQ(surface.FloatPointCapacity(), 5);
    surface.FillPolygon(ten);
    EXPECT_EQ(surface.FloatPointCapacity(), 10);
    EXPECT_EQ(surface.DevicePointCapacity(), 20);  // kept through the re-attach
}

TEST(ModelSurfaceState, TooFewPointsDrawNothing)
{
    for (const bool gdiPlus : {false, true}) {
        TImageDevice device;
        TModelSurface surface;
        surface.Attach(device.DC, gdiPlus);
        const std::vector<TModelPoint> three = {{10, 10}, {50, 50}, {90, 10}};
        surface.DrawPolyline({});
        surface.DrawPolygon({}, true);
        // Three points are too few for a Bézier here, just as no points are too few for a polyline
        // or polygon; none of the three calls maps a point, so both buffers stay unallocated at
        // capacity 0.
        surface.DrawBezier(three);
        EXPECT_TRUE(device.Ink().isEmpty()) << gdiPlus;
        EXPECT_EQ(surface.DevicePointCapacity() + surface.FloatPointCapacity(), 0);
    }
}

TEST(ModelSurfaceState, TheAntialiasedModeStartsWithItsDefaults)
{
    TImageDevice device;
    TModelSurface surface;
    // Attach alone does not raise the GDI+ use count and creates no pen, as the next line checks;
    // the first Graphics call raises the count by one and sets up the default tools.
    const int uses = GdiplusUseCount();
    surface.Attach(device.DC, true);
    EXPECT_FALSE(surface.GdiPlusPen());
    surface.Graphics();
    EXPECT_EQ(GdiplusUseCount(), uses + 1);
    EXPECT_EQ(surface.Graphics().GetSmoothingMode(), SmoothingModeHighQuality);
    const TGpPen& pen = *surface.GdiPlusPen();
    EXPECT_EQ(pen.Color, 0xFF000000u);
    EXPECT_EQ(pen.Width, 1.0f);
    EXPECT_EQ(pen.StartCap, LineCapRound);
    EXPECT_EQ(pen.EndCap, LineCapRound);
    EXPECT_EQ(pen.DashStyle, DashStyleSolid);
    const TGpBrush& brush = *surface.GdiPlusBrush();
    EXPECT_EQ(brush.Fore, 0xFF000000u);
    EXPECT_FALSE(brush.Hatch);
    const TGpFont& font = *surface.GdiPlusFont();
    EXPECT_EQ(font.Family, IsFontFaceKnown("Arial") ? "Arial" : "");  // else the generic sans-serif one
    EXPECT_EQ(font.EmSize, 10.0f);
    EXPECT_EQ(font.Unit, UnitPoint);
    EXPECT_EQ(font.Style, FontStyleRegular);

    // Setters replace one tool each; a re-attach brings the defaults back.
    surface.SetPen(Red, psDashDot, 2.5, LineCapFlat);
    EXPECT_EQ(surface.GdiPlusPen()->DashStyle, DashStyleDashDot);
    EXPECT_EQ(surface.GdiPlusPen()->Color, 0xFFFF0000u);
    surface.SetPen(Red, psInsideFrame, 2.5, LineCapFlat);
    EXPECT_EQ(surface.GdiPlusPen()->Alignment, PenAlignmentInset);
    surface.SetBrush(Blue, bsDiagCross);
    EXPECT_EQ(surface.GdiPlusBrush()->Hatch, HatchStyleDiagonalCross);
    EXPECT_EQ(surface.GdiPlusBrush()->Back, 0u);
    // An unknown family leaves Family empty, the same result as the fallback when Arial is
    // missing.
    surface.SetFont("No Such Family Anywhere", fsBold | fsItalic, 12);
    EXPECT_EQ(surface.GdiPlusFont()->Family, "");
    EXPECT_EQ(surface.GdiPlusFont()->Style, FontStyleBold | FontStyleItalic);
    // psClear and an unknown brush style such as 42 remove the tool entirely, so later drawing has
    // no pen or brush, rather than keeping the previous one.
    surface.SetPen(Red, psClear, 1, LineCapRound);
    EXPECT_FALSE(surface.GdiPlusPen());
    surface.SetBrush(Red, TBrushStyle(42));
    EXPECT_FALSE(surface.GdiPlusBrush());

    // The re-attach gives back the use taken by Graphics, and the next drawing call brings back a
    // black pen and a brush.
    surface.Attach(device.DC, true);
    EXPECT_EQ(GdiplusUseCount(), uses);
    surface.DrawLine(0, 0, 1, 1);
    EXPECT_EQ(surface.GdiPlusPen()->Color, 0xFF000000u);
    EXPECT_TRUE(surface.GdiPlusBrush());
    surface.Detach();
    EXPECT_EQ(GdiplusUseCount(), uses);
}

TEST(ModelSurfaceState, ThePlainModeKeepsItsToolsInTheCanvas)
{
    TImageDevice device;
    TModelSurface surface;
    surface.Attach(device.DC, false);
    // The top bytes 0xFF and 0x80 are dropped, leaving Red and Blue. The canvas keeps integer
    // sizes, and the results match halves rounded to even: width 2.5 → 2 and font size 11.5 → 12.
    surface.SetPen(0xFF0000FF, psDash, 2.5, LineCapFlat);
    surface.SetBrush(0x80FF0000, bsCross);
    surface.SetFont("Sans", fsUnderline, 11.5);
    TCanvas& canvas = surface.Canvas();
    EXPECT_EQ(canvas.Pen, (TPen{Red, 2, psDash, pmCopy}));
    EXPECT_EQ(canvas.Brush.Color, Blue);
    EXPECT_EQ(canvas.Brush.Style, bsCross);
    EXPECT_EQ(canvas.Font.Name, "Sans");
    EXPECT_EQ(canvas.Font.Size(), 12);
    EXPECT_EQ(canvas.Font.Style, fsUnderline);

    // An outline leaves the brush as it was.
    surface.FramePolygon(Square(10, 10, 40, 40));
    surface.FrameEllipse({10, 10, 40, 40});
    EXPECT_EQ(canvas.Brush.Style, bsCross);

    // A re-attach starts with a new canvas and its own defaults.
    surface.Attach(device.DC, false);
    EXPECT_EQ(surface.Canvas().Pen, TPen{});
}

// Records the points the drawing operations map.
class TRecordingSurface : public TModelSurface {
public:
    // Each model point is recorded before the base mapping runs, so a test can count and order the
    // corners a drawing call maps, in either mode.
    TPoint ModelToDevice(const TModelPoint& Point) override
    {
        Mapped.push_back(Point);
        return TModelSurface::ModelToDevice(Point);
    }
    std::vector<TModelPoint> Mapped;
};

TEST(ModelSurfaceState, RectanglesMapTheirCornersOneByOne)
{
    TImageDevice device;
    for (const bool gdiPlus : {false, true}) {
        TRecordingSurface surface;
        surface.Attach(device.DC, gdiPlus);
        // The rectangle is left 1, top 20, right 30, bottom 4. Both the frame and the fill map all
        // four corners in the order of expected, giving 8 points in all.
        surface.FrameRect({1, 20, 30, 4});
        surface.FillRect({1, 20, 30, 4});
        ASSERT_EQ(surface.Mapped.size(), 8u);
        const TModelPoint expected[] = {{1, 20}, {30, 20}, {30, 4}, {1, 4}};
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(surface.Mapped[i].X, expected[i % 4].X) << i;
            EXPECT_EQ(surface.Mapped[i].Y, expected[i % 4].Y) << i;
        }
        // Ellipses and arcs map only two corners.
        surface.Mapped.clear();
        surface.FrameEllipse({1, 20, 30, 4});
        EXPECT_EQ(surface.Mapped.size(), 2u);
    }
}

// --- Pixels ---

class ModelSurfacePixels : public testing::TestWithParam<bool> {
protected:
    // Each pixel test runs twice, attached in GDI mode for false and GDI+ mode for true. Because
    // device is declared before surface, the surface is destroyed first, while its context still
    // exists.
    void SetUp() override { surface.Attach(device.DC, GetParam()); }
    TImageDevice device;
    TModelSurface surface;
};

// The generated names give the suffixes Gdi and GdiPlus in place of the raw parameter values.
INSTANTIATE_TEST_SUITE_P(BothModes, ModelSurfacePixels, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& Info) { return Info.param ? "GdiPlus" : "Gdi"; });

TEST_P(ModelSurfacePixels, AClearPenFillsWithoutOutline)
{
    surface.SetBrush(Blue, bsSolid);
    surface.SetPen(Red, psSolid, 7, LineCapRound);
    surface.FillPolygon(Square(20, 20, 40, 40));
    // A 7-pixel pen on the top edge at y = 20 reaches past y = 18, so the outline paints outside
    // the fill.
    EXPECT_EQ(device.At(30, 18), Red);  // the wide outline reaches outside

    surface.SetPen(Red, psClear, 7, LineCapRound);
    surface.FillPolygon(Square(60, 20, 80, 40));
    EXPECT_EQ(device.At(70, 30), Blue);
    // With psClear, two pixels outside the square on the top and left sides stay white, while the
    // inside is blue.
    EXPECT_EQ(device.At(70, 18), clWhite);
    EXPECT_EQ(device.At(58, 30), clWhite);
}

TEST_P(ModelSurfacePixels, AClearBrushOutlinesOnlyAndDrawsNoText)
{
    surface.SetPen(Red, psSolid, 3, LineCapRound);
    surface.SetBrush(Blue, bsClear);
    surface.FillPolygon(Square(20, 20, 60, 60));
    EXPECT_EQ(device.At(40, 40), clWhite);
    EXPECT_EQ(device.At(40, 20), Red);
    // Text takes the brush colour, as the text test below shows, so with a clear brush the GDI+
    // text call must leave every pixel as it was.
    if (GetParam()) {
        const QImage before = device.Pixels().copy();
        surface.DrawText({10, 70}, "Текст");
        EXPECT_EQ(device.Pixels(), before);
    }
}

TEST_P(ModelSurfacePixels, HatchesLeaveTheBackgroundBetweenTheirLines)
{
    // A green background makes the gaps between hatch lines visible, and the clear pen keeps the
    // outline out of the count. Of the 76 by 76 = 5776 inner pixels, more than 2000 must stay
    // green and more than 500 turn blue.
    device.image.fill(qRgb(0, 128, 0));
    surface.SetPen(Red, psClear, 1, LineCapRound);
    surface.SetBrush(Blue, bsDiagCross);
    surface.FillPolygon(Square(10, 10, 90, 90));
    int green = 0, blue = 0;
    for (int y = 12; y < 88; ++y)
        for (int x = 12; x < 88; ++x) {
            const TColor c = device.At(x, y);
            green += c == Green;
            blue += c == Blue;
        }
    EXPECT_GT(green, 2000);
    EXPECT_GT(blue, 500);
    EXPECT_EQ(device.At(5, 5), Green);
}

TEST_P(ModelSurfacePixels, AnArcFromThreeToTwelveOClockIsTheUpperRightQuarter)
{
    surface.SetPen(clBlack, psSolid, 1, LineCapFlat);
    // The bounds give centre (50, 50) and radius 40. The radial through (90, 50) points to three
    // o'clock and the one through (50, 10) to twelve, so ink must stay within x 48 to 90 and y 10
    // to 52.
    surface.DrawArc({10, 10, 90, 90}, {90, 50}, {50, 10});
    const QRect ink = device.Ink();
    EXPECT_GE(ink.left(), 48);
    EXPECT_LE(ink.bottom(), 52);
    EXPECT_GE(ink.right(), 88);
    EXPECT_LE(ink.top(), 11);
    // The circle passes (78.3, 21.7) at 45 degrees.
    EXPECT_TRUE(device.InkIn(QRect(77, 20, 3, 3)));
}

TEST_P(ModelSurfacePixels, AnArcWhoseRadialsCoincideIsTheWholeEllipse)
{
    surface.SetPen(clBlack, psSolid, 1, LineCapFlat);
    // Both radials point from the centre toward three o'clock, (90, 50) and (95, 50) alike, so the
    // arc closes on itself and the ink reaches the far left and the bottom of the circle.
    surface.DrawArc({10, 10, 90, 90}, {90, 50}, {95, 50});
    const QRect ink = device.Ink();
    EXPECT_LE(ink.left(), 11);
    EXPECT_GE(ink.bottom(), 88);
}

TEST_P(ModelSurfacePixels, TextStandsOnItsTopLeftCornerInTheBrushColour)
{
    surface.SetBrush(Red, bsSolid);
    surface.SetPen(Blue, psSolid, 1, LineCapRound);
    surface.SetFont("Sans", 0, 14);
    // The point is the text's top-left corner, so ink starts at most a few pixels right of x 10
    // and below y 30. It is red, taken from the brush and not the blue pen.
    surface.DrawText({10, 30}, "ШШШ");
    const QRect ink = device.Ink();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.top(), 36);
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.left(), 13);
    // Glyphs, not a box: red strokes with white between them.
    int red = 0, white = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const TColor c = device.At(x, y);
            red += c == Red;
            white += c == clWhite;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
}

TEST_P(ModelSurfacePixels, ATopByteDoesNotChangeTheColour)
{
    // The top byte 0x80 is dropped, leaving 0x0000FF, so the line must come out in plain Red.
    surface.SetPen(0x800000FF, psSolid, 3, LineCapRound);
    surface.DrawLine(10, 50, 90, 50);
    EXPECT_EQ(device.At(50, 50), Red);
}

TEST_P(ModelSurfacePixels, SamplePicture)
{
    // The picture is drawn on its own 240-pixel image, and the fixture's surface is re-attached to
    // it. Detach comes before saving, and save returning false fails the test.
    TImageDevice sample(240);
    surface.Attach(sample.DC, GetParam());
    surface.SetPen(clNavy, psSolid, 2, LineCapRound);
    surface.SetBrush(clYellow, bsSolid);
    surface.FillPolygon(std::vector<TModelPoint>{{10, 10}, {70, 20}, {40, 70}});
    surface.SetBrush(clGreen, bsDiagCross);
    surface.FillEllipse({80, 10, 150, 60});
    surface.SetPen(clRed, psDash, 1, LineCapFlat);
    surface.DrawPolyline(std::vector<TModelPoint>{{160, 10}, {230, 40}, {170, 60}});
    surface.SetPen(clBlack, psSolid, 3, LineCapRound);
    surface.DrawBezier(std::vector<TModelPoint>{{10, 90}, {60, 160}, {100, 40}, {150, 110}});
    surface.DrawArc({160, 80, 230, 150}, {230, 115}, {195, 80});
    surface.SetPen(clPurple, psInsideFrame, 5, LineCapRound);
    surface.SetBrush(clSkyBlue, bsSolid);
    surface.FillRect({10, 170, 80, 230});
    surface.SetBrush(clMaroon, bsSolid);
    surface.SetFont("Sans", fsBold, 12);
    surface.DrawText({100, 180}, GetParam() ? "GDI+ текст" : "GDI текст");
    surface.Detach();
    EXPECT_TRUE(sample.Pixels().save(PicturePath(GetParam() ? "surface_gdiplus.png" : "surface_gdi.png")));
}

}  // namespace
