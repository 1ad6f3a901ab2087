#pragma once
// Drawing raster pictures: the level whose resolution suits the output is
// chosen, and its cells that meet the visible part are brought into memory
// and drawn, each into its own parallelogram of the destination.

#include "graphics/raster.h"
#include "platform/drawing/gdiplus.h"

#include <QPainter>

// Source (level-0 pixels) of Raster drawn onto the parallelogram Dest
// (upper-left, upper-right and lower-left corners, logical units of DC).
// Clip (logical) limits the cells drawn; without one the context's clip
// box does. The level is the coarsest whose Scale is not above the source
// pixels a device unit takes, else the first drawn one; the raster's
// Smooth chooses smoothing, Transparent its colour key and Gamma a gamma;
// without Attributes the manager's shared ones are used. Nothing is drawn
// for a destination without extent; failures leave the rest undrawn.
void DrawRaster(TRaster& Raster, HDC DC, const TGpPointF Dest[3], const TRect* Clip,
                const TRasterAttributes* Attributes, const TGpRectF& Source);

// Source (level-0 pixels) of Level drawn by Graphics (which carries the
// smoothing) onto Dest: each cell of the level that meets Source, and
// whose parallelogram meets Clip when given, is ensured and drawn whole.
void DrawRasterLevel(TRasterLevel& Level, QPainter& Graphics, const TGpPointF Dest[3], const QRectF* Clip,
                     const TRasterAttributes& Attributes, const TGpRectF& Source);
