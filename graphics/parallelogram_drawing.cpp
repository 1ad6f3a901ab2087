/*
 * Draws pictures into a parallelogram. Raster pictures go straight to their engine with three
 * corner points. Every other picture is drawn inside a scope that locks the canvas and installs a
 * world transform mapping a PictureBoxSize square onto the corners, then sets a stretch mode and
 * draws into that square. Bitmaps copy only their source pixels that fall in the canvas's clip
 * rectangle. The scope's destructor undoes the saved context state and then unlocks the canvas,
 * also on early returns.
 */
#include "graphics/parallelogram_drawing.h"

#include "foundation/geometry/parallelograms.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/raster_drawing.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/raster_operations.h"
#include "platform/text/rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this many source pixels, or this many units per source pixel, smoothing modes give way to
// COLORONCOLOR.
constexpr int64_t LargestSmoothedPicture = 16777216;
constexpr double LargestSmoothedRatio = 256;

// The source pixels First .. Last - 1 of one axis that show in the visible
// destination span, and where they lie on the destination.
struct TAxisPart {
    int DestFrom = 0;
    int DestTo = 0;
    int SourceFrom = 0;
    int SourceCount = 0;
};

// Dest: the whole destination span; Visible: its visible part; Source the
// bitmap's size along the axis; S source pixels a destination unit.
TAxisPart VisibleAxisPart(int DestFrom, int VisibleFrom, int VisibleTo, int Source, double S)
{
    // Floor and ceil widen the range to whole source pixels, so edge pixels that are only partly
    // visible are kept. For DestFrom 0, visible 10..30, Source 100 and S 0.5, this gives source
    // 5..15, drawn at 10..30.
    const int first = std::max(0, int(std::floor(S * (VisibleFrom - DestFrom))));
    const int last = std::min(Source, int(std::ceil(S * (VisibleTo - DestFrom))));
    return {DestFrom + RoundToInt32(first / S), DestFrom + RoundToInt32(last / S), first, last - first};
}

// The canvas locked and the context's saved state given back at the end
// of a scope.
class TParallelogramScope {
public:
    // The lock is taken before any state is saved. The destructor restores state only when
    // Transform succeeded, then unlocks.
    explicit TParallelogramScope(TCanvas& Canvas) : canvas_(Canvas) { Canvas.Lock(); }
    ~TParallelogramScope()
    {
        if (saved_ != 0)
            RestoreDC(canvas_.GetHandle(), saved_);
        canvas_.Unlock();
    }
    TParallelogramScope(const TParallelogramScope&) = delete;
    TParallelogramScope& operator=(const TParallelogramScope&) = delete;

    bool Transform(const TDoubleParallelogram& Corners)
    {
        // On failure SetParallelogramTransform has already restored the context, so saved_ stays 0
        // and the destructor skips RestoreDC.
        saved_ = SetParallelogramTransform(canvas_.GetHandle(), Corners.P0, Corners.P1, Corners.P2, PictureBoxSize);
        return saved_ != 0;
    }

private:
    TCanvas& canvas_;
    int saved_ = 0;
};

}  // namespace

int StretchModeForQuality(uint8_t Quality, int SourceWidth, int SourceHeight, double Ratio)
{
    static constexpr int modes[] = {COLORONCOLOR, BLACKONWHITE, WHITEONBLACK, HALFTONE};
    if (Quality > 3)
        return 0;
    // The product in 64 bits: 65536 x 65536 does not fit in 32.
    if (int64_t(SourceWidth) * SourceHeight > LargestSmoothedPicture || Ratio > LargestSmoothedRatio)
        return COLORONCOLOR;
    return modes[Quality];
}

int SetParallelogramTransform(HDC DC, const TDoublePoint& Corner1, const TDoublePoint& Corner2,
                              const TDoublePoint& Corner3, double BoxSize)
{
    if (SameDoublePoint(Corner1, Corner2) || SameDoublePoint(Corner2, Corner3) || SameDoublePoint(Corner1, Corner3))
        return 0;
    // The state is saved before the graphics mode changes, so that RestoreDC undoes both the mode
    // and the transform.
    const int saved = SaveDC(DC);
    const double k = 1 / BoxSize;
    XFORM x;
    // Logical X runs along Corner2 to Corner3 and logical Y along Corner1 to Corner2, each scaled
    // by 1/BoxSize. With BoxSize 1000, Corner1 (0,0), Corner2 (0,500) and Corner3 (200,500), the
    // point (1000,1000) maps to (200,500).
    x.eM11 = float((Corner3.X - Corner2.X) * k);
    x.eM12 = float((Corner3.Y - Corner2.Y) * k);
    x.eM21 = float((Corner2.X - Corner1.X) * k);
    x.eM22 = float((Corner2.Y - Corner1.Y) * k);
    x.eDx = float(Corner1.X);
    x.eDy = float(Corner1.Y);
    const auto tiny = [](float e) { return std::abs(e) < 1e-4f; };
    // With BoxSize 1000, entries below 1e-4 shrink the whole box to under 0.1 device units. The
    // check runs before the graphics mode is touched.
    const bool flat = tiny(x.eM11) && tiny(x.eM22) && tiny(x.eM21) && tiny(x.eM12);
    if (flat || SetGraphicsMode(DC, GM_ADVANCED) == 0 || !ModifyWorldTransform(DC, &x, MWT_RIGHTMULTIPLY)) {
        RestoreDC(DC, saved);
        return 0;
    }
    return saved;
}

