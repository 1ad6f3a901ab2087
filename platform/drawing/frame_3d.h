#pragma once
// Frame3D: the rings of a three-dimensional frame drawn with two colours,
// the way panels draw their bevels.

#include "platform/drawing/colors.h"
#include "platform/drawing/point_rect.h"

class TCanvas;

// Draws Width one-pixel rings inside Rect, outermost first: the top and left
// edges of each ring in TopColor, its right and bottom edges (with the
// top-right and bottom-left corners) in BottomColor. Rect shrinks by Width
// on every side. The canvas's brush is left solid in BottomColor.
void Frame3D(TCanvas& Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);
