// Bitmaps: pixel formats and their row bytes, drawing on every format, the
// BMP format and transparent drawing.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/bitmap.h"
#include "platform/files/memory_stream.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Bitmap, ScanLinesHoldBlueGreenRedInThatOrder)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(3, 2);
    // Row 1's second pixel starts at byte 3 in 24 bits: blue 30, green 20, red 10; byte 0, pixel
    // 0's blue, is 255 because a new bitmap is white.
    bitmap.Canvas().SetPixels(1, 1, RGB(10, 20, 30));
    const uint8_t* row = bitmap.ScanLine(1);
    EXPECT_EQ(row[3], 30);
    EXPECT_EQ(row[4], 20);
    EXPECT_EQ(row[5], 10);
    EXPECT_EQ(row[0], 255);

    // The pixel keeps its colour across the format change and now starts at byte 4, four bytes per
    // pixel; row 2 is past the height of 2.
    bitmap.SetPixelFormat(pf32bit);
    row = bitmap.ScanLine(1);
    EXPECT_EQ(row[4], 30);
    EXPECT_EQ(row[5], 20);
    EXPECT_EQ(row[6], 10);
    EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);
}

TEST(Bitmap, DrawingOn32BitsLeavesAlphaZeroWhereItDraws)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(2, 1);
    uint8_t* row = bitmap.ScanLine(0);
    row[7] = 200;  // the second pixel's alpha, which drawing will not touch
    // 0x010000 sets only blue, to 1, so the first pixel's bytes are 1, 0, 0 and an alpha of 0,
    // which read as one little-endian 32-bit number gives 1.
    bitmap.Canvas().Brush.Color = 0x010000;
    bitmap.Canvas().FillRect(Rect(0, 0, 1, 1));
    std::uint32_t first = 0;
    std::memcpy(&first, bitmap.ScanLine(0), 4);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(bitmap.ScanLine(0)[7], 200);
}

TEST(Bitmap, EveryFormatCanBeDrawnOnAndKeepsItsRowLayout)
{
    struct TCase {
        TPixelFormat Format;
        int BytesPerPixelTimesTwo;  // two pixels' worth of bytes, rounded up
    };
    const TCase cases[] = {{pf1bit, 1},  {pf4bit, 2},  {pf8bit, 2},  {pf15bit, 4},
                           {pf16bit, 4}, {pf24bit, 6}, {pf32bit, 8}, {pfDevice, 8}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Format));
        TBitmap bitmap;
        bitmap.SetPixelFormat(c.Format);
        bitmap.SetSize(2, 2);
        EXPECT_EQ(bitmap.GetPixelFormat(), c.Format);
        EXPECT_GE(bitmap.Image().bytesPerLine(), c.BytesPerPixelTimesTwo);
        bitmap.Canvas().Brush.Color = clBlack;
        bitmap.Canvas().FillRect(Rect(0, 0, 1, 1));
        // Whatever the format, only the filled top-left pixel may show as dark.
        EXPECT_EQ(PixelArt(bitmap.Image(), QRect(0, 0, 2, 2)), (TPixelArt{"#.", ".."}));
        EXPECT_EQ(bitmap.Canvas().GetPixels(0, 0), clBlack);
    }
}

TEST(Bitmap, PaletteFormatsStoreIndices)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf4bit);
    bitmap.SetSize(2, 1);
    bitmap.Canvas().SetPixels(0, 0, clRed);
    EXPECT_EQ(bitmap.GetPalette().size(), 16u);
    // The byte at the start of the row indexes the palette, and the entry found there must be the
    // red that was drawn.
    EXPECT_EQ(bitmap.GetPalette()[bitmap.ScanLine(0)[0]], clRed);

    // Converting to 15 and 16 bits keeps the red pixel, now stored as a colour value rather than
    // an index.
    bitmap.SetPixelFormat(pf15bit);
    std::uint16_t pixel = 0;
    std::memcpy(&pixel, bitmap.ScanLine(0), 2);
    EXPECT_EQ(pixel, 0x7C00);  // red: the top five of fifteen bits
    bitmap.SetPixelFormat(pf16bit);
    std::memcpy(&pixel, bitmap.ScanLine(0), 2);
    EXPECT_EQ(pixel, 0xF800);  // red: the top five of sixteen bits
}

