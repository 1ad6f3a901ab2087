/*
 * Thin wrappers over POSIX and C file calls that report success as a bool or an errno value.
 */
#include "platform/file_operations.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

bool FileExists(const std::string& FileName)
{
    struct stat st;
    // A directory at that name does not count as a file.
    return ::stat(FileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& FileName) { return ::unlink(FileName.c_str()) == 0; }

int RenameFile(const std::string& OldName, const std::string& NewName)
{
    // Zero on success, otherwise the errno that rename left.
    return std::rename(OldName.c_str(), NewName.c_str()) == 0 ? 0 : errno;
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Extension)
{
    // The last dot or slash decides: "dir.v/book" gets the extension appended, while "a/b.txt"
    // becomes "a/b" plus it.
    const size_t dot = FileName.find_last_of("./");
    if (dot == std::string::npos || FileName[dot] == '/')
        return FileName + Extension;
    return FileName.substr(0, dot) + Extension;
}
