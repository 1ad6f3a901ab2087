// Damaged saved collections: the saved form of a collection of records,
// changed thousands of ways with fixed seeds, loaded into collections with
// content, of the saved record size and of a larger one. A load either
// takes what the bytes say, exactly, or fails with the program's own error
// and leaves the collection empty.

#include "foundation/collections/record_collection.h"
#include "platform/system/exceptions.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"

#include "byte_mutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int32_t SavedItemSize = 12;

TMutantBytes SavedBytes(TRecordCollection& Collection)
{
    TMemoryStream stream;
    Collection.SaveToStream(stream);
    return TMutantBytes(stream.Memory(), stream.Memory() + stream.GetSize());
}

void LoadBytes(TRecordCollection& Collection, const TMutantBytes& Bytes)
{
    TMemoryStream stream;
    if (!Bytes.empty())
        stream.WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    stream.SetPosition(0);
    Collection.LoadFromStream(stream);
}

// A collection of ItemSize-byte records with Count records of the byte
// values 1, 2, 3 ... in turn.
ComPtr<TRecordCollection> Numbered(int32_t ItemSize, int Count)
{
    auto collection = MakeComObject<TRecordCollection>(0, 4, ItemSize);
    std::vector<uint8_t> record(ItemSize);
    uint8_t next = 1;
    for (int i = 0; i < Count; ++i) {
        for (uint8_t& b : record)
            b = next++;
        collection->Add(record.data());
    }
    return collection;
}

// The records the bytes describe for a collection of ItemSize-byte
// records, worked out from the saved format alone; false when the bytes
// cannot be such a collection.
bool ExpectedRecords(const TMutantBytes& Bytes, int32_t ItemSize, int32_t& Count, TMutantBytes& Records)
{
    auto integerAt = [&Bytes](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value |= uint32_t{Bytes[at + i]} << (8 * i);
        return static_cast<int32_t>(value);
    };
    size_t at = 0;
    int32_t stored = ItemSize;
    if (Bytes.size() >= 1 && Bytes[0] == RecordCollectionMarker) {
        if (Bytes.size() < 13)
            return false;
        stored = integerAt(5);
        Count = integerAt(9);
        at = 13;
        if (stored > ItemSize || stored < 0 || (stored == 0 && Count > 0))
            return false;
    } else {
        if (Bytes.size() < 4)
            return false;
        Count = integerAt(0);
        at = 4;
    }
    if (Count < 0 || int64_t{Count} * stored > static_cast<int64_t>(Bytes.size() - at))
        return false;
    Records.assign(static_cast<size_t>(Count) * ItemSize, 0);
    for (int32_t i = 0; i < Count; ++i)
        std::copy_n(Bytes.begin() + at + static_cast<size_t>(i) * stored, stored,
                    Records.begin() + static_cast<size_t>(i) * ItemSize);
    return true;
}

TMutantBytes RecordsOf(const TRecordCollection& Collection)
{
    TMutantBytes records;
    for (int32_t i = 0; i < Collection.GetCount(); ++i) {
        const auto* p = static_cast<const uint8_t*>(Collection.ItemPtr(i));
        records.insert(records.end(), p, p + Collection.GetItemSize());
    }
    return records;
}

struct TOutcomes {
    int Loaded = 0;
    int Refused = 0;
};

// Loads Bytes into a collection of ItemSize-byte records that holds three
// records, and compares with what the format says.
void CheckLoad(const TMutantBytes& Bytes, int32_t ItemSize, const std::string& How, TOutcomes& Outcomes)
{
    SCOPED_TRACE(How + ", records of " + std::to_string(ItemSize) + " bytes");
    int32_t count = 0;
    TMutantBytes records;
    const bool readable = ExpectedRecords(Bytes, ItemSize, count, records);
    auto collection = Numbered(ItemSize, 3);
    try {
        LoadBytes(*collection, Bytes);
    } catch (const Exception& e) {
        // A record longer than the collection's is refused with an empty
        // message; every other refusal names the read error.
        EXPECT_TRUE(e.Message.empty() || e.Message == StreamReadErrorText) << e.Message;
        EXPECT_FALSE(readable);
        EXPECT_EQ(collection->GetCount(), 0);
        ++Outcomes.Refused;
        return;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "not the program's error: " << e.what();
        return;
    }
    ++Outcomes.Loaded;
    ASSERT_TRUE(readable);
    ASSERT_EQ(collection->GetCount(), count);
    EXPECT_EQ(RecordsOf(*collection), records);
    const TMutantBytes saved = SavedBytes(*collection);
    auto again = MakeComObject<TRecordCollection>(0, 1, ItemSize);
    LoadBytes(*again, saved);
    EXPECT_EQ(SavedBytes(*again), saved);
}

TEST(RecordCollectionMutation, RandomMutantsLoadExactlyOrLeaveTheCollectionEmpty)
{
    TByteMutator mutator(SavedBytes(*Numbered(SavedItemSize, 5)), 4242);
    TOutcomes outcomes;
    constexpr int Count = 1500;
    for (int i = 0; i < Count && !testing::Test::HasFailure(); ++i) {
        const TMutant mutant = mutator.Next();
        const std::string how = "mutant " + std::to_string(i) + ": " + mutant.How;
        for (const int32_t itemSize : {SavedItemSize, SavedItemSize + 4})
            CheckLoad(mutant.Bytes, itemSize, how, outcomes);
    }
    EXPECT_GT(outcomes.Loaded, Count / 10);
    EXPECT_GT(outcomes.Refused, Count / 10);
}

TEST(RecordCollectionMutation, EveryHeaderIntegerAtItsBoundaries)
{
    const TMutantBytes original = SavedBytes(*Numbered(SavedItemSize, 5));
    TOutcomes outcomes;
    // The marker's reserved word, the record size and the count, and the
    // same places read as the older format's count.
    for (const size_t at : {0u, 1u, 5u, 9u})
        for (const uint32_t value : TByteMutator::BoundaryIntegers) {
            TMutantBytes bytes = original;
            TByteMutator::PutInteger(bytes, at, value);
            const std::string how = "int " + std::to_string(value) + " at " + std::to_string(at);
            for (const int32_t itemSize : {SavedItemSize, SavedItemSize + 4})
                CheckLoad(bytes, itemSize, how, outcomes);
        }
    EXPECT_GT(outcomes.Loaded, 0);
    EXPECT_GT(outcomes.Refused, 0);
}

} // namespace
