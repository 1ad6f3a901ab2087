#pragma once
// A picture for the property-stream tests.

#include "platform/drawing/graphic.h"
#include "platform/files/stream.h"

#include <cstdint>
#include <vector>

// A picture that saves its bytes as they are.
class TTestPicture : public TGraphic {
public:
    int32_t GetWidth() const override { return Width; }
    int32_t GetHeight() const override { return Height; }
    void Draw(TCanvas&, const TRect&) const override {}  // never shown
    void SaveToStream(TStream& Stream) const override
    {
        Stream.WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    }
    void LoadFromStream(TStream& Stream) override
    {
        Bytes.assign(Stream.GetSize() - Stream.GetPosition(), 0);
        Stream.ReadBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    }

    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Bytes;
};
