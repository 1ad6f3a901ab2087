/*
 * Builds the two file streams by opening their handle first and passing it to TFileStream: a named
 * file, where creation over an existing file falls back to opening and emptying it, and an unnamed
 * temporary file.
 */
#include "foundation/streams/value_stream.h"

#include "platform/files/stream_errors.h"
#include "platform/files/temp_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenExFileHandle(const std::string& fileName, uint16_t mode)
{
    struct stat st;
    if (mode != fmCreate || ::stat(fileName.c_str(), &st) != 0)
        return TFileStream::OpenHandle(fileName, mode);
    try {
        return TFileStream::OpenHandle(fileName, fmCreate);
    } catch (const EFCreateError&) {
        // Re-creation refused: take the existing file over and empty it.
    }
    int fd = -1;
    try {
        fd = TFileStream::OpenHandle(fileName, fmOpenReadWrite | fmShareDenyWrite);
    } catch (const EFOpenError&) {
        throw EFCreateError("Невозможно создать файл " + fileName);
    }
    // Emptying the opened file makes the result match a fresh creation; on failure the handle is
    // closed so it is not left open.
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        throw EFCreateError("Невозможно создать файл " + fileName);
    }
    return fd;
}

int CreateMapStreamHandle()
{
    try {
        return CreateAnonymousTempFile("TMP");
    } catch (const ETempFileError& e) {
        throw EMappedStreamCreateError("Ошибка создания временного файла (" + e.Message + ")");
    }
}

} // namespace

TExFileStream::TExFileStream(const std::string& FileName, uint16_t Mode)
    : TFileStream(OpenExFileHandle(FileName, Mode), FileName)
{
}

TMapStream::TMapStream()
    : TExFileStream(CreateMapStreamHandle(), std::string())
{
}
