/*
 * Checks the clipboard block format and its helpers. A block is a 4-byte little-endian length
 * followed by that many bytes. Putting from a stream takes bytes from the stream's position, and
 * reading writes at the target's position and moves it past the data. A block whose stored length
 * is negative, or longer than the bytes that follow, reads as false and leaves the target as it
 * was. Each test starts with a one-byte block under a second format, so a test can see whether a
 * put changed the clipboard.
 */
#include "foundation/streams/clipboard_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"

#include "byte_mutator.h"
#include "gui_application_environment.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

// The position is rewound to 0 after writing, so callers read from the start unless they move it.
TMemoryStream StreamOf(const std::string& text)
{
    TMemoryStream stream;
    stream.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
    stream.SetPosition(0);
    return stream;
}

std::string TextOf(TMemoryStream& stream)
{
    // Returns the whole content, whatever the current position.
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.GetSize()));
}

class ClipboardBlocks : public testing::Test {
protected:
    void SetUp() override { SetClipboardData(Other, {0x55}); }

    const TClipboardFormat Format = RegisterClipboardFormat("KelvoSurvey Test Block");
    const TClipboardFormat Other = RegisterClipboardFormat("KelvoSurvey Test Other");
};

} // namespace

TEST_F(ClipboardBlocks, BlockIsLittleEndianLengthThenBytes)
{
    const char data[] = "abc";
    PutClipboardBlock(Format, data, 3);
    // 3 is stored low byte first, as 03 00 00 00.
    EXPECT_EQ(GetClipboardData(Format), (TBytes{0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c'}));

    // 0x0102 bytes check the second length byte: the header reads 02 01 00 00, and the block is 4
    // + 0x0102 = 0x0106 bytes.
    TBytes large(0x0102, 0xAB);
    PutClipboardBlock(Format, large.data(), 0x0102);
    std::optional<TBytes> block = GetClipboardData(Format);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->size(), 0x0106u);
    EXPECT_EQ(TBytes(block->begin(), block->begin() + 4), (TBytes{0x02, 0x01, 0x00, 0x00}));
}

TEST_F(ClipboardBlocks, StreamRoundTripWritesAtTheTargetPosition)
{
    TMemoryStream source = StreamOf("0123456789");
    source.SetPosition(2);
    PutClipboardStream(Format, source, 5);
    // Five bytes from position 2 are "23456", which leaves the source at position 7.
    EXPECT_EQ(source.GetPosition(), 7);

    TMemoryStream target = StreamOf("ABCDEFGH");
    target.SetPosition(1);
    ASSERT_TRUE(GetClipboardBlock(Format, target));
    // Writing at position 1 overwrites B to F with 23456 and leaves the position at 1 + 5 = 6.
    EXPECT_EQ(TextOf(target), "A23456GH");
    EXPECT_EQ(target.GetPosition(), 6);
}

TEST_F(ClipboardBlocks, NegativeSizeTakesTheRestOfTheStream)
{
    TMemoryStream source = StreamOf("0123456789");
    source.SetPosition(6);
    PutClipboardStream(Format, source, -1);
    // From position 6, the rest of the stream is 4 bytes, so the stored length is 4.
    EXPECT_EQ(GetClipboardData(Format), (TBytes{4, 0, 0, 0, '6', '7', '8', '9'}));
}

TEST_F(ClipboardBlocks, NoBytesPutsNothing)
{
    TMemoryStream source = StreamOf("0123");
    // Both a count of 0 and -1 at the end of the stream give no bytes.
    PutClipboardStream(Format, source, 0);
    source.SetPosition(4);
    PutClipboardStream(Format, source, -1);
    // The earlier content stays.
    EXPECT_FALSE(GetClipboardData(Format));
    EXPECT_EQ(GetClipboardData(Other), TBytes{0x55});
}

TEST_F(ClipboardBlocks, ShortReadRaisesAndPutsNothing)
{
    TMemoryStream source = StreamOf("0123");
    EXPECT_THROW(PutClipboardStream(Format, source, 5), EStreamError);
    // Asking for five bytes from a four-byte stream throws. The other format still holds its byte,
    // which shows the clipboard was left alone.
    EXPECT_EQ(GetClipboardData(Other), TBytes{0x55});
}

TEST_F(ClipboardBlocks, AbsentFormatGivesFalseAndLeavesTheStream)
{
    TMemoryStream target = StreamOf("keep");
    target.SetPosition(2);
    EXPECT_FALSE(GetClipboardBlock(Format, target));
    EXPECT_EQ(TextOf(target), "keep");
    EXPECT_EQ(target.GetPosition(), 2);
}

TEST_F(ClipboardBlocks, ForgedLengthsAreUnreadable)
{
    // 0xFFFFFFFF and 0x80000000 are negative as signed 32-bit lengths, while 3 and 0x7F000000
    // exceed the 2 bytes present. In every case the target must stay "keep" at position 0.
    struct TCase {
        const char* what;
        TBytes block;
    } cases[] = {
        {"no room for the length", {0x01, 0x00}},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}},
        {"smallest integer", {0x00, 0x00, 0x00, 0x80, 'a'}},
        {"one byte more than present", {0x03, 0x00, 0x00, 0x00, 'a', 'b'}},
        {"far more than present", {0x00, 0x00, 0x00, 0x7F, 'a', 'b'}},
    };
    for (const TCase& c : cases) {
        SetClipboardData(Format, c.block);
        TMemoryStream target = StreamOf("keep");
        EXPECT_FALSE(GetClipboardBlock(Format, target)) << c.what;
        EXPECT_EQ(TextOf(target), "keep") << c.what;
        EXPECT_EQ(target.GetPosition(), 0) << c.what;
    }
}

