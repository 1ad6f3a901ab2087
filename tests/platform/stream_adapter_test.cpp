/*
 * Exercises the COM IStream adapter around the platform's stream classes. Reads, writes and seeks
 * pass through to the wrapped stream, and calls it cannot serve return storage error codes.
 * Exceptions thrown by the stream become error codes, and the stream's message is left in the
 * thread's error information. A watched memory stream reports its destruction and can be made to
 * fail reads or run out of room. This lets the tests check how failures are mapped and whether the
 * adapter owns or only borrows its stream.
 */
#include "platform/files/stream_adapter.h"

#include "platform/com/error_info.h"
#include "platform/com/ole_errors.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "platform/text/wide_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A memory stream that tells when it is freed and can be made to fail.
class TWatchedStream : public TMemoryStream {
public:
    // The flag belongs to the test and the destructor writes it, so the flag must outlive the
    // stream.
    explicit TWatchedStream(bool* freed) : FFreed(freed) {}
    ~TWatchedStream() override { *FFreed = true; }

    int32_t Read(void* Buffer, int32_t Count) override
    {
        if (FailReads)
            throw EStreamError(StreamReadErrorText);
        return TMemoryStream::Read(Buffer, Count);
    }
    // Takes at most Room more bytes.
    int32_t Write(const void* Buffer, int32_t Count) override
    {
        // With Room 2 and Count 3, only two bytes go through and Room drops to 0, so every later
        // write takes nothing.
        const int32_t n = std::min(Count, Room);
        Room -= n;
        return TMemoryStream::Write(Buffer, n);
    }

    bool FailReads = false;
    int32_t Room = 1 << 20;

private:
    bool* FFreed;
};

// The description the failing call left in the thread's error information.
std::string LastErrorDescription()
{
    ComPtr<IErrorInfo> info;
    // Any result other than S_OK means no error information was set, and "none" then fails a
    // comparison with any real message.
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK)
        return "none";
    std::u16string text;
    info->GetDescription(&text);
    return WideToUtf8(text);
}

} // namespace

