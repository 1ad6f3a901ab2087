/*
 * Tests the older property-stream format, a tree of named entries and sections, by writing through
 * TPropertyStreamOld and comparing the bytes with hand-built hex, and by reading hand-built
 * documents. Each test works on the fixture's Memory stream. Open makes a fresh property stream
 * over Memory, and destroying that stream, by reset or at the end of a scope, stores the document.
 * Damaged documents must fail with StreamReadErrorText, and the remaining tests cover progress
 * while large sections are indexed, recognition of header GUIDs, and the class registry.
 */
#include "foundation/streams/property_stream_old.h"

#include "foundation/progress.h"
#include "foundation/streams/property_stream_registry.h"
#include "platform/files/file_stream.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_adapter.h"
#include "platform/files/stream_errors.h"
#include "platform/system/system_info.h"

#include "hex_bytes.h"
#include "test_picture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The header GUID {7770C003-170B-11D7-A13A-0050BF5A903A}, the ignored 0 and
// the top-level count 1.
const std::string Header = "03 C0 70 77 0B 17 D7 11 A1 3A 00 50 BF 5A 90 3A  00 00 00 00  01 00 00 00";
// The entry header of "Root".
const std::string RootEntry = "03 04 52 6F 6F 74";

// A document whose Root holds Count entries of the given bytes; Root's length
// is the count field's 4 bytes plus the entries.
std::string Document(const std::string& entries, int count)
{
    // Root's length covers its 4-byte count field plus the given entry bytes.
    const size_t length = 4 + BytesOfHex(entries).size();
    // HexOf takes the first four bytes of length and count, written low byte first like the
    // header's count of 1.
    return Header + " " + RootEntry + " " + HexOf(&length, 4) + " " + HexOf(&count, 4) + " " + entries;
}

// The debugger override is off by default, so a duplicate name is skipped instead of raising.
class PropertyStream : public ::testing::Test {
protected:
    void SetUp() override { SetDebuggerPresentOverride(false); }
    void TearDown() override { SetDebuggerPresentOverride(std::nullopt); }

    // A property stream on the memory stream.
    std::unique_ptr<TPropertyStream> Open()
    {
        // Each call indexes whatever Memory holds at that moment, so a test can write, drop the
        // stream and open again to read.
        return TPropertyStreamOld::Class.Create(MakeComObject<TStreamAdapter>(Memory).Get());
    }

    // Each byte takes three characters, two digits and a space, which the substr offsets in the
    // tests rely on.
    std::string Hex() { return HexOf(Memory.Memory(), Memory.GetSize()); }

    // Loading replaces the contents and rewinds, so the next Open reads from the first byte.
    void Load(const std::string& hex)
    {
        const std::vector<uint8_t> bytes = BytesOfHex(hex);
        Memory.Clear();
        Memory.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        Memory.SetPosition(0);
    }

    // The message of the EPropertyStreamError that Action raises.
    static std::string ErrorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EPropertyStreamError& e) {
            return e.Message;
        }
        return "no error";
    }

    TMemoryStream Memory;
};

// 24 header bytes + 6 for Root's entry header + 4 for its length + 4 for a count of 0 = 38 bytes.
const std::string EmptyDocument = Header + " " + RootEntry + " 04 00 00 00 00 00 00 00";

// Root{S{x = 1, y = 2}}: S's length is 4 + two entries of 7 bytes = 18, and
// Root's 4 + 25.
const std::string SectionDocument = Header + " " + RootEntry + " 1D 00 00 00 01 00 00 00"
                                    "  03 01 53 12 00 00 00 02 00 00 00"
                                    "  05 01 78 01 00 00 00  05 01 79 02 00 00 00";

} // namespace

// Writing ------------------------------------------------------------------

TEST_F(PropertyStream, ANewDocumentIs38Bytes)
{
    // Creating and dropping a stream with nothing written stores the empty document.
    Open().reset();
    EXPECT_EQ(Hex(), NormalHex(EmptyDocument));
    EXPECT_EQ(Memory.GetSize(), 38);
}

