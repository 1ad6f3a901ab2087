#pragma once
// The view-change animation: between the old and the new rectangle of a
// view it moves an inverted frame or zooms the old picture, in a fixed time
// with an eased speed.

#include "platform/drawing/colors.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/point_rect.h"

// 0 no animation, 1 inverted frames, 2 zooming image.
inline int AnimationStyle = 2;
// Milliseconds of one animation.
inline int AnimationDuration = 400;
// A fast animation lasts AnimationDuration divided by this; 0 skips them.
inline int AnimationFastDivisor = 0;

// Slow at both ends: (sin((x - 0.5) pi) + 1) / 2 for x in 0..1.
double AnimateEase(double X);

// One frame of the zooming image: the strips Current covered and New does
// not are filled with the brush (over the whole width or height of Clip),
// then SourceRect of Source is copied stretched into New.
void AnimateFrame(TCanvas& Canvas, const TRect& Current, const TRect& New, const TRect& Clip, TCanvas& Source,
                  const TRect& SourceRect);

// Animates the view change from FromRect to ToRect on Canvas, showing
// SourceRect of SourceCanvas (zooming image) or a frame; every frame is
// shown at once. Runs on the clock without handling input; errors end it
// silently. Returns the number of frames drawn.
int AnimateRect(TCanvas& Canvas, const TRect& FromRect, const TRect& ToRect, TCanvas& SourceCanvas,
                const TRect& SourceRect, TColor FillColor, bool Fast);
