#pragma once
// The file systems mounted on this machine, as the kernel lists them.

#include <optional>
#include <string>

// Whether FileName (an absolute name) lies on a network file system or one
// mounted on demand (NFS, SMB, SSHFS, autofs and the like), judged from
// the mount table alone: the file itself is not touched, so a server that
// does not answer cannot stall the caller.
bool IsOnRemoteFileSystem(const std::string& FileName);

// Replaces the mount table (text in the form of /proc/self/mounts); nullopt
// restores the real one.
void SetMountTableOverride(std::optional<std::string> Table);
