#pragma once
// The strokes the program's icons are drawn from. Each icon is a 16 x 16
// square of a strip; X is the left edge of its square, and the strip's
// magenta is transparent.

#include "platform/drawing/canvas.h"

#include <initializer_list>

inline constexpr int KelvoIconSize = 16;

// A line through Points in Color, Width pixels wide.
void DrawPolyline(TCanvas& canvas, int x, std::initializer_list<TPoint> points, TColor color, int width = 1);
// A sheet of paper with lines of text.
void DrawDocument(TCanvas& canvas, int x);
// An arrow of 11 pixels from (X, Y) in the direction (DX, DY), one of the
// four screen directions.
void DrawArrow(TCanvas& canvas, int x, int y, int dx, int dy, TColor color);
// A traverse: its course through the points, a known point as a triangle
// at each end that has one.
void DrawTraverse(TCanvas& canvas, int x, std::initializer_list<TPoint> course, bool knownStart, bool knownEnd);
// A red diagonal cross of Size pixels with its top left corner at (X, Y).
void DrawCross(TCanvas& canvas, int x, int y, int size);
// A green plus of Size pixels with its top left corner at (X, Y).
void DrawPlus(TCanvas& canvas, int x, int y, int size);
