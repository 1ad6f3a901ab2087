// Replacing a file through a flushed temporary, a linked backup and one
// rename: the order of the calls, the name that never goes away, and what
// each failure leaves behind.

#include "platform/files/file_replacement.h"

#include "platform/files/stream_errors.h"
#include "platform/system/system_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The real calls, each recorded as "Call name" with the watched file's
// presence at that moment; a call named in Refuse fails with its code
// instead of being made.
class TRecordingFileSystem : public TReplacementFileSystem {
public:
    explicit TRecordingFileSystem(std::string Watched)
        : FWatched(std::move(Watched))
    {
        FPrevious = SetReplacementFileSystem(this);
    }
    ~TRecordingFileSystem() override { SetReplacementFileSystem(FPrevious); }

    std::vector<std::string> Calls;
    std::vector<bool> WatchedPresent;  // before and after every call
    std::map<std::string, int> Refuse;  // "Call name" -> error code

    int CreateNew(const std::string& Name, int& Handle) override
    {
        return Make("CreateNew " + Leaf(Name), [&] {
            const int code = TReplacementFileSystem::CreateNew(Name, Handle);
            FNames[Handle] = Leaf(Name);
            return code;
        });
    }
    int OpenRead(const std::string& Name, int& Handle) override
    {
        return Make("OpenRead " + Leaf(Name), [&] {
            const int code = TReplacementFileSystem::OpenRead(Name, Handle);
            FNames[Handle] = Leaf(Name);
            return code;
        });
    }
    int Sync(int Handle) override
    {
        return Make("Sync " + FNames[Handle], [&] { return TReplacementFileSystem::Sync(Handle); });
    }
    int Close(int Handle) override
    {
        // A refused close still lets the descriptor go.
        const int code = Make("Close " + FNames[Handle], [&] { return TReplacementFileSystem::Close(Handle); });
        if (code != 0 && fcntl(Handle, F_GETFD) != -1)
            TReplacementFileSystem::Close(Handle);
        return code;
    }
    int Remove(const std::string& Name) override
    {
        return Make("Remove " + Leaf(Name), [&] { return TReplacementFileSystem::Remove(Name); });
    }
    int Link(const std::string& Existing, const std::string& NewName) override
    {
        return Make("Link " + Leaf(Existing) + " " + Leaf(NewName),
                    [&] { return TReplacementFileSystem::Link(Existing, NewName); });
    }
    int Rename(const std::string& OldName, const std::string& NewName) override
    {
        return Make("Rename " + Leaf(OldName) + " " + Leaf(NewName),
                    [&] { return TReplacementFileSystem::Rename(OldName, NewName); });
    }
    int SyncFolder(const std::string& Folder) override
    {
        return Make("SyncFolder", [&] { return TReplacementFileSystem::SyncFolder(Folder); });
    }

    // The position of Call in Calls; -1 when it was not made.
    int IndexOf(const std::string& Call) const
    {
        const auto it = std::find(Calls.begin(), Calls.end(), Call);
        return it == Calls.end() ? -1 : static_cast<int>(it - Calls.begin());
    }

private:
    static std::string Leaf(const std::string& Name) { return fs::path(Name).filename().string(); }

    template <typename Real>
    int Make(const std::string& Call, Real Do)
    {
        Calls.push_back(Call);
        WatchedPresent.push_back(fs::exists(FWatched));
        const auto refused = Refuse.find(Call);
        const int code = refused != Refuse.end() ? refused->second : Do();
        WatchedPresent.push_back(fs::exists(FWatched));
        return code;
    }

    std::string FWatched;
    std::map<int, std::string> FNames;
    TReplacementFileSystem* FPrevious;
};

