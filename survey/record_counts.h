#pragma once
// The counts that precede the lists of records in a book file.

#include "foundation/streams/stream_values.h"

#include <cstdint>

// Reads the count of the records that follow; a negative count marks a
// corrupt file and raises the stream's read error.
inline int32_t StreamReadRecordCount(TStream& Stream)
{
    const int32_t count = StreamReadInteger(Stream);
    if (count < 0)
        RaiseStreamReadError();
    return count;
}