TEST_F(PropertyStream, WritesAnIntegerOnlyWhenItDiffersFromItsDefault)
{
    {
        auto p = Open();
        // A value equal to its default is not written, so the count stays 0.
        p->WriteInteger("A", 5, 5);
        EXPECT_EQ(p->GetCount(), 0);
        p->WriteInteger("A", 5, 0);
        p->WriteInteger("A", 6, 0);  // the name is taken: skipped
        p->WriteInteger("a", 7, 0);  // in any letter case
        EXPECT_EQ(p->GetCount(), 1);
        EXPECT_EQ(p->ReadInteger("A", 0), 5);
    }
    // Root's length 0x0B is 4 for the count plus the 7-byte entry A.
    EXPECT_EQ(Hex(), NormalHex(Header + " " + RootEntry + " 0B 00 00 00 01 00 00 00  05 01 41 05 00 00 00"));
}

TEST_F(PropertyStream, EndingASectionPatchesItsLengthAndCount)
{
    {
        auto p = Open();
        p->BeginSection("S");
        p->WriteInteger("x", 1, 0);
        p->WriteInteger("y", 2, 0);
        // The read happens while S is still open for writing; the bytes below show that S still
        // gets both entries.
        EXPECT_EQ(p->ReadInteger("x", 0), 1);  // a read in between does not cut the section
        // EndSection returns true when it closes a level; the count afterwards is Root's single
        // entry S.
        EXPECT_TRUE(p->EndSection());
        EXPECT_EQ(p->GetCount(), 1);
    }
    EXPECT_EQ(Hex(), NormalHex(SectionDocument));
}

