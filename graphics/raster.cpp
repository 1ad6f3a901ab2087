/*
 * Loads, swaps and converts the pixel buffers of raster cells, and builds the levels and cells of
 * a raster pyramid. A cell's buffer is allocated by the manager's Touch inside EnsureRasterCell or
 * LoadRasterCell. It is then filled from the data stream, from the decoded source picture or by
 * drawing the finer level, and StoreCellPixels packs any decoded picture into the level's layout.
 * UnloadRasterCell and WriteRasterCellToSwap move cells between memory and the level's swap
 * stream. RasterCellBitmap wraps or converts a ready buffer into a QImage, and cells are locked
 * while filled so that the eviction run by Touch skips them.
 */
#include "graphics/raster.h"

#include "foundation/streams/value_stream.h"
#include "graphics/raster_drawing.h"
#include "platform/files/decompression_stream.h"
#include "platform/drawing/bitmap.h"
#include "platform/files/memory_stream.h"

#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

const char* const CorruptCell = "Данные ячейки растра повреждены и не могут быть загружены";
const char* const SourceTooLarge = "Файл не может быть открыт. Возможно он слишком велик";
const char* const NoRasterData = "Ошибка доступа к данным растра";
const char* const CannotBuild = "Внутренняя ошибка при построении упрощенных ячеек растра";
const char* const SwapWriteFailed = "Ошибка записи данных ячейки растра. Возможно рабочий диск переполнен";
const char* const BadPixelType = "Неверный формат растра для отрисовки";

// Rounds the quotient up for positive operands: CeilDiv(1000, 256) is (1000 + 255) / 256 = 4, so a
// partial last cell still gets its own column or row.
int CeilDiv(int A, int B) { return (A + B - 1) / B; }

// A cell locked for a scope.
class TCellLock {
public:
    // A count rather than a flag, so nested locks (EnsureRasterCell calling LoadRasterCell) stay
    // balanced; the manager's Evict skips any cell whose count is positive.
    explicit TCellLock(TRasterCell& Cell) : cell_(Cell) { ++Cell.LockCount; }
    ~TCellLock() { --cell_.LockCount; }
    TCellLock(const TCellLock&) = delete;
    TCellLock& operator=(const TCellLock&) = delete;

private:
    TRasterCell& cell_;
};

// Cell sizes are floats; rounding to the nearest integer gives the pixel count that is copied or
// cropped.
int PixelWidth(const TRasterCell& Cell) { return int(std::lround(Cell.Width)); }
int PixelHeight(const TRasterCell& Cell) { return int(std::lround(Cell.Height)); }

// The Qt layout of a pixel type that Qt draws straight from the buffer.
std::optional<QImage::Format> DirectFormat(uint8_t Type)
{
    // Types 1 and 4 (four bits), 6 (ARGB 1-5-5-5) and 10 (B, G, R, unused) have no case here and
    // go through ConvertedCellImage instead.
    switch (Type) {
    case 0:
    case 3: return QImage::Format_Mono;
    case 2:
    case 5: return QImage::Format_Indexed8;
    case 7: return QImage::Format_RGB555;
    case 8: return QImage::Format_RGB16;
    case 9: return QImage::Format_BGR888;
    case 11: return QImage::Format_ARGB32;
    default: return std::nullopt;
    }
}

bool IsFourBit(uint8_t Type) { return Type == 1 || Type == 4; }
// Types 0 to 5 hold a palette index for each pixel.
bool IsIndexed(uint8_t Type) { return Type <= 5; }

QRgb FromArgb1555(uint16_t P)
{
    // Widens a 5-bit channel to 8 bits by repeating its top bits in the low ones: 31 becomes 248 |
    // 7 = 255, and 16 becomes 128 | 4 = 132.
    const auto five = [](int v) { return (v << 3) | (v >> 2); };
    return qRgba(five((P >> 10) & 31), five((P >> 5) & 31), five(P & 31), P & 0x8000 ? 255 : 0);
}

uint16_t ToArgb1555(QRgb P)
{
    // Alpha of 128 or more sets the top bit, and each channel keeps its five high bits, so 255
    // gives 31 and 7 gives 0.
    return uint16_t((qAlpha(P) >= 128 ? 0x8000 : 0) | (qRed(P) >> 3) << 10 | (qGreen(P) >> 3) << 5 | qBlue(P) >> 3);
}

