// The shared icon list lent to every list that shows it, and image lists
// filled from compressed picture strips among the resources.

#include "gui_application_environment.h"
#include "test_folders.h"
#include "platform/pixel_art.h"

#include "controls/images/kelvo_image_indices.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/images/kelvo_images.h"
#include "controls/images/standard_image_list.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/resources.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace {

// A strip as the program stores it: zlib over a 32-bit little-endian length
// and a BMP file; Extra is added to the length written.
QByteArray StripResource(const QImage& picture, uint32_t extra = 0)
{
    // The picture is saved as a BMP file in memory; those bytes follow the length.
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    // Extra only inflates the length written, so the announced length can run past the bytes that
    // follow.
    const uint32_t length = uint32_t(bmp.size()) + extra;
    QByteArray plain;
    // The length is written low byte first: 1000 becomes E8 03 00 00.
    for (int i = 0; i < 4; ++i)
        plain.append(char(length >> (8 * i) & 0xFF));
    plain.append(bmp);
    // compressBound gives the largest output compress can need for plain, and compress sets size
    // to the bytes it wrote, so the result is cut to that length.
    std::vector<Bytef> packed(compressBound(uLong(plain.size())));
    uLongf size = uLongf(packed.size());
    compress(packed.data(), &size, reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()));
    return QByteArray(reinterpret_cast<const char*>(packed.data()), qsizetype(size));
}

QImage Picture(int width, int height, QColor colour)
{
    // One solid colour in 24-bit RGB.
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(colour);
    return picture;
}

class StandardImageLists : public testing::Test {
protected:
    // Resources are read from a fresh temporary folder, so a file written by Store becomes a
    // resource under its name; the destructor hands the folder back with std::nullopt.
    StandardImageLists() { SetResourceFolder(Folder.path().toStdString()); }
    ~StandardImageLists() override { SetResourceFolder(std::nullopt); }

    void Store(const char* name, const QByteArray& data)
    {
        QFile file(Folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // Loads a 16 by 16 list from the named resource and returns how many images it got.
    int Loaded(const char* name)
    {
        TStandardImageList list(16, 16);
        list.LoadFromResource(name);
        return list.Count();
    }

    QTemporaryDir Folder;
};

TEST_F(StandardImageLists, WholeRowsOfTheListsSizeBecomeImages)
{
    struct Case {
        const char* Name;
        int Width, Height;
        uint32_t Extra;
        int Images;
    };
    // Only whole 16 by 16 tiles count: WIDE gives 384 / 16 = 24 in one row, and SHORT, 10 pixels
    // high, has no whole row and gives 0.
    const Case cases[] = {
        {"WIDE", 384, 16, 0, 24},
        {"TALL", 32, 40, 0, 4},  // two rows of two, the last 8 pixel rows left out
        {"LONG", 384, 16, 1000, 24},  // the length announces more than there is
        {"SHORT", 32, 10, 0, 0},
    };
    for (const Case& c : cases) {
        Store(c.Name, StripResource(Picture(c.Width, c.Height, Qt::red), c.Extra));
        EXPECT_EQ(Loaded(c.Name), c.Images) << c.Name;
    }
}

TEST_F(StandardImageLists, MagentaIsTransparentAndRowsKeepTheirOrder)
{
    QImage strip = Picture(32, 32, Qt::red);
    // The magenta pixel lies in the top-left tile at (3, 4), and the bottom-right 16 by 16 tile is
    // blue.
    strip.setPixelColor(3, 4, QColor(255, 0, 255));
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            strip.setPixelColor(x, y, Qt::blue);
    Store("STRIP", StripResource(strip));
    TStandardImageList list(16, 16);
    // The resource is asked for in lower case though stored as STRIP, and is still found.
    list.LoadFromResource("strip");
    ASSERT_EQ(list.Count(), 4);
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(32, 16);
    // Image 0 is drawn at x 0 and image 3 at x 16; image 3 shows the blue tile, so tiles are
    // numbered left to right, then down.
    list.Draw(target.Canvas(), 0, 0, 0);
    list.Draw(target.Canvas(), 16, 0, 3);
    // The magenta pixel leaves the target's white showing, while its neighbour at (4, 4) is drawn
    // red.
    EXPECT_EQ(PixelColor(target.Image(), 3, 4), clWhite);
    EXPECT_EQ(PixelColor(target.Image(), 4, 4), clRed);
    EXPECT_EQ(PixelColor(target.Image(), 20, 4), clBlue);
}

TEST_F(StandardImageLists, AMissingResourceRaises)
{
    TStandardImageList list(16, 16);
    EXPECT_THROW(list.LoadFromResource("NOSUCHSTRIP"), EResNotFound);
}

// The strip comes from the program's own resources, with no fixture folder set.
TEST(StandardImageListResources, TheTreeStateStripIsAmongTheProgramsResources)
{
    TStandardImageList list(16, 16);
    list.LoadFromResource("EXTREEIMAGELIST");
    EXPECT_EQ(list.Count(), 24);
    TBitmap shown;
    shown.SetPixelFormat(pf24bit);
    shown.SetSize(20 * 18, 18);
    // Twenty of the 24 images are drawn at an 18 pixel pitch, one pixel in, so image i starts at i
    // * 18 + 1.
    for (int i = 0; i < 20; ++i)
        list.Draw(shown.Canvas(), i * 18 + 1, 1, i);
    shown.Image().scaled(shown.GetWidth() * 4, shown.GetHeight() * 4).save(PicturePath("tree_state_pictures.png"));
    // The checked box's tick is black on white, the greyed one grey on grey.
    EXPECT_EQ(PixelColor(shown.Image(), 1 + 6, 1 + 9), clBlack);
    // Image 5 starts at 5 * 18 + 1 = 91, so its tick pixel is at x 97.
    EXPECT_EQ(PixelColor(shown.Image(), 5 * 18 + 1 + 6, 1 + 9), RGB(128, 128, 128));
}

// Every list gets the same handle and the full KelvoImageCount; the first keeps its images after
// the second is destroyed.
TEST(KelvoImageLists, ListsBorrowOneSharedStoreAndLeaveItToTheSource)
{
    HIMAGELIST shared = 0;
    {
        TKelvoImageList first;
        shared = first.GetHandle();
        {
            TKelvoImageList second;
            EXPECT_EQ(second.GetHandle(), shared);
            EXPECT_TRUE(second.ShareImages);
            EXPECT_EQ(second.Count(), KelvoImageCount);
        }
        // The first borrower still shows the icons after the second went.
        EXPECT_EQ(first.Count(), KelvoImageCount);
        TBitmap icon;
        first.GetBitmap(kiStation, icon);
        EXPECT_EQ(PixelColor(icon.Image(), 8, 9), clBlack);
    }
    // After the last loan the source is rebuilt at the next one.
    TKelvoImageList again;
    EXPECT_EQ(again.Count(), KelvoImageCount);
}

// ImageResources hands out one module, owned by Application, until it is deleted; the next call
// then makes a new one with the full list.
TEST(KelvoImageLists, OneModuleAtATime)
{
    TKelvoImageResources* module = ImageResources();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ImageResources(), module);
    EXPECT_EQ(module->Owner(), Application());
    EXPECT_EQ(module->ImageList->Count(), KelvoImageCount);
    delete module;
    TKelvoImageResources* next = ImageResources();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ImageList->Count(), KelvoImageCount);
    delete next;
}

} // namespace
