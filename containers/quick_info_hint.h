#pragma once
// The quick-info hint: a short text drawn at a point of a canvas, either as
// a framed box in the tooltip colours or as a balloon with a shadow, a tail
// pointing at the point and an optional picture.

#include "platform/drawing/canvas.h"
#include "platform/drawing/point_rect.h"

#include <cstdint>
#include <string>

// The settings the hint drawing reads. The box is the default look.
struct THintStyle {
    // The balloon shows the hint picture.
    bool ShowImage = false;
    // 1 draws the balloon, any other value the box.
    uint8_t Style = 0;
    // Pixels the balloon's shadow lies down and to the left.
    int ShadowOffset = 4;
    // Pixels; the tail is twice as long.
    int TailSize = 8;
};

THintStyle& HintStyle();

// The text before the first "|" at X, Y in a box: 3 pixels of room left and
// right, 2 above and below.
void DrawQuickInfoBox(int X, int Y, const std::string& Hint, const TRect& ClientRect, TCanvas& Canvas);

// The balloon of the text before the first "|", its tail's tip at X, Y; it
// opens to the left when it would pass the right edge of ClientRect.
void DrawQuickInfoBalloon(int X, int Y, const std::string& Hint, const TRect& ClientRect, TCanvas& Canvas);

// A point of the ellipse with half axes a, b where the tail joins it,
// counted from the ellipse's top-right corner region; k sets the slope.
TPoint BalloonTailPoint(int a, int b, double k);

// How much the ellipse around a text box of half axes A, B is widened so
// that the box fits inside it when its height grows by T above and below;
// 0 when the tail has no length.
int BalloonWidening(int A, int B, int T);

// Where the parts of a balloon lie, in canvas pixels.
struct TBalloonLayout {
    int X = 0, Y = 0;    // top-left corner of the balloon
    int Width = 0, Height = 0;
    TRect TextRect;
    TPoint ImagePos;
    TPoint Tip, P1, P2;  // the tail triangle
    TRect Ellipse;       // the balloon without its shadow
    bool OpensLeft = false;
};

// The balloon's layout for a measured text of TextWidth x TextHeight
// (picture included) at X, Y.
TBalloonLayout LayoutBalloon(int X, int Y, int TextWidth, int TextHeight, int ImageWidth, int ImageHeight,
                             const TRect& ClientRect, const THintStyle& Style);
