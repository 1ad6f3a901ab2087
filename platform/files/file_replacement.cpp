#include "platform/files/file_replacement.h"

#include "platform/files/file_operations.h"
#include "platform/files/file_stream.h"
#include "platform/files/stream_errors.h"
#include "platform/system/system_errors.h"
#include "platform/files/temp_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

TReplacementFileSystem RealFileSystem;
TReplacementFileSystem* Installed = nullptr;


TReplacementFileSystem& Calls() { return ReplacementFileSystem(); }

int ErrorOf(int Result) { return Result < 0 ? errno : 0; }

// The system's words for Code and the name of the file being replaced.
std::string FailureText(int Code, const std::string& FileName)
{
    return SysErrorMessage(Code) + "\r(" + FileName + ")";
}

// The folder that holds Name.
std::string FolderOf(const std::string& Name)
{
    const size_t slash = Name.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Name.substr(0, slash);
}

// A stream on the temporary file. It writes through its own descriptor,
// a duplicate, so that the original stays open for the flush and the
// checked close that follow.
class TTemporaryStream : public TFileStream {
public:
    TTemporaryStream(int Handle, const std::string& FileName)
        : TFileStream(::dup(Handle), FileName)
    {
    }
};

// Writes Count bytes at Data to Handle; 0 or the error code.
int WriteAll(int Handle, const char* Data, size_t Count)
{
    while (Count > 0) {
        const ssize_t n = ::write(Handle, Data, Count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        Data += n;
        Count -= static_cast<size_t>(n);
    }
    return 0;
}

// Copies the file From to the new file To and flushes the copy; 0 or the
// error code. A partial copy is removed.
int CopyFlushed(const std::string& From, const std::string& To)
{
    TReplacementFileSystem& fs = Calls();
    int source = -1;
    if (const int code = fs.OpenRead(From, source))
        return code;
    int target = -1;
    int code = fs.CreateNew(To, target);
    std::vector<char> buffer(65536);
    while (code == 0) {
        const ssize_t n = ::read(source, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            code = n < 0 ? errno : fs.Sync(target);
            break;
        }
        code = WriteAll(target, buffer.data(), static_cast<size_t>(n));
    }
    fs.Close(source);
    if (target >= 0) {
        const int closed = fs.Close(target);
        if (code == 0)
            code = closed;
        if (code != 0)
            fs.Remove(To);
    }
    return code;
}

// Whether a failed link means that the file system makes no hard links
// here, so that a copy must serve as the backup.
bool LinksRefused(int Code)
{
    return Code == EPERM || Code == EOPNOTSUPP || Code == EMLINK || Code == EXDEV || Code == ENOSYS;
}

// Creates the temporary file: under TemporaryName, a leftover of that name
// removed first, or, when it is empty, under a fresh hidden name beside
// FileName, which it then holds.
int CreateTemporary(const std::string& FileName, std::string& TemporaryName, int& Handle)
{
    TReplacementFileSystem& fs = Calls();
    if (!TemporaryName.empty()) {
        fs.Remove(TemporaryName);
        return fs.CreateNew(TemporaryName, Handle);
    }
    return CreateExclusiveFile(FolderOf(FileName), "." + ExtractFileName(FileName) + ".", ".tmp",
                               [&](const std::string& Name) { return fs.CreateNew(Name, Handle); },
                               TemporaryName);
}

// Step 1: the new content in the temporary file, flushed and closed.
void WriteTemporary(const std::string& FileName, std::string& TemporaryName,
                    const std::function<void(TStream&)>& Write)
{
    TReplacementFileSystem& fs = Calls();
    int handle = -1;
    if (const int code = CreateTemporary(FileName, TemporaryName, handle))
        throw ETemporaryCreateError("Невозможно создать файл " + TemporaryName, code);
    int code = 0;
    try {
        TTemporaryStream stream(handle, TemporaryName);
        Write(stream);
        code = fs.Sync(handle);
    } catch (...) {
        fs.Close(handle);
        fs.Remove(TemporaryName);
        throw;
    }
    const int closed = fs.Close(handle);
    if (code == 0)
        code = closed;
    if (code != 0) {
        fs.Remove(TemporaryName);
        throw EStreamError(FailureText(code, FileName));
    }
}

// Step 2: the old backup goes, and the previous file, when there is one,
// becomes the backup while keeping its own name.
int MakeBackup(const std::string& FileName, const std::string& BackupName)
{
    if (BackupName.empty())
        return 0;
    TReplacementFileSystem& fs = Calls();
    // An old backup that cannot be removed makes the link fail below.
    fs.Remove(BackupName);
    if (!FileExists(FileName))
        return 0;
    const int code = fs.Link(FileName, BackupName);
    return LinksRefused(code) ? CopyFlushed(FileName, BackupName) : code;
}

} // namespace

void ReplaceFileAtomically(const std::string& FileName, const std::string& TemporaryName,
                           const std::string& BackupName, const std::function<void(TStream&)>& Write)
{
    std::string temporary = TemporaryName;
    WriteTemporary(FileName, temporary, Write);
    TReplacementFileSystem& fs = Calls();
    int code = MakeBackup(FileName, BackupName);
    if (code == 0)
        code = fs.Rename(temporary, FileName);
    if (code != 0) {
        fs.Remove(temporary);
        throw Exception(FailureText(code, FileName));
    }
    if (const int synced = fs.SyncFolder(FolderOf(FileName)))
        throw Exception(FailureText(synced, FileName));
}

TReplacementFileSystem& ReplacementFileSystem()
{
    return Installed ? *Installed : RealFileSystem;
}

int TReplacementFileSystem::CreateNew(const std::string& Name, int& Handle)
{
    Handle = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return ErrorOf(Handle);
}

int TReplacementFileSystem::OpenRead(const std::string& Name, int& Handle)
{
    Handle = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC);
    return ErrorOf(Handle);
}

int TReplacementFileSystem::Sync(int Handle) { return ErrorOf(::fsync(Handle)); }

int TReplacementFileSystem::Close(int Handle) { return ErrorOf(::close(Handle)); }

int TReplacementFileSystem::Remove(const std::string& Name) { return ErrorOf(::unlink(Name.c_str())); }

int TReplacementFileSystem::Link(const std::string& Existing, const std::string& NewName)
{
    return ErrorOf(::link(Existing.c_str(), NewName.c_str()));
}

int TReplacementFileSystem::Rename(const std::string& OldName, const std::string& NewName)
{
    return ErrorOf(std::rename(OldName.c_str(), NewName.c_str()));
}

int TReplacementFileSystem::SyncFolder(const std::string& Folder)
{
    const int handle = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return errno;
    int code = ErrorOf(::fsync(handle));
    // Some file systems cannot flush a folder at all; their names are then
    // as durable as they can be made.
    if (code == EINVAL || code == EOPNOTSUPP)
        code = 0;
    ::close(handle);
    return code;
}

TReplacementFileSystem* SetReplacementFileSystem(TReplacementFileSystem* FileSystem)
{
    TReplacementFileSystem* previous = Installed;
    Installed = FileSystem;
    return previous;
}
