/*
 * Two TStream adaptors put a block buffer in front of another stream, one for writing and one for
 * reading. The write stream gathers small writes in its block and passes them to the target with
 * WriteBuffer when the block cannot take the next write, and on Seek, SetSize or Flush. The read
 * stream fetches a block from its source and hands out bytes from it. Each treats the other
 * direction as a no-op returning 0. Seek on either accounts for the bytes still in the block, so
 * positions match the unbuffered stream.
 */
#include "platform/files/buffered_stream.h"

#include "platform/files/stream_errors.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies Count bytes; the sizes of single values are copied inline rather
// than through a library call, since values are what these streams carry.
void CopyBytes(uint8_t* To, const void* From, int32_t Count)
{
    switch (Count) {
    case 1: std::memcpy(To, From, 1); break;
    case 4: std::memcpy(To, From, 4); break;
    case 8: std::memcpy(To, From, 8); break;
    default: std::memcpy(To, From, static_cast<size_t>(Count));
    }
}

} // namespace

TBufferedWriteStream::TBufferedWriteStream(TStream& Target, int32_t BlockSize)
    : FTarget(Target)
    , FBlock(static_cast<size_t>(std::max(BlockSize, 1)))
{
}

int32_t TBufferedWriteStream::Read(void*, int32_t) { return 0; }

int32_t TBufferedWriteStream::Write(const void* Buffer, int32_t Count)
{
    if (Count <= 0)
        return 0;
    const auto room = static_cast<int32_t>(FBlock.size()) - FUsed;
    if (Count <= room) {
        CopyBytes(FBlock.data() + FUsed, Buffer, Count);
        FUsed += Count;
        return Count;
    }
    // With a 4096-byte block holding 4000 bytes, a 200-byte write flushes the 4000 and starts the
    // block anew with the 200; a 5000-byte write flushes and then goes straight to the target.
    Flush();
    if (Count >= static_cast<int32_t>(FBlock.size())) {
        FTarget.WriteBuffer(Buffer, Count);
        return Count;
    }
    std::memcpy(FBlock.data(), Buffer, static_cast<size_t>(Count));
    FUsed = Count;
    return Count;
}

int64_t TBufferedWriteStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    if (Origin == soCurrent && Offset == 0)
        return FTarget.Seek(0, soCurrent) + FUsed;
    Flush();
    return FTarget.Seek(Offset, Origin);
}

void TBufferedWriteStream::SetSize(int64_t NewSize)
{
    Flush();
    FTarget.SetSize(NewSize);
}

void TBufferedWriteStream::Flush()
{
    const int32_t used = FUsed;
    // The count is cleared before writing, so that if WriteBuffer raises, a later Flush does not
    // write the same bytes again.
    FUsed = 0;
    FTarget.WriteBuffer(FBlock.data(), used);
}

TBufferedReadStream::TBufferedReadStream(TStream& Source, int32_t BlockSize)
    : FSource(Source)
    , FBlock(static_cast<size_t>(std::max(BlockSize, 1)))
{
}

int32_t TBufferedReadStream::Read(void* Buffer, int32_t Count)
{
    if (Count <= 0)
        return 0;
    auto* out = static_cast<uint8_t*>(Buffer);
    if (Count <= FEnd - FNext) {
        CopyBytes(out, FBlock.data() + FNext, Count);
        FNext += Count;
        return Count;
    }
    int32_t done = 0;
    while (done < Count) {
        if (FNext == FEnd) {
            // A long read goes straight to its destination.
            if (Count - done >= static_cast<int32_t>(FBlock.size()))
                return done + FSource.Read(out + done, Count - done);
            FNext = 0;
            FEnd = FSource.Read(FBlock.data(), static_cast<int32_t>(FBlock.size()));
            // A failed or empty refill ends the read with the bytes copied so far.
            if (FEnd <= 0) {
                FEnd = 0;
                break;
            }
        }
        const int32_t n = std::min(Count - done, FEnd - FNext);
        std::memcpy(out + done, FBlock.data() + FNext, static_cast<size_t>(n));
        FNext += n;
        done += n;
    }
    return done;
}

int32_t TBufferedReadStream::Write(const void*, int32_t) { return 0; }

int64_t TBufferedReadStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    // The logical position is the source's minus the bytes fetched but not yet handed out: a
    // source at 4096 with 100 of 4096 buffered bytes consumed gives 100.
    const int64_t position = FSource.Seek(0, soCurrent) - (FEnd - FNext);
    if (Origin == soCurrent && Offset == 0)
        return position;
    FNext = FEnd = 0;
    if (Origin == soCurrent) {
        // Once the buffer is dropped, the source is moved back to the logical position so that the
        // relative seek starts from there.
        FSource.Seek(position, soBeginning);
        return FSource.Seek(Offset, soCurrent);
    }
    return FSource.Seek(Offset, Origin);
}

// A read stream cannot change its source's size; any call raises EStreamError.
void TBufferedReadStream::SetSize(int64_t) { throw EStreamError(StreamSizeErrorText); }

int64_t TBufferedReadStream::GetSize() { return FSource.GetSize(); }
