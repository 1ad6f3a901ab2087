#pragma once
// TPicture: the picture of an image control, a bitmap; OnChange tells the
// control when it was replaced, loaded or (after drawing on Bitmap) when
// the program calls Changed.

#include "platform/drawing/bitmap.h"

#include <functional>
#include <memory>
#include <string>

class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // The bitmap, made empty on first use.
    TBitmap& Bitmap();
    // The picture held; nullptr while there is none.
    TBitmap* Graphic() const { return Image.get(); }
    // Copies Source (nullptr empties the picture).
    void Assign(const TBitmap* Source);
    // BMP, PNG or JPEG; EInvalidGraphic (or a file error) leaves the picture
    // as it was.
    void LoadFromFile(const std::string& FileName);

    int Width() const { return Image ? Image->GetWidth() : 0; }
    int Height() const { return Image ? Image->GetHeight() : 0; }

    void Changed();
    std::function<void()> OnChange;

private:
    std::unique_ptr<TBitmap> Image;
};
