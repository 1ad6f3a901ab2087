#pragma once
// Regions: sets of whole pixels built from rectangles, ellipses and
// polygons and combined with each other, and the clip region of a device
// context built from them. A region is a value (TRegion); the clip region
// is kept in device pixels, as the other system kept it.

#include "platform/drawing/device_context.h"
#include "platform/drawing/point_rect.h"

#include <QRegion>

// What a region holds: nothing, one rectangle or more than one; ERROR when
// an operation failed.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// How CombineRgn and ExtSelectClipRgn combine two regions.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

struct TRegion {
    QRegion Pixels;
};

// The pixels of the rectangle, the ellipse inside it, and the polygon
// (alternate or winding fill): a pixel belongs when its top-left corner
// lies inside, so right and bottom edges are left out.
TRegion CreateRectRgn(int Left, int Top, int Right, int Bottom);
TRegion CreateRectRgnIndirect(const TRect& R);
TRegion CreateEllipticRgn(int Left, int Top, int Right, int Bottom);
TRegion CreatePolygonRgn(const TPoint* Points, int Count, int FillMode);

// Dest := A combined with B by Mode (B is not used by RGN_COPY); the kind
// of the result.
int CombineRgn(TRegion& Dest, const TRegion& A, const TRegion& B, int Mode);
int OffsetRgn(TRegion& Region, int DX, int DY);
int GetRgnBox(const TRegion& Region, TRect& Box);
bool PtInRegion(const TRegion& Region, int X, int Y);
bool RectInRegion(const TRegion& Region, const TRect& R);
bool EqualRgn(const TRegion& A, const TRegion& B);
int RegionKind(const TRegion& Region);

// The clip region of DC, all in device pixels. A null Region removes it.
int SelectClipRgn(HDC DC, const TRegion* Region);
int ExtSelectClipRgn(HDC DC, const TRegion* Region, int Mode);
// 1 and the clip region in Region, or 0 when DC has none.
int GetClipRgn(HDC DC, TRegion& Region);
// The clip region cut down to, or cut by, a logical rectangle.
int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom);
int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom);
int OffsetClipRgn(HDC DC, int DX, int DY);
// The logical rectangle around what drawing may reach.
int GetClipBox(HDC DC, TRect& Box);

// Fills Region (logical pixels) with the brush.
bool FillRgn(HDC DC, const TRegion& Region, const TBrush& Brush);
