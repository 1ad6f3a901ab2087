#include "foundation/recent_files.h"

#include "platform/mount_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "scratch_folder.h"

namespace {

TEST(ShortenFileName, CutsTheMiddleFoldersThenTheNameBeforeItsExtension)
{
    struct Case {
        const char* Name;
        int MaxLen;
        const char* Shortened;
    };
    // From tests/data/shorten_file_name.py.
    const Case cases[] = {
        {"/Program Files/Maker/Data/Books/roads.vgb", 30, "/Program Files/Ma.../roads.vgb"},
        {"/Data/AVeryLongFileNameForTheRoadBook.vgb", 30, "/Data/AVeryLongFileNameF...vgb"},
        {"//server/share/folder/sub/file.vgb", 20, "//server/.../f...vgb"},
        {"//server/share/folder/sub/file.vgb", 10, "//server/.../f...vgb"},
        {"/short/name.vgb", 20, "/short/name.vgb"},
        {"/a/b/c/d/e/f/g/h/name.averyveryverylongextension", 20, "...averyveryverylongextension"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenFileName(c.Name, c.MaxLen), c.Shortened) << c.Name;
}

TEST(ShortenFileName, WorksOnTheAbsoluteNameWithoutFollowingLinks)
{
    EXPECT_EQ(ShortenFileName("/data/./books/../roads.vgb", 30), "/data/roads.vgb");
    EXPECT_EQ(ShortenFileName("///data//roads.vgb", 30), "/data/roads.vgb");
    char folder[4096];
    ASSERT_NE(::getcwd(folder, sizeof folder), nullptr);
    EXPECT_EQ(ShortenFileName("roads.vgb", 4000), std::string(folder) + "/roads.vgb");
}

class FileAvailability : public ScratchFolderTest {
protected:
    void TearDown() override
    {
        SetMountTableOverride(std::nullopt);
        ScratchFolderTest::TearDown();
    }
};

TEST_F(FileAvailability, RemoteFilesCountWithoutBeingTouched)
{
    SetMountTableOverride("/dev/sda1 / ext4 rw 0 0\n"
                          "server:/export /mnt/books nfs4 rw 0 0\n"
                          "//nas/share /mnt/nas\\040share cifs rw 0 0\n"
                          "systemd-1 /auto autofs rw 0 0\n"
                          "/dev/sdb1 /mnt/books/local ext4 rw 0 0\n");
    std::ofstream(Path("here.vgb")) << "x";
    EXPECT_TRUE(IsFileAvailable(Path("here.vgb")));
    EXPECT_FALSE(IsFileAvailable(Path("gone.vgb")));
    EXPECT_TRUE(IsFileAvailable("/mnt/books/roads.vgb"));
    EXPECT_TRUE(IsFileAvailable("/mnt/nas share/roads.vgb"));
    EXPECT_TRUE(IsFileAvailable("/auto/roads.vgb"));
    EXPECT_FALSE(IsFileAvailable("/mnt/books/local/roads.vgb"));
    EXPECT_FALSE(IsFileAvailable("/mnt/bookshelf/roads.vgb"));
}

} // namespace
