/*
 * Keeps a bitmap as one QImage in a chosen pixel format; loading, resizing, format and palette
 * changes all end in Replace. Drawing goes through a canvas made on first use. Its device context
 * draws on that image, or, for palette and 32-bit formats, on an RGB32 working copy that
 * PrepareDrawing takes together with a snapshot of it. Sync ends painting and merges the copy
 * back, and Image and ScanLine call it before handing out pixels. Replace frees the canvas's
 * context only when the new format changes whether drawing goes to the copy or to the image.
 */
#include "platform/drawing/bitmap.h"

#include "platform/drawing/raster_operations.h"
#include "platform/drawing/resources.h"
#include "platform/drawing/system_colors.h"
#include "platform/files/file_stream.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <array>

// The canvas of a bitmap: its context is made on first use and drawn on the
// bitmap's pixels, or on their 32-bit copy.
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& Owner) : owner_(Owner) {}
    ~TBitmapCanvas() override { FreeHandle(); }

    // The handle is cleared before the context is deleted, so the canvas never keeps a deleted
    // one; its next use makes a new one.
    void FreeHandle()
    {
        const HDC handle = AllocatedHandle();
        SetHandle(0);
        if (handle)
            DeleteDC(handle);
    }

protected:
    // DrawingImage is image_ or work_, depending on the format at this moment.
    void CreateHandle() override
    {
        const HDC handle = CreateImageDC(owner_.DrawingImage());
        // PrepareDevice makes the working copy current; StoredPixels hands out pixels after Sync.
        DeviceContext(handle).PrepareDevice = [this] { owner_.PrepareDrawing(); };
        DeviceContext(handle).StoredPixels = [this]() -> const QImage& { return owner_.Image(); };
        SetHandle(handle);
    }

private:
    TBitmap& owner_;
};

namespace {

QImage::Format QtFormat(TPixelFormat Format)
{
    switch (Format) {
    case pf1bit: return QImage::Format_Mono;
    case pf4bit:
    // Both use 8-bit indices; 4-bit pictures differ only in their 16-colour palette.
    case pf8bit: return QImage::Format_Indexed8;
    case pf15bit: return QImage::Format_RGB555;
    case pf16bit: return QImage::Format_RGB16;
    case pf24bit: return QImage::Format_BGR888;
    case pf32bit: return QImage::Format_ARGB32;
    default: return QImage::Format_RGB32;
    }
}

QList<QRgb> DefaultPalette(TPixelFormat Format)
{
    QList<QRgb> colors;
    if (Format == pf1bit) {
        colors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (Format == pf4bit) {
        static constexpr std::array<TColor, 16> vga = {clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                                       clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                                       clBlue,  clFuchsia, clAqua,  clWhite};
        for (TColor c : vga)
            colors << ToQColor(c).rgb();
    } else {
        // A colour cube of six levels a channel and forty greys.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    colors << qRgb(r * 51, g * 51, b * 51);
        // The 216 cube colours at levels 0, 51, ... 255 and these 40 greys make 256 entries;
        // integer division gives the greys 0, 6, 13, ... 255.
        for (int i = 0; i < 40; ++i)
            colors << qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39);
    }
    return colors;
}

bool IsPaletteFormat(TPixelFormat Format) { return Format == pf1bit || Format == pf4bit || Format == pf8bit; }

// Converts to Format, mapping colours onto Palette for the palette formats.
QImage Converted(const QImage& Image, TPixelFormat Format, const QList<QRgb>& Palette)
{
    // Pixels are matched to palette entries by thresholding, without dither patterns.
    if (IsPaletteFormat(Format))
        return Image.convertToFormat(QtFormat(Format), Palette, Qt::ThresholdDither | Qt::AvoidDither);
    return Image.convertToFormat(QtFormat(Format));
}

// The format of a loaded picture; BitCount is a BMP's bits a pixel (0 for
// other pictures).
TPixelFormat LoadedFormat(const QImage& Image, int BitCount)
{
    // A BMP's own bit count decides first, because Qt loads several depths into one format. A
    // 16-bit BMP is pf16bit only if Qt kept RGB16; otherwise it is 5-5-5.
    switch (BitCount) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return Image.format() == QImage::Format_RGB16 ? pf16bit : pf15bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: break;
    }
    switch (Image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return pf1bit;
    // An indexed picture of at most 16 colours counts as 4-bit. RGB32 and the 24-bit layouts count
    // as pf24bit, and the rest as 32-bit.
    case QImage::Format_Indexed8: return Image.colorCount() <= 16 ? pf4bit : pf8bit;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return pf24bit;
    default: return pf32bit;
    }
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TBitmap& Source)
{
    if (&Source == this)
        return;
    // Source.Image() syncs the source's pending drawing first.
    Replace(Source.Image(), Source.format_);
    Transparent = Source.Transparent;
    transparentColor_ = Source.transparentColor_;
}

