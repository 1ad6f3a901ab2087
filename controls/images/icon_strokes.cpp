/*
 * Stroke helpers that draw into one 16-pixel icon square of a strip, offset by the square's left
 * edge x. Each sets the pen or brush colours it uses and leaves them set, but puts a pen width it
 * changed back to 1.
 */
#include "controls/images/icon_strokes.h"

#include <array>

void DrawPolyline(TCanvas& canvas, int x, std::initializer_list<TPoint> points, TColor color, int width)
{
    canvas.Pen.Color = color;
    canvas.Pen.Width = width;
    // The first point only moves the pen, so a single point draws nothing.
    bool first = true;
    for (const TPoint& p : points) {
        if (first)
            canvas.MoveTo(x + p.X, p.Y);
        else
            canvas.LineTo(x + p.X, p.Y);
        first = false;
    }
    canvas.Pen.Width = 1;
}

void DrawDocument(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(64, 64, 64);
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(x + 3, 1, x + 13, 15);
    canvas.Pen.Color = RGB(0, 0, 160);
    // Four text lines, at y 4, 6, 8 and 10, inside the sheet.
    for (int y = 4; y <= 11; y += 2) {
        canvas.MoveTo(x + 5, y);
        canvas.LineTo(x + 11, y);
    }
}

void DrawArrow(TCanvas& canvas, int x, int y, int dx, int dy, TColor color)
{
    canvas.Pen.Color = color;
    canvas.MoveTo(x, y);
    canvas.LineTo(x + 11 * dx, y + 11 * dy);
    const int tipX = x + 10 * dx;
    const int tipY = y + 10 * dy;
    // Each barb starts 3 back from the tip and 3 to one side; for dx 1, dy 0 they start at (tipX -
    // 3, tipY - 3) and (tipX - 3, tipY + 3).
    for (int side : {-1, 1}) {
        canvas.MoveTo(tipX - 3 * dx + 3 * side * dy, tipY - 3 * dy + 3 * side * dx);
        canvas.LineTo(tipX, tipY);
    }
}

void DrawTraverse(TCanvas& canvas, int x, std::initializer_list<TPoint> course, bool knownStart, bool knownEnd)
{
    DrawPolyline(canvas, x, course, RGB(0, 0, 200));
    canvas.Pen.Color = RGB(128, 0, 0);
    canvas.Brush.Color = RGB(230, 40, 40);
    auto known = [&](const TPoint& p) {
        const std::array<TPoint, 3> triangle {
            TPoint {x + p.X, p.Y - 3}, TPoint {x + p.X + 3, p.Y + 2}, TPoint {x + p.X - 3, p.Y + 2}};
        canvas.Polygon(triangle);
    };
    // Both ends read the course, so it must not be empty when either flag is set.
    if (knownStart)
        known(*course.begin());
    if (knownEnd)
        known(*(course.end() - 1));
}

void DrawCross(TCanvas& canvas, int x, int y, int size)
{
    canvas.Pen.Color = RGB(200, 0, 0);
    canvas.Pen.Width = 2;
    canvas.MoveTo(x, y);
    canvas.LineTo(x + size, y + size);
    canvas.MoveTo(x + size, y);
    canvas.LineTo(x, y + size);
    canvas.Pen.Width = 1;
}

void DrawPlus(TCanvas& canvas, int x, int y, int size)
{
    // The bars are 3 pixels thick; for size 8, bar is 2, so each bar spans offsets 2 to 5.
    const int bar = (size - 3) / 2;
    canvas.Brush.Color = RGB(0, 150, 0);
    canvas.FillRect({x + bar, y, x + bar + 3, y + size});
    canvas.FillRect({x, y + bar, x + size, y + bar + 3});
}
