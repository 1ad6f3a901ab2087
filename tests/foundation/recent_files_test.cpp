/*
 * Tests three parts of the recent-files code: shortening a path to fit a length, deciding whether
 * a listed file can be opened, and filling one menu item for a recent entry. The shortening cases
 * check that middle folders give way to "..." before the name does. The availability tests install
 * a fixed mount table, which TearDown must remove again. The menu test checks each item's caption,
 * tag, enabled state and visibility.
 */
#include "foundation/storage/recent_files.h"

#include "platform/forms/menus.h"
#include "platform/files/mount_table.h"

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
    // The path goes into the failure message so a broken case can be found in the table.
    for (const Case& c : cases)
        EXPECT_EQ(ShortenFileName(c.Name, c.MaxLen), c.Shortened) << c.Name;
}

TEST(ShortenFileName, WorksOnTheAbsoluteNameWithoutFollowingLinks)
{
    // "." and ".." are resolved and repeated slashes collapse before the length is measured.
    EXPECT_EQ(ShortenFileName("/data/./books/../roads.vgb", 30), "/data/roads.vgb");
    EXPECT_EQ(ShortenFileName("///data//roads.vgb", 30), "/data/roads.vgb");
    char folder[4096];
    ASSERT_NE(::getcwd(folder, sizeof folder), nullptr);
    // A relative name is made absolute against the working folder; the limit of 4000 keeps it from
    // being shortened.
    EXPECT_EQ(ShortenFileName("roads.vgb", 4000), std::string(folder) + "/roads.vgb");
}

class FileAvailability : public ScratchFolderTest {
protected:
    void TearDown() override
    {
        // Clearing the override lets later tests see the real mount table again.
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
    // Files under a network or autofs mount count as available without being checked, so a missing
    // file there is still true.
    EXPECT_TRUE(IsFileAvailable("/mnt/books/roads.vgb"));
    EXPECT_TRUE(IsFileAvailable("/mnt/nas share/roads.vgb"));
    EXPECT_TRUE(IsFileAvailable("/auto/roads.vgb"));
    // A local ext4 mount inside the NFS one takes precedence, so this missing file is false.
    EXPECT_FALSE(IsFileAvailable("/mnt/books/local/roads.vgb"));
    // Matching stops at folder boundaries: /mnt/bookshelf is not inside /mnt/books.
    EXPECT_FALSE(IsFileAvailable("/mnt/bookshelf/roads.vgb"));
}

TEST_F(FileAvailability, RecentItemsShowTheirLineAndFile)
{
    std::ofstream(Path("roads.vgb")) << "x";
    const std::vector<std::string> files = {Path("gone.vgb"), Path("roads.vgb")};
    // Ten captions; FileIndex selects an entry of files, and index 1 is the file that exists.
    std::vector<TRecentFileCaption> captions(10, {"roads.vgb", 1});
    captions[0] = {"gone.vgb", 0};
    captions[2] = {"elsewhere.vgb", 7};  // names no file of the list
    TMenuItem item(nullptr);
    struct Case {
        int Index;
        const char* Caption;
        bool Enabled;
    };
    // Captions number 1 to 9 with an accelerator and the tenth shows &0; a caption whose file is
    // missing or whose FileIndex is past the list is disabled.
    for (const Case& c : {Case{0, "&1 gone.vgb", false}, Case{1, "&2 roads.vgb", true},
                          Case{2, "&3 elsewhere.vgb", false}, Case{9, "&0 roads.vgb", true}}) {
        SetupRecentFileItem(&item, files, captions, c.Index);
        EXPECT_TRUE(item.Visible());
        EXPECT_EQ(item.Caption(), c.Caption);
        EXPECT_EQ(item.Tag, captions[static_cast<size_t>(c.Index)].FileIndex);
        EXPECT_EQ(item.Enabled(), c.Enabled) << c.Caption;
    }
    // An index past the captions hides the item.
    SetupRecentFileItem(&item, files, captions, 10);
    EXPECT_FALSE(item.Visible());
}

} // namespace