TEST(StreamAdapter, ReadsWritesAndSeeksTheStream)
{
    TMemoryStream memory;
    const ComPtr<IStream> s = MakeComObject<TStreamAdapter>(memory);
    uint32_t moved = 0;
    EXPECT_EQ(s->Write("abcdef", 6, &moved), S_OK);
    EXPECT_EQ(moved, 6u);
    EXPECT_EQ(memory.GetSize(), 6);

    // Set to 99 so the check proves that Seek wrote the position: the end at 6 minus 4 gives 2,
    // and one more step forward gives 3.
    ULARGE_INTEGER position = 99;
    EXPECT_EQ(s->Seek(-4, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(s->Seek(1, STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_EQ(position, 3u);
    char buffer[8] = {};
    EXPECT_EQ(s->Read(buffer, 8, &moved), S_OK);  // a short read at the end still succeeds
    EXPECT_EQ(moved, 3u);
    EXPECT_EQ(std::string(buffer, 3), "def");
    // Reading at the end returns S_OK with zero bytes moved, not an error.
    EXPECT_EQ(s->Read(buffer, 8, &moved), S_OK);
    EXPECT_EQ(moved, 0u);

    EXPECT_EQ(s->Seek(1, STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(s->SetSize(4), S_OK);
    EXPECT_EQ(memory.GetSize(), 4);
    EXPECT_EQ(memory.GetPosition(), 1);  // SetSize leaves the position alone

    STATSTG stat;
    EXPECT_EQ(s->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(stat.cbSize, 4u);
}

TEST(StreamAdapter, RefusesWhatAStreamCannotDo)
{
    TMemoryStream memory;
    const ComPtr<IStream> s = MakeComObject<TStreamAdapter>(memory);
    // Origin 3 is none of STREAM_SEEK_SET, CUR or END.
    EXPECT_EQ(s->Seek(0, 3, nullptr), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(s->Read(nullptr, 1, nullptr), STG_E_INVALIDPOINTER);
    EXPECT_EQ(s->Write(nullptr, 1, nullptr), STG_E_INVALIDPOINTER);
    EXPECT_EQ(s->LockRegion(0, 1, LOCK_WRITE), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(s->UnlockRegion(0, 1, LOCK_WRITE), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(s->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(s->Revert(), S_OK);
    // Set to a nonnull value so the check shows that a failed Clone clears its output.
    IStream* clone = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(s->Clone(&clone), E_NOTIMPL);
    EXPECT_EQ(clone, nullptr);
}

TEST(StreamAdapter, FailuresOfTheStreamCarryTheirMessage)
{
    bool freed = false;
    TWatchedStream stream(&freed);
    const ComPtr<IStream> s = MakeComObject<TStreamAdapter>(stream);

    // A seek before the start fails in the stream; the adapter returns STG_E_INVALIDFUNCTION and
    // records the stream's seek message.
    EXPECT_EQ(s->Seek(-1, STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(LastErrorDescription(), StreamSeekErrorText);

    stream.FailReads = true;
    char byte;
    // Set to 7 to show that a failed read reports zero bytes moved.
    uint32_t moved = 7;
    EXPECT_EQ(s->Read(&byte, 1, &moved), STG_E_READFAULT);
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(LastErrorDescription(), StreamReadErrorText);

    stream.Room = 2;
    // Room 2 lets in only 2 of the 3 bytes; the short write returns STG_E_MEDIUMFULL and still
    // counts the 2 bytes moved.
    EXPECT_EQ(s->Write("abc", 3, &moved), STG_E_MEDIUMFULL);
    EXPECT_EQ(moved, 2u);
}

TEST(StreamAdapter, CopiesToAnotherStream)
{
    TMemoryStream from, to;
    from.WriteBuffer("0123456789", 10);
    from.SetPosition(2);
    const ComPtr<IStream> source = MakeComObject<TStreamAdapter>(from);
    const ComPtr<IStream> target = MakeComObject<TStreamAdapter>(to);

    ULARGE_INTEGER read = 0, written = 0;
    // Copying starts at the source's position 2, so five bytes give "23456".
    EXPECT_EQ(source->CopyTo(target.Get(), 5, &read, &written), S_OK);
    EXPECT_EQ(read, 5u);
    EXPECT_EQ(written, 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(to.Memory()), 5), "23456");

    // More than is left copies the rest.
    EXPECT_EQ(source->CopyTo(target.Get(), 100, &read, &written), S_OK);
    // Only positions 7 to 9 remain, three bytes, and they are appended after the first five.
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(to.Memory()), 8), "23456789");
    EXPECT_EQ(source->CopyTo(nullptr, 1, &read, &written), STG_E_INVALIDPOINTER);
}

TEST(StreamAdapter, OwnsOrBorrowsItsStream)
{
    bool freed = false;
    {
        auto owned = std::make_unique<TWatchedStream>(&freed);
        // Given a unique_ptr, the adapter owns the stream and frees it when the last reference
        // goes at the end of this block.
        const ComPtr<IStream> s = MakeComObject<TStreamAdapter>(std::move(owned));
        EXPECT_FALSE(freed);
    }
    EXPECT_TRUE(freed);

    bool borrowedFreed = false;
    TWatchedStream borrowed(&borrowedFreed);
    // Given a reference, the adapter only borrows; the temporary adapter is released at once while
    // the stream lives on.
    MakeComObject<TStreamAdapter>(borrowed);
    EXPECT_FALSE(borrowedFreed);
}

TEST(StreamAdapter, AnswersForItsInterfaces)
{
    TMemoryStream memory;
    const ComPtr<IStream> s = MakeComObject<TStreamAdapter>(memory);
    EXPECT_TRUE(s.As<ISequentialStream>());
    EXPECT_TRUE(s.As<IUnknown>());
    // IErrorInfo is not among the adapter's interfaces, so the query fails.
    EXPECT_FALSE(s.As<IErrorInfo>());
}
