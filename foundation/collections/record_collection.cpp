/*
 * Keeps Count records of ItemSize bytes in one zero-filled block of Capacity records, replaced
 * whole on every capacity change, and reads and writes them in the format the header describes.
 * Insert grows a full collection by Delta; DeleteRange and Reverse move bytes within the block;
 * Clear, which also runs first in every load, releases it. Loads check the stored count against
 * the bytes left in the stream before taking memory and set Count only after every record is in,
 * so a failure leaves an empty collection.
 */
#include "foundation/collections/record_collection.h"

#include "foundation/streams/stream_values.h"
#include "platform/com/ole_errors.h"
#include "platform/files/istream_adapter.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_adapter.h"
#include "platform/text/wide_string.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Transfers of more than 2 GB go in pieces, since one stream transfer moves
// at most a 32-bit count.
constexpr int64_t Piece = int64_t{1} << 30;

void WriteBytes(TStream& stream, const std::byte* data, int64_t count)
{
    // Each piece is at most 1 << 30 bytes, so its count fits the 32-bit transfer: 2.5 GB goes as 1
    // GB, 1 GB and 0.5 GB; a count of 0 moves nothing.
    for (int64_t done = 0; done < count; done += Piece)
        StreamWriteBuffer(stream, data + done, static_cast<int32_t>(std::min(Piece, count - done)));
}

void ReadBytes(TStream& stream, std::byte* data, int64_t count)
{
    for (int64_t done = 0; done < count; done += Piece)
        StreamReadBuffer(stream, data + done, static_cast<int32_t>(std::min(Piece, count - done)));
}

// A stored count and record size describe Count x StoredSize bytes that
// must all be in the stream; a record of no bytes is only plausible for a
// collection whose own records are empty. Checked before the collection
// takes any memory, so a corrupt count never asks for a huge block.
void CheckStoredRecords(TStream& stream, int32_t count, int32_t storedSize, int32_t itemSize)
{
    // Example: 10 records of 16 bytes need 160 bytes from the current position on; with only 100
    // left it raises.
    const int64_t left = stream.GetSize() - stream.GetPosition();
    if (count < 0 || storedSize < 0 || (storedSize == 0 && itemSize > 0 && count > 0)
        || int64_t{count} * storedSize > left)
        RaiseStreamReadError();
}

} // namespace

TRecordCollection::TRecordCollection(int32_t Capacity, int32_t Delta, int32_t ItemSize)
    : FDelta(Delta < 2 ? 1 : Delta), FItemSize(std::max(ItemSize, 0))
{
    SetCapacity(std::max(Capacity, 0));
}

void TRecordCollection::SetCapacity(int32_t N)
{
    N = std::max(N, FCount);
    if (N == FCapacity)
        return;
    // FCapacity changes only after SetMemory succeeds, so a failed allocation leaves the old block
    // and capacity in place.
    SetMemory(N);
    FCapacity = N;
}

void TRecordCollection::SetMemory(int32_t NewCapacity)
{
    const size_t oldSize = static_cast<size_t>(FCapacity) * static_cast<size_t>(FItemSize);
    const size_t newSize = static_cast<size_t>(NewCapacity) * static_cast<size_t>(FItemSize);
    std::unique_ptr<std::byte[]> items;
    if (newSize > 0) {
        // make_unique value-initializes the bytes, so new records read as zeros; a new size of 0
        // leaves FItems null.
        items = std::make_unique<std::byte[]>(newSize);
        if (FItems)
            std::memcpy(items.get(), FItems.get(), std::min(oldSize, newSize));
    }
    FItems = std::move(items);
}

std::byte* TRecordCollection::Record(int32_t Index) const
{
    return FItems.get() + static_cast<size_t>(Index) * static_cast<size_t>(FItemSize);
}

void TRecordCollection::CheckIndex(int32_t Index, int32_t Limit) const
{
    // Limit is inclusive: Insert passes Count so that appending is allowed, the accessors pass
    // Count - 1.
    if (Index < 0 || Index > Limit)
        throw Exception(CollectionIndexErrorText);
}

int32_t TRecordCollection::Add(const void* Item)
{
    Insert(FCount, Item);
    return FCount - 1;
}

void TRecordCollection::Insert(int32_t Index, const void* Item)
{
    CheckIndex(Index, FCount);
    if (FCount >= FCapacity) {
        try {
            // Growth is skipped when Capacity + Delta would pass the int32 range, which then ends
            // in the grow error below. Example: Capacity 4, Delta 4 and Count 4 grow to Capacity
            // 8.
            if (FCapacity <= std::numeric_limits<int32_t>::max() - FDelta)
                SetCapacity(FCapacity + FDelta);
        } catch (const std::bad_alloc&) {
            // Reported below as the collection that could not grow.
        }
        if (FCount >= FCapacity)
            throw Exception(CollectionGrowErrorText);
    }
    if (FItemSize > 0) {
        // Records Index .. Count - 1 shift up one slot first; with ItemSize 0 only Count changes.
        std::memmove(Record(Index + 1), Record(Index), static_cast<size_t>(FCount - Index) * FItemSize);
        std::memcpy(Record(Index), Item, FItemSize);
    }
    ++FCount;
}

void* TRecordCollection::ItemPtr(int32_t Index)
{
    CheckIndex(Index, FCount - 1);
    return Record(Index);
}

