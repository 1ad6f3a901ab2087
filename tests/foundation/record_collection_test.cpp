/*
 * Tests the collection of fixed-size records: growth by its delta, insertion and deletion with
 * index checks, reversal, the saved byte format, loading older and damaged input, and copying
 * through Assign and through a named block store. Helpers build collections of 4-byte integers and
 * turn records or saved streams into hex, so expectations can be written as byte strings.
 * TMemoryBlockStore keeps named blocks in a map and can be set to fail or to hand over fewer bytes
 * than a block holds.
 */
#include "foundation/collections/record_collection.h"

#include "platform/com/ole_errors.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_adapter.h"
#include "platform/files/stream_errors.h"
#include "platform/text/wide_string.h"

#include "hex_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

using Numbers = std::vector<int32_t>;

// A collection of 4-byte records holding Values.
ComPtr<TRecordCollection> MakeNumbers(const Numbers& values, int32_t capacity = 0, int32_t delta = 8)
{
    // Arguments are capacity, growth delta and record size in bytes. Add copies the 4 bytes at &v,
    // so the loop variable may go out of scope.
    auto c = MakeComObject<TRecordCollection>(capacity, delta, 4);
    for (const int32_t v : values)
        c->Add(&v);
    return c;
}

Numbers NumbersOf(const TRecordCollection& c)
{
    // Sized to the count first, so GetItem can write each record into its own slot.
    Numbers values(c.GetCount());
    for (int32_t i = 0; i < c.GetCount(); ++i)
        c.GetItem(i, &values[i]);
    return values;
}

// Hex of every record of a collection, one record after the other.
std::string RecordsHex(const TRecordCollection& c)
{
    std::string out;
    for (int32_t i = 0; i < c.GetCount(); ++i)
        out += (i ? " " : "") + HexOf(c.ItemPtr(i), c.GetItemSize());
    return out;
}

std::string SavedHex(TRecordCollection& c)
{
    TMemoryStream stream;
    c.SaveToStream(stream);
    // Hexes the whole stream, which holds only what SaveToStream wrote.
    return HexOf(stream.Memory(), stream.GetSize());
}

void LoadHex(TRecordCollection& c, const std::string& hex)
{
    const std::vector<uint8_t> bytes = BytesOfHex(hex);
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Writing leaves the position at the end; rewinding lets the load read from the first byte.
    stream.SetPosition(0);
    c.LoadFromStream(stream);
}

// Three records of six bytes.
ComPtr<TRecordCollection> SixByteRecords()
{
    // Capacity 4, delta 4, 6-byte records.
    auto c = MakeComObject<TRecordCollection>(4, 4, 6);
    const uint8_t records[3][6] = {{1, 2, 3, 4, 5, 6}, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16},
                                   {0x21, 0x22, 0x23, 0x24, 0x25, 0x26}};
    for (const auto& r : records)
        c->Add(r);
    return c;
}

// Returns the message of the program's Exception, or "no error" if the action succeeds; other
// exception types pass through to the test.
std::string IndexErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message;
    }
    return "no error";
}

// Another streamed class, for Assign across classes.
class TNote : public TStreamedObject {
public:
    void Clear() override { Text.clear(); }
    // Writes the raw text with no length before it; OleCheck turns a failing HRESULT into an
    // exception.
    void SaveToIStream(IStream* Stream) override { OleCheck(Stream->Write(Text.data(), Text.size(), nullptr)); }
    void LoadFromIStream(IStream* Stream) override
    {
        char buffer[64];
        uint32_t read = 0;
        // Reads at most 64 bytes, so only shorter text survives a round trip.
        OleCheck(Stream->Read(buffer, sizeof buffer, &read));
        Text.assign(buffer, read);
    }
    std::string Text;
};

// An outside block store that keeps its blocks in memory.
class TMemoryBlockStore : public TInterfacedObject<INamedBlockStore> {
public:
    // The dispatch methods are not used by these tests and report E_NOTIMPL.
    HRESULT GetTypeInfoCount(uint32_t*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID&, const char16_t* const*, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID&, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*, uint32_t*) override
    {
        return E_NOTIMPL;
    }

