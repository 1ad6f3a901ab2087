#pragma once
// Enumerations as a book file stores them: one byte, the member's number.

#include "foundation/streams/stream_values.h"

#include <cstdint>

// Reads an enumeration whose members are numbered 0 to Last; any other byte
// marks a corrupt file and raises the stream's read error, so that no value
// outside the enumeration enters the model.
template <typename TEnum>
TEnum StreamReadEnumByte(TStream& Stream, TEnum Last)
{
    const uint8_t value = StreamReadByte(Stream);
    if (value > static_cast<int>(Last))
        RaiseStreamReadError();
    return static_cast<TEnum>(value);
}
