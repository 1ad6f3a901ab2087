#pragma once
// The abstract byte stream that every stored format reads and writes.
//
// Positions and sizes are 64-bit byte offsets; one transfer moves at most a
// 32-bit count. Read and Write report how much they moved; ReadBuffer and
// WriteBuffer insist on the whole count and raise EStreamError otherwise.

#include <cstdint>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads up to Count bytes at the position and advances past them;
    // returns the number read (0 at the end or for Count <= 0).
    virtual int32_t Read(void* Buffer, int32_t Count) = 0;

    // Writes up to Count bytes at the position and advances past them;
    // returns the number written (0 for Count <= 0).
    virtual int32_t Write(const void* Buffer, int32_t Count) = 0;

    // Moves the position relative to Origin and returns the new position.
    // A position before the start raises EStreamError; one past the end is
    // allowed (a later write fills the gap).
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

    // Makes the stream NewSize bytes long, cutting or extending with zeros.
    virtual void SetSize(int64_t NewSize) = 0;
    virtual int64_t GetSize();

    int64_t GetPosition();
    void SetPosition(int64_t Position);

    // Read and Write of exactly Count bytes; anything less raises
    // EStreamError with the read, respectively write, error text.
    void ReadBuffer(void* Buffer, int32_t Count);
    void WriteBuffer(const void* Buffer, int32_t Count);
};