    HRESULT WriteBlock(const WideString& name, const void* data, int32_t size) override
    {
        // Fail affects writes and size queries, but ReadBlock still succeeds.
        if (Fail)
            return E_FAIL;
        const auto* p = static_cast<const uint8_t*>(data);
        // Names become UTF-8 map keys; writing a name again replaces its block.
        Blocks[WideToUtf8(name)].assign(p, p + size);
        return S_OK;
    }
    HRESULT ReadBlock(const WideString& name, void* data, int32_t size, int32_t* read) override
    {
        // operator[] creates an empty block for an unknown name, so such a read hands over 0
        // bytes.
        const std::vector<uint8_t>& block = Blocks[WideToUtf8(name)];
        *read = std::min<int32_t>({size, static_cast<int32_t>(block.size()), ReadLimit});
        std::memcpy(data, block.data(), *read);
        return S_OK;
    }
    HRESULT GetBlockSize(const WideString& name, int32_t* size) override
    {
        if (Fail)
            return E_FAIL;
        const auto at = Blocks.find(WideToUtf8(name));
        *size = at == Blocks.end() ? 0 : static_cast<int32_t>(at->second.size());
        return S_OK;
    }

    std::map<std::string, std::vector<uint8_t>> Blocks;
    bool Fail = false;
    int32_t ReadLimit = 1 << 30;
};

} // namespace

TEST(RecordCollection, GrowsByItsDelta)
{
    // Capacity 8, delta 8, 14-byte records: the ninth Add returns index 8 and grows the capacity
    // by the delta to 16.
    auto c = MakeComObject<TRecordCollection>(8, 8, 14);
    const uint8_t record[14] = {};
    for (int i = 0; i < 8; ++i)
        c->Add(record);
    EXPECT_EQ(c->GetCapacity(), 8);
    EXPECT_EQ(c->Add(record), 8);
    EXPECT_EQ(c->GetCapacity(), 16);

    // A delta of zero or less becomes 1, so capacity grows one record per Add.
    for (const int32_t delta : {0, 1, -3}) {
        auto one = MakeNumbers({}, 0, delta);
        EXPECT_EQ(one->GetDelta(), 1);
        for (int32_t i = 1; i <= 3; ++i) {
            one->Add(&i);
            EXPECT_EQ(one->GetCapacity(), i) << "delta " << delta;
        }
    }
}

TEST(RecordCollection, InsertsAndReadsRecordsInPlace)
{
    auto c = MakeNumbers({1, 2});
    const int32_t front = 0, back = 3, middle = 9;
    // Insert accepts an index equal to the count and then appends: {1,2} becomes {0,1,2}, then
    // {0,1,2,3}, then 9 goes before 2.
    c->Insert(0, &front);
    c->Insert(3, &back);
    c->Insert(2, &middle);
    EXPECT_EQ(NumbersOf(*c), (Numbers{0, 1, 9, 2, 3}));
    *static_cast<int32_t*>(c->ItemPtr(4)) = 4;
    EXPECT_EQ(NumbersOf(*c), (Numbers{0, 1, 9, 2, 4}));

    c->SetCapacity(2);  // never below the count
    EXPECT_EQ(c->GetCapacity(), 5);
    EXPECT_EQ(NumbersOf(*c), (Numbers{0, 1, 9, 2, 4}));
}

TEST(RecordCollection, RefusesIndicesOutsideTheRecords)
{
    auto c = MakeNumbers({1, 2, 3});
    const int32_t v = 0;
    int32_t out = 0;
    // Insert accepts indices up to the count, while reads and deletes need an index below it;
    // DeleteRange(3, 0) is refused even though it would remove nothing. No refusal changes the
    // records.
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { c->Insert(4, &v); },
             [&] { c->Insert(-1, &v); },
             [&] { c->ItemPtr(3); },
             [&] { c->GetItem(-1, &out); },
             [&] { c->Delete(3); },
             [&] { c->DeleteRange(3, 0); },
         })
        EXPECT_EQ(IndexErrorOf(action), CollectionIndexErrorText);
    EXPECT_EQ(NumbersOf(*c), (Numbers{1, 2, 3}));
}

TEST(RecordCollection, DeletesRanges)
{
    struct Case {
        int32_t index, n;
        Numbers left;
    };
    // A negative n deletes to the end ({2, -1} leaves {0, 1}), an n past the end is cut to what
    // remains, and n of 0 changes nothing.
    const Case cases[] = {
        {2, -1, {0, 1}},
        {1, 10, {0}},
        {1, 2, {0, 3, 4}},
        {4, 0, {0, 1, 2, 3, 4}},
        {4, 1, {0, 1, 2, 3}},
        {0, 5, {}},
    };
    for (const Case& k : cases) {
        auto c = MakeNumbers({0, 1, 2, 3, 4});
        c->DeleteRange(k.index, k.n);
        EXPECT_EQ(NumbersOf(*c), k.left) << k.index << ", " << k.n;
    }
    auto all = MakeNumbers({0, 1, 2, 3, 4});
    all->DeleteRange(0, 5);
    EXPECT_EQ(all->GetCapacity(), 0);  // clearing releases the memory

    auto one = MakeNumbers({0, 1, 2});
    one->Delete(1);
    EXPECT_EQ(NumbersOf(*one), (Numbers{0, 2}));
}

