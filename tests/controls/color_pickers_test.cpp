/*
 * Checks the colour pickers in two layers: first the free geometry functions that turn a pixel of
 * the wheel, bar, field, multiplier or cube into a colour and a colour back into a marker or
 * handle, together with their key steps; then the controls built on them. The fixture gives each
 * control test its own form, sends synthetic Qt mouse and wheel events to the widgets and key
 * presses through PressKey, and reads back pixels from grabbed images. Mouse events only make
 * sense after Show, since the global positions come from mapToGlobal on a shown widget. Every grab
 * is also saved through PicturePath so the pictures can be looked at.
 */
#include "gui_application_environment.h"

#include "edit_input.h"
#include "test_folders.h"

#include "controls/colours/color_pickers.h"
#include "platform/forms/control_canvas.h"
#include "platform/system/cursor_table.h"
#include "platform/system/virtual_keys.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

// Expected colours of the cube and the wheel come from tests/data/colour_cube.py.

namespace {

QRgb RGB32(TColor c)
{
    // Builds an opaque QRgb from the three channels of a TColor, so a computed colour can be
    // compared with a pixel from a grabbed image.
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

THSVColor HSV(const TCircleArea& area, int x, int y)
{
    // A coordinate with no colour is reported as a failure at that point, and {-1, -1, -1} is
    // returned so the caller's checks fail plainly instead of reading an empty optional.
    auto hsv = CircleHSVAt(area, x, y);
    EXPECT_TRUE(hsv.has_value()) << x << "," << y;
    return hsv.value_or(THSVColor{-1, -1, -1});
}

TEST(ColourWheelGeometry, HueFromTheAngleAndSaturationFromTheDistance)
{
    // An area of 201 x 201 has its centre at (100, 100) and a radius of 100. Hue is the angle
    // counted anticlockwise from the right with y growing downward, so straight up is 90 and below
    // is 270. Saturation is distance / 100 * 255 rounded: 40 px gives 102, 1 px gives 2.55, which
    // rounds to 3, and 70.7 px gives 180. The last field, 255, is the value every result carries,
    // as the 128 of the horizontal bar below shows.
    TCircleArea wheel{ccCircle, 201, 201, 0, 255};
    struct Case {
        int X, Y, Hue, Saturation;
    } cases[] = {
        {100, 60, 90, 102},   // straight up, 40 of 100 px out
        {101, 100, 0, 3},     // one pixel right of the centre
        {99, 100, 180, 3},    // one pixel left
        {100, 101, 270, 3},   // one pixel below
        {200, 100, 0, 255},   // on the rim
        {150, 50, 45, 180},   // up and right, 70.7 px out
    };
    for (const Case& c : cases) {
        THSVColor hsv = HSV(wheel, c.X, c.Y);
        EXPECT_EQ(hsv.Hue, c.Hue) << c.X << "," << c.Y;
        EXPECT_EQ(hsv.Saturation, c.Saturation) << c.X << "," << c.Y;
        EXPECT_EQ(hsv.Value, 255);
    }
    EXPECT_FALSE(CircleHSVAt(wheel, 171, 29)); // sqrt(71^2 + 71^2) = 100.4 > 100
    EXPECT_FALSE(CircleHSVAt(wheel, 202, 100)); // outside the area
    // The right end of the rim is hue 0 at full saturation, which is red. The left end is hue 180,
    // which is cyan.
    EXPECT_EQ(CircleColorAt(wheel, 200, 100), clRed);
    EXPECT_EQ(CircleColorAt(wheel, 0, 100), RGB(0, 255, 255));
}

TEST(ColourWheelGeometry, InsideRadiusLeavesAHole)
{
    // With 20 as the inside radius, points at a distance of at least 20 are accepted and nearer
    // ones are not: the offset (12, 16) is exactly 20 px away and counts, while (11, 16) is 19.4
    // px away and does not.
    TCircleArea wheel{ccCircle, 201, 201, 20, 255};
    EXPECT_FALSE(CircleHSVAt(wheel, 100, 81)); // 19 px from the centre
    EXPECT_FALSE(CircleHSVAt(wheel, 100, 100));
    EXPECT_TRUE(CircleHSVAt(wheel, 100, 80));   // 20 px
    EXPECT_TRUE(CircleHSVAt(wheel, 112, 116));  // exactly 20 px (12, 16)
    EXPECT_FALSE(CircleHSVAt(wheel, 111, 116)); // 19.4 px
}

TEST(ColourWheelGeometry, BarsAndMarkers)
{
    // On a 16 x 360 vertical strip the hue equals y, so y 0 is red and green, hue 120, puts its
    // marker at y 120. In this case the marker's x is 13, half of the 26 passed in.
    TCircleArea strip{ccVerticalBar, 16, 360, 0, 255};
    EXPECT_EQ(HSV(strip, 3, 90).Hue, 90);
    EXPECT_EQ(CircleColorAt(strip, 0, 0), clRed);
    EXPECT_EQ(CircleMarker(strip, RGB(0, 255, 0), 26), (TPoint{13, 120}));

    // On the 360 x 255 horizontal field x is the hue and 255 - y is the saturation, so y 55 gives
    // 200. The 128 is carried as the value. Pure blue puts its marker at x 240 on the top row.
    TCircleArea field{ccHorizontalBar, 360, 255, 0, 128};
    THSVColor hsv = HSV(field, 240, 55);
    EXPECT_EQ(hsv.Hue, 240);
    EXPECT_EQ(hsv.Saturation, 200);
    EXPECT_EQ(hsv.Value, 128);
    EXPECT_EQ(CircleMarker(field, clBlue, 0), (TPoint{240, 0}));

    // Wheel markers: cos/sin of the hue times S / 255 of the radius.
    TCircleArea wheel{ccCircle, 201, 201, 0, 255};
    EXPECT_EQ(CircleMarker(wheel, clRed, 0), (TPoint{200, 100}));
    EXPECT_EQ(CircleMarker(wheel, RGB(0, 255, 255), 0), (TPoint{0, 100}));
    // White has saturation 0, so its marker sits on the centre whatever its hue.
    EXPECT_EQ(CircleMarker(wheel, clWhite, 0), (TPoint{100, 100}));
}

TEST(ColourWheelGeometry, KeyboardMovesInPolarForm)
{
    TWheelKeyState keys;
    // From the right rim (radius 100 of 100): Up is capped, Down pulls in.
    TPoint p = WheelKeyMove(keys, {200, 100}, 100, 100, VK_DOWN, 10);
    EXPECT_EQ(p, (TPoint{190, 100}));
    // Right turns up by 10 * pi / 180 * (100 / 90) / 2 rad = 5.56 degrees.
    p = WheelKeyMove(keys, p, 100, 100, VK_RIGHT, 10);
    EXPECT_EQ(p, (TPoint{190, 91}));  // 90 cos 5.56 = 89.58, 90 sin 5.56 = 8.72
    p = WheelKeyMove(keys, p, 100, 100, VK_UP, 10);
    EXPECT_EQ(p, (TPoint{200, 90}));  // 100 cos 5.56 = 99.53, 100 sin 5.56 = 9.68
    TWheelKeyState centre;
    // From a fresh state at the centre the radius is 0, so turning with Left moves nothing. Up
    // moves out by the step along angle 0, to (101, 100).
    EXPECT_EQ(WheelKeyMove(centre, {100, 100}, 100, 100, VK_LEFT, 10), (TPoint{100, 100}));
    EXPECT_EQ(WheelKeyMove(centre, {100, 100}, 100, 100, VK_UP, 1), (TPoint{101, 100}));
}

TEST(ColourFieldGeometry, BarAndMultiplierNumbers)
{
    // Field 255 x 255: the scale is 1, so X and Y are S and 255 - V.
    EXPECT_EQ(BarColorAt(0, 255, 0, 255, 255), clRed);
    EXPECT_EQ(BarColorAt(0, 0, 0, 255, 255), clWhite);
    EXPECT_EQ(BarColorAt(0, 100, 255, 255, 255), clBlack);
    // Field 100 x 50: S = round(40 * 2.55) = 102, V = 255 - round(10 * 5.1) = 204.
    EXPECT_EQ(BarSaturation(40, 100), 102);
    EXPECT_EQ(BarBrightness(10, 50), 204);
    // Blue has S 255 and V 255 and goes to the right edge at the top. V 51 goes to 50 - 40 = 10 px
    // above the bottom, which is y 40.
    EXPECT_EQ(BarMarker(RGB(0, 0, 255), 100, 50), (TPoint{100, 0}));
    EXPECT_EQ(BarMarker(RGB(0, 0, 51), 100, 50), (TPoint{100, 40})); // V 51: 50 * 204 / 255

    // Row r scales each channel by (256 - r) / 256: row 128 halves 255 and 128 to 127.5, rounded
    // to 128, and 64; row 0 keeps the colour; row 256 gives black.
    EXPECT_EQ(MultiplierRowColor(RGB(255, 128, 0), 128, 266), RGB(128, 64, 0));
    EXPECT_EQ(MultiplierRowColor(RGB(255, 128, 0), 0, 266), RGB(255, 128, 0));
    EXPECT_EQ(MultiplierRowColor(RGB(255, 128, 0), 256, 266), clBlack);
    // Both cases agree with y = 5 + (1 - value) * 256: value 0.5 gives 5 + 128 = 133, and value 1
    // gives the top row, 5. MultiplierValueAt maps 133 back to 0.5.
    EXPECT_EQ(MultiplierMarkerY(0.5, 266), 133);
    EXPECT_EQ(MultiplierMarkerY(1, 266), 5);
    EXPECT_DOUBLE_EQ(MultiplierValueAt(133, 266), 0.5);
}

TEST(ColourFunctions, ARGBAndSaturationValue)
{
    // ColorToARGB adds an opaque alpha of FF, and ARGBToColor drops the alpha byte, so 0x80 is
    // lost and a round trip from an opaque value is exact.
    EXPECT_EQ(ColorToARGB(RGB(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(ARGBToColor(0x80102030u), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(ColorToARGB(ARGBToColor(0xFFABCDEFu)), 0xFFABCDEFu);
    // ReplaceSaturationValue keeps the hue and sets S and V: S 0 at V 255 is white, and V 0 is
    // black whatever S is.
    EXPECT_EQ(ReplaceSaturationValue(RGB(0, 0, 255), 255, 255), clBlue);
    EXPECT_EQ(ReplaceSaturationValue(RGB(10, 10, 200), 0, 255), clWhite);
    EXPECT_EQ(ReplaceSaturationValue(RGB(10, 200, 10), 255, 0), clBlack);
}

TEST(ColourCubeGeometry, CornersColoursAndHandles)
{
    // For 270 x 266 the centre is (135, 133) and the half-size S is 130. Corner 3 is the top, CY -
    // S = 3, and corner 0 is the bottom, CY + S = 263.
    TCubeGeometry cube = CubeGeometry(270, 266);
    EXPECT_EQ(cube.CX, 135);
    EXPECT_EQ(cube.CY, 133);
    EXPECT_EQ(cube.S, 130);
    EXPECT_EQ(cube.Corners[0], (TPoint{135, 263}));
    EXPECT_EQ(cube.Corners[2], (TPoint{248, 69}));
    EXPECT_EQ(cube.Corners[3], (TPoint{135, 3}));
    EXPECT_EQ(cube.Corners[4], (TPoint{23, 68}));
    EXPECT_EQ(cube.Corners[5], (TPoint{23, 198}));

    // The centre is black in the additive cube and white when the last argument is true. Red grows
    // upward: 26 px up gives 26 / 130 * 255 = 51, and 129 px gives 253. Points outside the hexagon
    // give no colour.
    EXPECT_EQ(CubeColorAt(cube, 135, 133, false), clBlack);
    EXPECT_EQ(CubeColorAt(cube, 135, 133, true), clWhite);
    EXPECT_EQ(CubeColorAt(cube, 135, 107, false), RGB(51, 0, 0));
    EXPECT_EQ(CubeColorAt(cube, 135, 4, false), RGB(253, 0, 0));
    EXPECT_EQ(CubeColorAt(cube, 187, 133, false), RGB(59, 0, 118));
    EXPECT_EQ(CubeColorAt(cube, 109, 178, false), RGB(0, 118, 59));
    EXPECT_EQ(CubeColorAt(cube, 100, 110, false), RGB(85, 79, 0));
    EXPECT_EQ(CubeColorAt(cube, 100, 110, true), RGB(170, 176, 255));
    EXPECT_FALSE(CubeColorAt(cube, 5, 133, false));
    EXPECT_FALSE(CubeColorAt(cube, 135, 268, false));

    // A handle sits at its channel's level along that channel's axis. Red 255 is at the top corner
    // and green 0 is at the centre. For white the green handle sits on corner 5. With the inverted
    // mode the red handle of white is back at the centre.
    auto red = CubeHandles(cube, clRed, false);
    EXPECT_EQ(red[0], (TPoint{135, 3}));
    EXPECT_EQ(red[1], (TPoint{135, 133}));
    auto white = CubeHandles(cube, clWhite, false);
    EXPECT_EQ(white[1], (TPoint{23, 198})); // trunc(cos 30 * 130) = 112, trunc(65) = 65
    EXPECT_EQ(white[2], (TPoint{247, 198}));
    EXPECT_EQ(CubeHandles(cube, clWhite, true)[0], (TPoint{135, 133}));

    // All three handles of black sit on the centre: ties.
    auto black = CubeHandles(cube, clBlack, false);
    // When handles coincide, the direction from the centre to the pointer decides: above gives
    // red, below or below left gives green, and below right gives blue. 6 px to the right hits
    // none, giving -1. (135, 7), 4 px below red's handle at (135, 3), still picks red.
    EXPECT_EQ(CubeHandleAt(cube, black, 135, 132), 0); // above: red kept
    EXPECT_EQ(CubeHandleAt(cube, black, 135, 134), 1); // below: green
    EXPECT_EQ(CubeHandleAt(cube, black, 134, 134), 1); // below left: green
    EXPECT_EQ(CubeHandleAt(cube, black, 136, 134), 2); // below right: blue
    EXPECT_EQ(CubeHandleAt(cube, black, 141, 133), -1);
    EXPECT_EQ(CubeHandleAt(cube, red, 135, 7), 0);
}

TEST(ColourCubeGeometry, KeysAndDrags)
{
    // Up moves red by 10: it raises red in the additive cube and lowers it when the last argument
    // is true. With the first flag Left moves blue by 1, and with the second it moves green by 10.
    // Results stop at 0 and 255, as 250 + 10 giving 255 and 5 - 10 giving 0 show.
    EXPECT_EQ(CubeKeyMove(clWhite, VK_UP, false, false, true), RGB(245, 255, 255));
    EXPECT_EQ(CubeKeyMove(clBlack, VK_UP, false, false, false), RGB(10, 0, 0));
    EXPECT_EQ(CubeKeyMove(RGB(0, 0, 100), VK_LEFT, true, false, false), RGB(0, 0, 99));
    EXPECT_EQ(CubeKeyMove(RGB(0, 0, 100), VK_LEFT, false, true, false), RGB(0, 10, 100));
    EXPECT_EQ(CubeKeyMove(RGB(0, 250, 100), VK_RIGHT, false, true, true), RGB(0, 255, 100));
    EXPECT_EQ(CubeKeyMove(RGB(5, 0, 0), VK_DOWN, false, false, false), clBlack);

    TCubeGeometry cube = CubeGeometry(270, 266);
    // Dragging handle 0 (red) to the point that CubeColorAt reads as red 51 sets red to 51 and
    // keeps green and blue. Points past the ends stop at 255, as at y 0 for red and x 269 for
    // blue. Moving the green handle to the right, off its own side, gives green 0. In the inverted
    // mode the top of the red axis means red 0, so the colour stays as it was.
    EXPECT_EQ(CubeDragHandle(cube, RGB(0, 7, 9), 0, 135, 107, false), RGB(51, 7, 9));
    EXPECT_EQ(CubeDragHandle(cube, RGB(0, 7, 9), 0, 135, 0, false), RGB(255, 7, 9));
    EXPECT_EQ(CubeDragHandle(cube, RGB(0, 7, 9), 2, 269, 133, false), RGB(0, 7, 255));
    EXPECT_EQ(CubeDragHandle(cube, RGB(0, 7, 9), 1, 269, 133, false), RGB(0, 0, 9));
    EXPECT_EQ(CubeDragHandle(cube, RGB(0, 7, 9), 0, 135, 0, true), RGB(0, 7, 9));
}

// ----------------------------------------------------------------- the controls

class ColourPickerControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh 400 x 320 form, deleted again in TearDown.
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 320);
    }
    void TearDown() override
    {
        delete Form;
        // Runs the events still pending after the delete before the next test builds its own form.
        QCoreApplication::processEvents();
    }
    template <class T>
    T* Make(int left, int top, int width, int height)
    {
        // The control is created with Form as owner and parent, so the tests never delete controls
        // themselves.
        T* control = new T(Form);
        control->SetParent(Form);
        control->SetBounds(left, top, width, height);
        return control;
    }
    void Show(TWinControl& focused) { ShowWithFocus(*Form, focused); }
    static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // Qt wants NoButton as the button of a move, with the held buttons given separately; press
        // and release always name the left button.
        Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void Wheel(QWidget* w, int delta, Qt::KeyboardModifiers modifiers)
    {
        // The event is always at (5, 5) with a vertical angle delta and no pixel delta, so one
        // notch is a delta of 120.
        QWheelEvent e(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    // Grabs the whole control again on every call and reads one pixel of that image.
    static QRgb Pixel(TControl& c, int x, int y) { return c.grab().toImage().pixel(x, y); }
    TForm* Form = nullptr;
};

TEST_F(ColourPickerControls, BufferedPanelsFillWithTheirColour)
{
    // The panel is filled with its own colour, while the paint box shows only what its OnPaint
    // handler draws.
    auto* panel = Make<TBufferedPanel>(10, 10, 40, 30);
    panel->SetColor(RGB(10, 20, 30));
    auto* box = Make<TNoEraseBKPaintBox>(60, 10, 40, 30);
    box->OnPaint = [box](TObject*) {
        box->Canvas()->Brush.Color = RGB(200, 100, 0);
        box->Canvas()->FillRect({0, 0, 40, 30});
    };
    Form->Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Pixel(*panel, 20, 15), qRgb(10, 20, 30));
    EXPECT_EQ(Pixel(*box, 20, 15), qRgb(200, 100, 0));
}

TEST_F(ColourPickerControls, MultiplierDrawsTheColourDarkeningDownwards)
{
    auto* bar = Make<TColorMultiplier>(10, 10, 26, 266);
    bar->SetMultiColor(RGB(255, 128, 0));
    EXPECT_DOUBLE_EQ(bar->Value(), 1);
    // At value 0.5 the marker is on row 133, and the bar there shows row 128 of the colour: 255
    // and 128 halved to 0x80 and 0x40.
    bar->SetValue(0.5);
    Show(*bar);
    QImage image = bar->grab().toImage();
    image.save(PicturePath("colour_multiplier.png"));
    EXPECT_EQ(QColor(image.pixel(13, 133)).rgb() & 0xFFFFFF, 0x804000u);
    EXPECT_EQ(QColor(image.pixel(13, 5 + 1)).rgb() & 0xFFFFFF, 0xFE8000u); // row 1: x 255/256, 127.5 to even
    // Normalised to full brightness: a dark orange sets Value to 0.5.
    bar->SetMultiColor(RGB(128, 64, 0));
    EXPECT_NEAR(bar->Value(), 128.0 / 255, 1e-9);
    EXPECT_EQ(bar->MultiColor(), RGB(255, 128, 0));

    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    // A click on the top row sets the value to 1. PageDown then lowers it by 20/255 to 235/255,
    // and each of the two changes fires OnChange once.
    Mouse(bar, QEvent::MouseButtonPress, {13, 5});
    Mouse(bar, QEvent::MouseButtonRelease, {13, 5});
    EXPECT_DOUBLE_EQ(bar->Value(), 1);
    PressKey(bar, Qt::Key_PageDown);
    EXPECT_NEAR(bar->Value(), 235.0 / 255, 1e-9);
    EXPECT_EQ(changes, 2);
}

TEST_F(ColourPickerControls, WheelPicksByMouseAndKeys)
{
    auto* wheel = Make<TColorCircle>(10, 10, 211, 211);
    wheel->SetColorCircleType(ccCircle);
    // The wheel control is 211 px wide with an area of 201 x 201, so every area coordinate below
    // is offset by 5.
    wheel->SetWithControl(true); // area 201 x 201 from (5, 5)
    auto* multiplier = Make<TColorMultiplier>(230, 10, 26, 211);
    wheel->SetColorMultiplier(multiplier);
    Show(*wheel);
    wheel->SetColor(clWhite);
    EXPECT_EQ(wheel->Marker(), (TPoint{100, 100}));
    TColor last = clNone;
    wheel->OnChange = [&](TObject*) { last = wheel->Color(); };
    // A press on the right rim picks red and shows crColorSelect. Dragging to the left rim picks
    // cyan, and the release puts crDefault back.
    Mouse(wheel, QEvent::MouseButtonPress, {5 + 200, 5 + 100});
    EXPECT_EQ(last, clRed);
    EXPECT_EQ(wheel->Cursor(), crColorSelect);
    Mouse(wheel, QEvent::MouseMove, {5, 5 + 100}, Qt::LeftButton);
    EXPECT_EQ(wheel->Color(), RGB(0, 255, 255));
    Mouse(wheel, QEvent::MouseButtonRelease, {5, 5 + 100});
    EXPECT_EQ(wheel->Cursor(), crDefault);
    // Dragged far outside: pulled onto the circle of radius 99.
    Mouse(wheel, QEvent::MouseButtonPress, {5 + 100, 5 + 100});
    // A drag far above the wheel keeps the direction and is held at radius 99, putting the marker
    // at (100, 1). Down then pulls it 10 px inward, to (100, 11).
    Mouse(wheel, QEvent::MouseMove, {5 + 100, -300}, Qt::LeftButton);
    EXPECT_EQ(wheel->Marker(), (TPoint{100, 1}));
    Mouse(wheel, QEvent::MouseButtonRelease, {5 + 100, -300});
    PressKey(wheel, Qt::Key_Down);
    EXPECT_EQ(wheel->Marker(), (TPoint{100, 11}));
    QImage image = wheel->grab().toImage();
    image.save(PicturePath("colour_wheel.png"));
    // The rim is blended into the background over its last pixel.
    TCircleArea area{ccCircle, 201, 201, 0, 255};
    // Pixel 199 of the rim row is the wheel colour at that point, pixel 200 already matches the
    // background at (1, 1), and the centre is white.
    EXPECT_EQ(QColor(image.pixel(5 + 199, 5 + 100)), QColor(RGB32(*CircleColorAt(area, 199, 100))));
    EXPECT_EQ(QColor(image.pixel(5 + 200, 5 + 100)), QColor(image.pixel(1, 1)));
    EXPECT_EQ(QColor(image.pixel(5 + 100, 5 + 100)).rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(QColor(image.pixel(1, 1)).rgb(), QColor(image.pixel(2, 2)).rgb()); // outside untouched

    // The multiplier follows the colour's brightness.
    wheel->SetColor(RGB(0, 0, 128));
    EXPECT_NEAR(multiplier->Value(), 128.0 / 255, 1e-9);
    EXPECT_EQ(wheel->Marker(), (TPoint{50, 187})); // 100 + 100 cos 240, 100 - 100 sin 240
}

TEST_F(ColourPickerControls, MouseWheelStandsForArrowKeys)
{
    // The mouse wheel maps to arrow keys: with Alt a positive delta is Right, with Control the
    // direction is reversed, and with neither it is Up or Down.
    EXPECT_EQ(WheelKey(120, ssAlt), VK_RIGHT);
    EXPECT_EQ(WheelKey(-120, ssAlt), VK_LEFT);
    EXPECT_EQ(WheelKey(120, ssCtrl), VK_LEFT);
    EXPECT_EQ(WheelKey(-120, ssCtrl), VK_RIGHT);
    EXPECT_EQ(WheelKey(120, 0), VK_UP);
    EXPECT_EQ(WheelKey(-120, 0), VK_DOWN);

    // A 265 x 265 bar has a 255 x 255 field starting 5 px in from each edge.
    auto* bar = Make<TColorBar>(10, 10, 265, 265); // field 255 x 255
    Show(*bar);
    bar->MoveMarker({100, 100});
    // 240 is two notches and gives two Right steps of 1 px each; 120 is one Up step. 60, less than
    // a notch, does nothing.
    Wheel(bar, 240, Qt::AltModifier);
    EXPECT_EQ(bar->Marker(), (TPoint{102, 100}));
    Wheel(bar, 120, Qt::NoModifier);
    EXPECT_EQ(bar->Marker(), (TPoint{102, 99}));
    Wheel(bar, 60, Qt::NoModifier); // less than a notch
    EXPECT_EQ(bar->Marker(), (TPoint{102, 99}));
}

TEST_F(ColourPickerControls, BarMovesItsMarkerAndKeepsItOnResize)
{
    auto* bar = Make<TColorBar>(10, 10, 265, 265);
    Show(*bar);
    bar->SetHue(clBlue);
    EXPECT_EQ(bar->Hue(), 240);
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    // The click on field point (200, 55) gives saturation 200 and brightness 255 - 55 = 200.
    Mouse(bar, QEvent::MouseButtonPress, {5 + 200, 5 + 55});
    Mouse(bar, QEvent::MouseButtonRelease, {5 + 200, 5 + 55});
    EXPECT_EQ(bar->Saturation(), 200);
    EXPECT_EQ(bar->Brightness(), 200);
    PressKey(bar, Qt::Key_Right);
    // From (200, 55), a plain Right and a Control+Down end at (210, 56); five more Rights stop at
    // the field edge, x 255.
    PressKey(bar, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(bar->Marker(), (TPoint{210, 56}));
    PressKey(bar, Qt::Key_Right);
    PressKey(bar, Qt::Key_Right);
    PressKey(bar, Qt::Key_Right);
    PressKey(bar, Qt::Key_Right);
    PressKey(bar, Qt::Key_Right);
    EXPECT_EQ(bar->Marker().X, 255);
    // The 8 changes are one for the click and one for each of the seven key presses, all of which
    // moved the marker.
    EXPECT_EQ(changes, 8);
    // (0, 0, 51) has S 255 and V 51, so its marker is at the right edge, 255 - 51 = 204 down.
    bar->SetColorPosition(RGB(0, 0, 51));
    EXPECT_EQ(bar->Marker(), (TPoint{255, 204}));
    // A 520 px control has a 510 px field, and the marker is rescaled from S and V: 255 * 2 = 510
    // and 204 * 2 = 408.
    bar->SetBounds(10, 10, 520, 520); // field 510: the same S and V
    EXPECT_EQ(bar->Marker(), (TPoint{510, 408}));
    EXPECT_EQ(bar->Saturation(), 255);
    EXPECT_EQ(bar->Brightness(), 51);
    QImage image = bar->grab().toImage();
    image.save(PicturePath("colour_bar.png"));
    // At x 0 of the field the saturation is 0, so the top row starts white.
    EXPECT_EQ(QColor(image.pixel(5, 5)).rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(QColor(image.pixel(5 + 509, 5)).rgb() & 0xFFFFFF, 0x0101FFu); // S = round(254.5) = 254
}

TEST_F(ColourPickerControls, HueStripMarkerAcrossTheStrip)
{
    auto* strip = Make<TColorCircle>(10, 10, 26, 370);
    // With its control on, the 26 x 370 strip has a 16 x 360 area, one pixel per degree of hue.
    strip->SetWithControl(true); // area 16 x 360
    Show(*strip);
    strip->SetColor(clLime);
    EXPECT_EQ(strip->Marker(), (TPoint{13, 120}));
    // Down moves the marker by 10 px, which is 10 degrees, turning lime's hue of 120 into 130.
    PressKey(strip, Qt::Key_Down);
    EXPECT_EQ(strip->Marker(), (TPoint{13, 130}));
    EXPECT_EQ(ColorToHSV(strip->Color()).Hue, 130);
    strip->grab().save(PicturePath("colour_strip.png"));
}

TEST_F(ColourPickerControls, CubePicksDragsAndKeys)
{
    auto* cube = Make<TColorCube>(10, 10, 270, 266);
    auto* multiplier = Make<TColorMultiplier>(282, 10, 26, 266);
    cube->SetColorMultiplier(multiplier);
    Show(*cube);
    // The click at the point CubeColorAt reads as (51, 0, 0) gives that colour.
    Mouse(cube, QEvent::MouseButtonPress, {135, 107});
    Mouse(cube, QEvent::MouseButtonRelease, {135, 107});
    EXPECT_EQ(cube->Color(), RGB(51, 0, 0));
    cube->SetColor(RGB(0, 0, 0));
    // Drag the blue handle (below right of the centre wins the tie) out to the right.
    Mouse(cube, QEvent::MouseButtonPress, {136, 134});
    Mouse(cube, QEvent::MouseMove, {187, 133}, Qt::LeftButton);
    EXPECT_EQ(cube->Color(), RGB(0, 0, 118));
    // Past the blue end of the axis the value stops at 255.
    Mouse(cube, QEvent::MouseMove, {269, 133}, Qt::LeftButton);
    EXPECT_EQ(cube->Color(), RGB(0, 0, 255));
    Mouse(cube, QEvent::MouseButtonRelease, {269, 133});
    PressKey(cube, Qt::Key_Up);
    EXPECT_EQ(cube->Color(), RGB(10, 0, 255));
    cube->SetColor(RGB(200, 100, 0));
    // The multiplier's value is set with SetValueQuietly; ApplyMultiplier then scales the cube's
    // colour by it.
    multiplier->SetValueQuietly(0.5);
    cube->ApplyMultiplier();
    EXPECT_EQ(cube->Color(), RGB(128, 64, 0)); // ratios 1, 0.5, 0 at 127.5
    QImage additive = cube->grab().toImage();
    additive.save(PicturePath("colour_cube_additive.png"));
    EXPECT_EQ(QColor(additive.pixel(150, 60)).rgb() & 0xFFFFFF, 0xA00022u); // (160, 0, 34)

    cube->SetDecremental(true);
    // In the decremental cube Up lowers red from white, and the image shows 255 minus the additive
    // colour at the same point.
    cube->SetColor(clWhite);
    PressKey(cube, Qt::Key_Up);
    EXPECT_EQ(cube->Color(), RGB(245, 255, 255));
    QImage subtractive = cube->grab().toImage();
    subtractive.save(PicturePath("colour_cube_subtractive.png"));
    EXPECT_EQ(QColor(subtractive.pixel(150, 60)).rgb() & 0xFFFFFF, 0x5FFFDDu); // 255 - (160, 0, 34)
}

} // namespace
