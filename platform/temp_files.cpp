/*
 * Creates a per-user temp folder with mode 0700 under TMPDIR or /tmp, and files opened exclusively
 * inside it. It refuses a folder it does not own or that others can open. Every failure throws
 * ETempFileError with the path and the errno text.
 */
#include "platform/temp_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string BaseTempFolder()
{
    const char* dir = std::getenv("TMPDIR");
    // A TMPDIR that is not absolute, or is empty, falls back to /tmp.
    std::string base = dir && dir[0] == '/' ? dir : "/tmp";
    // "/var/tmp//" becomes "/var/tmp", while "/" itself is kept.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

std::string PrivateTempFolder()
{
    const std::string folder = BaseTempFolder() + "/kelvosoft-" + std::to_string(::geteuid());
    // EEXIST is accepted so later calls reuse the folder; the checks below then vet whatever
    // exists under that name.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw ETempFileError(folder + ": " + std::strerror(errno));
    struct stat st;
    // lstat does not follow a symlink, so a link in the folder's place fails the S_ISDIR test.
    if (::lstat(folder.c_str(), &st) != 0)
        throw ETempFileError(folder + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        throw ETempFileError("Папка временных файлов " + folder
                             + " не принадлежит пользователю или открыта другим");
    return folder;
}

int CreatePrivateTempFile(const std::string& Prefix, const std::string& Extension,
                          std::string& FileName)
{
    // A slash could place the file outside the private folder.
    if (Prefix.find('/') != std::string::npos || Extension.find('/') != std::string::npos)
        throw ETempFileError("Недопустимое имя временного файла: " + Prefix + Extension);
    std::string name = PrivateTempFolder() + "/" + Prefix + "XXXXXX" + Extension;
    // mkostemps opens with O_CREAT | O_EXCL and mode 0600.
    const int fd = ::mkostemps(name.data(), static_cast<int>(Extension.size()), O_CLOEXEC);
    if (fd < 0)
        throw ETempFileError(name + ": " + std::strerror(errno));
    FileName = name;
    return fd;
}

int CreateAnonymousTempFile(const std::string& Prefix)
{
    std::string name;
    const int fd = CreatePrivateTempFile(Prefix, "", name);
    ::unlink(name.c_str());
    return fd;
}
