#pragma once
// The bytes a book saves to a stream, for tests that compare books by them.

#include "platform/files/memory_stream.h"
#include "survey/geodesy_book.h"

#include <cstdint>
#include <vector>

using TBytes = std::vector<uint8_t>;

inline TBytes BytesOf(const TGeodesyBook& Book)
{
    TMemoryStream stream;
    Book.SaveToStream(stream);
    return TBytes(stream.Memory(), stream.Memory() + stream.GetSize());
}