bool StretchDrawBitmapClipped(const TRect& DestRect, TBitmap& Bitmap, TCanvas& Canvas, uint8_t StretchQuality)
{
    const int dw = DestRect.Width(), dh = DestRect.Height();
    const int bw = Bitmap.GetWidth(), bh = Bitmap.GetHeight();
    if (dw <= 0 || dh <= 0 || bw <= 0 || bh <= 0)
        return false;
    const double sx = double(bw) / dw, sy = double(bh) / dh;
    const TRect visible = RectIntersection(DestRect, Canvas.GetClipRect());
    if (IsEmptyRect(visible))
        return false;
    const TAxisPart x = VisibleAxisPart(DestRect.Left, visible.Left, visible.Right, bw, sx);
    const TAxisPart y = VisibleAxisPart(DestRect.Top, visible.Top, visible.Bottom, bh, sy);
    // Rounding can leave no source pixel inside the visible span.
    if (x.SourceCount <= 0 || y.SourceCount <= 0)
        return false;
    const HDC dc = Canvas.GetHandle();
    if (StretchQuality != KeepStretchMode)
        SetStretchBltMode(dc, StretchModeForQuality(StretchQuality, x.SourceCount, y.SourceCount, std::max(sx, sy)));
    const HDC source = Bitmap.Canvas().GetHandle();
    const int w = x.DestTo - x.DestFrom, h = y.DestTo - y.DestFrom;
    // TransparentBlt has no raster operation, so the canvas's copy mode applies only to
    // StretchBlt.
    if (Bitmap.Transparent)
        TransparentBlt(dc, x.DestFrom, y.DestFrom, w, h, source, x.SourceFrom, y.SourceFrom, x.SourceCount,
                       y.SourceCount, Bitmap.GetTransparentColor());
    else
        StretchBlt(dc, x.DestFrom, y.DestFrom, w, h, source, x.SourceFrom, y.SourceFrom, x.SourceCount, y.SourceCount,
                   Canvas.CopyMode);
    return true;
}

void DrawGraphicInParallelogram(TCanvas* Canvas, const TDoubleParallelogram& Corners, TGraphic* Graphic,
                                uint8_t StretchQuality, bool /*TextAsPaths*/)
{
    if (Canvas == nullptr || Graphic == nullptr)
        return;
    const int width = Graphic->GetWidth(), height = Graphic->GetHeight();
    if (width < 1 || height < 1)
        return;
    // Raster pictures skip the scope, so no lock, transform or saved state is involved.
    if (auto* raster = dynamic_cast<TRaster*>(Graphic)) {
        // The raster engine draws onto the upper-left, upper-right and
        // lower-left corners itself.
        raster->Smooth = StretchQuality == 3;
        const TDoublePoint upperRight = DoubleParallelogramCorner(Corners);
        const TGpPointF dest[3] = {{float(Corners.P0.X), float(Corners.P0.Y)},
                                   {float(upperRight.X), float(upperRight.Y)},
                                   {float(Corners.P1.X), float(Corners.P1.Y)}};
        DrawRaster(*raster, Canvas->GetHandle(), dest, nullptr, nullptr, {0, 0, float(width), float(height)});
        return;
    }
    // The scope exists before Transform, so a failed transform still unlocks the canvas.
    TParallelogramScope scope(*Canvas);
    if (!scope.Transform(Corners))
        return;
    if (StretchQuality != KeepStretchMode) {
        // Device units that one picture pixel takes along each side.
        const double ratio = std::max(DoublePointDistance(Corners.P0, Corners.P1) / height,
                                      DoublePointDistance(Corners.P1, Corners.P2) / width);
        // The P0-P1 side spans the picture's height and the P1-P2 side its width. A 2000-unit side
        // over 100 pixels gives 20.
        SetStretchBltMode(Canvas->GetHandle(), StretchModeForQuality(StretchQuality, width, height, ratio));
    }
    // The box is in logical units, which the transform stretches onto the parallelogram.
    const TRect box = Rect(0, 0, int(PictureBoxSize), int(PictureBoxSize));
    if (auto* bitmap = dynamic_cast<TBitmap*>(Graphic))
        StretchDrawBitmapClipped(box, *bitmap, *Canvas, StretchQuality);
    else
        Canvas->StretchDraw(box, *Graphic);
}
