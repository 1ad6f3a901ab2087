/*
 * Tests TIStreamAdapter, which gives an IStream the TStream calls, mostly stacked on
 * TStreamAdapter over a TMemoryStream so that data makes a round trip. Short reads and writes
 * raise EStreamError. Failure results from the IStream raise EOleSysError carrying the code. The
 * underlying stream's own error message survives the crossing through IStream.
 */
#include "platform/files/istream_adapter.h"

#include "platform/com/interfaced_object.h"
#include "platform/com/ole_errors.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_adapter.h"
#include "platform/files/stream_errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An IStream that fails every call with Code.
class TFailingIStream : public TInterfacedObject<IStream> {
public:
    // Every method returns this code, so each adapter call takes the failure path.
    explicit TFailingIStream(HRESULT code) : FCode(code) {}
    HRESULT Read(void*, uint32_t, uint32_t*) override { return FCode; }
    HRESULT Write(const void*, uint32_t, uint32_t*) override { return FCode; }
    HRESULT Seek(LARGE_INTEGER, uint32_t, ULARGE_INTEGER*) override { return FCode; }
    HRESULT SetSize(ULARGE_INTEGER) override { return FCode; }
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return FCode; }
    HRESULT Commit(uint32_t) override { return FCode; }
    HRESULT Revert() override { return FCode; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override { return FCode; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override { return FCode; }
    HRESULT Stat(STATSTG*, uint32_t) override { return FCode; }
    HRESULT Clone(IStream**) override { return FCode; }

private:
    HRESULT FCode;
};

// A stream that takes only a few bytes.
class TSmallStream : public TMemoryStream {
public:
    int32_t Write(const void* Buffer, int32_t Count) override
    {
        // Caps the stream at 3 bytes. A write of 6 into an empty stream stores only 3, so
        // WriteBuffer sees a short write.
        return TMemoryStream::Write(Buffer, std::min<int32_t>(Count, 3 - static_cast<int32_t>(GetSize())));
    }
};

} // namespace

// TStream -> IStream -> TStream: what goes in one end comes out of the other.
TEST(IStreamAdapter, RoundTripsThroughBothAdapters)
{
    TMemoryStream memory;
    TIStreamAdapter s(MakeComObject<TStreamAdapter>(memory));
    s.WriteBuffer("hello, world", 12);
    EXPECT_EQ(memory.GetSize(), 12);
    EXPECT_EQ(s.GetSize(), 12);
    // Of 12 bytes, 5 back from the end is position 7.
    EXPECT_EQ(s.Seek(-5, soEnd), 7);
    char buffer[16] = {};
    // Asking for 16 bytes from position 7 of 12 returns the 5 that remain.
    EXPECT_EQ(s.Read(buffer, 16), 5);
    EXPECT_EQ(std::string(buffer, 5), "world");
    s.SetPosition(5);
    // Shrinking to the current position leaves the position at 5.
    s.SetSize(5);
    EXPECT_EQ(memory.GetSize(), 5);
    EXPECT_EQ(s.GetPosition(), 5);
    EXPECT_EQ(s.Read(buffer, 0), 0);
    // Zero and negative counts transfer nothing and do not raise.
    EXPECT_EQ(s.Write(buffer, -1), 0);
}

TEST(IStreamAdapter, ShortTransfersRaiseTheStreamErrors)
{
    TSmallStream small;
    TIStreamAdapter s(MakeComObject<TStreamAdapter>(small));
    try {
        s.WriteBuffer("abcdef", 6);
        FAIL() << "a short write must raise";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message, StreamWriteErrorText);
    }
    s.SetPosition(0);
    char buffer[8];
    // Only 3 bytes were stored, so reading 8 comes up short and raises.
    EXPECT_THROW(s.ReadBuffer(buffer, 8), EStreamError);
    // A negative size is refused with EStreamError as well.
    EXPECT_THROW(s.SetSize(-1), EStreamError);
}

TEST(IStreamAdapter, FailureResultsAreRaised)
{
    TIStreamAdapter s(MakeComObject<TFailingIStream>(STG_E_READFAULT));
    char byte;
    try {
        s.Read(&byte, 1);
        FAIL() << "a failure result must raise";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode, STG_E_READFAULT);
    }
    EXPECT_THROW(s.Write(&byte, 1), EOleSysError);
    // Seek and SetSize pass the failure code on just as Read and Write do.
    EXPECT_THROW(s.Seek(0, soBeginning), EOleSysError);
    EXPECT_THROW(s.SetSize(0), EOleSysError);
}

// The message of the stream's own error survives the trip through IStream.
TEST(IStreamAdapter, KeepsTheMessageOfTheUnderlyingStream)
{
    TMemoryStream memory;
    TIStreamAdapter s(MakeComObject<TStreamAdapter>(memory));
    try {
        s.Seek(-1, soBeginning);
        FAIL() << "a position before the start must raise";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.Message, StreamSeekErrorText);
    }
}
