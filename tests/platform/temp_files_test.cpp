/*
 * Tests private temporary files kept in a per-user folder named after the effective user id inside
 * TMPDIR, which the fixture points at a scratch folder. The folder must be a real directory owned
 * by the user with mode 0700; an open mode, a symbolic link or another owner raises
 * ETempFileError. Named files are a prefix, six generated characters and a suffix, and start empty
 * with mode 0600. Anonymous files leave no name in the folder. CreateExclusiveFile keeps trying
 * new names while the ones it tries are taken.
 */
#include "platform/files/temp_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "scratch_folder.h"

namespace fs = std::filesystem;

// TMPDIR is the scratch folder while the test runs.
class TempFiles : public ScratchTmpDirTest {
protected:
    void SetUp() override
    {
        ScratchTmpDirTest::SetUp();
        // The folder the code is expected to create: the scratch folder plus "kelvosoft-" and the
        // effective user id.
        folder = Dir / ("kelvosoft-" + std::to_string(::geteuid()));
    }

    static mode_t Mode(const fs::path& path)
    {
        struct stat st;
        // lstat rather than stat, so a symbolic link reports its own mode instead of its target's.
        EXPECT_EQ(::lstat(path.c_str(), &st), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
        return st.st_mode & 07777;
    }

    fs::path folder;
};

TEST_F(TempFiles, FolderIsCreatedPrivate)
{
    EXPECT_EQ(PrivateTempFolder(), folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Mode(folder), 0700u);
    // A second call finds the existing folder and accepts it.
    EXPECT_EQ(PrivateTempFolder(), folder.string());
}

TEST_F(TempFiles, FolderOpenToOthersIsRefused)
{
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The mode is set after mkdir because the umask can strip bits from the mode that mkdir is
    // given.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_THROW(PrivateTempFolder(), ETempFileError);
}

TEST_F(TempFiles, PlantedLinkIsRefused)
{
    const fs::path elsewhere = Dir / "elsewhere";
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    fs::create_directory_symlink(elsewhere, folder);
    EXPECT_THROW(PrivateTempFolder(), ETempFileError);
    std::string name;
    EXPECT_THROW(CreatePrivateTempFile("TMP", "", name), ETempFileError);
    // Nothing was written through the link into its target.
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(TempFiles, FolderOwnedByAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder away";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_THROW(PrivateTempFolder(), ETempFileError);
}

TEST_F(TempFiles, NamedFilesAreNewPrivateAndDistinct)
{
    std::string a, b;
    const int fa = CreatePrivateTempFile("KS", ".tmp", a);
    const int fb = CreatePrivateTempFile("KS", ".tmp", b);
    ASSERT_GE(fa, 0);
    ASSERT_GE(fb, 0);
    EXPECT_NE(a, b);
    for (const fs::path p : {a, b}) {
        EXPECT_EQ(p.parent_path(), folder);
        EXPECT_EQ(p.filename().string().rfind("KS", 0), 0u);
        EXPECT_EQ(p.extension(), ".tmp");
        // Two characters for the prefix, six generated ones and four for ".tmp".
        EXPECT_EQ(p.filename().string().size(), 2u + 6u + 4u);
        EXPECT_EQ(Mode(p), 0600u);
        EXPECT_EQ(fs::file_size(p), 0u);
    }
    ::close(fa);
    ::close(fb);
    EXPECT_TRUE(fs::exists(a)) << "a named file stays until removed";
    // A prefix that contains a path separator is refused.
    EXPECT_THROW(CreatePrivateTempFile("../x", "", a), ETempFileError);
}

TEST_F(TempFiles, AnonymousFileLeavesNoName)
{
    const int fd = CreateAnonymousTempFile("TMP");
    ASSERT_GE(fd, 0);
    // The file has no name, so the folder stays empty while it is open.
    EXPECT_TRUE(fs::is_empty(folder));
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    char buf[4] = {};
    ASSERT_EQ(::pread(fd, buf, 3, 0), 3);
    EXPECT_STREQ(buf, "abc");
    ::close(fd);
}

// Names already taken are passed over for fresh ones; any other refusal
// ends the attempt with its code.
TEST_F(TempFiles, ExclusiveCreationTriesFreshNamesWhileTheyAreTaken)
{
    // Taken is how many tries report EEXIST first and Refusal the code returned after them; Result
    // and Tries are the expected return and number of names tried. Example: Taken 2 with EACCES
    // gives three tries that end in EACCES.
    const struct {
        int Taken;
        int Refusal;
        int Result;
        size_t Tries;
    } cases[] = {{0, 0, 0, 1}, {3, 0, 0, 4}, {2, EACCES, EACCES, 3}};
    for (const auto& c : cases) {
        std::vector<std::string> tried;
        std::string name;
        const int result = CreateExclusiveFile("/some/folder", ".a.txt.", ".tmp", [&](const std::string& Name) {
            tried.push_back(Name);
            if (int(tried.size()) <= c.Taken)
                return EEXIST;
            return c.Refusal;
        }, name);
        EXPECT_EQ(result, c.Result);
        ASSERT_EQ(tried.size(), c.Tries);
        EXPECT_EQ(name, tried.back());
        // No name is tried twice.
        EXPECT_EQ(std::set<std::string>(tried.begin(), tried.end()).size(), tried.size());
        for (const fs::path p : tried) {
            EXPECT_EQ(p.parent_path(), "/some/folder");
            EXPECT_EQ(p.filename().string().rfind(".a.txt.", 0), 0u);
            EXPECT_EQ(p.extension(), ".tmp");
            // Seven characters for ".a.txt.", six generated ones and four for ".tmp".
            EXPECT_EQ(p.filename().string().size(), 7u + 6u + 4u);
        }
    }
}
