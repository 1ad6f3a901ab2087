// Streams that gather small transfers into blocks: the bytes that reach the
// target and come back from the source are exactly those of direct
// transfers, whatever the block size, across block boundaries and at the end.

#include "platform/files/buffered_stream.h"

#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

// Transfers of the sizes single values have, and longer ones.
const std::vector<int> Sizes{1, 4, 8, 3, 10, 8, 1, 25, 4, 7};

std::vector<uint8_t> Pattern(int Count)
{
    std::vector<uint8_t> bytes(Count);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

std::vector<uint8_t> Contents(TMemoryStream& Stream)
{
    return {Stream.Memory(), Stream.Memory() + Stream.GetSize()};
}

// A target whose disk is full.
class TFullStream : public TMemoryStream {
public:
    int32_t Write(const void*, int32_t) override { return 0; }
};

} // namespace

TEST(BufferedStream, WritesReachTheTargetInOrderWhateverTheBlock)
{
    const int total = std::accumulate(Sizes.begin(), Sizes.end(), 0);
    const std::vector<uint8_t> bytes = Pattern(total);
    for (const int block : {1, 5, 7, 16, total, 1 << 20}) {
        SCOPED_TRACE(block);
        TMemoryStream target;
        TBufferedWriteStream stream(target, block);
        int done = 0;
        for (const int n : Sizes) {
            EXPECT_EQ(stream.Write(bytes.data() + done, n), n);
            done += n;
            EXPECT_EQ(stream.GetPosition(), done);
        }
        stream.Flush();
        EXPECT_EQ(Contents(target), bytes);
    }
}

TEST(BufferedStream, ReadsGiveTheSourceBackAndStopAtItsEnd)
{
    const int total = std::accumulate(Sizes.begin(), Sizes.end(), 0);
    const std::vector<uint8_t> bytes = Pattern(total);
    for (const int block : {1, 5, 7, 16, total, 1 << 20}) {
        SCOPED_TRACE(block);
        TMemoryStream source;
        source.WriteBuffer(bytes.data(), total);
        source.SetPosition(0);
        TBufferedReadStream stream(source, block);
        EXPECT_EQ(stream.GetSize(), total);
        std::vector<uint8_t> back(total);
        int done = 0;
        for (const int n : Sizes) {
            EXPECT_EQ(stream.Read(back.data() + done, n), n);
            done += n;
            EXPECT_EQ(stream.GetPosition(), done);
        }
        EXPECT_EQ(back, bytes);
        uint8_t rest[4];
        EXPECT_EQ(stream.Read(rest, 4), 0);

        // Back to byte 3: a read past the end gives what is left.
        stream.SetPosition(3);
        std::vector<uint8_t> tail(total);
        EXPECT_EQ(stream.Read(tail.data(), total), total - 3);
        EXPECT_EQ(tail[0], bytes[3]);
        EXPECT_EQ(tail[total - 4], bytes[total - 1]);
    }
}

TEST(BufferedStream, AFailingTargetRaisesTheWriteError)
{
    TFullStream target;
    TBufferedWriteStream stream(target, 8);
    EXPECT_EQ(stream.Write("1234", 4), 4);  // still in the block
    try {
        stream.Write("123456", 6);
        ADD_FAILURE() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message, StreamWriteErrorText);
    }
}

TEST(BufferedStream, EachKeepsToItsDirection)
{
    TMemoryStream memory;
    memory.WriteBuffer("abc", 3);
    memory.SetPosition(0);
    TBufferedReadStream reader(memory);
    EXPECT_EQ(reader.Write("x", 1), 0);
    EXPECT_THROW(reader.SetSize(0), EStreamError);
    TBufferedWriteStream writer(memory);
    char c;
    EXPECT_EQ(writer.Read(&c, 1), 0);
}