int32_t TBitmap::GetWidth() const { return image_.width(); }
int32_t TBitmap::GetHeight() const { return image_.height(); }
void TBitmap::SetWidth(int32_t Width) { SetSize(Width, GetHeight()); }
void TBitmap::SetHeight(int32_t Height) { SetSize(GetWidth(), Height); }
bool TBitmap::Empty() const { return image_.isNull() || image_.width() == 0 || image_.height() == 0; }

void TBitmap::SetSize(int32_t Width, int32_t Height)
{
    // Negative sizes count as 0, and a zero side leaves a null image in the same format.
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == GetWidth() && Height == GetHeight())
        return;
    if (Width == 0 || Height == 0) {
        Replace(QImage(), format_);
        return;
    }
    const QImage old = Image();
    // The new area is white, transparent white for pf32bit. Old pixels go to the top-left with
    // their alpha: from 10x10 to 20x5, the top five rows keep their first ten pixels.
    QImage grown(Width, Height, QImage::Format_ARGB32);
    grown.fill(format_ == pf32bit ? QColor(255, 255, 255, 0) : QColor(Qt::white));
    if (!old.isNull()) {
        QPainter p(&grown);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, old.convertToFormat(QImage::Format_ARGB32));
    }
    // Indexed pictures keep their own colour table, so resizing does not remap them to the default
    // palette.
    const QList<QRgb> palette = old.colorCount() > 0 ? old.colorTable() : DefaultPalette(format_);
    Replace(Converted(grown, format_, palette), format_);
}

void TBitmap::SetPixelFormat(TPixelFormat Format)
{
    if (Format == format_)
        return;
    const QImage old = Image();
    // A null image stays null, but the format is recorded for later sizes.
    Replace(old.isNull() ? QImage() : Converted(old, Format, DefaultPalette(Format)), Format);
}

void TBitmap::SetMonochrome(bool Monochrome)
{
    if (Monochrome != GetMonochrome())
        SetPixelFormat(Monochrome ? pf1bit : pfDevice);
}

std::vector<TColor> TBitmap::GetPalette() const
{
    std::vector<TColor> colors;
    for (QRgb c : Image().colorTable())
        colors.push_back(FromQColor(QColor::fromRgb(c)));
    return colors;
}

void TBitmap::SetPalette(const std::vector<TColor>& Colors)
{
    // Pixel indices stay as they are, so each pixel takes the new colour at its index.
    if (!IsPaletteFormat(format_))
        return;
    QImage image = Image();
    QList<QRgb> table;
    for (TColor c : Colors)
        table << ToQColor(c).rgb();
    image.setColorTable(table);
    Replace(image, format_);
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TBitmapCanvas>(*this);
    return *canvas_;
}

uint8_t* TBitmap::ScanLine(int32_t Row)
{
    if (Row < 0 || Row >= GetHeight())
        throw EInvalidGraphicOperation("Номер строки растра вне диапазона: " + std::to_string(Row));
    // Pending drawing is merged first; writes through the pointer go to image_, not to the working
    // copy.
    Sync();
    return image_.scanLine(Row);
}

TColor TBitmap::GetTransparentColor() const
{
    // With clDefault the bottom-left pixel decides: (0, 15) in a 16x16 bitmap.
    if (transparentColor_ != clDefault || Empty())
        return transparentColor_;
    return FromQColor(QColor::fromRgb(Image().pixel(0, GetHeight() - 1)));
}

void TBitmap::SetTransparentColor(TColor Color) { transparentColor_ = Color; }

// Canvas is created on first use, hence the const_cast.
HDC TBitmap::SourceHandle() const { return const_cast<TBitmap*>(this)->Canvas().GetHandle(); }

void TBitmap::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    if (Empty())
        return;
    // The whole bitmap is stretched to Rect.
    if (Transparent)
        TransparentBlt(Canvas.GetHandle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), SourceHandle(), 0, 0,
                       GetWidth(), GetHeight(), GetTransparentColor());
    else
        StretchBlt(Canvas.GetHandle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), SourceHandle(), 0, 0,
                   GetWidth(), GetHeight(), Canvas.CopyMode);
}

void TBitmap::SaveToStream(TStream& Stream) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An empty bitmap writes no bytes.
    if (!Empty())
        Image().save(&buffer, "BMP");
    Stream.WriteBuffer(bytes.constData(), int32_t(bytes.size()));
}

