#pragma once
// Image lists: numbered images of one size, each with its transparent
// parts, drawn plainly or in the classic disabled look.
//
// The images live in a store named by a handle (HIMAGELIST) from a table
// of live stores, so that lists can share one: a list that shares its
// images (ShareImages) leaves the store alive when it is destroyed.

#include "platform/drawing/colors.h"
#include "platform/drawing/bitmap.h"

#include <cstdint>
#include <functional>

using HIMAGELIST = std::uint32_t;

// A new empty store of Width x Height images, and freeing one.
HIMAGELIST ImageList_Create(int Width, int Height);
bool ImageList_Destroy(HIMAGELIST List);

class TCustomImageList {
public:
    // A list with a store of its own.
    explicit TCustomImageList(int Width = 16, int Height = 16);
    virtual ~TCustomImageList();
    TCustomImageList(const TCustomImageList&) = delete;
    TCustomImageList& operator=(const TCustomImageList&) = delete;

    int GetWidth() const;
    int GetHeight() const;
    // A new size empties the list.
    void SetSize(int Width, int Height);
    int Count() const;

    // Adds the images of Image, a strip of one or more images of the list's
    // width side by side. Mask is black where the images show and white
    // where they are transparent; without one they are opaque. Returns the
    // index of the first image added.
    int Add(const TBitmap& Image, const TBitmap* Mask);
    // The same with every pixel of MaskColor transparent (clDefault: the
    // colour of the strip's bottom-left pixel).
    int AddMasked(const TBitmap& Image, TColor MaskColor);
    void Replace(int Index, const TBitmap& Image, const TBitmap* Mask);
    // Removes image Index; the images after it move up. EListError for an
    // index outside the list.
    void Delete(int Index);
    void Clear();

    // Draws image Index with its top-left corner at (X, Y). Disabled, its
    // drawn (not white) pixels are shown in the button highlight one pixel
    // lower right and in the button shadow at their place. An index
    // outside the list draws nothing.
    void Draw(TCanvas& Canvas, int X, int Y, int Index, bool Enabled = true) const;
    // Image Index on the list's background colour (white when none).
    void GetBitmap(int Index, TBitmap& Image) const;

    // The colour behind the images' transparent parts; clNone: none.
    TColor BkColor = clNone;

    HIMAGELIST GetHandle() const { return handle_; }
    // Takes the store List; the store the list had is freed unless shared.
    void SetHandle(HIMAGELIST List);
    bool ShareImages = false;

    // Called after every change of the images.
    std::function<void()> OnChange;

private:
    HIMAGELIST handle_ = 0;

    void Changed();
};
