// The size of a container's back buffer.

#include "containers/custom_container.h"

#include <algorithm>

namespace {

// Size rounded up to a multiple of 64, at least 64.
int BufferExtent(int Size) { return std::max(64, (Size + 63) / 64 * 64); }

} // namespace

void TCustomContainer::UpdateBufferSize()
{
    UpdateScrollBars();
    if (BufferSizeLock > 0 || !ContentBitmap || !CanDrawContent())
        return;
    const int oldWidth = ContentBitmap->GetWidth();
    const int oldHeight = ContentBitmap->GetHeight();
    const int width = BufferExtent(ClientWidth());
    const int height = BufferExtent(ClientHeight());
    if (width == oldWidth && height == oldHeight)
        return;
    ContentBitmapReplaced();
    try {
        auto fresh = std::make_unique<TBitmap>();
        fresh->SetSize(width, height);
        fresh->Canvas().Brush.Color = Color();
        fresh->Canvas().Brush.Style = bsSolid;
        fresh->Canvas().FillRect({0, 0, width, height});
        fresh->Canvas().Draw(0, 0, *ContentBitmap);
        ContentBitmap = std::move(fresh);
    } catch (const std::exception&) {
        // Without room for a second picture the old one grows in place.
        ContentBitmap->SetSize(width, height);
    }
    if (width > oldWidth || height > oldHeight)
        RedrawAll(!FContentComplete, true);
}

void TCustomContainer::UnlockBufferSize()
{
    if (BufferSizeLock <= 0)
        return;
    if (--BufferSizeLock == 0) {
        try {
            UpdateBufferSize();
        } catch (const std::exception&) {
            // The buffer keeps its size until the next resize.
        }
    }
}
