#pragma once
// The 24 handles of the interactive frame around a selected device
// rectangle: 0..7 resize (corners and side middles, clockwise from the
// left-top corner, 7 px outside), 8..15 rotate (the same order, 14 px
// outside the corners and 16 px outside the side middles), 16..23 shear
// (beside the corners, 16 px out along the sides).

#include "foundation/geometry/geometry_records.h"
#include "platform/system/standard_cursors.h"

inline constexpr int RectHandleCount = 24;

// The position of handle Index around R; P is left untouched when Index is
// outside 0..23. Positions stop at the ends of the 32-bit range.
void GetHandlePoint(const TRect& R, int Index, TPoint& P);

// The mouse cursor of handle Index: sizing cursors for the resize handles,
// rotate and shear cursors for the others; crDefault outside 0..23.
TCursor GetHandleCursor(int Index);

// The handle nearest to P closer than 7 px (squared distance below 49), the
// lower index on ties; -1 when there is none.
int HandleAtPoint(const TRect& R, const TPoint& P);

// Adjusts R, dragged by the resize handle Handle (0..7), so that
// width : height = |RatioX / RatioY|, with the device Y axis down. A corner
// handle enlarges the side that is too short, keeping the opposite corner;
// a middle handle sets the other side, centred. R is left unchanged for a
// handle outside 0..7 and for a ratio that is zero, infinite or NaN.
void ResizeRectProportionally(TRect& R, int Handle, double RatioX, double RatioY);