TEST(RecordCollection, ReversesAroundTheMiddle)
{
    // With an odd count the middle record stays where it is.
    auto odd = MakeNumbers({0, 1, 2, 3, 4});
    odd->Reverse();
    EXPECT_EQ(NumbersOf(*odd), (Numbers{4, 3, 2, 1, 0}));
    auto even = MakeNumbers({0, 1, 2, 3});
    even->Reverse();
    EXPECT_EQ(NumbersOf(*even), (Numbers{3, 2, 1, 0}));
}

TEST(RecordCollection, SavesTheMarkedFormatByteForByte)
{
    auto c = SixByteRecords();
    // Marked format: byte FF, four zero bytes, the record size and the count as little-endian
    // 32-bit integers, making a 13-byte header, then the records back to back.
    EXPECT_EQ(SavedHex(*c), NormalHex("FF  00 00 00 00  06 00 00 00  03 00 00 00"
                                      "   01 02 03 04 05 06  11 12 13 14 15 16  21 22 23 24 25 26"));
    auto empty = MakeComObject<TRecordCollection>(0, 1, 6);
    // An empty collection still writes the full header with a count of 0.
    EXPECT_EQ(SavedHex(*empty), NormalHex("FF 00 00 00 00 06 00 00 00 00 00 00 00"));
}

TEST(RecordCollection, LoadsShorterRecordsWithTheirTailZero)
{
    const std::string saved = SavedHex(*SixByteRecords());

    auto same = MakeComObject<TRecordCollection>(0, 1, 6);
    LoadHex(*same, saved);
    EXPECT_EQ(RecordsHex(*same), NormalHex("01 02 03 04 05 06 11 12 13 14 15 16 21 22 23 24 25 26"));

    // Each 6-byte record is padded with two zero bytes to fill the 8-byte records.
    auto longer = MakeComObject<TRecordCollection>(0, 1, 8);
    LoadHex(*longer, saved);
    EXPECT_EQ(RecordsHex(*longer),
              NormalHex("01 02 03 04 05 06 00 00 11 12 13 14 15 16 00 00 21 22 23 24 25 26 00 00"));

    // 6-byte records cannot fit 4-byte ones: the load throws an Exception with an empty message
    // that is not an EStreamError, and the collection is emptied.
    auto shorter = MakeNumbers({7});
    try {
        LoadHex(*shorter, saved);
        FAIL() << "records longer than the collection's must be refused";
    } catch (const EStreamError&) {
        FAIL() << "not a stream error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "");
    }
    EXPECT_EQ(shorter->GetCount(), 0);
}

TEST(RecordCollection, ReadsTheOlderFormatUnlessTheFirstByteIs255)
{
    auto c = MakeNumbers({});
    // Without the FF byte, the first four bytes are the count, followed by records of the
    // collection's own size.
    LoadHex(*c, "02 00 00 00  01 00 00 00  02 00 00 00");
    EXPECT_EQ(NumbersOf(*c), (Numbers{1, 2}));
    // First byte 255 selects the marked format: record size 4, count 1, and record 2A is 42.
    LoadHex(*c, "FF 00 00 00 00 04 00 00 00 01 00 00 00 2A 00 00 00");
    EXPECT_EQ(NumbersOf(*c), (Numbers{42}));
}