// The buffer's pixels converted for the types Qt has no layout for.
QImage ConvertedCellImage(const TRasterLevel& Level, const uint8_t* Buffer)
{
    const int w = Level.CellWidth, h = Level.CellHeight;
    if (IsFourBit(Level.PixelType)) {
        QImage image(w, h, QImage::Format_Indexed8);
        image.setColorTable(Level.Palette);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = Buffer + size_t(y) * Level.RowStride;
            // Two pixels share a byte with the left one in the high nibble: a byte 0xA3 gives
            // index 10 at even x and 3 at the odd x after it.
            for (int x = 0; x < w; ++x)
                image.scanLine(y)[x] = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15;
        }
        return image;
    }
    // Only types 6 and 10 reach this point, because RasterCellBitmap has already checked the type
    // and handled the four-bit and direct ones.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = Buffer + size_t(y) * Level.RowStride;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (Level.PixelType == 6) {
                uint16_t p;
                std::memcpy(&p, row + 2 * x, 2);
                out[x] = FromArgb1555(p);
            } else {
                uint32_t p;
                std::memcpy(&p, row + 4 * x, 4);
                // The unused fourth byte of type 10 is replaced by full opacity.
                out[x] = p | 0xFF000000;
            }
        }
    }
    return image;
}

// Picture (the cell's pixels from its top-left corner) written into the
// buffer in the level's layout; the rest of the buffer is zero.
void StoreCellPixels(TRasterCell& Cell, const QImage& Picture)
{
    const TRasterLevel& level = *Cell.Level;
    uint8_t* buffer = Cell.Buffer.get();
    // Zeroed first so that row padding and the area beyond a smaller edge cell hold zero, and so
    // the four-bit loop can OR nibbles into clean bytes.
    std::memset(buffer, 0, size_t(level.CellSize));
    // Picture may be smaller or larger than the cell; only the overlapping rows and columns are
    // written.
    const int w = std::min(Picture.width(), level.CellWidth), h = std::min(Picture.height(), level.CellHeight);
    const uint8_t type = level.PixelType;
    QImage pixels;
    if (IsIndexed(type)) {
        const QImage::Format format = type == 0 || type == 3 ? QImage::Format_Mono : QImage::Format_Indexed8;
        // Each colour is mapped to an entry of Level.Palette without dithering, which gives one
        // index per byte (or per bit for Mono) to pack below.
        pixels = Picture.convertToFormat(format, level.Palette, Qt::ThresholdDither | Qt::AvoidDither);
    } else if (const std::optional<QImage::Format> format = DirectFormat(type)) {
        pixels = Picture.convertToFormat(*format);
    } else {
        pixels = Picture.convertToFormat(QImage::Format_ARGB32);
    }
    if (pixels.isNull())
        throw ERasterError(SourceTooLarge);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = buffer + size_t(y) * level.RowStride;
        const uint8_t* from = pixels.constScanLine(y);
        if (IsFourBit(type)) {
            // The Indexed8 conversion yields one index per byte; here they are packed two per
            // byte, high nibble first.
            for (int x = 0; x < w; ++x)
                row[x / 2] |= x % 2 == 0 ? uint8_t(from[x] << 4) : uint8_t(from[x] & 15);
        } else if (type == 6) {
            for (int x = 0; x < w; ++x) {
                const uint16_t p = ToArgb1555(reinterpret_cast<const QRgb*>(from)[x]);
                std::memcpy(row + 2 * x, &p, 2);
            }
        } else {
            // For every other type Qt's scan line already has the level's layout, so only the
            // bytes that hold w pixels are copied: 100 pixels of 24 bits copy (2400 + 7) / 8 = 300
            // bytes.
            std::memcpy(row, from, size_t((w * RasterPixelBits(type) + 7) / 8));
        }
    }
}

