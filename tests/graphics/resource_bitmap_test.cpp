// Resource pictures decoded into bitmaps whose pixel format follows the
// picture, from a resource folder the test fills.

#include "graphics/resource_bitmap.h"

#include "gui_application_environment.h"
#include "platform/drawing/resources.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

// The resource folder points at the scratch folder during each test and is cleared afterwards, so
// the files written here are seen only by that test.
class ResourceBitmaps : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetResourceFolder(Dir.string());
    }
    void TearDown() override
    {
        SetResourceFolder(std::nullopt);
        ScratchFolderTest::TearDown();
    }
    // A failing ASSERT inside this helper ends only the helper, not the test that called it.
    void Save(const QImage& Image, const std::string& Name) { ASSERT_TRUE(Image.save(QString::fromStdString(Path(Name)))); }
};

TEST_F(ResourceBitmaps, SixteenBitGreyBecomesEightBit)
{
    QImage grey(3, 2, QImage::Format_Grayscale16);
    grey.fill(QColor(90, 90, 90));
    Save(grey, "GREY.png");
    // Lookup ignores case: "grey" finds GREY.png, and "RGBA" later finds rgba.png.
    const std::unique_ptr<TBitmap> bitmap = LoadResourceBitmap("grey");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetPixelFormat(), pf8bit);
    EXPECT_EQ(bitmap->GetWidth(), 3);
    EXPECT_EQ(bitmap->GetHeight(), 2);
    EXPECT_EQ(bitmap->Canvas().GetPixels(2, 1), RGB(90, 90, 90));
}

// The transparent pixel is laid on white and the opaque red is kept, giving a 24-bit bitmap
// without alpha.
TEST_F(ResourceBitmaps, ColourWithAlphaBecomesTwentyFourBitOnWhite)
{
    QImage rgba(2, 1, QImage::Format_ARGB32);
    rgba.setPixel(0, 0, qRgba(255, 0, 0, 255));
    rgba.setPixel(1, 0, qRgba(0, 0, 0, 0));
    Save(rgba, "rgba.png");
    const std::unique_ptr<TBitmap> bitmap = LoadResourceBitmap("RGBA");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetPixelFormat(), pf24bit);
    EXPECT_EQ(bitmap->Canvas().GetPixels(0, 0), clRed);
    EXPECT_EQ(bitmap->Canvas().GetPixels(1, 0), clWhite);
}

// The palette keeps exactly its 20 entries. Each pixel holds its index in a byte, so pixel 3 holds
// 5 x 3 = 15.
TEST_F(ResourceBitmaps, IndexedPicturesKeepTheirPalette)
{
    QList<QRgb> colours;
    for (int i = 0; i < 20; ++i)
        colours << qRgb(10 * i, 255 - 10 * i, 7 * i);
    QImage indexed(4, 1, QImage::Format_Indexed8);
    indexed.setColorTable(colours);
    for (int x = 0; x < 4; ++x)
        indexed.setPixel(x, 0, 5 * x);
    Save(indexed, "indexed.png");
    const std::unique_ptr<TBitmap> bitmap = LoadResourceBitmap("indexed");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetPixelFormat(), pf8bit);
    const std::vector<TColor> palette = bitmap->GetPalette();
    ASSERT_EQ(palette.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(palette[i], RGB(10 * i, 255 - 10 * i, 7 * i));
    EXPECT_EQ(bitmap->ScanLine(0)[3], 15);
}

TEST_F(ResourceBitmaps, FourBitPicturesAreFourBitBitmaps)
{
    // A 2 x 2 BMP of 4 bits a pixel, three palette colours (red, green,
    // blue), every pixel colour 2.
    QByteArray bmp;
    const auto put = [&](uint32_t Value, int Bytes) {
        for (int i = 0; i < Bytes; ++i)
            bmp.append(char(Value >> (8 * i)));
    };
    bmp.append("BM");
    // The file size is the 14-byte file header, the 40-byte info header, 16 palette entries of 4
    // bytes and two rows padded to 4 bytes. The pixel data starts after the palette.
    put(14 + 40 + 16 * 4 + 2 * 4, 4);
    put(0, 4);
    put(14 + 40 + 16 * 4, 4);
    // The info header fields in order: header size 40, width 2, height 2, one plane, 4 bits, no
    // compression, image size 8, two zero resolutions, 3 colours used and 0 important.
    put(40, 4), put(2, 4), put(2, 4), put(1, 2), put(4, 2), put(0, 4), put(8, 4), put(0, 4), put(0, 4), put(3, 4),
        put(0, 4);
    // Entries are stored as blue, green, red, reserved, so 0xFF0000 written little-endian is red
    // and 0x0000FF is blue. The remaining 13 entries are zero.
    put(0xFF0000, 4), put(0x00FF00, 4), put(0x0000FF, 4);
    for (int i = 3; i < 16; ++i)
        put(0, 4);
    // Each row's first byte 0x22 holds index 2 in both nibbles, so both pixels are blue. The other
    // three bytes pad the row.
    put(0x22, 4), put(0x22, 4);
    QFile file(QString::fromStdString(Path("four.bmp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmp);
    file.close();
    const std::unique_ptr<TBitmap> bitmap = LoadResourceBitmap("four");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetPixelFormat(), pf4bit);
    EXPECT_EQ(bitmap->GetPalette()[2], clBlue);
    EXPECT_EQ(bitmap->Canvas().GetPixels(1, 1), clBlue);
}

TEST_F(ResourceBitmaps, GarbageGivesNothingAndAMissingResourceRaises)
{
    QFile file(QString::fromStdString(Path("junk.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    // A file that cannot be decoded gives null, while a name with no file raises EResNotFound.
    EXPECT_FALSE(LoadResourceBitmap("junk"));
    EXPECT_THROW(LoadResourceBitmap("absent"), EResNotFound);
}

}  // namespace