// Stored counts and sizes are outside input: checked before any memory is
// taken, and the collection is left empty.
TEST(RecordCollection, RefusesDamagedOrTruncatedInput)
{
    const char* inputs[] = {
        "",
        "FF 00 00",
        "FF 00 00 00 00 04 00 00 00 FF FF FF FF",              // negative count
        "FF 00 00 00 00 04 00 00 00 FF FF FF 7F",              // 2^31 - 1 records, no bytes
        "FF 00 00 00 00 04 00 00 00 02 00 00 00 2A 00 00 00",  // second record missing
        "FF 00 00 00 00 FF FF FF FF 01 00 00 00",              // negative record size
        "FF 00 00 00 00 00 00 00 00 FF FF FF 7F",              // empty records, endless count
        "00 00 00 80",                                          // older format, negative count
        "FF FF FF 7F",                                          // older format, 2^31 - 1 records
        "03 00 00 00 01 00 00 00",                              // older format, truncated
    };
    // Each input must throw EStreamError with the read error text; an empty input counts as
    // truncated.
    for (const char* input : inputs) {
        auto c = MakeNumbers({7});
        try {
            LoadHex(*c, input);
            ADD_FAILURE() << "accepted: " << input;
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message, StreamReadErrorText) << input;
        }
        EXPECT_EQ(c->GetCount(), 0) << input;
        // Capacity 0 shows that a refused load keeps no memory.
        EXPECT_EQ(c->GetCapacity(), 0) << input;
    }
}

TEST(RecordCollection, SavesAndLoadsAtTheStreamPosition)
{
    TMemoryStream stream;
    stream.WriteBuffer("head", 4);
    MakeNumbers({5, 6, 7})->SaveToStream(stream);
    // 4 bytes before, a 13-byte header and 3 records of 4 bytes: 29.
    EXPECT_EQ(stream.GetSize(), 4 + 13 + 12);
    stream.SetPosition(4);
    auto c = MakeNumbers({1});
    c->LoadFromStream(stream);
    EXPECT_EQ(NumbersOf(*c), (Numbers{5, 6, 7}));
    // The load reads from the current position and consumes exactly the saved bytes.
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
}

TEST(RecordCollection, AssignsThroughItsSavedForm)
{
    auto source = MakeNumbers({1, 2, 3});
    auto target = MakeNumbers({9});
    // Assign copies through the saved form, keeps the records on self-assignment, and returns
    // false for null.
    EXPECT_TRUE(target->Assign(source.Get()));
    EXPECT_EQ(NumbersOf(*target), (Numbers{1, 2, 3}));
    EXPECT_TRUE(target->Assign(target.Get()));
    EXPECT_EQ(NumbersOf(*target), (Numbers{1, 2, 3}));
    EXPECT_FALSE(target->Assign(nullptr));

    auto note = MakeComObject<TNote>();
    note->Text = "note";
    // A different class is refused with false and the target keeps its records.
    EXPECT_FALSE(target->Assign(note.Get()));
    EXPECT_EQ(NumbersOf(*target), (Numbers{1, 2, 3}));

    auto other = MakeComObject<TNote>();
    // TNote copies from TNote through its own save and load.
    EXPECT_TRUE(other->Assign(note.Get()));
    EXPECT_EQ(other->Text, "note");

    // Records too long for the target: the copy fails.
    EXPECT_FALSE(target->Assign(SixByteRecords().Get()));
    // The failed load inside Assign leaves the target empty.
    EXPECT_EQ(target->GetCount(), 0);
}

TEST(RecordCollection, StoresItselfAsANamedBlock)
{
    const auto store = MakeComObject<TMemoryBlockStore>();
    // A non-ASCII name checks the wide-string keys; the block holds exactly the bytes SaveToStream
    // writes.
    SixByteRecords()->SaveToStorage(store.Get(), "Точки");
    const std::vector<uint8_t>& block = store->Blocks["Точки"];
    EXPECT_EQ(HexOf(block.data(), block.size()), SavedHex(*SixByteRecords()));

    auto c = MakeComObject<TRecordCollection>(0, 1, 6);
    c->LoadFromStorage(store.Get(), "Точки");
    EXPECT_EQ(RecordsHex(*c), RecordsHex(*SixByteRecords()));

    // An unknown name has size 0, so the load empties the collection without an error.
    c->LoadFromStorage(store.Get(), "Нет такого");
    EXPECT_EQ(c->GetCount(), 0);

    // A store that hands over fewer bytes than it announced.
    store->ReadLimit = 13;
    // With only the 13 header bytes handed over, the records are missing, so the load throws
    // EStreamError and empties the collection.
    EXPECT_THROW(c->LoadFromStorage(store.Get(), "Точки"), EStreamError);
    EXPECT_EQ(c->GetCount(), 0);

    store->Fail = true;
    // With Fail set, WriteBlock and GetBlockSize return E_FAIL, which both calls raise as
    // EOleSysError.
    EXPECT_THROW(c->SaveToStorage(store.Get(), "Точки"), EOleSysError);
    EXPECT_THROW(c->LoadFromStorage(store.Get(), "Точки"), EOleSysError);
}
