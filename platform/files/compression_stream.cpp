/*
 * Deflates bytes written to it into Dest as one zlib stream. Write feeds the caller's data to
 * deflate, and each time the 64 KiB output block in TState fills, Drain hands it to Dest and
 * resets it. Finish runs deflate with Z_FINISH until the stream ends, draining after each pass,
 * then marks the state finished so that later writes raise. Position counts the uncompressed bytes
 * taken, and that count is all Seek reports.
 */
#include "platform/files/compression_stream.h"

#include <zlib.h>

#include <vector>

#include "platform/files/stream_errors.h"

namespace {

constexpr const char* CompressionErrorText = "Ошибка сжатия данных";

} // namespace

struct TCompressionStream::TState {
    TState(int Level, TStream& To) : Dest(To), Output(65536)
    {
        // Levels run from -1 (zlib's default) to 9; anything else is refused before deflateInit is
        // tried.
        if (Level < Z_DEFAULT_COMPRESSION || Level > Z_BEST_COMPRESSION || deflateInit(&Z, Level) != Z_OK)
            throw EStreamError(CompressionErrorText);
    }
    ~TState() { deflateEnd(&Z); }

    TStream& Dest;
    z_stream Z{};
    std::vector<Bytef> Output;
    int64_t Position = 0;
    bool Finished = false;
};

TCompressionStream::TCompressionStream(int Level, TStream& Dest) : FState(std::make_unique<TState>(Level, Dest))
{
    // deflate writes into Output from its start; Drain resets these same two fields after each
    // hand-off.
    FState->Z.next_out = FState->Output.data();
    FState->Z.avail_out = uInt(FState->Output.size());
}

TCompressionStream::~TCompressionStream()
{
    try {
        Finish();
    } catch (const std::exception&) {
        // Nothing can be reported from here; callers that must know call
        // Finish before freeing the stream.
    }
}

int32_t TCompressionStream::Read(void*, int32_t)
{
    throw EStreamError(StreamReadErrorText);
}

int32_t TCompressionStream::Write(const void* Buffer, int32_t Count)
{
    TState& s = *FState;
    if (s.Finished)
        throw EStreamError(StreamWriteErrorText);
    if (Count <= 0)
        return 0;
    // zlib's input pointer is not const, but deflate only reads through it.
    s.Z.next_in = static_cast<Bytef*>(const_cast<void*>(Buffer));
    s.Z.avail_in = uInt(Count);
    while (s.Z.avail_in > 0) {
        if (deflate(&s.Z, Z_NO_FLUSH) != Z_OK)
            throw EStreamError(CompressionErrorText);
        // A full block is handed on before the next pass, so deflate has room to take more input.
        if (s.Z.avail_out == 0)
            Drain();
    }
    s.Position += Count;
    return Count;
}

void TCompressionStream::Finish()
{
    TState& s = *FState;
    if (s.Finished)
        return;
    // Set before the loop, so a Finish that raises is not run again by the destructor.
    s.Finished = true;
    s.Z.next_in = nullptr;
    s.Z.avail_in = 0;
    for (;;) {
        const int result = deflate(&s.Z, Z_FINISH);
        if (result != Z_OK && result != Z_STREAM_END)
            throw EStreamError(CompressionErrorText);
        Drain();
        if (result == Z_STREAM_END)
            return;
    }
}

void TCompressionStream::Drain()
{
    TState& s = *FState;
    const auto held = int32_t(s.Output.size() - s.Z.avail_out);
    s.Dest.WriteBuffer(s.Output.data(), held);
    s.Z.next_out = s.Output.data();
    s.Z.avail_out = uInt(s.Output.size());
}

int64_t TCompressionStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    const int64_t position = FState->Position;
    const bool stays = (Origin == soCurrent && Offset == 0) || (Origin == soBeginning && Offset == position);
    if (!stays)
        throw EStreamError(StreamSeekErrorText);
    return position;
}

void TCompressionStream::SetSize(int64_t)
{
    throw EStreamError(StreamSizeErrorText);
}
