#pragma once
// TPropertyStreamCache: the index of one section of a property stream, so
// that entries are found by name without scanning the stream. Names are
// spread over 64 buckets by StringHash, each a sorted list created on first
// use; the records of where the data lies come from a block heap. Names
// match without regard to letter case.

#include "foundation/collections/local_heap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Where an entry's data lies.
struct TPropertyEntryInfo {
    uint8_t Kind;      // the entry kind, top bit cleared
    int64_t Position;  // absolute stream position of the entry's data
};

class TPropertyStreamCache {
public:
    static constexpr int32_t BucketCount = 64;

    // Records Name with its kind and data position. False, keeping the first
    // record, when the name is there already in any letter case.
    bool Add(const std::string& Name, uint8_t Kind, int64_t Position);

    // The record of Name (letter case ignored); null when absent.
    const TPropertyEntryInfo* Find(const std::string& Name) const;

    // Number of names recorded.
    int32_t GetCount() const { return FCount; }

    // Name and record Index of the names sorted without regard to case;
    // False for an index outside 0 .. GetCount() - 1.
    bool GetSorted(int32_t Index, std::string& Name, const TPropertyEntryInfo*& Info);

    // The largest end of entry data seen, relative to the section's data
    // start: where the next entry goes.
    int64_t GetExtent() const { return FExtent; }
    // Raises the extent to End (relative to the data start) when it is larger.
    void RaiseExtent(int64_t End);

private:
    struct TItem {
        std::string Key;  // the name in capitals
        std::string Name;
        const TPropertyEntryInfo* Info;
    };
    using TBucket = std::vector<TItem>;

    static int32_t BucketOf(const std::string& Key);
    static bool KeyBefore(const TItem& Item, const std::string& Key);

    std::array<std::unique_ptr<TBucket>, BucketCount> FBuckets;
    TLocalHeap FHeap;
    // Built when first asked for, dropped by every addition.
    std::vector<const TItem*> FSorted;
    int32_t FCount = 0;
    int64_t FExtent = 0;
};
