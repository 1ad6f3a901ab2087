/*
 * Makes names and files in the private temporary folder and turns the platform's temporary-file
 * errors into Exception with this program's messages.
 */
#include "foundation/storage/temp_file_names.h"

#include "platform/files/temp_files.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// A new empty file Prefix + random + Extension, closed; its name.
std::string CreateEmptyTempFile(const std::string& Prefix, const std::string& Extension)
{
    // Called first so that a folder that cannot be had raises the folder message rather than the
    // file-name one.
    GetTempFolder();
    std::string name;
    try {
        ::close(CreatePrivateTempFile(Prefix, Extension, name));
    } catch (const ETempFileError&) {
        throw Exception("Ошибка получения имени временного файла");
    }
    return name;
}

} // namespace

std::string GetTempFolder()
{
    try {
        return PrivateTempFolder();
    } catch (const ETempFileError&) {
        throw Exception("Ошибка получения каталога для хранения временного файла");
    }
}

std::string MakeTempFileName(const std::string& Prefix)
{
    return CreateEmptyTempFile(Prefix, ".tmp");
}

std::string MakeTempFileNameExt(const std::string& Prefix, const std::string& Extension)
{
    const std::string name = CreateEmptyTempFile(Prefix, Extension);
    ::unlink(name.c_str());
    return name;
}

int CreateDeleteOnCloseFile(const std::string& FileName)
{
    const int fd = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return InvalidFileHandle;
    ::unlink(FileName.c_str());
    return fd;
}

int CreateTempFile(const std::string& Prefix, const std::string& Extension)
{
    // The name is free but not held between the two calls; if another file takes it meanwhile,
    // O_EXCL makes the open fail and InvalidFileHandle comes back.
    return CreateDeleteOnCloseFile(MakeTempFileNameExt(Prefix, Extension));
}
