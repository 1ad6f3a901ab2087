/*
 * Decides whether a path lies on a network file system by reading the mount table as text and
 * scanning it line by line. The text comes from /proc/self/mounts unless a test override is set.
 * For each entry, the mount point is unescaped and checked to contain the path on a
 * whole-component boundary. The longest such mount point, with later lines winning ties, decides
 * the answer through a fixed list of remote types.
 */
#include "platform/files/mount_table.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

std::optional<std::string>& Override()
{
    static std::optional<std::string> table;
    return table;
}

std::string MountTable()
{
    if (Override())
        return *Override();
    std::ifstream file("/proc/self/mounts");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A field of the table, with the octal escapes (\040 for a blank) undone.
std::string Unescaped(const std::string& Field)
{
    std::string result;
    for (size_t i = 0; i < Field.size(); ++i) {
        const auto octal = [&](size_t at) { return Field[at] >= '0' && Field[at] <= '7'; };
        // Only a backslash followed by three octal digits is decoded, so \040 becomes a blank; any
        // other backslash is copied as it is.
        if (Field[i] == '\\' && i + 3 < Field.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            result += static_cast<char>(std::stoi(Field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            result += Field[i];
        }
    }
    return result;
}

bool IsRemoteType(std::string_view Type)
{
    static constexpr std::array<std::string_view, 14> remote = {
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p",
        "ceph", "coda", "autofs", "fuse.sshfs", "fuse.glusterfs", "davfs"};
    return std::find(remote.begin(), remote.end(), Type) != remote.end();
}

// Whether Folder (a mount point) holds FileName.
bool Holds(const std::string& Folder, const std::string& FileName)
{
    if (Folder == "/")
        return true;
    // The boundary check keeps /mnt/a from holding /mnt/ab/file: the name must either end at the
    // prefix or continue with '/'.
    return FileName.compare(0, Folder.size(), Folder) == 0
           && (FileName.size() == Folder.size() || FileName[Folder.size()] == '/');
}

} // namespace

bool IsOnRemoteFileSystem(const std::string& FileName)
{
    std::istringstream table(MountTable());
    std::string line;
    std::string deepest;
    bool remote = false;
    // The last mount on the longest matching mount point is the one in force.
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, folder, type;
        if (!(fields >> device >> folder >> type))
            continue;
        folder = Unescaped(folder);
        if (Holds(folder, FileName) && folder.size() >= deepest.size()) {
            deepest = folder;
            remote = IsRemoteType(type);
        }
    }
    return remote;
}

void SetMountTableOverride(std::optional<std::string> Table)
{
    Override() = std::move(Table);
}
