/*
 * Draws and edits a colour through a cube picker. The buffer holds the cube's pixels from
 * CubeColorAt, and PaintMarker lays anti-aliased axes, the box outline and the handles over a copy
 * of it. SetColor keeps each channel's ratio to the largest one, so a linked multiplier can
 * rescale brightness through ApplyMultiplier without losing the hue. The cube geometry is
 * recomputed from the client size on construction, on resize and on every redraw, and mouse and
 * arrow-key input feed new colours back through SetColor.
 */
#include "controls/colours/color_pickers.h"

#include "platform/text/rounding.h"
#include "platform/system/virtual_keys.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// At each step along the longer axis, the pixel nearest the ideal line and its two neighbours
// across it are blended, each with coverage 1 minus its distance times across. For a 45-degree
// line (dx = dy = 10), across is 10 / 14.14, about 0.71, so the centre gets 1 and each neighbour
// about 0.29. For a horizontal line the neighbours get 0 and are skipped.
void DrawSmoothLine(TBitmap& bitmap, TPoint from, TPoint to, TColor color, bool subtractive)
{
    int dx = to.X - from.X, dy = to.Y - from.Y;
    bool alongX = std::abs(dx) >= std::abs(dy);
    int steps = std::max(std::abs(dx), std::abs(dy));
    double length = std::hypot(dx, dy);
    // Distance across the line per pixel of offset on the shorter axis.
    double across = length > 0 ? (alongX ? std::abs(dx) : std::abs(dy)) / length : 1;
    auto blend = [&](int x, int y, double coverage) {
        // Pixels outside the bitmap or with no coverage are left alone, so either end of the line
        // may lie off the image.
        if (x < 0 || y < 0 || x >= bitmap.GetWidth() || y >= bitmap.GetHeight() || coverage <= 0)
            return;
        // On the subtractive cube the square root strengthens faint edges: a coverage of 0.25
        // becomes 0.5.
        if (subtractive)
            coverage = std::sqrt(coverage);
        coverage = std::min(coverage, 1.0);
        // Each buffer row holds three bytes per pixel, in blue, green, red order.
        uint8_t* p = bitmap.ScanLine(y) + x * 3;
        TColor mixed = BlendColors(color, RGB(p[2], p[1], p[0]), coverage, 1 - coverage);
        p[0] = GetBValue(mixed);
        p[1] = GetGValue(mixed);
        p[2] = GetRValue(mixed);
    };
    for (int i = 0; i <= steps; ++i) {
        double t = steps > 0 ? double(i) / steps : 0;
        double ideal = alongX ? from.Y + dy * t : from.X + dx * t;
        int major = alongX ? from.X + RoundToInt32(dx * t) : from.Y + RoundToInt32(dy * t);
        int centre = RoundToInt32(ideal);
        for (int k = centre - 1; k <= centre + 1; ++k) {
            double coverage = 1 - std::fabs(k - ideal) * across;
            if (alongX)
                blend(major, k, coverage);
            else
                blend(k, major, coverage);
        }
    }
}

TColorCube::TColorCube(TComponent* owner) : TColorPanel(owner)
{
    Cube = CubeGeometry(ClientWidth(), ClientHeight());
}

void TColorCube::SetDecremental(bool value)
{
    if (Subtractive == value)
        return;
    Subtractive = value;
    Redraw();
}

void TColorCube::SetColor(TColor value)
{
    if (value == Current)
        return;
    Current = value;
    int channels[3] = {GetRValue(value), GetGValue(value), GetBValue(value)};
    // Each ratio is the channel over the largest channel: RGB(200, 100, 0) gives 1, 0.5, 0. Black
    // leaves all three at 0.
    int largest = std::max({channels[0], channels[1], channels[2]});
    for (int i = 0; i < 3; ++i)
        Ratios[i] = largest > 0 ? double(channels[i]) / largest : 0;
    Changed();
    Invalidate();
}

void TColorCube::ApplyMultiplier()
{
    if (!Multiplier)
        return;
    // With a multiplier of 0.4, v is 102, so ratios 1, 0.5, 0 give RGB(102, 51, 0). Ratios stay as
    // SetColor left them, so every later multiplier value scales the same proportions.
    double v = Multiplier->Value() * 255;
    Current = RGB(RoundToInt32(Ratios[0] * v), RoundToInt32(Ratios[1] * v), RoundToInt32(Ratios[2] * v));
    Invalidate();
}

void TColorCube::ResizeBuffer()
{
    TColorPanel::ResizeBuffer();
    Cube = CubeGeometry(ClientWidth(), ClientHeight());
}