TEST(Bitmap, ResizingKeepsTheSharedPartAndWhitensTheRest)
{
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    bitmap.Canvas().Brush.Color = clBlack;
    bitmap.Canvas().FillRect(Rect(0, 0, 2, 1));
    // The black 2 by 1 area stays at the top left; the new column and row come out white.
    bitmap.SetSize(3, 2);
    EXPECT_EQ(PixelArt(bitmap.Image(), QRect(0, 0, 3, 2)), (TPixelArt{"##.", "..."}));
    bitmap.SetWidth(0);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, BmpRoundTripKeepsFormatPixelsAndItsOwnBytes)
{
    TBitmap first;
    first.SetPixelFormat(pf24bit);
    first.SetSize(3, 2);
    first.Canvas().SetPixels(2, 1, RGB(1, 2, 3));
    TBitmap second;
    second.SetPixelFormat(pf8bit);
    second.SetSize(1, 1);
    second.Canvas().SetPixels(0, 0, clBlue);

    TMemoryStream stream;
    // Both bitmaps go into one stream back to back, so each load must take exactly its own bytes:
    // the second starts where the first ended and the position ends at the size.
    first.SaveToStream(stream);
    second.SaveToStream(stream);
    stream.SetPosition(0);
    TBitmap a, b;
    a.LoadFromStream(stream);
    b.LoadFromStream(stream);
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    EXPECT_EQ(a.GetPixelFormat(), pf24bit);
    EXPECT_EQ(a.GetWidth(), 3);
    EXPECT_EQ(a.Canvas().GetPixels(2, 1), RGB(1, 2, 3));
    EXPECT_EQ(a.Canvas().GetPixels(0, 0), clWhite);
    EXPECT_EQ(b.GetPixelFormat(), pf8bit);
    EXPECT_EQ(b.Canvas().GetPixels(0, 0), clBlue);
}

TEST(Bitmap, PngComesThroughQtAndNonsenseIsRefused)
{
    QImage png(2, 1, QImage::Format_ARGB32);
    png.fill(QColor(0, 255, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), int32_t(bytes.size()));
    stream.SetPosition(0);
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    EXPECT_EQ(bitmap.GetWidth(), 2);
    // Qt's full green is clLime.
    EXPECT_EQ(bitmap.Canvas().GetPixels(1, 0), clLime);

    TMemoryStream junk;
    junk.WriteBuffer("not a picture", 13);
    junk.SetPosition(0);
    // The refused load leaves the bitmap as it was, still 2 wide.
    EXPECT_THROW(bitmap.LoadFromStream(junk), EInvalidGraphic);
    EXPECT_EQ(bitmap.GetWidth(), 2);
}

TEST(Bitmap, TransparentBitmapsLeaveOutTheirBottomLeftColour)
{
    TBitmap picture;
    picture.SetSize(2, 2);
    picture.Canvas().Brush.Color = clLime;
    picture.Canvas().FillRect(Rect(0, 0, 2, 2));
    picture.Canvas().SetPixels(1, 0, clRed);
    TBitmap target;
    target.SetSize(2, 2);
    target.Canvas().Draw(0, 0, picture);
    EXPECT_EQ(target.Canvas().GetPixels(0, 0), clLime);

    target.Canvas().FillRect(Rect(0, 0, 2, 2));
    picture.Transparent = true;
    // The bottom-left pixel is lime; the only red one is at the top right.
    EXPECT_EQ(picture.GetTransparentColor(), clLime);
    target.Canvas().Draw(0, 0, picture);
    // Lime pixels now leave the white target alone and only the red one is drawn.
    EXPECT_EQ(PixelArt(target.Image(), QRect(0, 0, 2, 2), {{clRed, 'r'}}), (TPixelArt{".r", ".."}));
}

TEST(Bitmap, StretchDrawScalesToTheRectangle)
{
    TBitmap picture;
    picture.SetSize(1, 1);
    picture.Canvas().SetPixels(0, 0, clBlack);
    TBitmap target;
    target.SetSize(4, 3);
    // The rectangle's right and bottom are exclusive, so it covers columns 1 and 2 of rows 1 and 2
    // and the single pixel fills that 2 by 2 block.
    target.Canvas().StretchDraw(Rect(1, 1, 3, 3), picture);
    EXPECT_EQ(PixelArt(target.Image(), QRect(0, 0, 4, 3)), (TPixelArt{"....", ".##.", ".##."}));
}

}  // namespace
