/*
 * Exercises the file stream against real files in a scratch folder. Each test opens a stream in
 * one mode, then writes, seeks or resizes through it. It checks the result through the same
 * stream, or by reading the file back once the stream has been destroyed. The failure tests check
 * two things: opening or creating raises its own error with a message ending in the path, and
 * positions or sizes below zero raise the stream error.
 */
#include "platform/files/file_stream.h"
#include "platform/files/stream_errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scratch_folder.h"

class FileStream : public ScratchFolderTest {
protected:
    // Reads the whole file in binary mode so bytes compare exactly as written; the empty braces
    // form the end iterator.
    static std::string FileText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(FileStream, CreatesWritesAndReadsBack)
{
    const std::string path = Path("a.bin");
    {
        // The inner block destroys this stream before the same file is reopened for reading.
        TFileStream s(path, fmCreate);
        s.WriteBuffer("hello", 5);
        EXPECT_EQ(s.GetSize(), 5);
        EXPECT_EQ(s.GetFileName(), path);
    }
    TFileStream s(path, fmOpenRead | fmShareDenyWrite);
    char buf[8] = {};
    // Read returns the count actually read, 5 here, when asked for 8.
    EXPECT_EQ(s.Read(buf, 8), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    // A stream opened only for reading reports zero bytes written rather than raising.
    EXPECT_EQ(s.Write("x", 1), 0);
}

TEST_F(FileStream, CreateEmptiesAnExistingFile)
{
    const std::string path = Path("a.bin");
    std::ofstream(path) << "old contents";
    TFileStream s(path, fmCreate);
    EXPECT_EQ(s.GetSize(), 0);
}

TEST_F(FileStream, OpenReadWriteKeepsTheContents)
{
    const std::string path = Path("a.bin");
    std::ofstream(path) << "abcdef";
    {
        TFileStream s(path, fmOpenReadWrite);
        // Worked: "abcdef" with "XY" written at offset 2 becomes "abXYef" at position 4; a size of
        // 5 drops the last byte, giving "abXYe", and the position stays 4 because it lies inside
        // the new size.
        s.Seek(2, soBeginning);
        s.WriteBuffer("XY", 2);
        s.SetSize(5);
        EXPECT_EQ(s.GetPosition(), 4);
    }
    EXPECT_EQ(FileText(path), "abXYe");
}

TEST_F(FileStream, ReadBufferRaisesAtTheEnd)
{
    const std::string path = Path("a.bin");
    std::ofstream(path) << "ab";
    TFileStream s(path, fmOpenRead);
    char buf[4];
    // ReadBuffer, unlike Read, raises when fewer than the requested 3 bytes remain; the file holds
    // 2.
    EXPECT_THROW(s.ReadBuffer(buf, 3), EStreamError);
}

TEST_F(FileStream, FailuresNameTheFile)
{
    const std::string missing = Path("missing.bin");
    try {
        TFileStream s(missing, fmOpenRead);
        FAIL() << "opened";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message, "Невозможно открыть файл " + missing);
    }
    const std::string nowhere = Path("no/such/folder.bin");
    try {
        TFileStream s(nowhere, fmCreate);
        FAIL() << "created";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message, "Невозможно создать файл " + nowhere);
    }
    // A folder cannot be opened as a file and raises the same open error as a missing file.
    EXPECT_THROW(TFileStream(Dir.string(), fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(Path("x"), 3), EFOpenError); // no such access mode
}

TEST_F(FileStream, SeekBeforeTheStartRaises)
{
    TFileStream s(Path("a.bin"), fmCreate);
    EXPECT_THROW(s.Seek(-1, soBeginning), EStreamError);
    EXPECT_THROW(s.SetSize(-1), EStreamError);
}
