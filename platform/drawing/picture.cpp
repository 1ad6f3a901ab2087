/*
 * Keeps the bitmap behind a unique pointer that Bitmap creates on first use. Assign and
 * LoadFromFile build a complete new bitmap before swapping it in, then call Changed so that
 * OnChange fires.
 */
#include "platform/drawing/picture.h"

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

TBitmap& TPicture::Bitmap()
{
    if (!Image)
        Image = std::make_unique<TBitmap>();
    return *Image;
}

void TPicture::Assign(const TBitmap* source)
{
    if (!source) {
        Image.reset();
    } else {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(*source);
        Image = std::move(copy);
    }
    Changed();
}

void TPicture::LoadFromFile(const std::string& fileName)
{
    auto loaded = std::make_unique<TBitmap>();
    loaded->LoadFromFile(fileName);
    Image = std::move(loaded);
    Changed();
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