std::optional<TColor> TColorCube::GetColorAt(int x, int y)
{
    return CubeColorAt(Cube, x, y, Subtractive);
}

void TColorCube::RedrawBuffer()
{
    TColorPanel::RedrawBuffer();
    Cube = CubeGeometry(ClientWidth(), ClientHeight());
    // Only rows within S of the centre can hold cube pixels, clamped to the client area. Pixels
    // where CubeColorAt gives nothing keep what the base redraw left.
    for (int y = std::max(Cube.CY - Cube.S, 0); y <= std::min(Cube.CY + Cube.S, ClientHeight() - 1); ++y)
        for (int x = 0; x < ClientWidth(); ++x)
            if (auto c = CubeColorAt(Cube, x, y, Subtractive))
                SetBufferPixel(x, y, *c);
}

void TColorCube::PaintMarker(TCanvas& canvas)
{
    // Axes and the box edges are blended into a copy of the image; the
    // handles are inverted over it, so they show on any colour.
    TBitmap picture;
    picture.Assign(Buffer());
    TColor axis = Subtractive ? RGB(50, 50, 50) : RGB(230, 230, 230);
    TPoint centre{Cube.CX, Cube.CY};
    DrawSmoothLine(picture, centre, {Cube.CX, Cube.CY - Cube.S + 1}, axis, Subtractive);
    double c30 = std::cos(std::numbers::pi / 6), reach = Cube.S - 2;
    DrawSmoothLine(picture, centre, {Cube.CX - RoundToInt32(c30 * reach), Cube.CY + RoundToInt32(reach / 2)}, axis,
                   Subtractive);
    DrawSmoothLine(picture, centre, {Cube.CX + RoundToInt32(c30 * reach), Cube.CY + RoundToInt32(reach / 2)}, axis,
                   Subtractive);
    auto h = Handles();
    auto sum = [&](std::initializer_list<int> parts) {
        TPoint p = centre;
        for (int i : parts) {
            p.X += h[i].X - Cube.CX;
            p.Y += h[i].Y - Cube.CY;
        }
        return p;
    };
    // sum adds the offsets of two handles from the centre, which gives the corner between those
    // two axes. Alternating with h[0], h[2] and h[1], these corners trace the six-sided outline of
    // the box.
    TPoint outline[6] = {h[0], sum({0, 2}), h[2], sum({1, 2}), h[1], sum({0, 1})};
    TColor edge = Subtractive ? clBlack : clWhite;
    for (int i = 0; i < 6; ++i)
        DrawSmoothLine(picture, outline[i], outline[(i + 1) % 6], edge, Subtractive);
    canvas.Draw(0, 0, picture);
    canvas.Pen.Mode = pmNot;
    canvas.Brush.Style = bsClear;
    // A handle lying on an earlier one is skipped, because inverting the same square twice would
    // cancel it out.
    for (int i = 0; i < 3; ++i)
        if (std::find(h.begin(), h.begin() + i, h[i]) == h.begin() + i)
            canvas.Rectangle(h[i].X - 3, h[i].Y - 3, h[i].X + 4, h[i].Y + 4);
    canvas.Pen.Mode = pmCopy;
    canvas.Brush.Style = bsSolid;
}

void TColorCube::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TColorPanel::MouseDown(button, shift, x, y);
    if (CanFocus())
        SetFocus();
    // Grabbing a handle starts a drag. A click elsewhere takes the cube colour under the pointer,
    // if there is one there.
    DraggedHandle = HandleAt(x, y);
    if (DraggedHandle >= 0)
        StartDragging();
    else if (auto c = CubeColorAt(Cube, x, y, Subtractive))
        SetColor(*c);
}

void TColorCube::MouseMove(TShiftState shift, int x, int y)
{
    TColorPanel::MouseMove(shift, x, y);
    if (Dragging() && DraggedHandle >= 0)
        SetColor(CubeDragHandle(Cube, Current, DraggedHandle, x, y, Subtractive));
    else
        ShowPickCursor(HandleAt(x, y) >= 0);
}

void TColorCube::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Cleared before the base handler runs, so no handle is held once the button is released.
    DraggedHandle = -1;
    TColorPanel::MouseUp(button, shift, x, y);
}

void TColorCube::KeyDown(uint16_t& key, TShiftState shift)
{
    TColorPanel::KeyDown(key, shift);
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)
        return;
    // Arrow keys move the colour through CubeKeyMove, with Ctrl and Alt passed as modifiers. The
    // key is zeroed so it is not handled again further up.
    SetColor(CubeKeyMove(Current, key, shift & ssCtrl, shift & ssAlt, Subtractive));
    key = 0;
}
