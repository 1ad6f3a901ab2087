/*
 * Keeps each image list's pictures in a store held in a process-wide table of live objects, so
 * that lists refer to stores by handle and can share one. Adding turns a bitmap strip into 32-bit
 * images of the store's size, transparent where a mask or key colour says so; drawing blends them
 * onto a canvas's device context with source-over. Every change to a store goes through the owning
 * list and ends in Changed, which calls OnChange.
 */
#include "platform/drawing/image_list.h"

#include "platform/drawing/raster_operations.h"
#include "platform/drawing/system_colors.h"
#include "platform/system/live_object_table.h"

#include <QPainter>

#include <vector>

namespace {

// Width and Height are at least 1 once set through this file, and every entry of Images has
// exactly that size.
struct TImageStore {
    int Width = 16;
    int Height = 16;
    std::vector<QImage> Images;  // 32 bits with alpha: 0 where transparent
};

TLiveObjectTable<TImageStore>& Stores()
{
    // The table is allocated once and never deleted, so it stays usable while other static
    // objects, lists among them, are destroyed at exit.
    static auto* stores = new TLiveObjectTable<TImageStore>;
    return *stores;
}

TImageStore& Store(HIMAGELIST List)
{
    // A handle that was never created or has been destroyed throws instead of returning a store.
    if (TImageStore* store = Stores().Find(List))
        return *store;
    throw EInvalidGraphicOperation("Недопустимый список изображений: " + std::to_string(List));
}

// The images of Strip, with alpha 0 where Transparent says so.
std::vector<QImage> Split(const TImageStore& Store, const QImage& Strip,
                          const std::function<bool(int, int)>& Transparent)
{
    std::vector<QImage> images;
    // A strip 40 pixels wide with Width 16 gives 2 images, and its last 8 columns are dropped; a
    // strip 10 wide still gives 1 image, whose right 6 columns stay transparent.
    const int count = std::max(Strip.width() / Store.Width, 1);
    for (int i = 0; i < count; ++i) {
        QImage image(Store.Width, Store.Height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Rows past the strip's height are never written, so they keep the transparent fill.
        for (int y = 0; y < std::min(Store.Height, Strip.height()); ++y)
            for (int x = 0; x < Store.Width && i * Store.Width + x < Strip.width(); ++x) {
                const int sx = i * Store.Width + x;
                // The strip is RGB32, so each kept pixel has its alpha forced to 255.
                if (!Transparent(sx, y))
                    image.setPixel(x, y, Strip.pixel(sx, y) | 0xFF000000);
            }
        images.push_back(image);
    }
    return images;
}

std::function<bool(int, int)> MaskTest(const TBitmap* Mask)
{
    // Without a mask no pixel is transparent; with one, only pure white (all three channels 255)
    // is, and pixels beyond the mask's size count as opaque.
    if (!Mask || Mask->Empty())
        return [](int, int) { return false; };
    const QImage mask = Mask->Image().convertToFormat(QImage::Format_RGB32);
    return [mask](int X, int Y) {
        return X < mask.width() && Y < mask.height() && (mask.pixel(X, Y) & 0xFFFFFF) == 0xFFFFFF;
    };
}

// Draws Image onto the canvas at (X, Y), blending its transparent parts.
void Blend(TCanvas& Canvas, int X, int Y, const QImage& Image)
{
    TDeviceContext& dc = DeviceContext(Canvas.GetHandle());
    // Source-over leaves the canvas unchanged under alpha-0 pixels, so transparent parts show what
    // was there.
    QPainter* p = dc.BeginGdiBlit(QPainter::CompositionMode_SourceOver);
    if (!p)
        return;
    p->drawImage(X, Y, Image);
    dc.MarkTouched(QRectF(X, Y, Image.width(), Image.height()));
}

// The drawn pixels of Image (opaque and not white) in Color, the rest transparent.
QImage Ink(const QImage& Image, TColor Color)
{
    QImage ink(Image.size(), QImage::Format_ARGB32);
    const QRgb color = ToQColor(Color).rgb();
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb p = Image.pixel(x, y);
            // White pixels count as background. For example, an opaque black pixel becomes Color,
            // while opaque white and any alpha-0 pixel become fully transparent 0.
            ink.setPixel(x, y, qAlpha(p) != 0 && (p & 0xFFFFFF) != 0xFFFFFF ? color : 0);
        }
    return ink;
}

}  // namespace

HIMAGELIST ImageList_Create(int Width, int Height)
{
    auto store = std::make_unique<TImageStore>();
    // Clamping to 1 keeps the division in Split from being by zero.
    store->Width = std::max(Width, 1);
    store->Height = std::max(Height, 1);
    return Stores().Add(std::move(store));
}

// Returns false for a handle that is not live.
bool ImageList_Destroy(HIMAGELIST List) { return Stores().Remove(List) != nullptr; }