void TBitmap::LoadFromStream(TStream& Stream)
{
    // A BMP says how long it is; any other picture takes the rest.
    const int64_t left = Stream.GetSize() - Stream.GetPosition();
    int64_t size = left;
    std::array<uint8_t, 6> header{};
    // Six bytes are peeked and the stream moved back. Bytes 2 to 5 of a BMP give its little-endian
    // file size, capped by what is left: 'B','M',0x36,0x04,0,0 reads 1078 bytes and leaves any
    // data after them unread.
    if (left >= int64_t(header.size())) {
        Stream.ReadBuffer(header.data(), int32_t(header.size()));
        Stream.Seek(-int64_t(header.size()), soCurrent);
        if (header[0] == 'B' && header[1] == 'M')
            size = std::min<int64_t>(left, header[2] | header[3] << 8 | header[4] << 16 | int64_t(header[5]) << 24);
    }
    QByteArray bytes(qsizetype(size), 0);
    Stream.ReadBuffer(bytes.data(), int32_t(size));
    LoadFromData(bytes);
}

void TBitmap::LoadFromResourceName(const std::string& Name) { LoadFromData(LoadResourceData(Name)); }

void TBitmap::LoadFromData(const QByteArray& Bytes)
{
    QImage image;
    if (!image.loadFromData(Bytes))
        throw EInvalidGraphic("Неверный формат изображения");
    // Bits a pixel of a BMP, which the image's format does not always keep.
    const bool bmp = Bytes.size() >= 30 && Bytes[0] == 'B' && Bytes[1] == 'M';
    // Bytes 28 and 29 come after the 14-byte file header and the info header's size, width, height
    // and planes fields, and hold the little-endian bit count.
    const int bitCount = bmp ? uint8_t(Bytes[28]) | uint8_t(Bytes[29]) << 8 : 0;
    const TPixelFormat format = LoadedFormat(image, bitCount);
    Replace(Converted(image, format, image.colorCount() > 0 ? image.colorTable() : DefaultPalette(format)), format);
}

void TBitmap::SaveToFile(const std::string& FileName) const
{
    TFileStream stream(FileName, fmCreate);
    SaveToStream(stream);
}

void TBitmap::LoadFromFile(const std::string& FileName)
{
    TFileStream stream(FileName, fmOpenRead);
    LoadFromStream(stream);
}

const QImage& TBitmap::Image() const
{
    Sync();
    return image_;
}

void TBitmap::SetImage(const QImage& Image)
{
    // With a bit count of 0, the format comes from the QImage alone.
    const TPixelFormat format = LoadedFormat(Image, 0);
    Replace(Converted(Image, format, Image.colorCount() > 0 ? Image.colorTable() : DefaultPalette(format)), format);
}

// Palette images are drawn on an RGB32 copy, and pf32bit too, so that Sync can tell drawn pixels
// from untouched ones.
bool TBitmap::DrawsOnCopy() const { return IsPaletteFormat(format_) || format_ == pf32bit; }

QImage& TBitmap::DrawingImage() { return DrawsOnCopy() ? work_ : image_; }

void TBitmap::PrepareDrawing()
{
    // The copy is taken once until Sync clears workCurrent_; base_ keeps it as copied, for Sync to
    // compare against.
    if (!DrawsOnCopy() || workCurrent_)
        return;
    work_ = image_.convertToFormat(QImage::Format_RGB32);
    base_ = work_;
    workCurrent_ = true;
}

void TBitmap::Sync() const
{
    // Only the bitmap's own canvas draws on its pixels.
    if (canvas_)
        if (TDeviceContext* dc = FindDeviceContext(canvas_->AllocatedHandle()))
            dc->EndPainting();
    // EndPainting above must come first, so that every drawn pixel has reached work_ or image_
    // before they are read.
    if (!workCurrent_)
        return;
    workCurrent_ = false;
    if (format_ != pf32bit) {
        // Palette formats map back onto the image's own colour table.
        image_ = Converted(work_, format_, image_.colorTable());
        return;
    }
    // Pixels that drawing changed take the drawn colour with alpha 0; the
    // others keep theirs.
    for (int y = 0; y < image_.height(); ++y) {
        // RGB32 drawing leaves alpha 0xFF, so a changed pixel such as 0xFFFF0000 is stored as
        // 0x00FF0000; pixels equal to base_ keep their alpha.
        const QRgb* drawn = reinterpret_cast<const QRgb*>(work_.constScanLine(y));
        const QRgb* before = reinterpret_cast<const QRgb*>(base_.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < image_.width(); ++x)
            if (drawn[x] != before[x])
                line[x] = drawn[x] & 0x00FFFFFF;
    }
}

void TBitmap::Replace(QImage Image, TPixelFormat Format)
{
    // Ends painting on the old image and clears workCurrent_, so the emptied copy is not taken for
    // current.
    Sync();
    // This records whether the existing context drew on work_ or on image_; if the new format
    // flips that, the context is freed.
    const bool copied = DrawsOnCopy();
    work_ = QImage();
    base_ = QImage();
    image_ = std::move(Image);
    format_ = Format;
    // The canvas keeps its context while it draws on the same image.
    if (canvas_ && copied != DrawsOnCopy())
        canvas_->FreeHandle();
}
