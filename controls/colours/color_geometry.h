#pragma once
// The colour spaces of the colour pickers as plain functions of their
// geometry: which colour lies under a point of a hue strip, a hue field, a
// colour wheel, a brightness bar or the RGB cube, and where a colour's
// marker sits. The picker controls draw and move through these.

#include "controls/colours/color_arithmetic.h"
#include "platform/drawing/point_rect.h"

#include <array>
#include <optional>

enum TColorCircleType : uint8_t { ccVerticalBar, ccHorizontalBar, ccCircle };

// $FF000000 + red x $10000 + green x $100 + blue, system colours resolved.
uint32_t ColorToARGB(TColor Color);
// The reverse, alpha dropped.
TColor ARGBToColor(uint32_t ARGB);
// The colour's hue with saturation S and value V (0..255).
TColor ReplaceSaturationValue(TColor Color, int S, int V);
// The hue, saturation and value of a colour.
THSVColor ColorToHSV(TColor Color);
TColor HSVToColor(const THSVColor& HSV);

// The area of a hue picker: width W and height H; Value is the brightness
// (0..255) of the horizontal bar and the wheel.
struct TCircleArea {
    TColorCircleType Type = ccVerticalBar;
    int W = 0;
    int H = 0;
    int InsideRadius = 0;
    int Value = 255;
};

// The colour at (X, Y) relative to the area, and its hue, saturation and
// value; none outside the area (the edges belong to it) or, on the wheel,
// outside the ring.
std::optional<THSVColor> CircleHSVAt(const TCircleArea& Area, int X, int Y);
std::optional<TColor> CircleColorAt(const TCircleArea& Area, int X, int Y);
// Where the marker of Color sits, relative to the area; ClientWidth is the
// picker's whole width (the vertical bar's marker stays on its middle).
TPoint CircleMarker(const TCircleArea& Area, TColor Color, int ClientWidth);

// The wheel's keyboard: turns or moves the marker by Step (10, or 1 fine).
struct TWheelKeyState {
    bool Remembered = false;
    double Radius = 0;
    double Angle = 0;
};
// The new marker after an arrow key on a wheel of centre (CX, CY).
TPoint WheelKeyMove(TWheelKeyState& State, TPoint Marker, int CX, int CY, uint16_t Key, int Step);

// The brightness bar: row I's colour (I from 0 to Height - 10).
TColor MultiplierRowColor(TColor MultiColor, int I, int ClientHeight);
int MultiplierMarkerY(double Value, int ClientHeight);
double MultiplierValueAt(int Y, int ClientHeight);

// The saturation x brightness field of one hue, FieldW x FieldH (the
// client size less 10).
TColor BarColorAt(int Hue, int X, int Y, int FieldW, int FieldH);
TPoint BarMarker(TColor Color, int FieldW, int FieldH);
int BarSaturation(int X, int FieldW);
int BarBrightness(int Y, int FieldH);

// The RGB cube seen along its grey diagonal, in a client of the given size.
struct TCubeGeometry {
    int CX = 0;
    int CY = 0;
    int S = 0;
    std::array<TPoint, 6> Corners{};
};
TCubeGeometry CubeGeometry(int ClientWidth, int ClientHeight);
bool InsideHexagon(const TCubeGeometry& Cube, int X, int Y);
std::optional<TColor> CubeColorAt(const TCubeGeometry& Cube, int X, int Y, bool Decremental);
// The red, green and blue handles of Color.
std::array<TPoint, 3> CubeHandles(const TCubeGeometry& Cube, TColor Color, bool Decremental);
// The handle within 5 px of (X, Y) (0 red, 1 green, 2 blue), -1 for none.
int CubeHandleAt(const TCubeGeometry& Cube, const std::array<TPoint, 3>& Handles, int X, int Y);
// The cube's colour after an arrow key (Alt moves green instead of blue).
TColor CubeKeyMove(TColor Color, uint16_t Key, bool Ctrl, bool Alt, bool Decremental);
// The channel a dragged handle takes at (X, Y).
TColor CubeDragHandle(const TCubeGeometry& Cube, TColor Color, int Handle, int X, int Y, bool Decremental);
