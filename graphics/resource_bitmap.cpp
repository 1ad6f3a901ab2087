/*
 * Decodes a resource's bytes with Qt, chooses a bitmap pixel format from the decoded picture and
 * the bit depth stored in the file, converts the pixels to that layout and copies them row by row
 * into a new bitmap. StoredIndexBits reads the stored depth from the raw BMP or PNG header,
 * because Qt's decoded formats hide 4-bit and 16-bit sources. FormatOf turns the decoded format
 * and that depth into a pixel format, and PixelsFor produces pixels that match it. A scoped guard
 * keeps the picture decoders started for the whole load.
 */
#include "graphics/resource_bitmap.h"

#include "platform/drawing/gdiplus.h"
#include "platform/drawing/resources.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// One use of the picture decoders for a scope.
class TDecoderUse {
public:
    // Startup and shutdown are paired by scope, so an early return or an exception during the load
    // still reaches the shutdown.
    TDecoderUse() { GdiplusStartup(); }
    ~TDecoderUse() { GdiplusShutdown(); }
    TDecoderUse(const TDecoderUse&) = delete;
    TDecoderUse& operator=(const TDecoderUse&) = delete;
};

// Bits a pixel of an indexed BMP or PNG as stored (Qt's readers give 8-bit
// indexes for 4-bit pictures); 0 for other pictures.
int StoredIndexBits(const QByteArray& Bytes)
{
    const auto byte = [&](int i) { return uint8_t(Bytes[i]); };
    // In a BMP the bits-per-pixel field is the little-endian 16-bit value at offset 28, so 30
    // bytes are needed to read both of its bytes.
    if (Bytes.size() >= 30 && Bytes.startsWith("BM"))
        return byte(28) | byte(29) << 8;
    // Offset 25 is the colour type in the IHDR data, after the 8-byte signature and the 8-byte
    // chunk header. Type 3 is a palette picture, and the byte before it holds the bit depth.
    constexpr int IhdrColourType = 25;
    if (Bytes.size() > IhdrColourType && Bytes.startsWith("\x89PNG") && byte(IhdrColourType) == 3)
        return byte(IhdrColourType - 1);
    return 0;
}

TPixelFormat FormatOf(const QImage& Picture, int StoredBits)
{
    switch (Picture.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return pf1bit;
    // Both 4-bit and 8-bit palette sources decode to Indexed8, so only the stored depth tells them
    // apart.
    case QImage::Format_Indexed8: return StoredBits == 4 ? pf4bit : pf8bit;
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: return pf8bit;
    case QImage::Format_RGB555: return pf15bit;
    case QImage::Format_RGB16: return pf16bit;
    default: break;
    }
    // A 16-bit BMP that Qt widened: 5-5-5, or with an alpha bit 1-5-5-5.
    if (StoredBits == 16)
        return Picture.hasAlphaChannel() ? pf16bit : pf15bit;
    // Every other decoded format, 32-bit and alpha pictures included, becomes 24-bit.
    return pf24bit;
}

// The pixels in the layout the bitmap holds for Format.
QImage PixelsFor(const QImage& Picture, TPixelFormat Format)
{
    switch (Format) {
    case pf1bit: return Picture.convertToFormat(QImage::Format_Mono);
    case pf4bit:
    case pf8bit: {
        // Palette pixels already have one byte per index and keep their own colour table.
        if (Picture.format() == QImage::Format_Indexed8)
            return Picture;
        // Any other picture reaching pf4bit or pf8bit is treated as grey and gets the ramp where
        // index i is grey level i.
        QList<QRgb> greys;
        for (int i = 0; i < 256; ++i)
            greys << qRgb(i, i, i);
        return Picture.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_Indexed8, greys);
    }
    default: break;
    }
    // Drawing onto an opaque white canvas flattens any transparency before narrowing, so
    // transparent areas come out white.
    QImage white(Picture.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter(&white).drawImage(0, 0, Picture);
    switch (Format) {
    case pf15bit: return white.convertToFormat(QImage::Format_RGB555);
    case pf16bit: return white.convertToFormat(QImage::Format_RGB16);
    // Three bytes per pixel, in blue, green, red byte order.
    default: return white.convertToFormat(QImage::Format_BGR888);
    }
}

}  // namespace

std::unique_ptr<TBitmap> LoadResourceBitmap(const std::string& Name)
{
    const TDecoderUse decoders;
    const QByteArray bytes = LoadResourceData(Name);
    QImage picture;
    // Data that no reader accepts returns null.
    if (!picture.loadFromData(bytes))
        return nullptr;
    const TPixelFormat format = FormatOf(picture, StoredIndexBits(bytes));
    const QImage pixels = PixelsFor(picture, format);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(format);
    bitmap->SetSize(pixels.width(), pixels.height());
    // Only indexed layouts have a colour table; each entry becomes a TColor without alpha.
    if (!pixels.colorTable().isEmpty()) {
        std::vector<TColor> palette;
        for (const QRgb c : pixels.colorTable())
            palette.push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
        bitmap->SetPalette(palette);
    }
    // This is the used bytes per row, rounded up: a 1-bit row 10 pixels wide needs (10 + 7) / 8 =
    // 2 bytes. Only these bytes are copied, because Qt pads its rows to 4 bytes.
    const int rowBytes = (pixels.width() * pixels.depth() + 7) / 8;
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(bitmap->ScanLine(y), pixels.constScanLine(y), size_t(rowBytes));
    return bitmap;
}
