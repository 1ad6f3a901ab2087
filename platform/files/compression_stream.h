#pragma once
// TCompressionStream: writes data into another stream as one zlib stream
// (RFC 1950), deflating it on the way; TDecompressionStream reads it back.
// It writes forward only: the position can be asked for but not moved, and
// nothing can be read.
//
// Compressed data waits in the stream until enough has gathered; Finish
// writes the rest and ends the zlib stream. Freeing a stream that was not
// finished finishes it, but a destructor cannot report a failed write, so
// code that must know (a book kept in a stream) calls Finish itself.
//
//   TMemoryStream kept;
//   TCompressionStream packed(9, kept);
//   Book.SaveToStream(packed);
//   packed.Finish();

#include <cstdint>
#include <memory>

#include "platform/files/stream.h"

class TCompressionStream : public TStream {
public:
    // Level: 0 (stored) .. 9 (smallest), or -1 for zlib's default; any other
    // level raises EStreamError. Dest is written from its position on and
    // must outlive this stream.
    TCompressionStream(int Level, TStream& Dest);
    ~TCompressionStream() override;

    // Raises EStreamError: the stream is write-only.
    int32_t Read(void* Buffer, int32_t Count) override;
    // Takes Count bytes; the compressed data reaches Dest in blocks. A
    // write after Finish raises EStreamError.
    int32_t Write(const void* Buffer, int32_t Count) override;
    // Gives the count of bytes written; any move raises EStreamError.
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // Raises EStreamError.
    void SetSize(int64_t NewSize) override;

    // Writes what is still held and the end of the zlib stream into Dest;
    // later calls do nothing. A failing write of Dest raises its error.
    void Finish();

private:
    struct TState;
    // Hands the deflated output gathered so far to Dest.
    void Drain();
    std::unique_ptr<TState> FState;
};
