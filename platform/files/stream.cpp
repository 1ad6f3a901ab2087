/*
 * Builds the size, position and exact-count helpers of every stream from the subclass's Seek, Read
 * and Write.
 */
#include "platform/files/stream.h"

#include "platform/files/stream_errors.h"

int64_t TStream::GetSize()
{
    // The position is saved and restored around the seek to the end, so GetSize leaves the stream
    // where it was.
    const int64_t position = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

int64_t TStream::GetPosition()
{
    return Seek(0, soCurrent);
}

void TStream::SetPosition(int64_t Position)
{
    Seek(Position, soBeginning);
}

void TStream::ReadBuffer(void* Buffer, int32_t Count)
{
    if (Count != 0 && Read(Buffer, Count) != Count)
        throw EStreamError(StreamReadErrorText);
}

void TStream::WriteBuffer(const void* Buffer, int32_t Count)
{
    if (Count != 0 && Write(Buffer, Count) != Count)
        throw EStreamError(StreamWriteErrorText);
}