TCustomImageList::TCustomImageList(int Width, int Height) : handle_(ImageList_Create(Width, Height)) {}

TCustomImageList::~TCustomImageList()
{
    // A shared store outlives this list; its other holders must still be able to find it.
    if (!ShareImages)
        ImageList_Destroy(handle_);
}

int TCustomImageList::GetWidth() const { return Store(handle_).Width; }
int TCustomImageList::GetHeight() const { return Store(handle_).Height; }
int TCustomImageList::Count() const { return int(Store(handle_).Images.size()); }

void TCustomImageList::SetSize(int Width, int Height)
{
    TImageStore& store = Store(handle_);
    store.Width = std::max(Width, 1);
    store.Height = std::max(Height, 1);
    // Images of the old size would break the store's size rule, so the list is emptied.
    store.Images.clear();
    Changed();
}

int TCustomImageList::Add(const TBitmap& Image, const TBitmap* Mask)
{
    TImageStore& store = Store(handle_);
    const int first = int(store.Images.size());
    for (QImage& image : Split(store, Image.Image().convertToFormat(QImage::Format_RGB32), MaskTest(Mask)))
        store.Images.push_back(std::move(image));
    Changed();
    return first;
}

int TCustomImageList::AddMasked(const TBitmap& Image, TColor MaskColor)
{
    TImageStore& store = Store(handle_);
    const QImage strip = Image.Image().convertToFormat(QImage::Format_RGB32);
    // With clDefault the key is the strip's bottom-left pixel. Both the key and the strip's pixels
    // carry alpha 255, so the test matches red, green and blue exactly.
    const TColor key = MaskColor == clDefault && !strip.isNull()
                           ? FromQColor(QColor::fromRgb(strip.pixel(0, strip.height() - 1)))
                           : ColorToRGB(MaskColor);
    const QRgb keyRgb = ToQColor(key).rgb();
    const int first = int(store.Images.size());
    for (QImage& image : Split(store, strip, [&](int X, int Y) { return strip.pixel(X, Y) == keyRgb; }))
        store.Images.push_back(std::move(image));
    Changed();
    return first;
}

void TCustomImageList::Replace(int Index, const TBitmap& Image, const TBitmap* Mask)
{
    TImageStore& store = Store(handle_);
    if (Index < 0 || Index >= int(store.Images.size()))
        RaiseListIndexError(Index);
    // Split always returns at least one image, and only that first image of the strip is used.
    store.Images[Index] = Split(store, Image.Image().convertToFormat(QImage::Format_RGB32), MaskTest(Mask)).front();
    Changed();
}

void TCustomImageList::Delete(int Index)
{
    TImageStore& store = Store(handle_);
    if (Index < 0 || Index >= int(store.Images.size()))
        RaiseListIndexError(Index);
    store.Images.erase(store.Images.begin() + Index);
    Changed();
}

void TCustomImageList::Clear()
{
    Store(handle_).Images.clear();
    Changed();
}

void TCustomImageList::Draw(TCanvas& Canvas, int X, int Y, int Index, bool Enabled) const
{
    const TImageStore& store = Store(handle_);
    if (Index < 0 || Index >= int(store.Images.size()))
        return;
    const QImage& image = store.Images[Index];
    // The highlight copy is drawn first, one pixel lower right, so the shadow copy covers it
    // wherever they overlap.
    if (!Enabled) {
        Blend(Canvas, X + 1, Y + 1, Ink(image, clBtnHighlight));
        Blend(Canvas, X, Y, Ink(image, clBtnShadow));
        return;
    }
    // The background fills the whole cell before the image is blended over it.
    if (BkColor != clNone)
        Canvas.RequireBrush().FillRect(Bounds(X, Y, store.Width, store.Height), TBrush{BkColor, bsSolid, nullptr});
    Blend(Canvas, X, Y, image);
}

void TCustomImageList::GetBitmap(int Index, TBitmap& Image) const
{
    // The bitmap is first filled so that transparent parts come out as BkColor, or white when
    // there is none.
    Image.SetSize(GetWidth(), GetHeight());
    Image.Canvas().Brush.Color = BkColor == clNone ? clWhite : BkColor;
    Image.Canvas().Brush.Style = bsSolid;
    Image.Canvas().FillRect(Rect(0, 0, GetWidth(), GetHeight()));
    Draw(Image.Canvas(), 0, 0, Index);
}

void TCustomImageList::SetHandle(HIMAGELIST List)
{
    // Called only to throw for a dead handle before the current store is freed. Taking the same
    // handle returns early so that the store is not destroyed under the list.
    Store(List);
    if (List == handle_)
        return;
    if (!ShareImages)
        ImageList_Destroy(handle_);
    handle_ = List;
    Changed();
}

void TCustomImageList::Changed()
{
    if (OnChange)
        OnChange();
}