TEST_F(ClipboardBlocks, StoredLengthDecidesHowMuchIsRead)
{
    // A block with bytes to spare gives only its stored length; an empty
    // block is readable and gives nothing.
    SetClipboardData(Format, {0x02, 0x00, 0x00, 0x00, 'x', 'y', 'z'});
    TMemoryStream target;
    ASSERT_TRUE(GetClipboardBlock(Format, target));
    // The stored length is 2, so 'z' is not read.
    EXPECT_EQ(TextOf(target), "xy");

    SetClipboardData(Format, {0x00, 0x00, 0x00, 0x00});
    TMemoryStream empty;
    EXPECT_TRUE(GetClipboardBlock(Format, empty));
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST_F(ClipboardBlocks, DamagedBlocksGiveTheirStoredBytesOrNothing)
{
    const std::string text = "Станции хода 1";
    PutClipboardBlock(Format, text.data(), static_cast<int32_t>(text.size()));
    // Alters a real block 500 times, and for each result the test works out on its own whether it
    // should read.
    TByteMutator mutator(*GetClipboardData(Format), 2718);
    for (int i = 0; i < 500 && !HasFailure(); ++i) {
        const TMutant mutant = mutator.Next();
        SCOPED_TRACE("mutant " + std::to_string(i) + ": " + mutant.How);
        const TBytes& block = mutant.Bytes;
        // Readable when the stored length fits what follows it.
        int64_t length = -1;
        if (block.size() >= 4)
            length = static_cast<int32_t>(block[0] | block[1] << 8 | block[2] << 16 | uint32_t{block[3]} << 24);
        const bool readable = length >= 0 && length <= static_cast<int64_t>(block.size()) - 4;
        SetClipboardData(Format, block);
        TMemoryStream target = StreamOf("keep");
        // Position 4 is the end of "keep", so a readable block appends its bytes and a refused
        // block changes nothing.
        target.SetPosition(4);
        ASSERT_EQ(GetClipboardBlock(Format, target), readable);
        const std::string stored = readable ? std::string(block.begin() + 4, block.begin() + 4 + length) : "";
        EXPECT_EQ(TextOf(target), "keep" + stored);
    }
}
