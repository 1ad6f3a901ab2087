/*
 * Tests how a geodesy book is stored in a named entry of a map stream list. Writing compresses the
 * book's SaveToStream bytes into one zlib stream; an external python3 check confirms this by
 * decompressing them. A write to a name that matches an entry regardless of case replaces that
 * entry's data and keeps its spelling. A read finds the entry in the same way. Reading an unknown
 * name leaves the book empty, and truncated data raises EStreamError.
 */
#include "editor/window/map_book_streams.h"

#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "survey/geodesy_book.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "scratch_folder.h"
#include "survey/filled_book.h"

namespace {

// The serialised form of a book, used to compare a read book with the one written.
std::vector<uint8_t> BookBytes(const TGeodesyBook& Book)
{
    TMemoryStream stream;
    Book.SaveToStream(stream);
    return {stream.Memory(), stream.Memory() + stream.GetSize()};
}

std::vector<uint8_t> StreamBytes(TStream& Stream)
{
    // Sized from GetSize and rewound first, since the stream may stand anywhere after a write.
    std::vector<uint8_t> bytes(size_t(Stream.GetSize()));
    Stream.SetPosition(0);
    Stream.ReadBuffer(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

// A list entry whose stream holds Bytes, left positioned at their end.
TMapBookStream Entry(const std::string& Name, const std::string& Bytes)
{
    auto stream = std::make_unique<TMemoryStream>();
    stream->WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
    return {Name, std::move(stream)};
}

class MapBookStreams : public ScratchFolderTest {
protected:
    void WriteFile(const std::string& Name, const std::vector<uint8_t>& Bytes)
    {
        std::ofstream(Path(Name), std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()),
                                                          std::streamsize(Bytes.size()));
    }
};

TEST_F(MapBookStreams, ABookIsStoredAsOneZlibStreamAtTheBestCompression)
{
    TGeodesyBook book;
    FillBook(book);
    TMapStreamList streams;
    streams.push_back(Entry("Другой", "x"));
    WriteBookToMapStream(streams, "Участок", book);

    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[1].Name, "Участок");
    const std::vector<uint8_t> stored = StreamBytes(*streams[1].Stream);
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored[0], 0x78);  // deflate, 32 KiB window
    EXPECT_EQ(stored[1], 0xDA);  // level 9

    // The script prints True when the decompressed first file equals the second, the book's own
    // bytes.
    const char* python = "python3 -c 'import sys, zlib; "
                         "print(zlib.decompress(open(sys.argv[1], \"rb\").read()) == open(sys.argv[2], \"rb\").read())'";
    // Skipped rather than failed where python3 or its zlib module cannot run.
    if (std::system("python3 -c 'import zlib' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3 is missing";
    WriteFile("stored.z", stored);
    WriteFile("book.bin", BookBytes(book));
    EXPECT_EQ(CommandOutput(std::string(python) + " " + Path("stored.z") + " " + Path("book.bin")), "True\n");
}

TEST_F(MapBookStreams, AWrittenBookReadsBackAndOverwritesItsEntry)
{
    TGeodesyBook book;
    FillBook(book);
    TMapStreamList streams;
    streams.push_back(Entry("Участок", std::string(100000, 'x')));  // longer than the compressed book
    WriteBookToMapStream(streams, "УЧАСТОК", book);                  // the same entry, letters in another case
    ASSERT_EQ(streams.size(), 1u);
    // The entry keeps its stored spelling, not the case used in the write.
    EXPECT_EQ(streams[0].Name, "Участок");
    // The old 100000 bytes do not survive past the shorter compressed book.
    EXPECT_LT(streams[0].Stream->GetSize(), 100000);

    streams[0].Stream->SetPosition(17);  // reading starts from the beginning wherever the stream stands
    TGeodesyBook read;
    ReadBookFromMapStream(streams, "участок", read);
    EXPECT_EQ(BookBytes(read), BookBytes(book));
}

TEST_F(MapBookStreams, AMissingNameLeavesTheBookEmptyAndDamagedDataRaises)
{
    TGeodesyBook book;
    FillBook(book);
    TMapStreamList streams;
    WriteBookToMapStream(streams, "Участок", book);

    TGeodesyBook read;
    ReadBookFromMapStream(streams, "Другой", read);
    // No entry matches, so the book stays as it was: no traverses.
    EXPECT_EQ(read.GetFieldTraverseCount(), 0);

    // Halving the stored stream cuts the compressed data short.
    streams[0].Stream->SetSize(streams[0].Stream->GetSize() / 2);
    EXPECT_THROW(ReadBookFromMapStream(streams, "Участок", read), EStreamError);
    // The failed read leaves the target without traverses.
    EXPECT_EQ(read.GetFieldTraverseCount(), 0);
}

} // namespace
