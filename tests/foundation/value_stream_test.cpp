/*
 * Checks the value stream and the extended file stream against real files in a scratch folder that
 * also serves as TMPDIR. Values are written with the StreamWrite helpers, the file sizes are
 * checked byte by byte, and the values are read back. Create mode must empty an existing file and
 * must report a name it cannot take; the other modes behave as a plain file stream. A TValueStream
 * built without a name is an unlinked temporary file that leaves no name behind, and it refuses a
 * per-user folder that anyone may write to.
 */
#include "foundation/streams/value_stream.h"

#include "foundation/streams/stream_values.h"
#include "platform/files/stream_errors.h"
#include "platform/files/temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "scratch_folder.h"

namespace fs = std::filesystem;

// The scratch folder also serves as TMPDIR while the test runs.
class ValueStream : public ScratchTmpDirTest {
protected:
    static int64_t FileSize(const std::string& path) { return static_cast<int64_t>(fs::file_size(path)); }
};

TEST_F(ValueStream, SavesAndLoadsAFile)
{
    const std::string path = Path("book.bin");
    {
        TValueStream s(path, fmCreate);
        StreamWriteVersion(s, 2);
        StreamWriteString(s, "Ход 1");
        StreamWriteDouble(s, 12.5);
    }
    // This is a 4-byte version, a 4-byte string length, 5 bytes of text and an 8-byte double; the
    // expected sizes in this file count one byte for each character of the text.
    EXPECT_EQ(FileSize(path), 4 + 4 + 5 + 8);
    TValueStream s(path, fmOpenRead | fmShareDenyWrite);
    int32_t version = 0;
    // The reads run in the same order as the writes, because the file holds only the values one
    // after another.
    StreamReadVersion(s, version, 2, "книга");
    std::string name;
    StreamReadString(s, name);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(name, "Ход 1");
    EXPECT_EQ(StreamReadDouble(s), 12.5);
}

TEST_F(ValueStream, CreateOverAnExistingFileEmptiesIt)
{
    const std::string path = Path("book.bin");
    // The temporary ofstream closes at the end of the statement, so the file holds 17 bytes before
    // create opens it.
    std::ofstream(path) << "previous contents";
    TExFileStream s(path, fmCreate);
    EXPECT_EQ(s.GetSize(), 0);
    StreamWriteInteger(s, 7);
    // One 4-byte integer means the earlier 17 bytes were discarded rather than overwritten in
    // place.
    EXPECT_EQ(FileSize(path), 4);
}

TEST_F(ValueStream, CreateThatCannotTakeTheNameOverNamesTheFile)
{
    // A folder exists under the name: neither re-creation nor opening it
    // for writing can work.
    const std::string path = Path("taken");
    fs::create_directory(path);
    try {
        TExFileStream s(path, fmCreate);
        FAIL() << "created";
    } catch (const EFCreateError& e) {
        // The message names the full path that could not be taken.
        EXPECT_EQ(e.Message, "Невозможно создать файл " + path);
    }
    // A failed create leaves the existing folder in place.
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(ValueStream, OtherModesAreThePlainFileStream)
{
    const std::string path = Path("data.bin");
    std::ofstream(path) << "abcd";
    {
        TExFileStream s(path, fmOpenReadWrite);
        EXPECT_EQ(s.GetSize(), 4);
    }
    // Opening a name that does not exist for reading raises the open error, not the create one.
    EXPECT_THROW(TExFileStream(Path("missing.bin"), fmOpenRead), EFOpenError);
}

TEST_F(ValueStream, TemporaryStreamLivesOnlyWhileItIsOpen)
{
    const fs::path folder = PrivateTempFolder();
    {
        // Built without a name, the stream makes its file in the private temp folder.
        TValueStream s;
        StreamWriteString(s, "временно");
        StreamWriteExtended(s, 1.0L);
        // The position goes back to the start so that what was written can be read in order.
        s.SetPosition(0);
        std::string text;
        StreamReadString(s, text);
        EXPECT_EQ(text, "временно");
        EXPECT_EQ(StreamReadExtended(s), 1.0L);
        // The folder is empty while the stream is still open.
        EXPECT_TRUE(fs::is_empty(folder)) << "no name is left for anyone to open";
        struct stat st;
        ASSERT_EQ(::fstat(s.GetHandle(), &st), 0);
        // The size is a 4-byte length, 8 bytes of text and the 10-byte extended value; a link
        // count of 0 shows the open file has no name.
        EXPECT_EQ(st.st_size, 4 + 8 + 10);
        EXPECT_EQ(st.st_nlink, 0u);
    }
    // Closing the handle frees the file without any name ever appearing in the folder.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ValueStream, TemporaryStreamRefusesAnUnsafeFolder)
{
    const fs::path folder = Dir / ("kelvosoft-" + std::to_string(::geteuid()));
    // chmod follows mkdir because the umask reduces the mode given to mkdir; 0777 makes the
    // per-user folder writable by anyone.
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    try {
        TValueStream s;
        FAIL() << "created";
    } catch (const EMappedStreamCreateError& e) {
        // rfind at position 0 tests whether the message starts with the prefix; for the part in
        // parentheses only the closing bracket is checked.
        EXPECT_EQ(e.Message.rfind("Ошибка создания временного файла (", 0), 0u) << e.Message;
        EXPECT_EQ(e.Message.back(), ')');
    }
    // The refused stream leaves no file in the folder.
    EXPECT_TRUE(fs::is_empty(folder));
}
