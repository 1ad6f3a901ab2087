/*
 * Implements regions and clip regions on QRegion. The builders turn corners with exclusive right
 * and bottom edges into QRect's inclusive corners through ToQRect. GetRgnBox and GetClipBox turn
 * them back through FromQRect. The clip functions read the context's current clip, where having
 * none means the whole device, combine it in device pixels, and store the result with SetClip,
 * which also returns the result's kind from RegionKind.
 */
#include "platform/drawing/regions.h"

#include <QPolygon>

namespace {

QRect ToQRect(int Left, int Top, int Right, int Bottom)
{
    // Reversed corners are swapped, and the exclusive edges become inclusive. For example, (10, 5,
    // 0, 0) becomes the QRect from (0, 0) to (9, 4), ten pixels by five.
    return QRect(QPoint(std::min(Left, Right), std::min(Top, Bottom)),
                 QPoint(std::max(Left, Right) - 1, std::max(Top, Bottom) - 1));
}

// The inverse of ToQRect: one is added back to the inclusive right and bottom.
TRect FromQRect(const QRect& R) { return {R.left(), R.top(), R.right() + 1, R.bottom() + 1}; }

// The clip region of dc, or the whole device when it has none.
QRegion CurrentClip(TDeviceContext& dc) { return dc.DrawableRegion(); }

int SetClip(TDeviceContext& dc, const QRegion& Region)
{
    dc.SetClip(Region);
    return RegionKind({Region});
}

}  // namespace

int RegionKind(const TRegion& Region)
{
    if (Region.Pixels.isEmpty())
        return NULLREGION;
    // The count comes from QRegion's split into rectangles, so an L shape or an ellipse reports
    // COMPLEXREGION.
    return Region.Pixels.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

TRegion CreateRectRgn(int Left, int Top, int Right, int Bottom) { return {QRegion(ToQRect(Left, Top, Right, Bottom))}; }

TRegion CreateRectRgnIndirect(const TRect& R) { return CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom); }

TRegion CreateEllipticRgn(int Left, int Top, int Right, int Bottom)
{
    return {QRegion(ToQRect(Left, Top, Right, Bottom), QRegion::Ellipse)};
}

TRegion CreatePolygonRgn(const TPoint* Points, int Count, int FillMode)
{
    QPolygon polygon;
    for (int i = 0; i < Count; ++i)
        polygon << QPoint(Points[i].X, Points[i].Y);
    // Any FillMode other than WINDING, including unknown values, gets the odd-even fill.
    return {QRegion(polygon, FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill)};
}

int CombineRgn(TRegion& Dest, const TRegion& A, const TRegion& B, int Mode)
{
    switch (Mode) {
    case RGN_AND: Dest.Pixels = A.Pixels & B.Pixels; break;
    case RGN_OR: Dest.Pixels = A.Pixels | B.Pixels; break;
    case RGN_XOR: Dest.Pixels = A.Pixels ^ B.Pixels; break;
    case RGN_DIFF: Dest.Pixels = A.Pixels - B.Pixels; break;
    case RGN_COPY: Dest.Pixels = A.Pixels; break;
    // An unknown mode leaves Dest unchanged.
    default: return ERROR;
    }
    return RegionKind(Dest);
}

int OffsetRgn(TRegion& Region, int DX, int DY)
{
    Region.Pixels.translate(DX, DY);
    return RegionKind(Region);
}

int GetRgnBox(const TRegion& Region, TRect& Box)
{
    // An empty region gives an all-zero box.
    Box = Region.Pixels.isEmpty() ? TRect{} : FromQRect(Region.Pixels.boundingRect());
    return RegionKind(Region);
}

bool PtInRegion(const TRegion& Region, int X, int Y) { return Region.Pixels.contains(QPoint(X, Y)); }

bool RectInRegion(const TRegion& Region, const TRect& R)
{
    return Region.Pixels.intersects(ToQRect(R.Left, R.Top, R.Right, R.Bottom));
}

bool EqualRgn(const TRegion& A, const TRegion& B) { return A.Pixels == B.Pixels; }

int SelectClipRgn(HDC DC, const TRegion* Region)
{
    TDeviceContext& dc = DeviceContext(DC);
    if (!Region) {
        // nullopt removes the clip. SIMPLEREGION then stands for the whole device as a single
        // rectangle.
        dc.SetClip(std::nullopt);
        return SIMPLEREGION;
    }
    return SetClip(dc, Region->Pixels);
}

int ExtSelectClipRgn(HDC DC, const TRegion* Region, int Mode)
{
    TDeviceContext& dc = DeviceContext(DC);
    // A null region only has a meaning for RGN_COPY, where it removes the clip.
    if (!Region)
        return Mode == RGN_COPY ? SelectClipRgn(DC, nullptr) : ERROR;
    TRegion combined;
    // With RGN_COPY the intersection is computed but not used, and Region itself is selected.
    if (CombineRgn(combined, {CurrentClip(dc)}, *Region, Mode == RGN_COPY ? RGN_AND : Mode) == ERROR)
        return ERROR;
    return SetClip(dc, Mode == RGN_COPY ? Region->Pixels : combined.Pixels);
}

int GetClipRgn(HDC DC, TRegion& Region)
{
    const TDeviceContext& dc = DeviceContext(DC);
    // When there is no clip, Region is left unchanged.
    if (!dc.State().Clip)
        return 0;
    Region.Pixels = *dc.State().Clip;
    return 1;
}

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom)
{
    TDeviceContext& dc = DeviceContext(DC);
    // The logical rectangle is mapped to device pixels first, because the clip is kept in device
    // pixels.
    const QRegion r = dc.DeviceTransform().map(QRegion(ToQRect(Left, Top, Right, Bottom)));
    return SetClip(dc, CurrentClip(dc) & r);
}

int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom)
{
    TDeviceContext& dc = DeviceContext(DC);
    const QRegion r = dc.DeviceTransform().map(QRegion(ToQRect(Left, Top, Right, Bottom)));
    return SetClip(dc, CurrentClip(dc) - r);
}

int OffsetClipRgn(HDC DC, int DX, int DY)
{
    TDeviceContext& dc = DeviceContext(DC);
    if (!dc.State().Clip)
        return SIMPLEREGION;
    // DX and DY move the device-pixel clip directly, without the context's transform.
    return SetClip(dc, dc.State().Clip->translated(DX, DY));
}

int GetClipBox(HDC DC, TRect& Box)
{
    TDeviceContext& dc = DeviceContext(DC);
    const QRegion clip = CurrentClip(dc);
    bool invertible = false;
    const QTransform toLogical = dc.DeviceTransform().inverted(&invertible);
    // The box is mapped back to logical pixels, and a transform that cannot be inverted gives an
    // empty box.
    if (clip.isEmpty() || !invertible) {
        Box = {};
        return NULLREGION;
    }
    Box = FromQRect(toLogical.mapRect(clip.boundingRect()));
    return RegionKind({clip});
}

bool FillRgn(HDC DC, const TRegion& Region, const TBrush& Brush)
{
    DeviceContext(DC).FillRegion(Region.Pixels, Brush);
    return true;
}
