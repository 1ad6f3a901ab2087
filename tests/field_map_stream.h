#pragma once
// A memory stream that notes where each read of 1 or 4 bytes began: the
// places of the byte and integer fields (counts, lengths, identifiers,
// versions, codes) of a document read from it. Robustness tests change
// exactly those fields, where a loader's checks matter most.

#include "platform/files/memory_stream.h"

#include <cstdint>
#include <set>
#include <vector>

class TFieldMapStream : public TMemoryStream {
public:
    explicit TFieldMapStream(const std::vector<uint8_t>& Bytes)
    {
        if (!Bytes.empty())
            WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
        SetPosition(0);
    }

    int32_t Read(void* Buffer, int32_t Count) override
    {
        if (Count == 1)
            ByteFields.insert(GetPosition());
        else if (Count == 4)
            IntegerFields.insert(GetPosition());
        return TMemoryStream::Read(Buffer, Count);
    }

    std::set<int64_t> ByteFields;
    std::set<int64_t> IntegerFields;
};
