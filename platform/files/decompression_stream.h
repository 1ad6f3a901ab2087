#pragma once
// TDecompressionStream: reads the data of a zlib stream (RFC 1950) that
// another stream holds, inflating it on the way. It reads forward only:
// the position can be asked for and moved ahead (by reading and dropping),
// but not back, and the size is not known before the end. Damaged or cut
// compressed data raises the stream read error.
//
//   TFileStream file(name, fmOpenRead);
//   TDecompressionStream data(file);
//   LoadShapeFromStream(data);

#include <cstdint>
#include <memory>

#include "platform/files/stream.h"

class TDecompressionStream : public TStream {
public:
    // Source is read from its position on and must outlive this stream.
    explicit TDecompressionStream(TStream& Source);
    ~TDecompressionStream() override;

    int32_t Read(void* Buffer, int32_t Count) override;
    // Raises EStreamError: the stream is read-only.
    int32_t Write(const void* Buffer, int32_t Count) override;
    // Moves ahead only; a position behind the current one, or one measured
    // from the end, raises EStreamError.
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // Raises EStreamError.
    void SetSize(int64_t NewSize) override;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