// Reads the cell's stored bytes at StreamOffset and decodes them into the already allocated buffer
// according to the level's Compression; raw cells are exactly CellSize bytes.
void LoadFromDataStream(TRasterCell& Cell)
{
    const TRasterLevel& level = *Cell.Level;
    TStream& data = *level.Raster.Data;
    data.Seek(Cell.StreamOffset, soBeginning);
    if (level.Compression == RasterRaw) {
        data.ReadBuffer(Cell.Buffer.get(), level.CellSize);
        return;
    }
    // The stored size is checked against what the stream holds before any
    // of it is read.
    if (Cell.StoredSize <= 0 || Cell.StoredSize > data.GetSize() - Cell.StreamOffset || Cell.StoredSize > 0x7FFFFFFF)
        throw ERasterError(CorruptCell);
    TMemoryStream stored;
    stored.SetSize(Cell.StoredSize);
    // The bound checked above lets the size be narrowed to 32 bits.
    data.ReadBuffer(stored.Memory(), int32_t(Cell.StoredSize));
    if (level.Compression == RasterZlib) {
        TDecompressionStream inflated(stored);
        inflated.ReadBuffer(Cell.Buffer.get(), level.CellSize);
        uint8_t more;
        if (inflated.Read(&more, 1) != 0)
            throw ERasterError(CorruptCell);
        return;
    }
    // The decoded picture is cropped to the cell's pixel size before it is packed, so an oversized
    // picture contributes only the cell's area.
    const QImage picture = QImage::fromData(stored.Memory(), int(Cell.StoredSize));
    if (picture.isNull())
        throw ERasterError(CorruptCell);
    StoreCellPixels(Cell, picture.copy(0, 0, PixelWidth(Cell), PixelHeight(Cell)));
}

// Copies the cell's rectangle out of the decoded source and counts it off; once SourceCellsLeft
// reaches zero the source is dropped, and a level-0 cell loaded after that fails with no data.
void CopyFromSource(TRasterCell& Cell)
{
    TRaster& raster = Cell.Level->Raster;
    if (raster.Source.isNull())
        throw ERasterError(NoRasterData);
    const QImage piece = raster.Source.copy(Cell.X, Cell.Y, PixelWidth(Cell), PixelHeight(Cell));
    if (piece.isNull())
        throw ERasterError(SourceTooLarge);
    StoreCellPixels(Cell, piece);
    // A copy that throws above is not counted.
    if (--raster.SourceCellsLeft <= 0)
        raster.Source = QImage();
}

// The cell drawn from the finer level, high-quality smoothed.
void BuildFromFinerLevel(TRasterCell& Cell)
{
    TRasterLevel& level = *Cell.Level;
    // Levels sit at their Index in Levels, so Index - 1 is the next finer one; level 0 never comes
    // here because LoadRasterCell copies it from the source.
    TRasterLevel& finer = *level.Raster.Levels[size_t(level.Index - 1)];
    // At least one pixel each way, so an empty edge cell still gets a valid picture.
    QImage target(std::max(PixelWidth(Cell), 1), std::max(PixelHeight(Cell), 1), QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        if (!painter.isActive())
            throw ERasterError(CannotBuild);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Clipping to the float size keeps the finer level from painting past the cell's edge.
        const QRectF clip(0, 0, Cell.Width, Cell.Height);
        painter.setClipRect(clip);
        const TGpPointF dest[3] = {{0, 0}, {Cell.Width, 0}, {0, Cell.Height}};
        // Source is in level-0 pixels, so the cell's origin and size in this level are multiplied
        // by its Scale: a cell at X = 256 of a Scale-4 level asks for level-0 x = 1024. Drawing
        // the finer level ensures its cells, which may in turn build from the level below.
        const double s = level.Scale;
        // Drawn without the gamma and colour key of the drawing that asked
        // for the cell: those apply when the cell itself is drawn.
        DrawRasterLevel(finer, painter, dest, &clip, TRasterAttributes{},
                        {float(s * Cell.X), float(s * Cell.Y), float(s * Cell.Width), float(s * Cell.Height)});
    }
    // The painter's scope has closed, so its drawing is finished before the picture is packed.
    StoreCellPixels(Cell, target);
}

}  // namespace

int RasterPixelBits(uint8_t PixelType)
{
    // Bits per pixel, indexed by type 0 to 11.
    static constexpr int bits[] = {1, 4, 8, 1, 4, 8, 16, 16, 16, 24, 32, 32};
    // RasterCellBitmap relies on this throw as its check that a type can be drawn.
    if (PixelType >= std::size(bits))
        throw ERasterError(BadPixelType);
    return bits[PixelType];
}

