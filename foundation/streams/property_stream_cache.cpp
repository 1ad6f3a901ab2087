/*
 * Add and Find both map a name to its capitalised key, pick that key's bucket and binary-search
 * the bucket. GetSorted flattens all buckets into one list ordered by key, and rebuilds it only
 * after an Add.
 */
#include "foundation/streams/property_stream_cache.h"

#include "foundation/collections/string_hash.h"
#include "platform/text/text_case.h"

#include <algorithm>

bool TPropertyStreamCache::KeyBefore(const TItem& Item, const std::string& Key)
{
    return Item.Key < Key;
}

int32_t TPropertyStreamCache::BucketOf(const std::string& Key)
{
    return StringHash(Key, BucketCount);
}

bool TPropertyStreamCache::Add(const std::string& Name, uint8_t Kind, int64_t Position)
{
    // The capitalised key drives both the choice of bucket and the ordering, so "Depth" and
    // "DEPTH" land on the same item.
    std::string key = AnsiUpperCase(Name);
    std::unique_ptr<TBucket>& bucket = FBuckets[BucketOf(key)];
    if (!bucket)
        bucket = std::make_unique<TBucket>();
    // Inserting at the lower bound keeps the bucket sorted for later binary searches.
    const auto at = std::lower_bound(bucket->begin(), bucket->end(), key, KeyBefore);
    if (at != bucket->end() && at->Key == key)
        return false;
    auto* info = FHeap.New<TPropertyEntryInfo>();
    info->Kind = Kind;
    info->Position = Position;
    bucket->insert(at, TItem{std::move(key), Name, info});
    ++FCount;
    FSorted.clear();
    return true;
}

const TPropertyEntryInfo* TPropertyStreamCache::Find(const std::string& Name) const
{
    const std::string key = AnsiUpperCase(Name);
    const std::unique_ptr<TBucket>& bucket = FBuckets[BucketOf(key)];
    if (!bucket)
        return nullptr;
    const auto at = std::lower_bound(bucket->begin(), bucket->end(), key, KeyBefore);
    return at != bucket->end() && at->Key == key ? at->Info : nullptr;
}

bool TPropertyStreamCache::GetSorted(int32_t Index, std::string& Name, const TPropertyEntryInfo*& Info)
{
    if (Index < 0 || Index >= FCount)
        return false;
    // The list points into the buckets' items, and an insert can move them, so Add clears the list
    // and it is rebuilt here.
    if (FSorted.empty()) {
        FSorted.reserve(FCount);
        for (const auto& bucket : FBuckets)
            if (bucket)
                for (const TItem& item : *bucket)
                    FSorted.push_back(&item);
        std::sort(FSorted.begin(), FSorted.end(), [](const TItem* a, const TItem* b) { return a->Key < b->Key; });
    }
    Name = FSorted[Index]->Name;
    Info = FSorted[Index]->Info;
    return true;
}

void TPropertyStreamCache::RaiseExtent(int64_t End)
{
    // The extent only grows: an entry ending before the current extent leaves it unchanged.
    FExtent = std::max(FExtent, End);
}
