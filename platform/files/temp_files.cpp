/*
 * Creates temporary files in a per-user folder under the temp directory, named after the effective
 * user id. PrivateTempFolder makes that folder with mode 0700. It accepts an existing folder only
 * after lstat shows a directory owned by this user with no group or other permission bits.
 * CreateExclusiveFile draws random six-character names and lets a callback create each one,
 * retrying on EEXIST. CreatePrivateTempFile joins the two with an O_EXCL open, and
 * CreateAnonymousTempFile unlinks the new file at once.
 */
#include "platform/files/temp_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string BaseTempFolder()
{
    const char* dir = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is ignored in favour of /tmp. Trailing slashes are stripped,
    // keeping a lone "/", so joined names have single separators.
    std::string base = dir && dir[0] == '/' ? dir : "/tmp";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

std::string PrivateTempFolder()
{
    const std::string folder = BaseTempFolder() + "/kelvosoft-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw ETempFileError(folder + ": " + std::strerror(errno));
    struct stat st;
    // lstat is used rather than stat, so a symbolic link at the folder's name fails the S_ISDIR
    // check instead of being followed.
    if (::lstat(folder.c_str(), &st) != 0)
        throw ETempFileError(folder + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        throw ETempFileError("Папка временных файлов " + folder
                             + " не принадлежит пользователю или открыта другим");
    return folder;
}

int CreateExclusiveFile(const std::string& Folder, const std::string& Prefix, const std::string& Extension,
                        const std::function<int(const std::string& Name)>& Create, std::string& FileName)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // sizeof Letters - 2 leaves out the terminating zero, giving indices 0 to 61.
    std::uniform_int_distribution<size_t> letter(0, sizeof Letters - 2);
    int code = EEXIST;
    // As many tries as mkstemp makes; each name is one of 62^6.
    for (int attempt = 0; attempt < 238328 && code == EEXIST; ++attempt) {
        std::string random6(6, ' ');
        for (char& c : random6)
            c = Letters[letter(random)];
        FileName = Folder + "/" + Prefix + random6 + Extension;
        code = Create(FileName);
    }
    return code;
}

int CreatePrivateTempFile(const std::string& Prefix, const std::string& Extension,
                          std::string& FileName)
{
    // A slash in either part would put the file outside the private folder, so the name is refused
    // before anything is created.
    if (Prefix.find('/') != std::string::npos || Extension.find('/') != std::string::npos)
        throw ETempFileError("Недопустимое имя временного файла: " + Prefix + Extension);
    int fd = -1;
    std::string name;
    const int code = CreateExclusiveFile(PrivateTempFolder(), Prefix, Extension, [&fd](const std::string& Name) {
        fd = ::open(Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd < 0 ? errno : 0;
    }, name);
    if (code != 0)
        throw ETempFileError(name + ": " + std::strerror(code));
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
