#include "foundation/geometry/rect_handles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/cursors/cursors.h"
#include "platform/text/rounding.h"

namespace {

// Which coordinate of the rectangle a handle stands on: the lesser bound
// (Left or Top), the middle, or the greater bound (Right or Bottom).
enum TAnchor { aLow, aMid, aHigh };

struct THandleSpot {
    TAnchor x;
    int dx;
    TAnchor y;
    int dy;
    TCursor cursor;
};

constexpr THandleSpot HandleSpots[RectHandleCount] = {
    // Resize.
    {aLow, -7, aLow, -7, crSizeNWSE},
    {aMid, 0, aLow, -7, crSizeNS},
    {aHigh, 7, aLow, -7, crSizeNESW},
    {aHigh, 7, aMid, 0, crSizeWE},
    {aHigh, 7, aHigh, 7, crSizeNWSE},
    {aMid, 0, aHigh, 7, crSizeNS},
    {aLow, -7, aHigh, 7, crSizeNESW},
    {aLow, -7, aMid, 0, crSizeWE},
    // Rotate.
    {aLow, -14, aLow, -14, CursorRotateLeftTop},
    {aMid, 0, aLow, -16, CursorRotateTop},
    {aHigh, 14, aLow, -14, CursorRotateRightTop},
    {aHigh, 16, aMid, 0, CursorRotateRight},
    {aHigh, 14, aHigh, 14, CursorRotateRightBottom},
    {aMid, 0, aHigh, 16, CursorRotateBottom},
    {aLow, -14, aHigh, 14, CursorRotateLeftBottom},
    {aLow, -16, aMid, 0, CursorRotateLeft},
    // Shear.
    {aLow, 0, aLow, -16, CursorShearTopRight},
    {aHigh, 0, aLow, -16, CursorShearTopLeft},
    {aHigh, 16, aLow, 0, CursorShearRightDown},
    {aHigh, 16, aHigh, 0, CursorShearRightUp},
    {aHigh, 0, aHigh, 16, CursorShearBottomLeft},
    {aLow, 0, aHigh, 16, CursorShearBottomRight},
    {aLow, -16, aHigh, 0, CursorShearLeftUp},
    {aLow, -16, aLow, 0, CursorShearLeftDown},
};

// The coordinate of an anchor plus an offset; the middle truncates toward
// zero, and the sum stops at the ends of the 32-bit range.
int32_t AnchorCoordinate(TAnchor anchor, int32_t low, int32_t high, int offset)
{
    int64_t base = low;
    if (anchor == aMid)
        base = (int64_t(low) + high) / 2;
    else if (anchor == aHigh)
        base = high;
    return int32_t(std::clamp<int64_t>(base + offset, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

bool ValidHandle(int index)
{
    return index >= 0 && index < RectHandleCount;
}

}  // namespace

void GetHandlePoint(const TRect& R, int Index, TPoint& P)
{
    if (!ValidHandle(Index))
        return;
    const THandleSpot& spot = HandleSpots[Index];
    P = {AnchorCoordinate(spot.x, R.Left, R.Right, spot.dx),
         AnchorCoordinate(spot.y, R.Top, R.Bottom, spot.dy)};
}

TCursor GetHandleCursor(int Index)
{
    return ValidHandle(Index) ? HandleSpots[Index].cursor : crDefault;
}

int HandleAtPoint(const TRect& R, const TPoint& P)
{
    constexpr int64_t reach = 7;
    int found = -1;
    int64_t nearest = reach * reach;
    for (int i = 0; i < RectHandleCount; ++i) {
        TPoint h;
        GetHandlePoint(R, i, h);
        const int64_t dx = int64_t(P.X) - h.X;
        const int64_t dy = int64_t(P.Y) - h.Y;
        if (std::abs(dx) >= reach || std::abs(dy) >= reach)
            continue;
        const int64_t d2 = dx * dx + dy * dy;
        if (d2 < nearest) {
            nearest = d2;
            found = i;
        }
    }
    return found;
}

void ResizeRectProportionally(TRect& R, int Handle, double RatioX, double RatioY)
{
    if (Handle < 0 || Handle > 7)
        return;
    // A zero height ratio stands for "as flat as can be"; a zero, infinite
    // or undefined width : height ratio gives no rectangle at all.
    if (RatioY == 0)
        RatioY = 1e-33;
    const double k = std::fabs(RatioX / RatioY);
    if (!(k > 0) || !std::isfinite(k))
        return;

    double left = R.Left, top = R.Top, right = R.Right, bottom = R.Bottom;
    const double w = std::fabs(right - left);
    const double h = std::fabs(bottom - top);
    double wantH = w / k;
    if (wantH == 0)
        wantH = 1e-33;
    const double wantW = h * k;
    const bool wide = k >= std::fabs(wantW / wantH);
    switch (Handle) {
    case 0:  // left-top
        if (wide)
            top = bottom - wantH;
        else
            left = right - wantW;
        break;
    case 2:  // right-top
        if (wide)
            top = bottom - wantH;
        else
            right = left + wantW;
        break;
    case 4:  // right-bottom
        if (wide)
            bottom = top + wantH;
        else
            right = left + wantW;
        break;
    case 6:  // left-bottom
        if (wide)
            bottom = top + wantH;
        else
            left = right - wantW;
        break;
    case 1:  // top and bottom middles
    case 5:
        left = (left + right - wantW) / 2;
        right = left + wantW;
        break;
    default:  // 3 and 7, the right and left middles
        top = (top + bottom - wantH) / 2;
        bottom = top + wantH;
        break;
    }
    R = {RoundToInt32(left), RoundToInt32(top), RoundToInt32(right), RoundToInt32(bottom)};
}