TEST_F(PropertyStream, WritesEveryKindByteForByte)
{
    TTestPicture picture;
    picture.Width = 2;
    picture.Height = 3;
    picture.Bytes = {1, 2, 3};
    const uint8_t raw[] = {0xAA, 0xBB};
    {
        auto p = Open();
        p->WriteBoolean("b", true, false);
        p->WriteFloat("f", 1.5);
        p->WriteString("s", "Дом", "");
        p->WriteGUID("g", GuidLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
        p->WriteInteger2("p", 1, -1);
        p->WriteBuffer("r", raw, 2);
        p->WriteIntFloat2("q", 7, 0.5, -2);
        p->WriteFloatAlt("t", -0.25);
        p->WriteFloat3("u", 1, 2, 3);
        p->WriteFloat2("w", 1, -1);
        p->WriteGraphic("i", picture);
    }
    // Root: 4 + 159 bytes of entries = 0xA3, 11 entries.
    EXPECT_EQ(Hex(), NormalHex(Header + " " + RootEntry + " A3 00 00 00 0B 00 00 00"
                               " 09 01 62 01"
                               " 06 01 66 00 00 00 00 00 00 F8 3F"
                               " 07 01 73 03 C4 EE EC"
                               " 0E 01 67 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"
                               " 15 01 70 01 00 00 00 FF FF FF FF"
                               " 04 01 72 02 00 00 00 AA BB"
                               " 12 01 71 07 00 00 00 00 00 00 00 00 00 E0 3F 00 00 00 00 00 00 00 C0"
                               " 0A 01 74 00 00 00 00 00 00 D0 BF"
                               " 10 01 75 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 00 00 00 00 00 00 08 40"
                               " 0F 01 77 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 F0 BF"
                               " 08 01 69 0B 00 00 00 02 00 00 00 03 00 00 00 01 02 03"));

    // Read back from the stored document.
    auto p = Open();
    // "B" finds the entry written as "b".
    EXPECT_TRUE(p->ReadBoolean("B", false));
    EXPECT_EQ(p->ReadFloat("f", 0), 1.5);
    // The three letters are stored as 3 bytes, as the length 03 in the entry shows.
    EXPECT_EQ(p->ReadString("s", ""), "Дом");
    GUID g;
    EXPECT_TRUE(p->ReadGUID("g", g));
    EXPECT_EQ(GUIDToString(g), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    int32_t x = 0, y = 0;
    EXPECT_TRUE(p->ReadInteger2("p", x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, -1);
    double a = 0, b = 0, c = 0;
    EXPECT_TRUE(p->ReadIntFloat2("q", x, a, b));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(a, 0.5);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(p->ReadFloatAlt("t", 0), -0.25);
    // ReadFloat gives its default for an entry of the FloatAlt kind.
    EXPECT_EQ(p->ReadFloat("t", 9), 9);  // the other real kind
    EXPECT_TRUE(p->ReadFloat3("u", a, b, c));
    EXPECT_EQ(c, 3);
    EXPECT_TRUE(p->ReadFloat2("w", a, b));
    EXPECT_EQ(b, -1);
    TTestPicture loaded;
    EXPECT_TRUE(p->ReadGraphic("i", loaded));
    EXPECT_EQ(loaded.Bytes, picture.Bytes);
    uint8_t block[2] = {};
    EXPECT_TRUE(p->ReadBuffer("r", block, 2));
    EXPECT_EQ(HexOf(block, 2), "AA BB");
}

TEST_F(PropertyStream, RoundTripsTheWiderGroups)
{
    {
        auto p = Open();
        p->WriteFloat4("f4", 1, 2, 3, 4);
        p->WriteIntFloat3("i3", -5, 1, 2, 3);
        p->WriteIntFloat4("i4", 9, 4, 3, 2, 1);
        // false differs from the default true, so it is written; the same holds for the empty
        // string against "default".
        p->WriteBoolean("off", false, true);
        p->WriteString("empty", "", "default");
    }
    auto p = Open();
    double a = 0, b = 0, c = 0, d = 0;
    int32_t i = 0;
    EXPECT_TRUE(p->ReadFloat4("f4", a, b, c, d));
    EXPECT_EQ(d, 4);
    EXPECT_TRUE(p->ReadIntFloat3("i3", i, a, b, c));
    EXPECT_EQ(i, -5);
    EXPECT_EQ(c, 3);
    EXPECT_TRUE(p->ReadIntFloat4("i4", i, a, b, c, d));
    EXPECT_EQ(i, 9);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(d, 1);
    EXPECT_FALSE(p->ReadBoolean("off", true));
    EXPECT_EQ(p->ReadString("empty", "x"), "");
    // Absent names and other kinds give the defaults and leave the values.
    EXPECT_FALSE(p->ReadFloat4("i4", a, b, c, d));
    EXPECT_EQ(a, 4);
    EXPECT_EQ(p->ReadInteger("empty", 17), 17);
    EXPECT_EQ(p->ReadString("nothing", "dflt"), "dflt");
    EXPECT_FALSE(p->ReadIntFloat3("nothing", i, a, b, c));
}

TEST_F(PropertyStream, ChoosesTheStringKindByLength)
{
    const std::string s255(255, 'x');
    const std::string s300(300, 'y');
    {
        auto p = Open();
        p->WriteString("L", s300, "");
        p->WriteString("S", s255, "");
    }
    // The long string comes first: kind 13, 32-bit length 300 = 0x12C.
    EXPECT_EQ(Hex().substr(38 * 3, 7 * 3 - 1), "0D 01 4C 2C 01 00 00");
    // After the 38-byte empty document and the 7 + 300 bytes of L comes S: kind 7 with a one-byte
    // length of 255.
    EXPECT_EQ(Hex().substr((38 + 7 + 300) * 3, 4 * 3 - 1), "07 01 53 FF");
    auto p = Open();
    EXPECT_EQ(p->ReadString("L", ""), s300);
    EXPECT_EQ(p->ReadString("S", ""), s255);
    EXPECT_EQ(p->GetEntrySize("L"), 300);
    EXPECT_EQ(p->GetEntrySize("S"), 255);
}

TEST_F(PropertyStream, TellsTheSizeOfEachEntry)
{
    const uint8_t raw[5] = {};
    TTestPicture picture;
    picture.Bytes = {1, 2, 3, 4};
    {
        auto p = Open();
        p->WriteInteger("int", 1, 0);
        p->WriteFloat("float", 1);
        p->WriteFloatAlt("alt", 1);
        p->WriteString("str", "abc", "");
        p->WriteBoolean("bool", true, false);
        p->WriteGUID("guid", GUID{});
        p->WriteFloat2("f2", 0, 0);
        p->WriteFloat3("f3", 0, 0, 0);
        p->WriteFloat4("f4", 0, 0, 0, 0);
        p->WriteIntFloat2("i2", 0, 0, 0);
        p->WriteIntFloat3("i3", 0, 0, 0, 0);
        p->WriteIntFloat4("i4", 0, 0, 0, 0, 0);
        p->WriteInteger2("ii", 0, 0);
        p->WriteBuffer("raw", raw, 5);
        p->WriteGraphic("pic", picture);
        p->BeginSection("sec");
        p->WriteInteger("x", 1, 0);
        p->EndSection();
    }
    struct Case {
        const char* name;
        int32_t size;
    };
    // A string's size is its text length; a group with an integer adds 4 to its reals (i2 is 4 + 2
    // × 8 = 20); the picture is width and height, 4 bytes each, plus its 4 bytes; the section is
    // its count of 4 plus x's 7-byte entry; an absent name gives 0.
    const Case cases[] = {
        {"int", 4},  {"float", 8}, {"alt", 8}, {"str", 3}, {"bool", 1}, {"guid", 16}, {"f2", 16},
        {"f3", 24},  {"f4", 32},   {"i2", 20}, {"i3", 28}, {"i4", 36},  {"ii", 8},    {"raw", 5},
        {"pic", 12}, {"sec", 11},  {"none", 0},
    };
    auto p = Open();
    for (const Case& c : cases)
        EXPECT_EQ(p->GetEntrySize(c.name), c.size) << c.name;
}

// Names ---------------------------------------------------------------------

TEST_F(PropertyStream, MatchesNamesWithoutRegardToCase)
{
    {
        auto p = Open();
        p->WriteInteger("Поле", 1, 0);
        // The second write matches the first name and is skipped, so only two entries remain.
        p->WriteInteger("ПОЛЕ", 2, 0);  // the same name
        p->WriteInteger("Name", 3, 0);
        p->WriteInteger("nAmE", 4, 0);
        EXPECT_EQ(p->GetCount(), 2);
    }
    auto p = Open();
    EXPECT_EQ(p->ReadInteger("поле", 0), 1);
    EXPECT_EQ(p->ReadInteger("NAME", 0), 3);
    // Open puts the stream inside Root, so only Root's own entries can be opened.
    EXPECT_FALSE(p->OpenSection("ROOT"));  // Root holds no section of that name
}

TEST_F(PropertyStream, ListsEntriesByNameWithoutRegardToCase)
{
    {
        auto p = Open();
        p->WriteInteger("d", 1, 0);
        p->WriteString("C", "c", "");
        p->WriteInteger("b", 3, 0);
    }
    auto p = Open();
    EXPECT_EQ(p->GetCount(), 3);
    std::vector<std::string> names;
    std::vector<int> kinds;
    uint8_t kind = 0;
    std::string name;
    for (int32_t i = 0; p->GetEntry(i, kind, name); ++i) {
        names.push_back(name);
        kinds.push_back(kind);
    }
    // The entries were written as d, C, b, and the listing sorts them by name without regard to
    // case.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "C", "d"}));
    EXPECT_EQ(kinds, (std::vector<int>{pkInteger, pkShortString, pkInteger}));
    // An index past the end returns false and clears the name, so a stale value cannot leak out.
    name = "stale";
    EXPECT_FALSE(p->GetEntry(3, kind, name));
    EXPECT_EQ(name, "");
    EXPECT_FALSE(p->GetEntry(-1, kind, name));
}

TEST_F(PropertyStream, RefusesNamesLongerThan255Bytes)
{
    auto p = Open();
    // A 256-byte name raises and writes nothing.
    EXPECT_NE(ErrorOf([&] { p->WriteInteger(std::string(256, 'n'), 1, 0); }), "no error");
    EXPECT_EQ(p->GetCount(), 0);
    // The limit counts stored bytes: 200 Cyrillic letters are 200 bytes.
    std::string cyrillic;
    for (int i = 0; i < 200; ++i)
        cyrillic += "ж";
    p->WriteInteger(cyrillic, 1, 0);
    p->WriteInteger(std::string(255, 'n'), 2, 0);
    EXPECT_EQ(p->GetCount(), 2);
    // Names of the full 255 bytes still match without regard to case.
    EXPECT_EQ(p->ReadInteger(std::string(255, 'N'), 0), 2);
    p.reset();
    EXPECT_EQ(Hex().substr(38 * 3, 2 * 3 - 1), "05 C8");  // kind 5, name length 200
}

TEST_F(PropertyStream, DuplicateNamesRaiseInADevelopmentRun)
{
    auto p = Open();
    p->WriteInteger("a", 1, 0);
    SetDebuggerPresentOverride(true);
    // With a debugger present, a taken name raises, and the message quotes the name as it was
    // passed.
    EXPECT_EQ(ErrorOf([&] { p->WriteInteger("A", 2, 0); }), "Поле \"A\" уже существует!");
    EXPECT_EQ(ErrorOf([&] { p->BeginSection("a"); }), "Поле \"a\" уже существует!");
    // Neither refused call added an entry.
    EXPECT_EQ(p->GetCount(), 1);
}

TEST_F(PropertyStream, ASectionThatCannotBeBegunDropsWhatIsWrittenIntoIt)
{
    {
        auto p = Open();
        p->BeginSection("S");
        p->WriteInteger("x", 1, 0);
        p->WriteInteger("y", 2, 0);
        p->EndSection();
        // Writes into the refused section, including its nested section, are dropped, but each
        // EndSection still returns true so the levels stay balanced.
        p->BeginSection("s");  // taken: nothing of it is written
        p->WriteInteger("z", 5, 0);
        p->BeginSection("inner");
        p->WriteInteger("w", 6, 0);
        EXPECT_TRUE(p->EndSection());
        EXPECT_TRUE(p->EndSection());
        EXPECT_EQ(p->GetCount(), 1);  // back in Root
    }
    // The stored bytes are exactly the document with S alone.
    EXPECT_EQ(Hex(), NormalHex(SectionDocument));
}

// Reading -------------------------------------------------------------------

TEST_F(PropertyStream, ReadsSectionsInAnyOrder)
{
    Load(SectionDocument);
    auto p = Open();
    EXPECT_EQ(p->GetCount(), 1);
    // Root holds only S; x lives inside S.
    EXPECT_FALSE(p->OpenSection("x"));
    EXPECT_TRUE(p->OpenSection("s"));
    EXPECT_EQ(p->GetCount(), 2);
    EXPECT_EQ(p->ReadInteger("y", 0), 2);
    EXPECT_EQ(p->ReadInteger("x", 0), 1);
    // Inside S, S itself is not an entry.
    EXPECT_EQ(p->ReadInteger("S", -1), -1);
    EXPECT_TRUE(p->EndSection());
    EXPECT_TRUE(p->EndSection());   // Root
    EXPECT_FALSE(p->EndSection());  // at the top
    // OpenRoot goes back into Root, so S can be opened again.
    p->OpenRoot();
    EXPECT_TRUE(p->OpenSection("S"));
    EXPECT_EQ(p->ReadInteger("X", 0), 1);
    p.reset();
    // Reading alone leaves the stored bytes unchanged.
    EXPECT_EQ(Hex(), NormalHex(SectionDocument));  // reading changes nothing
}

TEST_F(PropertyStream, ReadsABlockNoFurtherThanItsEnd)
{
    Load(Document("04 01 72 02 00 00 00 AA BB  05 01 6B 2A 00 00 00", 2));
    auto p = Open();
    uint8_t buffer[4];
    std::memset(buffer, 0xEE, sizeof buffer);
    // Asking for 4 bytes of a 2-byte block copies the 2, returns false and leaves the rest of the
    // buffer as it was.
    EXPECT_FALSE(p->ReadBuffer("r", buffer, 4));
    EXPECT_EQ(HexOf(buffer, 4), "AA BB EE EE");
    EXPECT_TRUE(p->ReadBuffer("r", buffer, 1));
    // k is an integer entry, so reading it as a block fails while ReadInteger still finds 42.
    EXPECT_FALSE(p->ReadBuffer("k", buffer, 4));  // not a block
    EXPECT_EQ(p->ReadInteger("k", 0), 42);
}

TEST_F(PropertyStream, SkipsKindsItDoesNotReadAndIgnoresTheTopBit)
{
    Load(Document("0C 01 7A 03 00 00 00 01 02 03"  // kind 12: a length and bytes
                  "  0B 01 65"                      // kind 11: no data
                  "  00 01 6E"                      // kind 0: no data
                  "  85 01 6B 2A 00 00 00",         // kind 5 with the top bit set
                  4));
    auto p = Open();
    // The kind byte 0x85 is read as 5 once its top bit is dropped.
    EXPECT_EQ(p->ReadInteger("k", 0), 42);
    // Kind 12 reports its stored length as its size; kind 11 carries no data, so its size is 0.
    EXPECT_EQ(p->GetEntrySize("z"), 3);
    EXPECT_EQ(p->GetEntrySize("e"), 0);
    std::vector<std::string> listed;
    uint8_t kind = 0;
    std::string name;
    for (int32_t i = 0; p->GetEntry(i, kind, name); ++i)
        listed.push_back(name + std::to_string(kind));
    // The listing sorts by name and reports kinds without the top bit.
    EXPECT_EQ(listed, (std::vector<std::string>{"e11", "k5", "n0", "z12"}));
}

// Every length and count of a document is checked before it is used.
TEST_F(PropertyStream, RefusesDamagedDocuments)
{
    // The entries of SectionDocument's S, reused by the cases below.
    const std::string sectionEntries = "03 01 53 12 00 00 00 02 00 00 00 05 01 78 01 00 00 00 05 01 79 02 00 00 00";
    struct Case {
        const char* what;
        std::string hex;
    };
    // Each case breaks one length or count: Root of 0x7F past the stream's end, S one byte longer
    // than Root allows, S with a length of 2 that cannot hold its 4-byte count, a name length of 9
    // with one byte left, and a picture whose length of 4 leaves no room for width and height.
    const std::vector<Case> cases = {
        {"only the header GUID", "03 C0 70 77 0B 17 D7 11 A1 3A 00 50 BF 5A 90 3A"},
        {"no Root", Header},
        {"truncated", SectionDocument.substr(0, SectionDocument.size() - 3)},
        {"Root longer than the stream",
         Header + " " + RootEntry + " 7F 00 00 00 01 00 00 00 " + sectionEntries},
        {"Root counts an entry too many", Document(sectionEntries, 2)},
        {"negative Root count", Document(sectionEntries, -1)},
        {"endless Root count", Document(sectionEntries, 0x7FFFFFFF)},
        {"section beyond Root", Document("03 01 53 13 00 00 00 02 00 00 00 05 01 78 01 00 00 00 05 01 79 02 00 00 00", 1)},
        {"section too short for its count", Document("03 01 53 02 00 00 00 00 00", 1)},
        {"negative string length", Document("0D 01 73 FF FF FF FF", 1)},
        {"string beyond Root", Document("07 01 73 05 41", 1)},
        {"name beyond Root", Document("05 09 41", 1)},
        {"integer cut short", Document("05 01 41 01 00", 1)},
        {"picture without its size", Document("08 01 69 04 00 00 00 01 00 00 00", 1)},
    };
    for (const Case& c : cases) {
        Load(c.hex);
        // Open alone must raise, because the damage is found while Root is indexed.
        EXPECT_EQ(ErrorOf([&] { Open(); }), StreamReadErrorText) << c.what;
    }
}

TEST_F(PropertyStream, ASectionThatFailsToOpenLeavesTheLevelAsItWas)
{
    // S counts 9 entries in 14 bytes.
    Load(Document("03 01 53 12 00 00 00 09 00 00 00 05 01 78 01 00 00 00 05 01 79 02 00 00 00"
                  "  05 01 6B 2A 00 00 00",
                  2));
    auto p = Open();
    // S's length fits inside Root, so Open succeeds; S's count is checked only when S is opened.
    EXPECT_EQ(ErrorOf([&] { p->OpenSection("S"); }), StreamReadErrorText);
    // After the failure the stream is still in Root with its two entries.
    EXPECT_EQ(p->GetCount(), 2);
    EXPECT_EQ(p->ReadInteger("k", 0), 42);
}

// A section opened for reading has entries after it; appending would
// overwrite them.
TEST_F(PropertyStream, RefusesWritesIntoASectionOpenedForReading)
{
    Load(Document("03 01 53 0B 00 00 00 01 00 00 00 05 01 78 01 00 00 00  05 01 6B 2A 00 00 00", 2));
    const std::string before = Hex();
    const uint8_t raw[1] = {};
    TTestPicture picture;
    {
        auto p = Open();
        ASSERT_TRUE(p->OpenSection("S"));
        const std::string refused = "Поле \"y\" не может быть записано: папка открыта для чтения!";
        // Every kind of write to a new name inside S is refused, section and block writes
        // included.
        EXPECT_EQ(ErrorOf([&] { p->WriteInteger("y", 1, 0); }), refused);
        EXPECT_EQ(ErrorOf([&] { p->WriteString("y", "text", ""); }), refused);
        EXPECT_EQ(ErrorOf([&] { p->BeginSection("y"); }), refused);
        EXPECT_EQ(ErrorOf([&] { p->WriteBuffer("y", raw, 1); }), refused);
        EXPECT_EQ(ErrorOf([&] { p->WriteGraphic("y", picture); }), refused);
        // A taken name is skipped before the read-only check, so no error is raised.
        p->WriteInteger("x", 5, 0);  // a taken name is skipped as ever
        p->WriteInteger("y", 0, 0);  // equal to its default: nothing to write
        p->EndSection();
        // Root of a loaded document is open for reading too, so a write after leaving S is refused
        // as well.
        EXPECT_EQ(ErrorOf([&] { p->WriteFloat("z", 1); }), "Поле \"z\" не может быть записано: папка открыта для чтения!");
        EXPECT_EQ(p->GetCount(), 2);
    }
    // None of the refused writes changed the bytes.
    EXPECT_EQ(Hex(), before);
}

TEST_F(PropertyStream, ReportsProgressWhileIndexingALargeSection)
{
    // 1000 entries are indexed without any progress events; only 1001 shows them.
    for (const int entries : {1000, 1001}) {
        Memory.Clear();
        {
            auto p = Open();
            for (int i = 0; i < entries; ++i)
                p->WriteInteger("e" + std::to_string(i), i, -1);
        }
        // A fixed tick stops time-based showing, so only the granule decides.
        SetTickCountOverride([] { return 1000u; });
        std::vector<std::string> events;
        // The hooks are saved and restored, because the fixture does not reset them.
        const TProgressHooks saved = ProgressHooks();
        ProgressHooks().OnBegin = [&](int32_t max, const std::string& caption, bool) {
            events.push_back(caption + " " + std::to_string(max));
        };
        ProgressHooks().OnPosition = [&](int32_t position) { events.push_back(std::to_string(position)); };
        ProgressHooks().OnEnd = [&] { events.push_back("end"); };
        auto p = Open();
        // An entry named e1000 exists only when 1001 entries were written.
        EXPECT_EQ(p->ReadInteger("e1000", -1), entries == 1001 ? 1000 : -1);
        p.reset();
        ProgressHooks() = saved;
        SetTickCountOverride({});
        // 1001 entries in 200 steps: a granule of 5; positions at every
        // 200th entry, 0 counting as shown.
        const std::vector<std::string> expected =
            entries == 1001
                ? std::vector<std::string>{"Чтение содержимого папки... 1001", "200", "400", "600", "800", "1000", "end"}
                : std::vector<std::string>{};
        EXPECT_EQ(events, expected) << entries;
    }
}

TEST_F(PropertyStream, ClosesTheProgressWhenIndexingFails)
{
    {
        auto p = Open();
        for (int i = 0; i < 1001; ++i)
            p->WriteInteger("e" + std::to_string(i), i, -1);
    }
    // Cutting the last byte leaves the last entry short.
    Memory.SetSize(Memory.GetSize() - 1);
    // Root's length now runs past the end; so does the last entry once the
    // length is mended.
    const int32_t length = static_cast<int32_t>(Memory.GetSize() - 34);
    std::memcpy(Memory.Memory() + 30, &length, 4);
    int begun = 0, ended = 0;
    const TProgressHooks saved = ProgressHooks();
    ProgressHooks().OnBegin = [&](int32_t, const std::string&, bool) { ++begun; };
    ProgressHooks().OnEnd = [&] { ++ended; };
    // The error is raised while more than 1000 entries are indexed, so the progress has begun.
    EXPECT_EQ(ErrorOf([&] { Open(); }), StreamReadErrorText);
    ProgressHooks() = saved;
    // The progress is ended once even though indexing raised.
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);
}

// Lifecycle -----------------------------------------------------------------

TEST_F(PropertyStream, ClearStartsANewDocument)
{
    {
        auto p = Open();
        p->BeginSection("S");
        p->WriteInteger("x", 1, 0);
        // Clear also discards the open section S and its entry, not just Root.
        p->Clear();
        EXPECT_EQ(p->GetCount(), 0);
        EXPECT_EQ(p->ReadInteger("x", -1), -1);
    }
    // Once dropped, the cleared stream stores the empty document.
    EXPECT_EQ(Hex(), NormalHex(EmptyDocument));
}

TEST_F(PropertyStream, CloseAllCompletesEveryLevel)
{
    auto p = Open();
    p->BeginSection("S");
    p->WriteInteger("x", 1, 0);
    p->WriteInteger("y", 2, 0);
    // CloseAll ends S and Root and stores the document while the stream stays open.
    p->CloseAll();
    // No level is left open after CloseAll.
    EXPECT_FALSE(p->EndSection());
    EXPECT_EQ(Hex(), NormalHex(SectionDocument));
    // The same stream can go back into the stored document and read it.
    p->OpenRoot();
    ASSERT_TRUE(p->OpenSection("S"));
    EXPECT_EQ(p->ReadInteger("y", 0), 2);
}

TEST_F(PropertyStream, ANullStreamAbortsSilently)
{
    // A null stream raises EAbort, not a stream error.
    EXPECT_THROW(TPropertyStreamOld::Class.Create(nullptr), EAbort);
}

// Recognising documents -----------------------------------------------------

TEST_F(PropertyStream, RecognisesItsHeaderGuids)
{
    struct Case {
        const char* guid;
        bool accepted;
    };
    const Case cases[] = {
        {"03 C0 70 77 0B 17 D7 11 A1 3A 00 50 BF 5A 90 3A", true},   // {7770C003-170B-...}
        {"01 40 70 77 0B 17 D7 11 A1 3A 00 50 BF 5A 90 3A", true},   // {77704001-170B-...}
        {"7A 4A 2B F1 35 09 64 40 A9 CE 27 1B 4C CF B7 BE", true},   // {F12B4A7A-0935-...}
        {"81 7D 80 41 8C 10 69 4B 9A C8 34 90 8F 07 50 86", true},   // {41807D81-108C-...}
        {"03 C0 70 87 0B 17 D7 11 A1 3A 00 50 BF 5A 90 3A", false},  // {8770C003-...}
        {"03 C0 70 77 0B 17 D7 11 A1 3A 00 50 BF 5A 90 3B", false},  // last byte differs
        {"03 C0 70 77 0B 17 D7 11 A1 3A", false},                    // 10 bytes only
    };
    for (const Case& c : cases) {
        // Two bytes follow the GUID; the 10-byte case is too short to hold a full GUID.
        Load(std::string(c.guid) + " 00 00");
        Memory.SetPosition(5);
        const ComPtr<IStream> stream = MakeComObject<TStreamAdapter>(Memory);
        EXPECT_EQ(TPropertyStreamOld::CanLoadFromStream(stream.Get()), c.accepted) << c.guid;
        // Recognising a header leaves the stream's position where it was.
        EXPECT_EQ(Memory.GetPosition(), 5) << c.guid;
    }
    // A null stream is simply not recognised.
    EXPECT_FALSE(TPropertyStreamOld::CanLoadFromStream(nullptr));
}

TEST_F(PropertyStream, IsRegisteredAndRecognisesFiles)
{
    const auto& classes = PropertyStreamClasses();
    EXPECT_EQ(std::count(classes.begin(), classes.end(), &TPropertyStreamOld::Class), 1);
    // Registering the class a second time does not add it again.
    RegisterPropertyStreamClass(&TPropertyStreamOld::Class);
    EXPECT_EQ(std::count(classes.begin(), classes.end(), &TPropertyStreamOld::Class), 1);

    char name[] = "/tmp/kelvo-property-stream-XXXXXX";
    const int handle = mkstemp(name);
    ASSERT_GE(handle, 0);
    // Only the file's name is needed; TFileStream reopens it below.
    close(handle);
    {
        TFileStream file(name, fmCreate);
        auto p = TPropertyStreamOld::Class.Create(MakeComObject<TStreamAdapter>(file).Get());
        p->WriteInteger("x", 1, 0);
    }
    // The stored document is recognised by its header.
    EXPECT_TRUE(TPropertyStreamOld::Class.CanLoadFromFile(name));
    {
        TFileStream file(name, fmCreate);
        file.WriteBuffer("plain text, not a document", 26);
    }
    // A file starting with other bytes is refused.
    EXPECT_FALSE(TPropertyStreamOld::Class.CanLoadFromFile(name));
    unlink(name);
    // A missing file raises EFOpenError rather than returning false.
    EXPECT_THROW(TPropertyStreamOld::Class.CanLoadFromFile(name), EFOpenError);
}
