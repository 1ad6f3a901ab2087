/*
 * Checks the temporary-file helpers with TMPDIR pointed at a scratch folder. The tests cover: the
 * private folder; created, empty and distinct .tmp names; names with other extensions that are not
 * created; delete-on-close files that leave no folder entry; refusal to open through a planted
 * symbolic link; and the distinct error messages when the folder or the name cannot be obtained.
 */
#include "foundation/storage/temp_file_names.h"

#include "platform/system/exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// TMPDIR is the scratch folder while the test runs.
class TempFileNames : public ScratchTmpDirTest {
protected:
    // Counts every entry in the temp folder. This lets the tests check what each helper leaves
    // behind.
    size_t FilesInFolder() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(GetTempFolder()), fs::directory_iterator()));
    }
};

TEST_F(TempFileNames, TheFolderIsPrivateAndNamesAreFresh)
{
    const std::string folder = GetTempFolder();
    struct stat st;
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    // Only the owner may read, write and enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const std::string name = MakeTempFileName("vgb");
    EXPECT_EQ(fs::path(name).parent_path(), folder);
    EXPECT_TRUE(fs::path(name).filename().string().starts_with("vgb"));
    EXPECT_EQ(fs::path(name).extension(), ".tmp");
    EXPECT_EQ(fs::file_size(name), 0u);  // made, empty, so nobody else takes the name
    // A second call must not return the first name, which already exists on disk.
    EXPECT_NE(MakeTempFileName("vgb"), name);

    // The name with another extension leaves nothing behind.
    const std::string other = MakeTempFileNameExt("shp", ".dbf");
    EXPECT_EQ(fs::path(other).extension(), ".dbf");
    EXPECT_FALSE(fs::exists(other));
    // Only the two .tmp files from MakeTempFileName remain, because MakeTempFileNameExt creates
    // nothing.
    EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(TempFileNames, ADeleteOnCloseFileHasNoNameAndWorks)
{
    const int fd = CreateTempFile("cell", ".bin");
    ASSERT_NE(fd, InvalidFileHandle);
    // The open descriptor has no entry in the folder, yet it can still be written and read back.
    EXPECT_EQ(FilesInFolder(), 0u);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    char back[3] = {};
    ASSERT_EQ(::pread(fd, back, 3, 0), 3);
    EXPECT_EQ(std::string(back, 3), "abc");
    ::close(fd);
}

TEST_F(TempFileNames, APlantedLinkIsNotFollowed)
{
    const std::string victim = Path("victim.txt");
    std::ofstream(victim) << "keep me";
    const std::string name = GetTempFolder() + "/planted.tmp";
    // A symbolic link already sits at the name the call is asked to create.
    fs::create_symlink(victim, name);
    EXPECT_EQ(CreateDeleteOnCloseFile(name), InvalidFileHandle);
    // The link's target keeps its seven bytes, and the link itself is left in place.
    EXPECT_EQ(fs::file_size(victim), 7u);
    EXPECT_TRUE(fs::is_symlink(name));
}

TEST_F(TempFileNames, FailuresSayWhatWasMissing)
{
    // TMPDIR names a plain file, so no folder can be made in it.
    std::ofstream(Path("file")) << "";
    ::setenv("TMPDIR", Path("file").c_str(), 1);
    try {
        GetTempFolder();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Ошибка получения каталога для хранения временного файла");
    }
    EXPECT_THROW(MakeTempFileName("x"), Exception);
    ::setenv("TMPDIR", Dir.c_str(), 1);
    try {
        // A prefix containing folder separators names subfolders that do not exist. This gives the
        // name error instead of the folder error.
        MakeTempFileName("no/such/folder");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Ошибка получения имени временного файла");
    }
}

} // namespace
