/*
 * Tests file-name helpers that work on strings alone: changing an extension, expanding a name to
 * absolute form and dropping the folder. It also tests file operations in a scratch folder:
 * existence, deletion and renaming. A failed rename returns the system error code, and
 * SysErrorMessage gives that code's text.
 */
#include "platform/files/file_operations.h"
#include "platform/system/system_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class FileOperations : public ScratchFolderTest {
protected:
    std::string MakeFile(const std::string& Name, const std::string& Text)
    {
        const std::string path = Path(Name);
        std::ofstream(path) << Text;
        return path;
    }
};

TEST(ChangeFileExt, ReplacesTheExtensionOfTheLastPart)
{
    const struct {
        const char* Name;
        const char* Extension;
        const char* Expected;
    } cases[] = {
        {"book.vgb", ".v~~", "book.v~~"},
        {"/home/me/book.vgb", ".vg~", "/home/me/book.vg~"},
        {"/home/me.d/book", ".vg~", "/home/me.d/book.vg~"},
        {"book.tar.vgb", ".v~~", "book.tar.v~~"},
        {"book.", ".vgb", "book.vgb"},
        {"book", ".vgb", "book.vgb"},
        {"", ".vgb", ".vgb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangeFileExt(c.Name, c.Extension), c.Expected) << c.Name;
}

TEST(ExpandFileName, GivesTheAbsoluteFormWithoutFollowingLinks)
{
    const std::string here = fs::current_path().string();
    const struct {
        std::string Name;
        std::string Expected;
    } cases[] = {
        {"/data/./books/../roads.vgb", "/data/roads.vgb"},
        {"///data//roads.vgb", "/data/roads.vgb"},
        {"/../..", "/"},
        {"//server/share/../book.vgb", "//server/book.vgb"},
        {"roads.vgb", here + "/roads.vgb"},
        {"./Roads.VGB", here + "/Roads.VGB"},  // letter case stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandFileName(c.Name), c.Expected) << c.Name;
}

TEST(ExtractFileName, DropsTheFolder)
{
    EXPECT_EQ(ExtractFileName("/home/me/book.vgb"), "book.vgb");
    EXPECT_EQ(ExtractFileName("book.vgb"), "book.vgb");
    EXPECT_EQ(ExtractFileName("/home/me/"), "");
}

TEST_F(FileOperations, ExistsDeleteAndRename)
{
    const std::string a = MakeFile("a.txt", "first");
    const std::string b = MakeFile("b.txt", "second");
    EXPECT_TRUE(FileExists(a));
    EXPECT_FALSE(FileExists(Dir.string()));  // a folder is no file
    EXPECT_FALSE(FileExists(Path("none")));

    // Renaming onto an existing file replaces it and returns 0.
    EXPECT_EQ(RenameFile(a, b), 0);  // replaces b
    EXPECT_FALSE(FileExists(a));
    std::ifstream in(b);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "first");

    EXPECT_TRUE(DeleteFile(b));
    // Deleting a file that is already gone returns false rather than throwing.
    EXPECT_FALSE(DeleteFile(b));
}

TEST_F(FileOperations, AFailedRenameGivesTheSystemsCode)
{
    EXPECT_EQ(RenameFile(Path("missing"), Path("x")), ENOENT);
    const fs::path full = Dir / "full";
    fs::create_directory(full);
    MakeFile("full/inside", "");
    const std::string file = MakeFile("file", "");
    // The target folder holds a file, and renaming a plain file onto it gives EISDIR.
    EXPECT_EQ(RenameFile(file, full.string()), EISDIR);
    // Each code must have a message text, and different codes must give different texts.
    EXPECT_FALSE(SysErrorMessage(ENOENT).empty());
    EXPECT_NE(SysErrorMessage(ENOENT), SysErrorMessage(EISDIR));
}

} // namespace
