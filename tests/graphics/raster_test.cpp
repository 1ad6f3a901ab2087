// The raster cell engine with made-up levels and streams: the memory
// budget, eviction, the swap file, loading raw, compressed and encoded
// cells, building coarse cells and the choice of level when drawing.

#include "graphics/parallelogram_drawing.h"
#include "graphics/raster.h"
#include "graphics/raster_drawing.h"

#include "gui_application_environment.h"
#include "test_folders.h"
#include "platform/drawing/bitmap.h"
#include "platform/files/memory_stream.h"
#include "platform/system/system_info.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cstring>

namespace {

constexpr int64_t MB = 1024 * 1024;

// A stream of Size zero bytes that stores nothing: reads give zeros and
// writes fail.
class TZeroStream : public TStream {
public:
    explicit TZeroStream(int64_t Size = 0) : size_(Size) {}
    int32_t Read(void* Buffer, int32_t Count) override
    {
        // The count is clamped to the bytes left, so a read at or past the end returns 0. For
        // example, with size 100 at position 90, a read of 20 gives 10 zeros.
        const int32_t n = int32_t(std::clamp<int64_t>(size_ - position_, 0, Count));
        std::memset(Buffer, 0, size_t(n));
        position_ += n;
        return n;
    }
    int32_t Write(const void*, int32_t) override { return 0; }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override
    {
        // The last case is soEnd, relative to the size. The position is not bounded, and a
        // position beyond the size only makes Read return 0.
        position_ = Origin == soBeginning ? Offset : Origin == soCurrent ? position_ + Offset : size_ + Offset;
        return position_;
    }
    void SetSize(int64_t NewSize) override { size_ = NewSize; }

private:
    int64_t size_;
    int64_t position_ = 0;
};

// A manager on a machine of Memory bytes.
class TMachine {
public:
    // The memory override is set before the manager is made, and the destructor clears it, so that
    // later tests see the real amount.
    explicit TMachine(int64_t Memory)
    {
        SetTotalPhysicalMemoryOverride(uint64_t(Memory));
        Manager = std::make_unique<TRasterManager>();
    }
    ~TMachine() { SetTotalPhysicalMemoryOverride(std::nullopt); }
    std::unique_ptr<TRasterManager> Manager;
};

// The budget is Percent of physical memory, but never below 16 MB. With 64 MB, 20 % is 12.8 MB, so
// the floor applies. With 1 GiB, 20 % is 214748364.8, rounded to 214748365. SetMemoryPercent
// clamps to 1..95: 0 becomes 1 (10.7 MB, so the floor), and 100 becomes 95 (1020054732.8, rounded
// to 1020054733).
TEST(RasterManager, TheBudgetIsAShareOfMemoryAndAtLeast16MB)
{
    TMachine small(64 * MB);
    EXPECT_EQ(small.Manager->Percent(), 20);
    EXPECT_EQ(small.Manager->Budget(), 16 * MB);

    TMachine large(1024 * MB);
    TRasterManager& m = *large.Manager;
    EXPECT_EQ(m.Budget(), 214748365);  // 1 GiB / 100 x 20, rounded
    m.SetMemoryPercent(0);
    EXPECT_EQ(m.Percent(), 1);
    EXPECT_EQ(m.Budget(), 16 * MB);
    m.SetMemoryPercent(100);
    EXPECT_EQ(m.Percent(), 95);
    EXPECT_EQ(m.Budget(), 1020054733);
}

TEST(RasterManager, StreamDecodingByLibraryVersion)
{
    struct TCase {
        std::optional<TFileVersion> Version;
        bool Decodes;
    };
    // The fields compare in order: major, minor, build, revision. The table puts the first
    // decoding version at 5.1.3102.2180; 2179 is one revision short, and no version at all counts
    // as not decoding.
    const TCase cases[] = {
        {TFileVersion{6, 0, 0, 0}, true},       {TFileVersion{5, 2, 0, 0}, true},
        {TFileVersion{5, 1, 3103, 0}, true},    {TFileVersion{5, 1, 3102, 2180}, true},
        {TFileVersion{5, 1, 3102, 2179}, false}, {TFileVersion{5, 0, 9999, 9999}, false},
        {std::nullopt, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GdiPlusDecodesStreams(c.Version), c.Decodes)
            << (c.Version ? c.Version->Major * 1000 + c.Version->Minor : -1);
}

// A raster of Count cells of 1 MB (1024 x 1024, 8 bits) side by side, read
// from a stream of zeros.
std::unique_ptr<TRaster> MegabyteCells(TRasterManager& Manager, int Count)
{
    auto raster = std::make_unique<TRaster>(1024 * Count, 1024, Manager);
    TRasterLevel& level = raster->AddLevel(1, 2, 1024, 1024, RasterRaw);
    // Cell i starts at i MB, so the cells lie back to back. The zero stream of Count MB lets every
    // cell be read in full.
    for (int i = 0; i < Count; ++i)
        level.Cell(i, 0).StreamOffset = int64_t(i) * MB;
    raster->Data = std::make_unique<TZeroStream>(Count * MB);
    return raster;
}

TEST(RasterManager, SeventeenCellsStayWhateverTheBudget)
{
    TMachine machine(64 * MB);
    TRasterManager& m = *machine.Manager;
    const std::unique_ptr<TRaster> raster = MegabyteCells(m, 20);
    TRasterLevel& level = *raster->Levels[0];
    // All 17 stay though they need 17 MB against a 16 MB budget. Eviction does not go below 17
    // cells.
    for (int i = 0; i < 17; ++i)
        EnsureRasterCell(level.Cell(i, 0));
    EXPECT_EQ(m.Cells().size(), 17u);
    EXPECT_EQ(m.MemoryUsed(), 17 * MB);  // over the budget of 16 MB
    // A cell read from the stream can be dropped without a write, because it can be read again.
    EXPECT_EQ(level.Cell(0, 0).State, rcsFromStream);

    // The 18th drops the oldest, which can be read again: nothing is written.
    EnsureRasterCell(level.Cell(17, 0));
    EXPECT_EQ(m.Cells().size(), 17u);
    EXPECT_EQ(level.Cell(0, 0).State, rcsNotLoaded);
    EXPECT_FALSE(level.Cell(0, 0).Buffer);

    // A locked cell is passed over.
    level.Cell(1, 0).LockCount = 1;
    // After cell 0 went, the oldest cell is 1. It is locked, so cell 2 is dropped in its place.
    EnsureRasterCell(level.Cell(18, 0));
    EXPECT_TRUE(level.Cell(1, 0).Buffer);
    EXPECT_FALSE(level.Cell(2, 0).Buffer);
    // The lock is cleared again so that the cell can be freed when the raster goes.
    level.Cell(1, 0).LockCount = 0;
}

TEST(RasterManager, ACellWhoseSwapWriteFailsIsPassedOver)
{
    TMachine machine(64 * MB);
    TRasterManager& m = *machine.Manager;
    // A cell copied from a picture: its pixels exist only in memory.
    TRaster copied(512, 512, m);
    TRasterLevel& only = copied.AddLevel(1, 11, 512, 512, RasterRaw);
    // The swap stream's Write returns 0, so every swap write of this level fails.
    only.CreateSwap = [] { return std::make_unique<TZeroStream>(); };
    copied.Source = QImage(512, 512, QImage::Format_ARGB32);
    copied.Source.fill(Qt::red);
    // One source cell is left to copy. Loading the cell copies it and the source image is then
    // released, so its pixels exist only in the cell.
    copied.SourceCellsLeft = 1;
    TRasterCell& cell = only.Cell(0, 0);
    EnsureRasterCell(cell);
    EXPECT_EQ(cell.State, rcsOnlyInMemory);
    EXPECT_TRUE(copied.Source.isNull());

    try {
        WriteRasterCellToSwap(cell);
        ADD_FAILURE() << "the write succeeded";
    } catch (const ERasterError& e) {
        EXPECT_STREQ(e.what(), "Ошибка записи данных ячейки растра. Возможно рабочий диск переполнен");
    }
    // The failed write leaves the cell's state and buffer as they were, so its pixels are not
    // lost.
    EXPECT_EQ(cell.State, rcsOnlyInMemory);
    ASSERT_TRUE(cell.Buffer);

    // Eviction keeps it and drops the next oldest instead.
    const std::unique_ptr<TRaster> other = MegabyteCells(m, 17);
    for (int i = 0; i < 17; ++i)
        EnsureRasterCell(other->Levels[0]->Cell(i, 0));
    EXPECT_TRUE(cell.Buffer);
    EXPECT_EQ(cell.State, rcsOnlyInMemory);
    EXPECT_FALSE(other->Levels[0]->Cell(0, 0).Buffer);
    EXPECT_EQ(m.Cells().size(), 17u);
}

// A 64 x 64 picture of four flat quarters.
QImage Quarters()
{
    // The top-left quarter is red, top-right green (0, 200, 0), bottom-left grey (90, 90, 90) and
    // bottom-right blue.
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x >= 32 || y >= 32)
                picture.setPixel(x, y, x >= 32 && y >= 32 ? qRgb(0, 0, 255) : x >= 32 ? qRgb(0, 200, 0) : qRgb(90, 90, 90));
    return picture;
}

TEST(RasterCells, ABuiltCellComesBackFromTheSwapFileUnchanged)
{
    // The 1 GiB budget keeps eviction out of the test.
    TMachine machine(1024 * MB);
    TRaster raster(64, 64, *machine.Manager);
    raster.AddLevel(1, 9, 32, 32, RasterRaw);
    // At scale 2, one 32 x 32 cell covers the whole 64 x 64 picture, each quarter shrinking to 16
    // x 16. Hence (4,4) is red and (28,28) blue.
    TRasterLevel& coarse = raster.AddLevel(2, 9, 32, 32, RasterRaw);
    raster.Source = Quarters();
    // Four source cells: the 64 x 64 picture in 32 x 32 cells at scale 1.
    raster.SourceCellsLeft = 4;
    TRasterCell& cell = coarse.Cell(0, 0);
    const QImage built = RasterCellBitmap(cell).copy();
    EXPECT_EQ(cell.State, rcsOnlyInMemory);
    EXPECT_EQ(built.pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(built.pixel(28, 4), qRgb(0, 200, 0));
    EXPECT_EQ(built.pixel(4, 28), qRgb(90, 90, 90));
    EXPECT_EQ(built.pixel(28, 28), qRgb(0, 0, 255));
    EXPECT_TRUE(raster.Source.isNull());  // all four source cells copied
    // The bytes are kept before unloading, to compare with what comes back from the swap file.
    const std::vector<uint8_t> bytes(cell.Buffer.get(), cell.Buffer.get() + coarse.CellSize);

    // A cell only in memory is written to swap when unloaded, so it becomes rcsSwapped with no
    // buffer. Reloading it gives rcsSwappedCopy.
    UnloadRasterCell(cell);
    EXPECT_EQ(cell.State, rcsSwapped);
    EXPECT_FALSE(cell.Buffer);
    EnsureRasterCell(cell);
    EXPECT_EQ(cell.State, rcsSwappedCopy);
    ASSERT_TRUE(cell.Buffer);
    EXPECT_EQ(std::vector<uint8_t>(cell.Buffer.get(), cell.Buffer.get() + coarse.CellSize), bytes);
}

// Three 4 x 4 cells of 24 bits: a good zlib cell, a damaged one and one
// that inflates short.
TEST(RasterCells, DamagedCellsFailAndTheOthersStillDraw)
{
    TMachine machine(1024 * MB);
    TRaster raster(12, 4, *machine.Manager);
    TRasterLevel& level = raster.AddLevel(1, 9, 4, 4, RasterZlib);
    // 4 x 4 pixels of 3 bytes make 48.
    ASSERT_EQ(level.CellSize, 48);
    QByteArray red;
    for (int i = 0; i < 16; ++i)
        red.append("\x00\x00\xFF", 3);  // B, G, R
    // qCompress puts a 4-byte length in front of the zlib stream; mid(4) drops it, leaving plain
    // zlib.
    const auto zlib = [](const QByteArray& Data) { return qCompress(Data).mid(4); };
    // The third part inflates to 40 of the 48 bytes, and the fourth to 52. Only the first three
    // are stored now; the fourth is used at the end.
    const QByteArray parts[] = {zlib(red), QByteArray("definitely not zlib data"), zlib(red.left(40)),
                                zlib(red + "1234")};
    auto data = std::make_unique<TMemoryStream>();
    for (int i = 0; i < 3; ++i) {
        level.Cell(i, 0).StreamOffset = data->GetPosition();
        level.Cell(i, 0).StoredSize = parts[i].size();
        data->WriteBuffer(parts[i].constData(), int32_t(parts[i].size()));
    }
    raster.Data = std::move(data);

    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(12, 4);
    // The three cells fill x 0..3, 4..7 and 8..11. The two failed cells draw nothing, so (6,2) and
    // (10,2) stay white while the good cell gives red.
    picture.Canvas().StretchDraw(Rect(0, 0, 12, 4), raster);
    EXPECT_EQ(level.Cell(0, 0).State, rcsFromStream);
    EXPECT_EQ(level.Cell(1, 0).State, rcsFailed);
    EXPECT_EQ(level.Cell(2, 0).State, rcsFailed);
    EXPECT_FALSE(level.Cell(1, 0).Buffer);
    EXPECT_EQ(picture.Canvas().GetPixels(2, 2), clRed);
    EXPECT_EQ(picture.Canvas().GetPixels(6, 2), clWhite);
    EXPECT_EQ(picture.Canvas().GetPixels(10, 2), clWhite);

    // Too long a cell fails too.
    level.Cell(2, 0).State = rcsNotLoaded;
    level.Cell(2, 0).StreamOffset = raster.Data->Seek(0, soEnd);
    level.Cell(2, 0).StoredSize = parts[3].size();
    raster.Data->WriteBuffer(parts[3].constData(), int32_t(parts[3].size()));
    LoadRasterCell(level.Cell(2, 0));
    EXPECT_EQ(level.Cell(2, 0).State, rcsFailed);
}

TEST(RasterCells, EncodedCellsAreDecoded)
{
    TMachine machine(1024 * MB);
    TRaster raster(4, 4, *machine.Manager);
    TRasterLevel& level = raster.AddLevel(1, 11, 4, 4, 1);
    QImage cell(4, 4, QImage::Format_ARGB32);
    cell.fill(qRgba(10, 20, 30, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(cell.save(&buffer, "PNG"));
    auto data = std::make_unique<TMemoryStream>();
    // The PNG is the whole stream, from position 0. The stored size tells the loader how many
    // bytes to decode.
    data->WriteBuffer(png.constData(), int32_t(png.size()));
    level.Cell(0, 0).StoredSize = png.size();
    raster.Data = std::move(data);
    const QImage pixels = RasterCellBitmap(level.Cell(0, 0));
    EXPECT_EQ(level.Cell(0, 0).State, rcsFromStream);
    EXPECT_EQ(pixels.pixel(3, 3), qRgba(10, 20, 30, 255));
}

TEST(RasterCells, ATinyOutputUsesTheCoarsestLevel)
{
    TMachine machine(1024 * MB);
    TRaster raster(64, 64, *machine.Manager);
    // Cells of 16 x 16 give 16 cells at scale 1, 4 at scale 2 and a single cell at scale 4. The
    // stream holds one 24-bit cell of zeros.
    for (const int scale : {1, 2, 4})
        raster.AddLevel(scale, 9, 16, 16, RasterRaw);
    raster.Data = std::make_unique<TZeroStream>(16 * 16 * 3);
    TBitmap picture;
    picture.SetSize(64, 64);
    // Any state but rcsNotLoaded counts, failed loads included.
    const auto loaded = [&](int Level) {
        int n = 0;
        for (const auto& cell : raster.Levels[size_t(Level)]->Cells)
            n += cell->State != rcsNotLoaded;
        return n;
    };
    // A 2 x 2 output loads only the single coarsest cell. The full 64 x 64 output loads all 16
    // finest cells, and their zero bytes draw black.
    picture.Canvas().StretchDraw(Rect(0, 0, 2, 2), raster);
    EXPECT_EQ(loaded(0) + loaded(1), 0);
    EXPECT_EQ(loaded(2), 1);
    picture.Canvas().StretchDraw(Rect(0, 0, 64, 64), raster);
    EXPECT_EQ(loaded(0), 16);
    EXPECT_EQ(picture.Canvas().GetPixels(40, 40), clBlack);
}

TEST(RasterCells, ARasterTurnsWithItsParallelogram)
{
    TMachine machine(1024 * MB);
    TRaster raster(64, 64, *machine.Manager);
    raster.AddLevel(1, 9, 32, 32, RasterRaw);
    raster.Source = Quarters();
    raster.SourceCellsLeft = 4;
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(60, 60);
    // Turned a quarter: the picture's top runs down the right-hand side.
    DrawGraphicInParallelogram(&picture.Canvas(), {{50, 10}, {10, 10}, {10, 50}}, &raster, 3, false);
    EXPECT_TRUE(raster.Smooth);
    EXPECT_EQ(picture.Canvas().GetPixels(40, 20), clRed);
    EXPECT_EQ(picture.Canvas().GetPixels(40, 40), RGB(0, 200, 0));
    EXPECT_EQ(picture.Canvas().GetPixels(20, 20), RGB(90, 90, 90));
    EXPECT_EQ(picture.Canvas().GetPixels(20, 40), clBlue);
    EXPECT_EQ(picture.Canvas().GetPixels(55, 30), clWhite);
    // The image is saved to the test picture folder for inspection.
    EXPECT_TRUE(picture.Image().save(PicturePath("raster_turned.png")));
}

TEST(RasterCells, UnknownPixelTypesCannotBeDrawn)
{
    // Pixel type 9 has 24 bits a pixel. An unknown type such as 12 raises ERasterError.
    EXPECT_EQ(RasterPixelBits(9), 24);
    EXPECT_THROW(RasterPixelBits(12), ERasterError);
}

}  // namespace
