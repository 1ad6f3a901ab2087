/*
 * Tests TMemoryStream: position and size after writes, reads that stop at the end, ReadBuffer and
 * WriteBuffer raising EStreamError, seeks from each origin, and growing or cutting with SetSize up
 * to MaxMemoryStreamSize. Contents copies bytes straight out of Memory(), so the tests see the
 * zero-filled gaps too.
 */
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Contents(const TMemoryStream& s, int64_t size)
{
    // Reads size bytes from Memory() with no check against GetSize, so callers pass a size no
    // larger than the stream.
    return std::string(reinterpret_cast<const char*>(s.Memory()), size);
}

} // namespace

TEST(MemoryStream, ReadsBackWhatWasWritten)
{
    TMemoryStream s;
    EXPECT_EQ(s.Write("abcdef", 6), 6);
    EXPECT_EQ(s.GetPosition(), 6);
    EXPECT_EQ(s.GetSize(), 6);
    s.SetPosition(2);
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "cde");
    EXPECT_EQ(s.GetPosition(), 5);
}

TEST(MemoryStream, ShortReadStopsAtTheEnd)
{
    TMemoryStream s;
    s.Write("abc", 3);
    s.SetPosition(1);
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 8), 2);
    EXPECT_EQ(s.Read(buf, 8), 0);
    // A negative count reads nothing and returns 0.
    EXPECT_EQ(s.Read(buf, -1), 0);
    s.SetPosition(100);
    // A position past the end is allowed; reading there gives 0.
    EXPECT_EQ(s.Read(buf, 1), 0);
}

TEST(MemoryStream, ReadBufferRaisesOnAShortRead)
{
    TMemoryStream s;
    s.Write("abc", 3);
    s.SetPosition(0);
    char buf[8];
    try {
        s.ReadBuffer(buf, 4);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message, "Ошибка чтения из потока");
    }
    s.SetPosition(0);
    EXPECT_NO_THROW(s.ReadBuffer(buf, 3));
    // A zero-length ReadBuffer is not a short read.
    EXPECT_NO_THROW(s.ReadBuffer(buf, 0));
}

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros)
{
    TMemoryStream s;
    s.Write("ab", 2);
    // Seeking 2 past the end of 2 bytes gives 4; the size stays 2 until the write.
    EXPECT_EQ(s.Seek(2, soEnd), 4);
    s.Write("c", 1);
    EXPECT_EQ(s.GetSize(), 5);
    // Size 5: bytes 2 and 3 are zeros, then "c" at 4.
    EXPECT_EQ(Contents(s, 5), std::string("ab\0\0c", 5));
}

TEST(MemoryStream, SeekOrigins)
{
    TMemoryStream s;
    s.Write("0123456789", 10);
    EXPECT_EQ(s.Seek(3, soBeginning), 3);
    EXPECT_EQ(s.Seek(2, soCurrent), 5);
    EXPECT_EQ(s.Seek(-1, soEnd), 9);
    // From 9, going back 10 would land at -1 and raises, and INT64_MAX past the end overflows and
    // raises; neither moves the position from 9.
    EXPECT_THROW(s.Seek(-10, soCurrent), EStreamError);
    EXPECT_THROW(s.Seek(INT64_MAX, soEnd), EStreamError);
    EXPECT_EQ(s.GetPosition(), 9);
}

TEST(MemoryStream, SetSizeCutsAndKeepsThePositionInside)
{
    TMemoryStream s;
    s.Write("0123456789", 10);
    s.SetSize(4);
    EXPECT_EQ(s.GetSize(), 4);
    // Cutting to 4 pulls the position from 10 back to the new end.
    EXPECT_EQ(s.GetPosition(), 4);
    s.SetSize(6);
    // Growing again fills with zeros, not with the old bytes.
    EXPECT_EQ(Contents(s, 6), std::string("0123\0\0", 6));
    EXPECT_THROW(s.SetSize(-1), EStreamError);
    EXPECT_THROW(s.SetSize(MaxMemoryStreamSize + 1), EStreamError);
    s.Clear();
    EXPECT_EQ(s.GetSize(), 0);
    EXPECT_EQ(s.GetPosition(), 0);
}

TEST(MemoryStream, WriteStopsAtTheSizeLimit)
{
    TMemoryStream s;
    s.SetPosition(MaxMemoryStreamSize);
    // At the limit, Write returns 0 bytes written; WriteBuffer raises instead.
    EXPECT_EQ(s.Write("x", 1), 0);
    try {
        s.WriteBuffer("x", 1);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message, "Ошибка записи в поток");
    }
}
