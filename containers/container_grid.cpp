// The grid of a container: dots, crosses, dashed or solid lines, or a
// checkerboard on the nodes i x GridSizeX, j x GridSizeY of the flat plane,
// beneath or above the content, wherever nodes lie at least 5 pixels apart.

#include "containers/custom_container.h"

#include "containers/clip_scope.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/ext_lines.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/raster_operations.h"

#include <algorithm>

#include <cmath>
#include <cstdint>

namespace {

// Nodes closer than this (pixels) are not drawn.
constexpr double SmallestGridSpacing = 5;

constexpr double GridDash[] = {2, 2};

// The arm of a cross: 5 pixels from an 18-pixel spacing on, shorter below.
int CrossArm(double SpacingY)
{
    if (SpacingY > 18)
        return 5;
    return std::max(0, int(std::nearbyint(SpacingY)) / 2 - 4);
}

} // namespace

void TCustomContainer::SetShowGrid(bool Value)
{
    if (Value == FShowGrid)
        return;
    FShowGrid = Value;
    RedrawAll(true, true);
}

void TCustomContainer::SetGridType(TContainerGridType Value)
{
    if (Value == FGridType)
        return;
    FGridType = Value;
    if (FShowGrid)
        RedrawAll(true, true);
}

void TCustomContainer::SetGridColor(TColor Value)
{
    FGridColor = Value;
    if (FShowGrid)
        RedrawAll(true, true);
}

void TCustomContainer::SetGridSizeX(double Value)
{
    FGridSizeX = Value;
    if (FShowGrid)
        RedrawAll(true, true);
}

void TCustomContainer::SetGridSizeY(double Value)
{
    FGridSizeY = Value;
    if (FShowGrid)
        RedrawAll(true, true);
}

TFlatRect TCustomContainer::GetGridRect() { return GetBufferRect(); }

bool TCustomContainer::DrawGrid(TCanvas& Canvas, const TRect& Rect, bool Beneath, int OffsetX, int OffsetY)
{
    const int type = GetGridType();
    const bool thisPass = (type % 2 == 0) == Beneath;
    if (!thisPass)
        return false;
    // A grid that cannot be drawn must never stop the content pass.
    try {
        TRect area;
        FlatRectToDevice(GetGridRect(), area);
        if (!IsEmptyRect(Rect))
            area = RectIntersection(Rect, area);
        if (IsEmptyRect(area))
            return thisPass;
        const double sx = GetGridSizeX() * FViewScale;
        const double sy = GetGridSizeY() * FViewScale;
        if (!(sx >= SmallestGridSpacing && sy >= SmallestGridSpacing))
            return thisPass;
        const HDC dc = Canvas.GetHandle();
        TClipScope clip(dc);
        struct TRestore {
            TCanvas& Canvas;
            ~TRestore()
            {
                Canvas.Pen.Mode = pmCopy;
                Canvas.Pen.Width = 1;
                Canvas.Pen.Style = psSolid;
                Canvas.CopyMode = SRCCOPY;
            }
        } restore{Canvas};
        IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
        TFlatRect flat;
        DeviceRectToFlat({OffsetX, OffsetY, OffsetX + ContentBitmap->GetWidth(), OffsetY + ContentBitmap->GetHeight()},
                         flat);
        DrawGridLook(Canvas, type / 2, flat, OffsetX, OffsetY);
    } catch (const std::exception&) {
        // Swallowed on purpose: the content matters more than its grid.
    }
    return thisPass;
}

void TCustomContainer::DrawGridLook(TCanvas& Canvas, int Look, const TFlatRect& Flat, int OffsetX, int OffsetY)
{
    const double gx = GetGridSizeX();
    const double gy = GetGridSizeY();
    // Indices are 64-bit and nodes i x step: survey coordinates of millions
    // of metres on a millimetre grid pass the 32-bit range.
    const int64_t firstColumn = int64_t(std::ceil(Flat.Left / gx));
    const int64_t lastColumn = int64_t(std::floor(Flat.Right / gx));
    const int64_t firstRow = int64_t(std::ceil(Flat.Bottom / gy));
    const int64_t lastRow = int64_t(std::floor(Flat.Top / gy));
    auto at = [&](int64_t i, int64_t j) {
        const TPoint p = FlatToDevice({double(i) * gx, double(j) * gy});
        return TPoint{p.X - OffsetX, p.Y - OffsetY};
    };
    const int width = ContentBitmap->GetWidth();
    const int height = ContentBitmap->GetHeight();
    switch (Look) {
    case 0:  // dots
        for (int64_t i = firstColumn; i <= lastColumn; ++i)
            for (int64_t j = firstRow; j <= lastRow; ++j) {
                const TPoint p = at(i, j);
                Canvas.SetPixels(p.X, p.Y, FGridColor);
            }
        break;
    case 1: {  // crosses
        Canvas.Pen.Style = psSolid;
        Canvas.Pen.Width = 1;
        Canvas.Pen.Mode = pmCopy;
        Canvas.Pen.Color = GetGridColor();
        const int arm = CrossArm(GetGridSizeY() * FViewScale);
        for (int64_t i = firstColumn; i <= lastColumn; ++i)
            for (int64_t j = firstRow; j <= lastRow; ++j) {
                const TPoint p = at(i, j);
                Canvas.MoveTo(p.X - arm, p.Y);
                Canvas.LineTo(p.X + arm + 1, p.Y);
                Canvas.MoveTo(p.X, p.Y - arm);
                Canvas.LineTo(p.X, p.Y + arm + 1);
            }
        break;
    }
    case 2:    // dashes
    case 3: {  // lines
        Canvas.Pen.Style = psSolid;
        Canvas.Pen.Width = 1;
        Canvas.Pen.Mode = pmCopy;
        Canvas.Pen.Color = GetGridColor();
        const HDC dc = Canvas.GetHandle();
        SetBkMode(dc, TRANSPARENT);
        auto line = [&](TPoint a, TPoint b) {
            if (Look == 3) {
                Canvas.MoveTo(a.X, a.Y);
                Canvas.LineTo(b.X, b.Y);
                return;
            }
            const TPoint points[] = {a, b};
            DrawDashedPolyline(Canvas.GetHandle(), points, 2, GridDash, 1, false, 1, false);
        };
        for (int64_t i = firstColumn; i <= lastColumn; ++i) {
            const int x = at(i, 0).X;
            line({x, 0}, {x, height});
        }
        for (int64_t j = firstRow; j <= lastRow; ++j) {
            const int y = at(0, j).Y;
            line({0, y}, {width, y});
        }
        SetBkMode(dc, OPAQUE);
        break;
    }
    default: {  // squares: a checkerboard of the cells with i + j odd
        Canvas.Brush.Style = bsSolid;
        Canvas.Brush.Color = GetGridColor();
        for (int64_t i = int64_t(std::floor(Flat.Left / gx)); i <= int64_t(std::ceil(Flat.Right / gx)); ++i)
            for (int64_t j = int64_t(std::floor(Flat.Bottom / gy)); j <= int64_t(std::ceil(Flat.Top / gy)); ++j) {
                if ((i + j) % 2 == 0)
                    continue;
                // From node (i, j) at the bottom left to node (i + 1, j + 1),
                // so that neighbouring cells share no pixel.
                const TPoint p = at(i, j);
                const TPoint q = at(i + 1, j + 1);
                Canvas.FillRect({p.X, q.Y, q.X, p.Y});
            }
        break;
    }
    }
}
