/*
 * Keeps the bytes in a vector whose size is the stream size, plus a separate position that may lie
 * past the end. Read copies out from the position, Write grows the vector to cover position plus
 * count, and SetSize resizes the vector and clamps the position.
 */
#include "platform/files/memory_stream.h"

#include "platform/files/stream_errors.h"

#include <algorithm>
#include <cstring>

int32_t TMemoryStream::Read(void* Buffer, int32_t Count)
{
    const int64_t size = GetSize();
    if (Count <= 0 || FPosition >= size)
        return 0;
    const auto n = static_cast<int32_t>(std::min<int64_t>(Count, size - FPosition));
    std::memcpy(Buffer, FData.data() + FPosition, n);
    FPosition += n;
    return n;
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count)
{
    if (Count <= 0 || FPosition >= MaxMemoryStreamSize)
        return 0;
    // The count is capped so that position plus n never exceeds MaxMemoryStreamSize. A write that
    // starts past the end zero-fills the gap through resize.
    const auto n = static_cast<int32_t>(std::min<int64_t>(Count, MaxMemoryStreamSize - FPosition));
    if (FPosition + n > GetSize())
        FData.resize(FPosition + n);
    std::memcpy(FData.data() + FPosition, Buffer, n);
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    const int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : GetSize();
    // base is never negative, so only a large positive Offset can wrap.
    if ((Offset > 0 && base > INT64_MAX - Offset) || base + Offset < 0)
        throw EStreamError(StreamSeekErrorText);
    FPosition = base + Offset;
    return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize)
{
    if (NewSize < 0 || NewSize > MaxMemoryStreamSize)
        throw EStreamError(StreamSizeErrorText);
    FData.resize(NewSize);
    FPosition = std::min(FPosition, NewSize);
}

int64_t TMemoryStream::GetSize()
{
    return static_cast<int64_t>(FData.size());
}

void TMemoryStream::Clear()
{
    FData.clear();
    // shrink_to_fit gives the capacity back, so Clear frees the memory rather than only emptying
    // the vector.
    FData.shrink_to_fit();
    FPosition = 0;
}
