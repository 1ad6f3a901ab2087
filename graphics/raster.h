#pragma once
// Raster pictures too large to hold in memory, and their cells.
//
// A raster is a pyramid of levels: level 0 has the full resolution, each
// further level is Scale times coarser. Every level is cut into cells of a
// fixed size whose pixels come into memory only when a drawing needs them:
// read from the raster's data stream (raw, zlib-compressed, or an encoded
// picture), copied from a decoded source picture (level 0 without a data
// stream), or built by drawing the finer level (coarser levels without a
// data stream). The manager (graphics/raster_manager.h) keeps their memory
// within its budget; cells whose pixels exist only in memory are written to
// their level's swap file before they are dropped.
//
// Nothing in the program makes raster pictures yet; TRaster is the least
// picture class the engine needs.

#include "graphics/raster_manager.h"
#include "platform/drawing/graphic.h"
#include "platform/files/stream.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TRaster;
class TRasterLevel;

// The pixel layout of a level's cell buffers: 0 and 3 one bit a pixel with
// a palette, 1 and 4 four bits, 2 and 5 eight bits; 6 ARGB 1-5-5-5, 7 RGB
// 5-5-5, 8 RGB 5-6-5; 9 B, G, R bytes; 10 B, G, R, unused; 11 B, G, R, A.
// Rows start with their leftmost pixel in the high bits. Other values
// cannot be drawn ("Неверный формат растра для отрисовки").
int RasterPixelBits(uint8_t PixelType);

enum TRasterCellState : uint8_t {
    rcsNotLoaded = 0,      // not in memory, never loaded
    rcsSwapped = 1,        // not in memory, a copy in the swap file
    rcsFromStream = 2,     // in memory, as in the data stream
    rcsOnlyInMemory = 3,   // in memory only (copied or built)
    rcsSwappedCopy = 4,    // in memory, with a current copy in the swap file
    rcsFailed = 5,         // never loaded again and never drawn
};

// Compression of a level's stored cells; any other value is an encoded
// picture that Qt's readers decode.
inline constexpr uint8_t RasterRaw = 0;
inline constexpr uint8_t RasterZlib = 7;

struct TRasterCell {
    TRasterLevel* Level = nullptr;
    std::unique_ptr<uint8_t[]> Buffer;  // CellSize bytes while in memory
    uint8_t State = rcsNotLoaded;
    int64_t StreamOffset = 0;  // the stored data in the data stream
    int64_t StoredSize = 0;
    int64_t SwapOffset = -1;   // its slot in the swap file; none yet
    float Width = 0;           // pixels; edge cells may be smaller
    float Height = 0;
    int X = 0;                 // origin within the level, pixels
    int Y = 0;
    int RowBytes = 0;          // bytes of a row that hold pixels
    int LockCount = 0;         // a locked cell is never evicted
};

class TRasterLevel {
public:
    // The level of Index, Width x Height pixels of Scale x Scale level-0
    // pixels each, cut into cells row by row.
    TRasterLevel(TRaster& Raster, int Index, int Scale, uint8_t PixelType, int Width, int Height, int CellWidth,
                 int CellHeight, uint8_t Compression);
    TRasterLevel(const TRasterLevel&) = delete;
    TRasterLevel& operator=(const TRasterLevel&) = delete;

    TRasterCell& Cell(int Column, int Row) { return *Cells[size_t(Column + Row * Columns)]; }
    // The swap file, made on first need.
    TStream& Swap();

    TRaster& Raster;
    const int Index;
    const int Scale;
    const uint8_t PixelType;
    QList<QRgb> Palette;  // indexed types
    const int CellWidth, CellHeight;
    const int Columns, Rows;
    const int RowStride;  // bytes between the rows of a buffer
    const int CellSize;   // bytes of a buffer
    const uint8_t Compression;
    std::vector<std::unique_ptr<TRasterCell>> Cells;
    // Makes the swap file: a private temporary file without a name.
    std::function<std::unique_ptr<TStream>()> CreateSwap;

private:
    std::unique_ptr<TStream> swap_;
};

class TRaster : public TGraphic {
public:
    TRaster(int Width, int Height, TRasterManager& Manager = RasterManager());
    // Gives every cell's buffer back to the manager.
    ~TRaster() override;

    // A level on top of the pyramid, Scale times coarser than level 0.
    TRasterLevel& AddLevel(int Scale, uint8_t PixelType, int CellWidth, int CellHeight, uint8_t Compression);
    // 1 for the kinds 12..16, whose level 0 is never drawn; else 0.
    int FirstDrawnLevel() const { return Kind >= 12 && Kind <= 16 ? 1 : 0; }

    int32_t GetWidth() const override { return width_; }
    int32_t GetHeight() const override { return height_; }
    // The whole picture stretched onto Rect.
    void Draw(TCanvas& Canvas, const TRect& Rect) const override;
    // Rasters are not stored in streams here: both raise EInvalidGraphic.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

    bool Transparent = false;
    TColor TransparentColor = clWhite;
    bool Smooth = false;
    double Gamma = 1;
    uint8_t Kind = 0;
    std::vector<std::unique_ptr<TRasterLevel>> Levels;
    // The cells' stored data; none: level 0 comes from Source.
    std::unique_ptr<TStream> Data;
    // The decoded picture level-0 cells are copied from, freed once
    // SourceCellsLeft cells have been copied.
    QImage Source;
    int SourceCellsLeft = 0;
    TRasterManager& Manager;

private:
    int width_, height_;
};

// Brings a cell into memory before it is drawn (nothing for a failed one):
// loads it, or reads it back from the swap file (state 4). A failed swap
// read frees the buffer and raises ERasterError.
void EnsureRasterCell(TRasterCell& Cell);
// Loads a cell never loaded (state 0); any failure marks it failed (5)
// and frees its buffer. A zlib cell must inflate to exactly the cell size.
void LoadRasterCell(TRasterCell& Cell);
// Drops a cell's buffer, writing a cell that exists only in memory to the
// swap file first; when that write fails the cell keeps its buffer. Raises
// nothing.
void UnloadRasterCell(TRasterCell& Cell);
// Writes a state-3 cell into its fixed slot of the swap file (state 4);
// ERasterError "Ошибка записи данных ячейки растра. Возможно рабочий диск
// переполнен" when the write fails.
void WriteRasterCellToSwap(TRasterCell& Cell);
// The ensured cell's pixels as a picture of the level's cell size: over the
// buffer where Qt has the layout, else converted; null for a failed cell.
QImage RasterCellBitmap(TRasterCell& Cell);
