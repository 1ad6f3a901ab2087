#pragma once
// TBitmap: a picture of pixels over a QImage, with a canvas to draw on it,
// row access in the other system's byte order and the BMP file format.
//
// Pixel formats and how they are held:
//   pfDevice  32 bits, B,G,R,unused bytes (the screen's own format)
//   pf1bit    1 bit a pixel, most significant bit first, with a palette
//   pf4bit    one byte a pixel (no 4-bit form exists) with a 16-colour palette
//   pf8bit    one byte a pixel with a palette
//   pf15bit   16 bits, 5-5-5      pf16bit  16 bits, 5-6-5
//   pf24bit   B,G,R bytes         pf32bit  B,G,R,A bytes (alpha not premultiplied)
// The canvas draws on one-bit, palette and 32-bit bitmaps through a 32-bit
// copy that is written back when the pixels are next read. Drawing leaves
// the alpha of the pixels it changes of a pf32bit bitmap at 0, as the other
// system's drawing did, so a fill with colour $010000 reads back as the
// 32-bit value 1.
//
// A new or enlarged bitmap is white where it had no pixels.

#include "platform/drawing/colors.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/graphic.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

// A picture that cannot be read.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Takes Source's pixels, format, palette and transparency.
    void Assign(const TBitmap& Source);

    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    void SetWidth(int32_t Width);
    void SetHeight(int32_t Height);
    // Keeps the pixels of the top-left part that both sizes share.
    void SetSize(int32_t Width, int32_t Height);
    bool Empty() const;

    TPixelFormat GetPixelFormat() const { return format_; }
    void SetPixelFormat(TPixelFormat Format);
    bool GetMonochrome() const { return format_ == pf1bit; }
    void SetMonochrome(bool Monochrome);
    // The colours of a palette format (empty for the others).
    std::vector<TColor> GetPalette() const;
    void SetPalette(const std::vector<TColor>& Colors);

    // The canvas, made on first use; white brush, black pen.
    TCanvas& Canvas();

    // The bytes of row Row (top row 0) in the layout listed above; valid
    // until the bitmap changes size or format. EInvalidGraphicOperation for
    // a row outside the bitmap.
    uint8_t* ScanLine(int32_t Row);

    // Drawn without the pixels of the transparent colour: the bottom-left
    // pixel's colour, unless a colour is set.
    bool Transparent = false;
    TColor GetTransparentColor() const;
    // clDefault goes back to the bottom-left pixel.
    void SetTransparentColor(TColor Color);

    void Draw(TCanvas& Canvas, const TRect& Rect) const override;

    // The BMP format; loading also takes PNG and JPEG. Loading reads a BMP's
    // own bytes and any other picture to the end of the stream.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToFile(const std::string& FileName) const;
    void LoadFromFile(const std::string& FileName);
    // The picture of the program's resource Name (platform/drawing/resources.h).
    void LoadFromResourceName(const std::string& Name);

    // The pixels as held (see above), with every drawing written back.
    const QImage& Image() const;
    // Replaces the pixels; the format follows the image's.
    void SetImage(const QImage& Image);

private:
    class TBitmapCanvas;
    friend class TBitmapCanvas;

    mutable QImage image_;
    mutable QImage work_;  // the 32-bit copy the canvas draws on, when used
    mutable QImage base_;  // work_ as it was made, to find what drawing changed
    mutable bool workCurrent_ = false;
    TPixelFormat format_ = pfDevice;
    TColor transparentColor_ = clDefault;
    mutable std::unique_ptr<TBitmapCanvas> canvas_;

    bool DrawsOnCopy() const;
    QImage& DrawingImage();
    void PrepareDrawing();
    void Sync() const;
    void Replace(QImage Image, TPixelFormat Format);
    void LoadFromData(const QByteArray& Bytes);
    HDC SourceHandle() const;
};
