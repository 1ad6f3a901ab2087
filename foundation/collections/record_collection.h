#pragma once
// TRecordCollection: a growable array of fixed-size records with a small
// binary format of its own. Records are plain bytes, copied as they are;
// the collection knows nothing of their content.
//
// Saved format (little-endian):
//   1 byte   255, marking this format
//   4 bytes  0, reserved (read and ignored)
//   4 bytes  ItemSize
//   4 bytes  Count
//   Count x ItemSize bytes: the records in order
// The loader also takes the older format without the marker: a 32-bit
// Count, then Count records of the collection's own ItemSize. Records saved
// shorter than the collection's come in with their tail zero.

#include "foundation/streams/named_block_store.h"
#include "foundation/streams/streamed_object.h"
#include "platform/files/stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// An index outside its range.
inline constexpr const char* CollectionIndexErrorText =
    "Выход индекса элемента коллекции за допустимый диапазон значений";
// The capacity could not grow before an insertion.
inline constexpr const char* CollectionGrowErrorText = "Ошибка выделения памяти при увеличении размера коллекции";

// The first byte of the saved format.
inline constexpr uint8_t RecordCollectionMarker = 255;

class TRecordCollection : public TStreamedObject {
public:
    // Room for Capacity records of ItemSize bytes; a full collection grows
    // by Delta records (a Delta below 2 grows it by one). Negative sizes
    // count as 0.
    TRecordCollection(int32_t Capacity, int32_t Delta, int32_t ItemSize);

    int32_t GetCount() const { return FCount; }
    int32_t GetCapacity() const { return FCapacity; }
    int32_t GetDelta() const { return FDelta; }
    int32_t GetItemSize() const { return FItemSize; }

    // Sets the capacity to N, but never below Count; the records are kept.
    void SetCapacity(int32_t N);

    // Appends a copy of the ItemSize bytes at Item; returns its index.
    int32_t Add(const void* Item);
    // Inserts a copy of the ItemSize bytes at Item before record Index
    // (0 .. Count). Raises CollectionIndexErrorText for another index and
    // CollectionGrowErrorText when a full collection cannot grow.
    void Insert(int32_t Index, const void* Item);

    // The address of record Index (0 .. Count - 1), valid until the
    // collection changes size; CollectionIndexErrorText for another index.
    void* ItemPtr(int32_t Index);
    const void* ItemPtr(int32_t Index) const;
    // Copies record Index out to Item.
    void GetItem(int32_t Index, void* Item) const;

    // Removes record Index (0 .. Count - 1, else CollectionIndexErrorText).
    virtual void Delete(int32_t Index);
    // Removes N records from Index (0 .. Count - 1, else
    // CollectionIndexErrorText): N = 0 removes nothing, a negative N or one
    // beyond the end removes every record from Index on.
    virtual void DeleteRange(int32_t Index, int32_t N);
    // Reverses the order of the records.
    virtual void Reverse();

    // Removes every record and releases the memory (capacity 0).
    void Clear() override;

    // Writes the saved format.
    void SaveToIStream(IStream* Stream) override;
    // Replaces the records by the saved ones. A stored record longer than
    // ItemSize raises an exception with an empty message. A stored count or
    // record size that cannot be right (negative, or more bytes than the
    // stream has left) raises EStreamError with the read error text before
    // any memory is taken. The collection is left empty on every failure.
    void LoadFromIStream(IStream* Stream) override;

    // The same through the program's streams.
    void SaveToStream(TStream& Stream);
    void LoadFromStream(TStream& Stream);

    // Saves the collection as the block Name of Storage; failures of the
    // store are raised.
    void SaveToStorage(INamedBlockStore* Storage, const std::string& Name);
    // Loads the collection from the block Name of Storage; empty when the
    // store has no such block.
    void LoadFromStorage(INamedBlockStore* Storage, const std::string& Name);

protected:
    // Resizes the item memory to NewCapacity records, keeping the records
    // that fit.
    virtual void SetMemory(int32_t NewCapacity);

private:
    std::byte* Record(int32_t Index) const;
    void CheckIndex(int32_t Index, int32_t Limit) const;

    std::unique_ptr<std::byte[]> FItems;
    int32_t FCount = 0;
    int32_t FCapacity = 0;
    int32_t FDelta;
    int32_t FItemSize;
};