// Columns and rows round up so that edge cells cover the remainder; RowStride pads each row to a
// multiple of 4 bytes: 100 pixels of 24 bits give (2400 + 31) / 32 * 4 = 300 bytes, and 10 pixels
// of 4 bits give 8 bytes.
TRasterLevel::TRasterLevel(TRaster& Raster, int Index, int Scale, uint8_t PixelType, int Width, int Height,
                           int CellWidth, int CellHeight, uint8_t Compression)
    : Raster(Raster), Index(Index), Scale(Scale), PixelType(PixelType), CellWidth(CellWidth), CellHeight(CellHeight),
      Columns(CeilDiv(Width, CellWidth)), Rows(CeilDiv(Height, CellHeight)),
      RowStride((CellWidth * RasterPixelBits(PixelType) + 31) / 32 * 4), CellSize(RowStride * CellHeight),
      Compression(Compression), CreateSwap([] { return std::make_unique<TMapStream>(); })
{
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            // Cells are stored row by row, matching the index Column + Row * Columns used by Cell.
            auto cell = std::make_unique<TRasterCell>();
            cell->Level = this;
            cell->X = c * CellWidth;
            cell->Y = r * CellHeight;
            // Edge cells take only what remains: a 1000-pixel level with 256-pixel cells gives a
            // last column of 1000 - 768 = 232 pixels.
            cell->Width = float(std::min(CellWidth, Width - cell->X));
            cell->Height = float(std::min(CellHeight, Height - cell->Y));
            // RowBytes rounds the pixel bits up to whole bytes and excludes the padding to
            // RowStride.
            cell->RowBytes = (int(cell->Width) * RasterPixelBits(PixelType) + 7) / 8;
            Cells.push_back(std::move(cell));
        }
}

TStream& TRasterLevel::Swap()
{
    // Made on first use, so CreateSwap can be replaced before any cell is swapped.
    if (!swap_)
        swap_ = CreateSwap();
    return *swap_;
}

TRaster::TRaster(int Width, int Height, TRasterManager& Manager) : Manager(Manager), width_(Width), height_(Height) {}

TRaster::~TRaster()
{
    // Release unlists each cell, so the shared manager keeps no pointer to cells freed with this
    // raster.
    for (const auto& level : Levels)
        for (const auto& cell : level->Cells)
            Manager.Release(*cell);
}

TRasterLevel& TRaster::AddLevel(int Scale, uint8_t PixelType, int CellWidth, int CellHeight, uint8_t Compression)
{
    const int index = int(Levels.size());
    // A level's size is level 0's divided by Scale and rounded up: 1000 pixels at Scale 4 give
    // 250, and at Scale 3 they give 334.
    Levels.push_back(std::make_unique<TRasterLevel>(*this, index, Scale, PixelType, CeilDiv(width_, Scale),
                                                    CeilDiv(height_, Scale), CellWidth, CellHeight, Compression));
    return *Levels.back();
}

void TRaster::Draw(TCanvas& Canvas, const TRect& Rect) const
{
    const TGpPointF dest[3] = {{float(Rect.Left), float(Rect.Top)},
                               {float(Rect.Right), float(Rect.Top)},
                               {float(Rect.Left), float(Rect.Bottom)}};
    // Drawing loads and unloads cells, so the raster is passed as mutable; with no clip and no
    // attributes, DrawRaster falls back to the context's clip box and the manager's attributes.
    DrawRaster(const_cast<TRaster&>(*this), Canvas.GetHandle(), dest, nullptr, nullptr,
               {0, 0, float(width_), float(height_)});
}

void TRaster::SaveToStream(TStream&) const { throw EInvalidGraphic("Растр не сохраняется в поток"); }

void TRaster::LoadFromStream(TStream&) { throw EInvalidGraphic("Растр не читается из потока"); }