const void* TRecordCollection::ItemPtr(int32_t Index) const
{
    CheckIndex(Index, FCount - 1);
    return Record(Index);
}

void TRecordCollection::GetItem(int32_t Index, void* Item) const
{
    if (FItemSize > 0)
        std::memcpy(Item, ItemPtr(Index), FItemSize);
    else
        CheckIndex(Index, FCount - 1);
}

void TRecordCollection::Delete(int32_t Index)
{
    DeleteRange(Index, 1);
}

void TRecordCollection::DeleteRange(int32_t Index, int32_t N)
{
    // The index is checked before N, so even N = 0 raises on an empty collection.
    CheckIndex(Index, FCount - 1);
    if (N == 0)
        return;
    if (N < 0 || N > FCount - Index)
        N = FCount - Index;
    // Removing everything goes through Clear and frees the block; a partial removal keeps the
    // capacity. Example: Count 10, Index 3, N 4 moves records 7 .. 9 down to 3 .. 5 and leaves
    // Count 6.
    if (Index == 0 && N == FCount) {
        Clear();
        return;
    }
    if (FItemSize > 0)
        std::memmove(Record(Index), Record(Index + N), static_cast<size_t>(FCount - Index - N) * FItemSize);
    FCount -= N;
}

void TRecordCollection::Reverse()
{
    // Swaps record i with record Count - 1 - i; the middle record of an odd count stays.
    for (int32_t i = 0; i < FCount / 2; ++i)
        std::swap_ranges(Record(i), Record(i) + FItemSize, Record(FCount - 1 - i));
}

void TRecordCollection::Clear()
{
    // Count goes to 0 first because SetCapacity never goes below Count.
    FCount = 0;
    SetCapacity(0);
}

void TRecordCollection::SaveToIStream(IStream* Stream)
{
    TIStreamAdapter stream(Stream);
    StreamWriteByte(stream, RecordCollectionMarker);
    StreamWriteInteger(stream, 0);
    StreamWriteInteger(stream, FItemSize);
    StreamWriteInteger(stream, FCount);
    WriteBytes(stream, FItems.get(), int64_t{FCount} * FItemSize);
}

void TRecordCollection::LoadFromIStream(IStream* Stream)
{
    Clear();
    TIStreamAdapter stream(Stream);
    try {
        int32_t count = 0;
        // The older format has no size field, so its records are taken to be the collection's own
        // size.
        int32_t storedSize = FItemSize;
        const uint8_t first = StreamReadByte(stream);
        if (first == RecordCollectionMarker) {
            StreamReadInteger(stream);
            storedSize = StreamReadInteger(stream);
            count = StreamReadInteger(stream);
            if (storedSize > FItemSize)
                throw Exception("");
        } else {
            // The older format: these four bytes are the count.
            uint8_t rest[3];
            StreamReadBuffer(stream, rest, sizeof rest);
            // Little-endian: the bytes 0x10 0x00 0x00 0x00 give a count of 16.
            count = static_cast<int32_t>(first | uint32_t{rest[0]} << 8 | uint32_t{rest[1]} << 16
                                         | uint32_t{rest[2]} << 24);
        }
        CheckStoredRecords(stream, count, storedSize, FItemSize);
        // After Clear the capacity is 0, so this takes room for exactly count records.
        SetCapacity(count);
        if (storedSize == FItemSize) {
            ReadBytes(stream, FItems.get(), int64_t{count} * FItemSize);
        } else {
            // Each record takes storedSize bytes at its start and keeps zeros after them: with
            // ItemSize 12 and storedSize 8 the last 4 bytes of every record stay 0.
            if (count > 0 && FItemSize > 0)
                std::memset(FItems.get(), 0, static_cast<size_t>(count) * FItemSize);
            for (int32_t i = 0; i < count; ++i)
                ReadBytes(stream, Record(i), storedSize);
        }
        // Count is set only after every read, so the catch below finds no half-loaded records to
        // drop.
        FCount = count;
    } catch (...) {
        Clear();
        throw;
    }
}

void TRecordCollection::SaveToStream(TStream& Stream)
{
    const ComPtr<IStream> adapter = MakeComObject<TStreamAdapter>(Stream);
    SaveToIStream(adapter.Get());
}

void TRecordCollection::LoadFromStream(TStream& Stream)
{
    const ComPtr<IStream> adapter = MakeComObject<TStreamAdapter>(Stream);
    LoadFromIStream(adapter.Get());
}

void TRecordCollection::SaveToStorage(INamedBlockStore* Storage, const std::string& Name)
{
    TMemoryStream stream;
    SaveToStream(stream);
    OleCheck(Storage->WriteBlock(Utf8ToWide(Name), stream.Memory(), static_cast<int32_t>(stream.GetSize())));
}

void TRecordCollection::LoadFromStorage(INamedBlockStore* Storage, const std::string& Name)
{
    Clear();
    const WideString name = Utf8ToWide(Name);
    int32_t size = 0;
    OleCheck(Storage->GetBlockSize(name, &size));
    if (size == 0)
        return;
    if (size < 0)
        RaiseStreamReadError();
    TMemoryStream stream;
    stream.SetSize(size);
    int32_t read = 0;
    OleCheck(Storage->ReadBlock(name, stream.Memory(), size, &read));
    // Only the bytes the store really gave count.
    stream.SetSize(std::clamp(read, 0, size));
    LoadFromStream(stream);
}
