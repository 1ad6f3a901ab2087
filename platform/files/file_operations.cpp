/*
 * Thin name-based wrappers over POSIX and C calls, plus string work on names that treats only '/'
 * as a separator.
 */
#include "platform/files/file_operations.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

bool FileExists(const std::string& FileName)
{
    struct stat st;
    // stat follows symbolic links, so a link to a file counts and a dangling one does not.
    return ::stat(FileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& FileName) { return ::unlink(FileName.c_str()) == 0; }

int RenameFile(const std::string& OldName, const std::string& NewName)
{
    return std::rename(OldName.c_str(), NewName.c_str()) == 0 ? 0 : errno;
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Extension)
{
    // The last '.' or '/' decides: "dir/f.old" gives "dir/f" + Extension, while in "a.b/c" the '/'
    // comes last and Extension is appended.
    const size_t dot = FileName.find_last_of("./");
    if (dot == std::string::npos || FileName[dot] == '/')
        return FileName + Extension;
    return FileName.substr(0, dot) + Extension;
}

std::string ExpandFileName(const std::string& FileName)
{
    const std::string name =
        !FileName.empty() && FileName[0] == '/' ? FileName : std::filesystem::current_path().string() + '/' + FileName;
    const bool server = name.starts_with("//") && !name.starts_with("///");
    std::vector<std::string> parts;
    // From "/home/u" with "a/../b/./c", a is dropped by "..", while "." and empty parts are
    // skipped, giving "/home/u/b/c"; a ".." at the root stays at the root.
    for (size_t begin = 0; begin < name.size();) {
        size_t end = name.find('/', begin);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(begin, end - begin);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        begin = end + 1;
    }
    std::string result = server ? "//" : "/";
    for (size_t i = 0; i < parts.size(); ++i)
        result += (i ? "/" : "") + parts[i];
    return result;
}

// With no '/', npos + 1 wraps to 0 and the whole name is returned.
std::string ExtractFileName(const std::string& FileName) { return FileName.substr(FileName.find_last_of('/') + 1); }
