/*
 * Gives the program's stream interface over a POSIX file descriptor. OpenHandle turns a name and
 * mode into a descriptor or throws, the public constructor hands that descriptor to the protected
 * one, and the destructor closes it. Read and Write loop through TransferAll, so one call moves as
 * much of the count as the file allows. Seek maps the origin onto lseek, and SetSize resizes with
 * ftruncate and then pulls the position back inside the new size.
 */
#include "platform/files/file_stream.h"

#include "platform/files/stream_errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Calls Transfer(bytes done so far), a read or write of the rest, until Count
// bytes have gone through or it stops at the end of the file or an error;
// an interrupted call is repeated. Returns the bytes that went through.
template <typename Call>
int32_t TransferAll(int32_t Count, Call Transfer)
{
    int32_t done = 0;
    while (done < Count) {
        const ssize_t n = Transfer(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<int32_t>(n);
    }
    return done;
}
} // namespace

int TFileStream::OpenHandle(const std::string& FileName, uint16_t Mode)
{
    if (Mode == fmCreate) {
        const int fd = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            throw EFCreateError("Невозможно создать файл " + FileName);
        return fd;
    }
    // The low two bits carry the access mode, and the share flags in the higher bits are masked
    // away here. An access value of 3 matches no mode, so it is refused without calling open.
    const int access = Mode & 3;
    const int flags = access == fmOpenRead ? O_RDONLY : access == fmOpenWrite ? O_WRONLY : O_RDWR;
    const int fd = access == 3 ? -1 : ::open(FileName.c_str(), flags | O_CLOEXEC);
    struct stat st;
    // A folder can be opened read-only, so fstat is used to reject it; the descriptor is closed
    // before throwing.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode))
        return fd;
    if (fd >= 0)
        ::close(fd);
    throw EFOpenError("Невозможно открыть файл " + FileName);
}

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode)
    : TFileStream(OpenHandle(FileName, Mode), FileName)
{
}

TFileStream::TFileStream(int Handle, std::string FileName)
    : FHandle(Handle), FFileName(std::move(FileName))
{
}

TFileStream::~TFileStream()
{
    ::close(FHandle);
}

int32_t TFileStream::Read(void* Buffer, int32_t Count)
{
    return TransferAll(Count, [&](int32_t done) {
        return ::read(FHandle, static_cast<char*>(Buffer) + done, Count - done);
    });
}

int32_t TFileStream::Write(const void* Buffer, int32_t Count)
{
    return TransferAll(Count, [&](int32_t done) {
        return ::write(FHandle, static_cast<const char*>(Buffer) + done, Count - done);
    });
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(FHandle, Offset, whence);
    if (position < 0)
        throw EStreamError(StreamSeekErrorText);
    return position;
}

void TFileStream::SetSize(int64_t NewSize)
{
    if (NewSize < 0 || ::ftruncate(FHandle, NewSize) != 0)
        throw EStreamError(StreamSizeErrorText);
    // ftruncate leaves the offset alone, so for example a position of 100 after SetSize(40) is
    // moved back to 40.
    if (GetPosition() > NewSize)
        SetPosition(NewSize);
}
