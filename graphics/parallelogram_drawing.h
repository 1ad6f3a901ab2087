#pragma once
// Pictures drawn into a parallelogram given by three device corners, so
// that they shift, scale, rotate and shear together with a figure: the
// world transform that maps a square box onto the parallelogram, the
// stretch mode for a quality, and the clipped stretched copy of bitmaps.

#include "foundation/geometry/geometry_records.h"
#include "platform/drawing/bitmap.h"

#include <cstdint>

// Stretch qualities: 0 COLORONCOLOR, 1 BLACKONWHITE, 2 WHITEONBLACK,
// 3 HALFTONE; KeepStretchMode leaves the context's mode alone.
inline constexpr uint8_t KeepStretchMode = 255;

// The box that every picture is drawn into, mapped onto the parallelogram.
inline constexpr double PictureBoxSize = 1000;

// The stretch mode of Quality for a source of that size drawn Ratio device
// units a source pixel: COLORONCOLOR above 16,777,216 source pixels or a
// Ratio above 256, else the quality's mode; 0 for a quality above 3.
int StretchModeForQuality(uint8_t Quality, int SourceWidth, int SourceHeight, double Ratio);

// Saves the context's state and multiplies in (on the right) the transform
// that takes logical (0, 0) to Corner1, (0, BoxSize) to Corner2 and
// (BoxSize, BoxSize) to Corner3. Returns the saved state's number for
// RestoreDC, or 0 (the state unchanged) when two corners are equal, the
// transform has no extent or the context refuses it.
int SetParallelogramTransform(HDC DC, const TDoublePoint& Corner1, const TDoublePoint& Corner2,
                              const TDoublePoint& Corner3, double BoxSize);

// Bitmap stretched onto DestRect with the canvas's copy mode (SRCINVERT
// mixes by xor), only its part inside the canvas's clip rectangle: the
// visible source pixels are copied to where they lie in the whole
// picture, each covering whole destination units when enlarging. A
// transparent bitmap leaves its transparent colour out. False when nothing
// was copied.
bool StretchDrawBitmapClipped(const TRect& DestRect, TBitmap& Bitmap, TCanvas& Canvas, uint8_t StretchQuality);

// Graphic drawn into the parallelogram Corners (its top-left, bottom-left
// and bottom-right corners): raster pictures by their engine (smoothed for
// quality 3), bitmaps by StretchDrawBitmapClipped, other
// pictures by their own stretched drawing, into the box PictureBoxSize
// square under SetParallelogramTransform. Degenerate corners, a missing or
// empty picture draw nothing; the context's state is given back, also on
// failure. Metafiles replay under the transform as a whole, texts
// included, so TextAsPaths changes nothing.
void DrawGraphicInParallelogram(TCanvas* Canvas, const TDoubleParallelogram& Corners, TGraphic* Graphic,
                                uint8_t StretchQuality, bool TextAsPaths);
