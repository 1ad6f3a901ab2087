#pragma once
// TGraphic: a picture that knows its size, draws itself on a canvas and can
// save itself to a stream and load itself back in its own format. Concrete
// pictures (bitmaps, compressed images) derive from it; code that only
// stores or shows pictures works with this base and leaves the choice of
// class to its caller.

#include "platform/drawing/point_rect.h"
#include "platform/files/stream.h"

#include <cstdint>

class TCanvas;

class TGraphic {
public:
    virtual ~TGraphic() = default;

    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;

    // Draws the picture stretched to Rect.
    virtual void Draw(TCanvas& Canvas, const TRect& Rect) const = 0;

    // Writes the picture's saved form at the stream's position.
    virtual void SaveToStream(TStream& Stream) const = 0;
    // Replaces the picture by the saved form read from the stream's position.
    virtual void LoadFromStream(TStream& Stream) = 0;
};