class FileReplacement : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        Name = Path("book.vgb");
        Temporary = Path("book.v~~");
        Backup = Path("book.vg~");
    }

    void Replace(const std::string& Text)
    {
        ReplaceFileAtomically(Name, Temporary, Backup, [&Text](TStream& file) {
            file.WriteBuffer(Text.data(), static_cast<int32_t>(Text.size()));
        });
    }

    static void Put(const std::string& Path, const std::string& Text) { std::ofstream(Path) << Text; }

    static std::string Read(const std::string& Path)
    {
        std::ifstream in(Path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static ino_t Inode(const std::string& Path)
    {
        struct stat st {};
        ::lstat(Path.c_str(), &st);
        return st.st_ino;
    }

    std::string Name, Temporary, Backup;
};

TEST_F(FileReplacement, TheNameNeverGoesAwayAndEveryStepIsFlushedInOrder)
{
    Put(Name, "old");
    Put(Backup, "older");
    const ino_t old = Inode(Name);
    TRecordingFileSystem calls(Name);
    Replace("new");

    const std::vector<std::string> expected{
        "Remove book.v~~",   "CreateNew book.v~~",       "Sync book.v~~",
        "Close book.v~~",    "Remove book.vg~",          "Link book.vgb book.vg~",
        "Rename book.v~~ book.vgb", "SyncFolder",
    };
    EXPECT_EQ(calls.Calls, expected);
    EXPECT_TRUE(std::all_of(calls.WatchedPresent.begin(), calls.WatchedPresent.end(), [](bool b) { return b; }));
    EXPECT_EQ(Read(Name), "new");
    EXPECT_EQ(Read(Backup), "old");
    EXPECT_EQ(Inode(Backup), old);  // the old file itself, under a second name
    EXPECT_FALSE(fs::exists(Temporary));
}

TEST_F(FileReplacement, AFirstSaveKeepsNoBackup)
{
    Put(Backup, "a stray backup");
    TRecordingFileSystem calls(Name);
    Replace("new");
    EXPECT_EQ(calls.IndexOf("Link book.vgb book.vg~"), -1);
    EXPECT_EQ(Read(Name), "new");
    EXPECT_FALSE(fs::exists(Backup));
    EXPECT_FALSE(fs::exists(Temporary));
}

TEST_F(FileReplacement, WhereTheFileSystemHasNoLinksTheBackupIsAFlushedCopy)
{
    Put(Name, "old");
    TRecordingFileSystem calls(Name);
    calls.Refuse["Link book.vgb book.vg~"] = EPERM;
    Replace("new");
    EXPECT_EQ(Read(Name), "new");
    EXPECT_EQ(Read(Backup), "old");
    const int synced = calls.IndexOf("Sync book.vg~");
    ASSERT_GE(synced, 0);
    EXPECT_LT(synced, calls.IndexOf("Rename book.v~~ book.vgb"));
    EXPECT_TRUE(std::all_of(calls.WatchedPresent.begin(), calls.WatchedPresent.end(), [](bool b) { return b; }));
}

// Every failure leaves the file as it was and no temporary behind; the
// message gives the system's words for the cause and the file's name.
TEST_F(FileReplacement, AFailedStepLeavesTheFileAsItWas)
{
    const struct {
        const char* Call;
        int Code;
        bool WriteError;  // raised as the write error
        const char* BackupAfter;  // nullptr: none
    } cases[] = {
        {"Sync book.v~~", ENOSPC, true, "older"},  // the data did not reach the disk
        {"Close book.v~~", EIO, true, "older"},
        {"Link book.vgb book.vg~", EROFS, false, nullptr},
        {"Rename book.v~~ book.vgb", EACCES, false, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Call);
        Put(Name, "old");
        Put(Backup, "older");
        TRecordingFileSystem calls(Name);
        calls.Refuse[c.Call] = c.Code;
        try {
            Replace("new");
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, SysErrorMessage(c.Code) + "\r(" + Name + ")");
            EXPECT_EQ(dynamic_cast<const EStreamError*>(&e) != nullptr, c.WriteError);
        }
        EXPECT_EQ(Read(Name), "old");
        EXPECT_EQ(fs::exists(Backup), c.BackupAfter != nullptr);
        if (c.BackupAfter) {
            EXPECT_EQ(Read(Backup), c.BackupAfter);
        }
        EXPECT_FALSE(fs::exists(Temporary));
        EXPECT_EQ(calls.IndexOf("SyncFolder"), -1);
    }
}

TEST_F(FileReplacement, AReadOnlyFolderTakesNoTemporary)
{
    Put(Name, "old");
    TRecordingFileSystem calls(Name);
    calls.Refuse["CreateNew book.v~~"] = EROFS;
    try {
        Replace("new");
        ADD_FAILURE() << "no error";
    } catch (const ETemporaryCreateError& e) {
        EXPECT_EQ(e.Message, "Невозможно создать файл " + Temporary);
        EXPECT_EQ(e.Code, EROFS);  // the cause, for callers that report it in the system's words
    }
    EXPECT_EQ(Read(Name), "old");
    EXPECT_EQ(calls.IndexOf("Remove book.vg~"), -1);  // nothing else was touched
}

TEST_F(FileReplacement, ATemporaryThatCannotBeCreatedOrWrittenLeavesEverything)
{
    Put(Name, "old");
    Put(Backup, "older");
    // A folder holds the temporary's name.
    fs::create_directory(Temporary);
    Put(Temporary + "/inside", "");
    EXPECT_THROW(Replace("new"), EFCreateError);
    fs::remove_all(Temporary);

    // The writer fails half way: its error passes on.
    EXPECT_THROW(ReplaceFileAtomically(Name, Temporary, Backup,
                                       [](TStream& file) {
                                           file.WriteBuffer("ne", 2);
                                           throw EStreamError(StreamWriteErrorText);
                                       }),
                 EStreamError);
    EXPECT_EQ(Read(Name), "old");
    EXPECT_EQ(Read(Backup), "older");
    EXPECT_FALSE(fs::exists(Temporary));
}

TEST_F(FileReplacement, ABackupThatCannotBeMadeLeavesTheFile)
{
    Put(Name, "old");
    // A folder with something in it holds the backup's name.
    fs::create_directory(Backup);
    Put(Backup + "/inside", "");
    try {
        Replace("new");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, SysErrorMessage(EEXIST) + "\r(" + Name + ")");
    }
    EXPECT_EQ(Read(Name), "old");
    EXPECT_FALSE(fs::exists(Temporary));
}

TEST_F(FileReplacement, AFailedFlushOfTheFolderIsReportedWithTheNewFileInPlace)
{
    TRecordingFileSystem calls(Name);
    calls.Refuse["SyncFolder"] = EIO;
    EXPECT_THROW(Replace("new"), Exception);
    EXPECT_EQ(Read(Name), "new");
}

// A rename replaces a symbolic link itself: the file's name becomes a plain
// file with the new content, the file the link led to keeps the old one,
// and the backup is the link.
TEST_F(FileReplacement, ASymbolicLinkIsReplacedByTheNewFile)
{
    const std::string target = Path("elsewhere.vgb");
    Put(target, "old");
    fs::create_symlink(target, Name);
    Replace("new");
    EXPECT_FALSE(fs::is_symlink(Name));
    EXPECT_EQ(Read(Name), "new");
    EXPECT_EQ(Read(target), "old");
    EXPECT_TRUE(fs::is_symlink(Backup));
    EXPECT_EQ(Read(Backup), "old");
}

TEST_F(FileReplacement, WithoutABackupNameTheOldFileIsSimplyReplaced)
{
    Put(Name, "old");
    ReplaceFileAtomically(Name, Temporary, "", [](TStream& file) { file.WriteBuffer("new", 3); });
    EXPECT_EQ(Read(Name), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

} // namespace
