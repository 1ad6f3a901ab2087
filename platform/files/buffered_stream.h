#pragma once
// Streams that gather many small transfers into few large ones: stored
// records are written and read a value at a time, and a call to the file
// system per value costs far more than the value itself.

#include "platform/files/stream.h"

#include <cstdint>
#include <vector>

inline constexpr int32_t StreamBlockSize = 1 << 20;

// Writes go to a block in memory and reach Target a whole block at a time.
// Flush sends what the block holds; the writer ends with it, since what is
// still in the block when the stream is freed is lost (a destructor cannot
// report the failure of a last write).
class TBufferedWriteStream : public TStream {
public:
    explicit TBufferedWriteStream(TStream& Target, int32_t BlockSize = StreamBlockSize);

    // Writing only: reads nothing.
    int32_t Read(void* Buffer, int32_t Count) override;
    // Count bytes, or the failure of Target's write (EStreamError).
    int32_t Write(const void* Buffer, int32_t Count) override;
    // Asking the position leaves the block as it is; a move flushes first.
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    void SetSize(int64_t NewSize) override;

    // Writes the block to Target and empties it.
    void Flush();

private:
    TStream& FTarget;
    std::vector<uint8_t> FBlock;
    int32_t FUsed = 0;
};

// Reads come from a block in memory that is filled from Source a whole
// block at a time. The stream reads on from Source's position when made.
class TBufferedReadStream : public TStream {
public:
    explicit TBufferedReadStream(TStream& Source, int32_t BlockSize = StreamBlockSize);

    int32_t Read(void* Buffer, int32_t Count) override;
    // Reading only: writes nothing.
    int32_t Write(const void* Buffer, int32_t Count) override;
    // Moves within Source; the block is refilled at the next read.
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // Reading only: raises EStreamError.
    void SetSize(int64_t NewSize) override;
    int64_t GetSize() override;

private:
    TStream& FSource;
    std::vector<uint8_t> FBlock;
    int32_t FNext = 0;  // the next unread byte of the block
    int32_t FEnd = 0;   // the end of what the block holds
};
