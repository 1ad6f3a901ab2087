/*
 * Inflates a zlib stream read from Source. Read refills the 16 KiB Input block from Source
 * whenever inflate has used it up, and inflates straight into the caller's buffer until that
 * buffer is full or the stream ends. Position counts the inflated bytes handed out, and Seek moves
 * ahead by reading and dropping them.
 */
#include "platform/files/decompression_stream.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "platform/files/stream_errors.h"

struct TDecompressionStream::TState {
    explicit TState(TStream& From) : Source(From), Input(16384)
    {
        if (inflateInit(&Z) != Z_OK)
            throw EStreamError(StreamReadErrorText);
    }
    ~TState() { inflateEnd(&Z); }

    TStream& Source;
    z_stream Z{};
    std::vector<Bytef> Input;
    int64_t Position = 0;
    bool Finished = false;
};

TDecompressionStream::TDecompressionStream(TStream& Source) : FState(std::make_unique<TState>(Source)) {}

TDecompressionStream::~TDecompressionStream() = default;

int32_t TDecompressionStream::Read(void* Buffer, int32_t Count)
{
    TState& s = *FState;
    if (Count <= 0 || s.Finished)
        return 0;
    s.Z.next_out = static_cast<Bytef*>(Buffer);
    s.Z.avail_out = uInt(Count);
    while (s.Z.avail_out > 0) {
        if (s.Z.avail_in == 0) {
            const int32_t got = s.Source.Read(s.Input.data(), int32_t(s.Input.size()));
            // Compressed data that stops before its end is damaged.
            if (got <= 0)
                throw EStreamError(StreamReadErrorText);
            s.Z.next_in = s.Input.data();
            s.Z.avail_in = uInt(got);
        }
        const int result = inflate(&s.Z, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // Once the end is seen, later reads return 0 at once, so a count shorter than asked
            // marks the end of the data.
            s.Finished = true;
            break;
        }
        if (result != Z_OK)
            throw EStreamError(StreamReadErrorText);
    }
    const int32_t read = Count - int32_t(s.Z.avail_out);
    s.Position += read;
    return read;
}

int32_t TDecompressionStream::Write(const void*, int32_t)
{
    throw EStreamError(StreamWriteErrorText);
}

int64_t TDecompressionStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    const int64_t target = Origin == soCurrent ? FState->Position + Offset : Offset;
    if (Origin == soEnd || target < FState->Position)
        throw EStreamError(StreamSeekErrorText);
    char dropped[4096];
    // Reads at most 4096 bytes a pass; moving from 100 to 10000 reads 4096, 4096, then 1708. A
    // read of 0 means the end came first, and the shorter position is returned.
    while (FState->Position < target)
        if (Read(dropped, int32_t(std::min<int64_t>(target - FState->Position, sizeof dropped))) == 0)
            break;
    return FState->Position;
}

void TDecompressionStream::SetSize(int64_t)
{
    throw EStreamError(StreamSizeErrorText);
}
