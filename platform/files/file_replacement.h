#pragma once
// Replacing a user's file by a new version so that, whenever the program is
// killed or the power fails, the file's name holds the old version or the
// new one, and a replacement reported as done is on the disk:
//
//   1. the new content goes to a temporary file beside the file, which is
//      flushed to the disk and closed before anything else is touched;
//   2. the old file becomes the backup without leaving its name: the old
//      backup is removed and the backup made as a hard link of the file, or,
//      where the file system has no links, as a flushed copy;
//   3. one atomic rename puts the temporary file in the file's place;
//   4. the folder is flushed, so that the link and the rename are on the
//      disk too.
//
// The calls these steps make on the file system go through one replaceable
// set, so that tests can watch the sequence and make any step fail.

#include "platform/files/stream.h"
#include "platform/files/stream_errors.h"

#include <functional>
#include <string>

// The temporary file of a replacement could not be created; Code is the
// system's error code (an errno value).
class ETemporaryCreateError : public EFCreateError {
public:
    ETemporaryCreateError(const std::string& Message, int Code) : EFCreateError(Message), Code(Code) {}
    int Code;
};

// Writes a new FileName through Write, which fills a stream on the new file
// TemporaryName (a leftover of that name is removed first; when it is
// empty, a new file beside FileName under a fresh hidden name, created
// exclusively, so that no other file is touched), and keeps the
// previous file, when there is one, as BackupName, removing an older backup
// (no backup is touched when BackupName is empty). A symbolic link under FileName is itself replaced by
// the new file, as a rename replaces it; the file it led to stays as it was.
//
// Failures leave FileName as it was and remove the temporary file:
// - the temporary cannot be created: ETemporaryCreateError "Невозможно
//   создать файл <TemporaryName>", with the system's error code;
// - Write raises: its error passes on;
// - the temporary cannot be flushed or closed (a full disk, an I/O error):
//   EStreamError with the system's words for the cause, "\r(", FileName, ")";
// - the backup cannot be made, the rename or the flush of the folder fails:
//   Exception with the same text. After a failed flush of the folder the new
//   file is already in place.
void ReplaceFileAtomically(const std::string& FileName, const std::string& TemporaryName,
                           const std::string& BackupName, const std::function<void(TStream&)>& Write);

// The file system calls of a replacement. Each returns 0, or the system's
// error code (an errno value) when it failed. The default makes the real
// calls; tests derive from it to record or refuse them.
class TReplacementFileSystem {
public:
    virtual ~TReplacementFileSystem() = default;

    // Creates Name, which must not exist, for writing; sets Handle.
    virtual int CreateNew(const std::string& Name, int& Handle);
    // Opens an existing Name for reading; sets Handle.
    virtual int OpenRead(const std::string& Name, int& Handle);
    // Flushes the file's data and size to the disk.
    virtual int Sync(int Handle);
    virtual int Close(int Handle);
    // Removes the name Name (a symbolic link itself, not what it leads to).
    virtual int Remove(const std::string& Name);
    // Makes NewName a second name of the file Existing.
    virtual int Link(const std::string& Existing, const std::string& NewName);
    // Moves OldName to NewName, replacing what NewName named, atomically.
    virtual int Rename(const std::string& OldName, const std::string& NewName);
    // Flushes the folder Folder, so that the names made in it are on the disk.
    virtual int SyncFolder(const std::string& Folder);
};

// The set of calls serving now, for writers that replace several files by
// steps of their own.
TReplacementFileSystem& ReplacementFileSystem();

// Makes FileSystem serve the replacements from now on (nullptr restores the
// real calls) and returns the set that served before (nullptr for the real
// calls). The caller keeps FileSystem alive while it serves.
TReplacementFileSystem* SetReplacementFileSystem(TReplacementFileSystem* FileSystem);
