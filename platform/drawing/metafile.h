#pragma once
// TMetafile: a recorded vector picture, replayed stretched into any
// rectangle under the context's transform (so it moves, scales, rotates
// and shears with it, texts included). The recording is a QPicture;
// Linux has no enhanced-metafile records, so there is no replay record by
// record.

#include "platform/drawing/canvas.h"
#include "platform/drawing/graphic.h"

#include <QPicture>

class TMetafile : public TGraphic {
public:
    // The recorded picture; its size is the picture's bounding rectangle
    // unless set.
    const QPicture& Picture() const { return picture_; }
    void SetPicture(const QPicture& Picture);
    void SetSize(int32_t Width, int32_t Height);

    int32_t GetWidth() const override { return width_; }
    int32_t GetHeight() const override { return height_; }
    // The picture's bounding rectangle stretched onto Rect.
    void Draw(TCanvas& Canvas, const TRect& Rect) const override;

    // The picture's own saved form, to the end of the stream.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;

private:
    QPicture picture_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
