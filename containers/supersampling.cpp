// Idle supersampling: finished content is drawn again tile by tile at a
// multiple of its resolution and averaged back down, which smooths the
// edges of lines and text.

#include "containers/custom_container.h"

#include "foundation/progress.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/drawing/raster_operations.h"
#include "platform/text/format.h"
#include "platform/system/system_info.h"

#include <cstdint>

namespace {

// The tile size of a factor, so that the large bitmap stays at most 1024
// pixels square; 0 for a factor that is refused.
int TileSize(int Factor)
{
    switch (Factor) {
    case 2:
    case 4: return 256;
    case 8: return 128;
    case 16: return 64;
    default: return 0;
    }
}

// Small := the truncating mean of each Factor x Factor block of Large.
void BoxAverage(TBitmap& Large, TBitmap& Small, int Factor)
{
    // Small is taken as square and its width sets both loops, so Large must be at least Small's
    // width times Factor pixels on each side; both bitmaps are 24-bit, three bytes per pixel.
    const int size = Small.GetWidth();
    // A sum holds at most area times 255 per channel, e.g. 16 x 16 x 255 = 65280 for factor 16,
    // well within an int.
    const int area = Factor * Factor;
    for (int r = 0; r < size; ++r) {
        uint8_t* target = Small.ScanLine(r);
        for (int c = 0; c < size; ++c) {
            int sum[3] = {0, 0, 0};
            for (int y = r * Factor; y < (r + 1) * Factor; ++y) {
                // Output column c starts at pixel c * Factor of the large row, which is byte 3 * c
                // * Factor.
                const uint8_t* source = Large.ScanLine(y) + 3 * c * Factor;
                for (int x = 0; x < Factor; ++x)
                    for (int k = 0; k < 3; ++k)
                        sum[k] += source[3 * x + k];
            }
            // The division truncates, e.g. a channel sum of 1000 over 16 samples gives 62.
            for (int k = 0; k < 3; ++k)
                target[3 * c + k] = uint8_t(sum[k] / area);
        }
    }
}

} // namespace

// Draws one tile per pass and counts SuperSampleTile down to -1. Returns false only when the
// deadline stops it with tiles still left, and true when all are done, nothing is pending or the
// factor is refused.
bool TCustomContainer::SuperSample(int Factor, TDeadline Deadline, bool ShowProgress)
{
    TFlatRect extent;
    GetFullExtent(extent);
    // A negative SuperSampleTile means no tile is pending.
    if (SuperSampleTile < 0 || IsEmptyFlatRect(extent))
        return true;
    // Factor 0 takes the container's SuperSampleFactor.
    if (Factor == 0)
        Factor = SuperSampleFactor;
    const int tile = TileSize(Factor);
    if (tile == 0)
        return true;
    // Rounds up so partial tiles at the edges are covered, e.g. a width of 1000 with tile 256
    // gives 4 columns.
    const int across = (ContentBitmap->GetWidth() + tile - 1) / tile;
    const int down = (ContentBitmap->GetHeight() + tile - 1) / tile;
    // Clamps the counter when the bitmap has shrunk to fewer tiles.
    if (SuperSampleTile >= across * down)
        SuperSampleTile = across * down - 1;
    // The progress position runs from 1 up to startTiles as the counter falls.
    const int startTiles = SuperSampleTile + 1;
    // Ends the progress display on every exit, exceptions included.
    struct TProgressLevel {
        bool Open;
        ~TProgressLevel()
        {
            if (Open)
                EndProgress();
        }
    } progress{ShowProgress};
    if (ShowProgress)
        BeginProgress(startTiles, Format("Улучшение изображения методом %dx%d...", {Factor, Factor}), 150);
    TBitmap large;
    large.SetPixelFormat(pf24bit);
    large.SetSize(tile * Factor, tile * Factor);
    TBitmap small;
    small.SetPixelFormat(pf24bit);
    small.SetSize(tile, tile);
    bool done = false;
    bool finished = true;
    while (SuperSampleTile >= 0) {
        if (ShowProgress)
            SetProgress(startTiles - SuperSampleTile);
        // The highest index maps to column 0, row 0, so tiles go left to right, then top to
        // bottom; with 4 across and 3 down, index 11 is (0, 0) and index 0 is (3, 2).
        const int column = across - SuperSampleTile % across - 1;
        const int row = down - SuperSampleTile / across - 1;
        const int left = column * tile;
        const int top = row * tile;
        large.Canvas().Brush.Style = bsSolid;
        large.Canvas().Brush.Color = Color();
        large.Canvas().FillRect({0, 0, large.GetWidth(), large.GetHeight()});
        if (FShowGrid) {
            // The beneath grid is laid at the final resolution, so its
            // one-pixel lines survive the averaging.
            small.Canvas().Brush.Style = bsSolid;
            small.Canvas().Brush.Color = Color();
            small.Canvas().FillRect({0, 0, tile, tile});
            if (DrawGrid(small.Canvas(), {0, 0, tile, tile}, true, left, top))
                large.Canvas().StretchDraw({0, 0, large.GetWidth(), large.GetHeight()}, small);
        }
        // ContentBitmap is pointed at the stack bitmap large so the normal drawing pass renders
        // into it. TRestore must release rather than free it, then put back the real bitmap,
        // scale, origin and counter, also when drawing throws.
        const TFlatPoint savedOrigin = FViewOrigin;
        const double savedScale = FViewScale;
        const int savedTile = SuperSampleTile;
        std::unique_ptr<TBitmap> content = std::move(ContentBitmap);
        ContentBitmap = std::unique_ptr<TBitmap>(&large);
        struct TRestore {
            TCustomContainer& C;
            std::unique_ptr<TBitmap>& Content;
            TFlatPoint Origin;
            double Scale;
            int Tile;
            ~TRestore()
            {
                C.ContentBitmapReplaced();
                C.ContentBitmap.release();
                C.ContentBitmap = std::move(Content);
                C.FSizeFactor = 1;
                C.FViewScale = Scale;
                C.FViewOrigin = Origin;
                C.SuperSampleTile = Tile;
            }
        };
        {
            TRestore restore{*this, content, savedOrigin, savedScale, savedTile};
            // The tile's pixel offset is turned into flat units at the old scale; Y is subtracted
            // because flat Y grows upward while rows grow downward.
            FViewOrigin = {savedOrigin.X + left / savedScale, savedOrigin.Y - top / savedScale};
            FViewScale = savedScale * Factor;
            FSizeFactor = Factor;
            FContentComplete = false;
            FContentStarted = false;
            FPendingErase = false;
            FPendingRect = {0, 0, tile * Factor, tile * Factor};
            // NoDeadline makes the pass draw the whole tile at once.
            DrawContentPass(large.Canvas(), FPendingRect, NoDeadline, false, true);
        }
        BoxAverage(large, small, Factor);
        // The counter was reset to savedTile by TRestore, so the step to the next tile happens
        // here.
        --SuperSampleTile;
        // After TRestore, ContentBitmap is the real bitmap again and gets the averaged tile at its
        // place.
        ContentBitmap->Canvas().Draw(left, top, small);
        if (FShowGrid)
            DrawGrid(ContentBitmap->Canvas(), {left, top, left + tile, top + tile}, false, 0, 0);
        Repaint();
        done = true;
        // The deadline is checked only after a tile, so each call draws at least one tile.
        if (TickCount64() > Deadline && SuperSampleTile >= 0) {
            finished = false;
            break;
        }
    }
    if (done)
        Repaint();
    return finished;
}