void EnsureRasterCell(TRasterCell& Cell)
{
    if (Cell.State == rcsFailed)
        return;
    const TCellLock lock(Cell);
    TRasterLevel& level = *Cell.Level;
    // Every ensure touches the cell: a loaded cell is swapped to the end of the manager's list,
    // and an unloaded one gets a buffer; the lock keeps the eviction inside Touch from freeing
    // this cell.
    level.Raster.Manager.Touch(Cell);
    if (Cell.State == rcsNotLoaded) {
        LoadRasterCell(Cell);
    } else if (Cell.State == rcsSwapped) {
        bool read = false;
        try {
            TStream& swap = level.Swap();
            swap.Seek(Cell.SwapOffset, soBeginning);
            // An exception from the swap stream counts as a short read.
            read = swap.Read(Cell.Buffer.get(), level.CellSize) == level.CellSize;
        } catch (const std::exception&) {
        }
        if (!read) {
            // Freeing the buffer leaves the cell in state 1 with no memory, so a later ensure
            // allocates and tries the read again.
            level.Raster.Manager.Release(Cell);
            throw ERasterError(NoRasterData);
        }
        // The swap copy is still current, so a later unload drops the buffer without writing
        // again.
        Cell.State = rcsSwappedCopy;
    }
}

void LoadRasterCell(TRasterCell& Cell)
{
    if (Cell.State != rcsNotLoaded)
        return;
    // Set before loading so that copied and built cells end in state 3 with no further step, while
    // a stream load moves it on to 2.
    Cell.State = rcsOnlyInMemory;
    TRasterLevel& level = *Cell.Level;
    TRaster& raster = level.Raster;
    try {
        const TCellLock lock(Cell);
        raster.Manager.Touch(Cell);
        if (raster.Data) {
            LoadFromDataStream(Cell);
            Cell.State = rcsFromStream;
        } else if (level.Index == 0) {
            CopyFromSource(Cell);
        } else if (level.Index == raster.FirstDrawnLevel()) {
            // The first drawn level is never built from a level not drawn.
            throw ERasterError(NoRasterData);
        } else {
            // A built cell exists only in memory, so it must be written to swap before it can be
            // dropped.
            BuildFromFinerLevel(Cell);
        }
    } catch (...) {
        // A cell that cannot be had is left out of every drawing.
        Cell.State = rcsFailed;
        // For a failed cell, unloading writes nothing, keeps state 5 and only frees the buffer.
        UnloadRasterCell(Cell);
    }
}

void UnloadRasterCell(TRasterCell& Cell)
{
    if (!Cell.Buffer)
        return;
    if (Cell.State == rcsOnlyInMemory) {
        try {
            WriteRasterCellToSwap(Cell);
        } catch (...) {
            // Its pixels exist nowhere else: the cell keeps its buffer.
            return;
        }
    }
    // A stream cell can be read again from the data stream, so it returns to state 0; cells with a
    // swap copy go to state 1.
    if (Cell.State == rcsFromStream)
        Cell.State = rcsNotLoaded;
    else if (Cell.State != rcsFailed)
        Cell.State = rcsSwapped;
    Cell.Level->Raster.Manager.Release(Cell);
}

void WriteRasterCellToSwap(TRasterCell& Cell)
{
    if (!Cell.Buffer || Cell.State != rcsOnlyInMemory)
        return;
    TRasterLevel& level = *Cell.Level;
    try {
        TStream& swap = level.Swap();
        // The first write appends a slot at the stream's end; later writes of the same cell
        // overwrite that slot.
        if (Cell.SwapOffset < 0)
            Cell.SwapOffset = swap.GetSize();
        swap.Seek(Cell.SwapOffset, soBeginning);
        if (swap.Write(Cell.Buffer.get(), level.CellSize) != level.CellSize)
            throw ERasterError(SwapWriteFailed);
    } catch (const std::exception&) {
        throw ERasterError(SwapWriteFailed);
    }
    Cell.State = rcsSwappedCopy;
}

QImage RasterCellBitmap(TRasterCell& Cell)
{
    EnsureRasterCell(Cell);
    if (Cell.State == rcsFailed || !Cell.Buffer)
        return {};
    const TRasterLevel& level = *Cell.Level;
    // Called only for its check, so an undrawable type throws before any buffer is wrapped.
    RasterPixelBits(level.PixelType);
    if (const std::optional<QImage::Format> format = DirectFormat(level.PixelType)) {
        // This QImage uses the cell's buffer without copying it, so it is valid only while the
        // cell keeps that buffer.
        QImage image(Cell.Buffer.get(), level.CellWidth, level.CellHeight, level.RowStride, *format);
        if (IsIndexed(level.PixelType))
            image.setColorTable(level.Palette);
        return image;
    }
    return ConvertedCellImage(level, Cell.Buffer.get());
}
