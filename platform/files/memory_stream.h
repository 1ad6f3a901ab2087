#pragma once
// A stream over a block of memory that grows as it is written, up to
// MaxMemoryStreamSize bytes.

#include "platform/files/stream.h"

#include <cstdint>
#include <vector>

inline constexpr int64_t MaxMemoryStreamSize = 0x7FFFFFFF;

class TMemoryStream : public TStream {
public:
    int32_t Read(void* Buffer, int32_t Count) override;
    // Writes what fits below MaxMemoryStreamSize.
    int32_t Write(const void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // Sizes above MaxMemoryStreamSize raise EStreamError.
    void SetSize(int64_t NewSize) override;
    int64_t GetSize() override;

    // Empties the stream and puts the position at 0.
    void Clear();

    // The bytes of the stream, GetSize() of them.
    uint8_t* Memory() { return FData.data(); }
    const uint8_t* Memory() const { return FData.data(); }

private:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};
