#pragma once
// Pictures kept among the program's resources (any format Qt's readers
// decode), as bitmaps whose pixel format follows the decoded picture.

#include "platform/drawing/bitmap.h"

#include <memory>
#include <string>

// The picture of resource Name as a new bitmap, or null when no reader
// accepts its data; a missing resource raises EResNotFound. One-bit and
// palette pictures keep their palette (pf1bit; pf4bit for 4-bit BMP and PNG
// sources; pf8bit, grey pictures with a grey palette), 5-5-5 pictures
// become pf15bit and 5-6-5 or 16-bit pictures with an alpha bit pf16bit;
// every other picture becomes pf24bit, drawn on white.
std::unique_ptr<TBitmap> LoadResourceBitmap(const std::string& Name);
