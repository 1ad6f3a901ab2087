#pragma once
// TStandardImageList: an image list filled from a compressed image strip
// among the program's resources.
//
// The resource is a zlib stream; inflated it holds a 32-bit little-endian
// length L and then L bytes of a BMP file. The picture is cut into rows as
// high as the list's images (a partial row at the bottom is left out), each
// row into images as wide as the list's; magenta is transparent.

#include "platform/drawing/image_list.h"

#include <string>

class TStandardImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;

    // Adds the images of the strip Name. EResNotFound when there is no such
    // resource; inflated data that ends early keeps what came before.
    void LoadFromResource(const std::string& Name);
};
