/*
 * Implements the pixel copies between device contexts with QPainter. BitBlt and StretchBlt turn
 * their corners and signed sizes into spans and hand them to Blit. Blit sends sourceless
 * operations to PatBlt, maps the others to a composition mode, and then draws either straight from
 * the source image or from a copied and mirrored one. Each drawing path gets its painter from
 * BeginGdiBlit and reports what it drew with MarkTouched. PatBlt and AlphaBlend also call
 * ForgetPainterSetup after changing the painter's pen, brush or transform. AlphaBlend blends pixel
 * by pixel in its own loop.
 */
#include "platform/drawing/raster_operations.h"

#include "platform/drawing/system_colors.h"

#include <cmath>
#include <optional>

namespace {

// SRCCOPY can use SourceOver instead of Source because every source pixel reaching a painter is
// opaque RGB32. Blit returns false when this gives nullopt.
std::optional<QPainter::CompositionMode> SourceComposition(std::uint32_t Rop)
{
    switch (Rop) {
    case SRCCOPY: return QPainter::CompositionMode_SourceOver;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE: return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case NOTSRCERASE: return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT: return QPainter::RasterOp_NotSourceOrDestination;
    default: return std::nullopt;
    }
}

// Blit checks these before it touches the source context, so for them the source is never read.
bool IsSourceless(std::uint32_t Rop)
{
    return Rop == PATCOPY || Rop == PATINVERT || Rop == DSTINVERT || Rop == BLACKNESS || Rop == WHITENESS;
}

// The source's pixels under the logical rectangle, opaque and 32-bit; a
// one-bit source in the destination's text and background colours.
QImage SourcePixels(TDeviceContext& Source, const QRect& Logical, const TDeviceContext& Dest)
{
    const QRect device = Source.DeviceTransform().mapRect(Logical);
    QImage pixels = Source.Device().copy(device);
    // Qt's index 0 takes the text colour and index 1 the background colour, which matches the
    // header's rule for 0 and 1 bits. The conversion below then fixes these colours into the
    // pixels.
    if (pixels.format() == QImage::Format_Mono || pixels.format() == QImage::Format_MonoLSB)
        pixels.setColorTable({ToQColor(Dest.State().TextColor).rgb(), ToQColor(Dest.State().BkColor).rgb()});
    // RGB32 carries no alpha, so every copied source pixel becomes opaque.
    return pixels.convertToFormat(QImage::Format_RGB32);
}

// A logical rectangle from a corner and a size that may be negative,
// with whether it was flipped along each axis.
struct TSpan {
    QRect Rect;
    bool FlipX = false;
    bool FlipY = false;
};

// Example: X 10 with Width -4 gives a rectangle at x 6 of width 4 with FlipX set. A zero size
// gives an empty rectangle, which the later steps skip.
TSpan Span(int X, int Y, int Width, int Height)
{
    TSpan s;
    s.FlipX = Width < 0;
    s.FlipY = Height < 0;
    s.Rect = QRect(s.FlipX ? X + Width : X, s.FlipY ? Y + Height : Y, std::abs(Width), std::abs(Height));
    return s;
}

// The source rectangle's pixels, mirrored where the two spans differ in
// direction, ready to be drawn into the destination span.
std::optional<QImage> StretchSource(TDeviceContext& Dest, const TSpan& To, HDC Source, const TSpan& From)
{
    // Either span being empty means nothing is drawn, and Blit still returns true.
    if (To.Rect.isEmpty() || From.Rect.isEmpty())
        return std::nullopt;
    QImage pixels = SourcePixels(DeviceContext(Source), From.Rect, Dest);
    // Mirroring is needed only when exactly one side is reversed. Two negative widths cancel each
    // other out.
    if (To.FlipX != From.FlipX || To.FlipY != From.FlipY)
        pixels = pixels.mirrored(To.FlipX != From.FlipX, To.FlipY != From.FlipY);
    return pixels;
}

// The source's device rectangle when its pixels can be drawn straight from
// its image: a plain 32-bit image that the destination does not draw on,
// copied unstretched and unmirrored between translated coordinates, from
// inside the image. A whole-window copy then reads the pixels once instead
// of copying them first.
std::optional<QRect> InPlaceSource(TDeviceContext& Dest, const TSpan& To, TDeviceContext& Source,
                                   const TSpan& From)
{
    // drawImage with a source rectangle can neither mirror nor scale, so any flip difference sends
    // the copy down the stretching path.
    if (To.FlipX != From.FlipX || To.FlipY != From.FlipY)
        return std::nullopt;
    const QTransform source = Source.DeviceTransform();
    // Any scaling, rotation or shear on either side also needs the stretching path.
    if (source.type() > QTransform::TxTranslate || Dest.DeviceTransform().type() > QTransform::TxTranslate)
        return std::nullopt;
    const QImage& image = Source.Device();
    const QRect device = source.mapRect(From.Rect);
    // IsDrawingOn catches a copy within one image, where drawing straight from the image would
    // read pixels it has already overwritten. Equal sizes rule out stretching. Containment keeps
    // the read inside the image.
    if (image.format() != QImage::Format_RGB32 || Dest.IsDrawingOn(image) || device.size() != To.Rect.size() ||
        !image.rect().contains(device))
        return std::nullopt;
    return device;
}

bool Blit(HDC Dest, const TSpan& To, HDC Source, const TSpan& From, std::uint32_t Rop)
{
    TDeviceContext& dest = DeviceContext(Dest);
    if (IsSourceless(Rop))
        return PatBlt(Dest, To.Rect.x(), To.Rect.y(), To.Rect.width(), To.Rect.height(), Rop);
    const auto composition = SourceComposition(Rop);
    if (!composition)
        return false;
    TDeviceContext& source = DeviceContext(Source);
    // An empty destination skips the in-place check. StretchSource then returns nullopt, so the
    // call succeeds with nothing drawn.
    if (const std::optional<QRect> device = To.Rect.isEmpty() ? std::nullopt : InPlaceSource(dest, To, source, From)) {
        // A null painter means the destination cannot be drawn on, and the call reports false.
        QPainter* p = dest.BeginGdiBlit(*composition);
        if (!p)
            return false;
        p->drawImage(To.Rect.topLeft(), source.Device(), *device);
        dest.MarkTouched(To.Rect);
        return true;
    }
    const std::optional<QImage> pixels = StretchSource(dest, To, Source, From);
    if (!pixels)
        return true;
    QPainter* p = dest.BeginGdiBlit(*composition);
    if (!p)
        return false;
    // The painter scales the copied pixels to fill the destination span.
    p->drawImage(To.Rect, *pixels);
    dest.MarkTouched(To.Rect);
    return true;
}

// Rounds the blend of one channel.
std::uint32_t BlendChannel(double Src, double Dst, double Sca, double SrcA)
{
    // Example with Src 200, Dst 100, Sca 128 and SrcA 255: 200*128/255 is about 100.39, and 100*(1
    // - 32640/65025) is about 49.80. Their sum, 150.19, rounds to 150.
    const double v = Src * Sca / 255 + Dst * (1 - SrcA * Sca / (255.0 * 255.0));
    // The clamp keeps the result within one byte whatever the inputs.
    return std::uint32_t(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int XSrc, int YSrc, std::uint32_t Rop)
{
    // Both spans get the same signed size, so they always flip together and StretchSource never
    // mirrors.
    return Blit(Dest, Span(X, Y, Width, Height), Source, Span(XSrc, YSrc, Width, Height), Rop);
}

bool StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int XSrc, int YSrc, int WidthSrc,
                int HeightSrc, std::uint32_t Rop)
{
    return Blit(Dest, Span(X, Y, Width, Height), Source, Span(XSrc, YSrc, WidthSrc, HeightSrc), Rop);
}

bool PatBlt(HDC DC, int X, int Y, int Width, int Height, std::uint32_t Rop)
{
    TDeviceContext& dc = DeviceContext(DC);
    // Negative sizes are normalised here, so PatBlt(dc, 10, 0, -4, 5) fills x 6 to 9.
    const QRect r = Span(X, Y, Width, Height).Rect;
    if (r.isEmpty())
        return true;
    QBrush brush;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (Rop) {
    case PATCOPY: brush = ToQBrush(dc.State().Brush); break;
    case PATINVERT:
        brush = ToQBrush(dc.State().Brush);
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case DSTINVERT:
        // RasterOp_NotDestination ignores the brush colour and only inverts the covered pixels.
        brush = QBrush(Qt::white);
        mode = QPainter::RasterOp_NotDestination;
        break;
    case BLACKNESS: brush = QBrush(Qt::black); break;
    case WHITENESS: brush = QBrush(Qt::white); break;
    default: return false;
    }
    QPainter* p = dc.BeginGdiBlit(mode);
    if (!p)
        return false;
    // With no pen, drawRect fills exactly r and adds no outline pixel past its right and bottom
    // edges.
    p->setPen(Qt::NoPen);
    p->setBrush(brush);
    p->drawRect(r);
    // The pen and brush of the shared painter were changed, so the context has to set them up
    // again before it draws next.
    dc.ForgetPainterSetup();
    dc.MarkTouched(r);
    return true;
}

bool InvertRect(HDC DC, const TRect& R)
{
    // A reversed R keeps its negative size here, and PatBlt normalises it.
    return PatBlt(DC, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, DSTINVERT);
}

bool AlphaBlend(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int XSrc, int YSrc, int WidthSrc,
                int HeightSrc, BLENDFUNCTION Blend)
{
    // Unlike BitBlt, negative sizes are refused here, so AlphaBlend never mirrors.
    if (Blend.BlendOp != AC_SRC_OVER || Width < 0 || Height < 0 || WidthSrc < 0 || HeightSrc < 0)
        return false;
    TDeviceContext& dest = DeviceContext(Dest);
    TDeviceContext& source = DeviceContext(Source);
    // The destination is worked out in device pixels and cut to the device, so the loop only
    // visits pixels that exist.
    const QRect to = dest.DeviceTransform().mapRect(QRect(X, Y, Width, Height));
    const QRect visible = to & dest.DeviceBounds();
    if (visible.isEmpty() || WidthSrc == 0 || HeightSrc == 0)
        return true;
    const bool perPixel = Blend.AlphaFormat & AC_SRC_ALPHA;
    // The source as stored, at the destination's size: its bytes are taken
    // as premultiplied, or as opaque without per-pixel alpha, so that
    // scaling keeps them as they are.
    const QImage stored = source.PixelsWithAlpha()
                              .copy(source.DeviceTransform().mapRect(QRect(XSrc, YSrc, WidthSrc, HeightSrc)))
                              .convertToFormat(QImage::Format_ARGB32);
    // With per-pixel alpha the ARGB32 bytes are relabelled as premultiplied without any
    // conversion, so scaling keeps them as they are. Without it, RGB32 forces every alpha to 255.
    QImage src = perPixel ? QImage(stored.constBits(), stored.width(), stored.height(), stored.bytesPerLine(),
                                   QImage::Format_ARGB32_Premultiplied)
                                .copy()
                          : stored.convertToFormat(QImage::Format_RGB32);
    // The source is scaled to the unclipped destination size, so that the offsets below line up
    // with the visible part.
    if (src.size() != to.size())
        src = src.scaled(to.size(), Qt::IgnoreAspectRatio,
                         dest.State().StretchMode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
    QImage dst = dest.Device().copy(visible).convertToFormat(QImage::Format_ARGB32);
    const double sca = Blend.SourceConstantAlpha;
    for (int y = 0; y < dst.height(); ++y) {
        // visible lies inside to, so the offsets are never negative. For example, with to at x -5
        // and visible at x 0, each row starts 5 source pixels in.
        const QRgb* s =
            reinterpret_cast<const QRgb*>(src.constScanLine(y + visible.y() - to.y())) + (visible.x() - to.x());
        QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int x = 0; x < dst.width(); ++x) {
            const double a = perPixel ? qAlpha(s[x]) : 255;
            // The alpha channel goes through the same formula, with the source alpha as its source
            // value.
            d[x] = qRgba(BlendChannel(qRed(s[x]), qRed(d[x]), sca, a), BlendChannel(qGreen(s[x]), qGreen(d[x]), sca, a),
                         BlendChannel(qBlue(s[x]), qBlue(d[x]), sca, a), BlendChannel(a, qAlpha(d[x]), sca, a));
        }
    }
    // The blend with the old destination is already done, so Source writes the pixels unchanged.
    QPainter* p = dest.BeginGdiBlit(QPainter::CompositionMode_Source);
    if (!p)
        return false;
    // visible is in device pixels, so the transform is dropped. ForgetPainterSetup afterwards
    // makes the context set the painter up again.
    p->resetTransform();
    p->drawImage(visible.topLeft(), dst);
    dest.ForgetPainterSetup();
    dest.MarkTouchedDevice(visible);
    return true;
}

bool TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int XSrc, int YSrc, int WidthSrc,
                    int HeightSrc, TColor Transparent)
{
    // Negative sizes are refused, so StretchSource never mirrors here; the stretching itself
    // happens in drawImage below.
    if (Width < 0 || Height < 0 || WidthSrc < 0 || HeightSrc < 0)
        return false;
    TDeviceContext& dest = DeviceContext(Dest);
    const std::optional<QImage> pixels =
        StretchSource(dest, Span(X, Y, Width, Height), Source, Span(XSrc, YSrc, WidthSrc, HeightSrc));
    if (!pixels)
        return true;
    // The key colour is taken out before stretching, so that no smoothing
    // blends it into its neighbours.
    QImage keyed = pixels->convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ToQColor(Transparent).rgb();
    for (int y = 0; y < keyed.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] | 0xFF000000) == key)
                line[x] = 0;
    }
    QPainter* p = dest.BeginGdiBlit(QPainter::CompositionMode_SourceOver);
    if (!p)
        return false;
    // Nearest-pixel scaling stops transparent pixels from mixing into their opaque neighbours.
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->drawImage(QRect(X, Y, Width, Height), keyed);
    dest.MarkTouched(QRectF(X, Y, Width, Height));
    return true;
}
