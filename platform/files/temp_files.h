#pragma once
// Temporary files, kept in a folder private to the user.
//
// The folder is "kelvosoft-<uid>" in $TMPDIR (or /tmp). It is made with
// mode 0700 and used only when it is a real folder, owned by this user and
// closed to everybody else; files in it are created exclusively under
// random names. So no other user can see the files or plant a link in
// their place.

#include "platform/system/exceptions.h"

#include <functional>
#include <string>

// A temporary folder or file could not be had; the message says why in
// the system's words.
class ETempFileError : public Exception {
public:
    using Exception::Exception;
};

// The private temporary folder, created when missing, without a trailing "/".
std::string PrivateTempFolder();

// Creates a new file in Folder under the name Prefix + six random
// characters + Extension: Create gets a candidate full name and makes that
// file only when no file has it (O_EXCL), returning 0, EEXIST (the name is
// taken: another is tried) or another error code, which ends the attempt.
// Returns Create's last code and sets FileName to the last name tried. So
// such a name never stands for a file of somebody else's.
int CreateExclusiveFile(const std::string& Folder, const std::string& Prefix, const std::string& Extension,
                        const std::function<int(const std::string& Name)>& Create, std::string& FileName);

// Creates a new empty file Prefix + six random characters + Extension in
// the private folder, open for reading and writing; returns its
// descriptor (owned by the caller) and sets FileName to its full name.
int CreatePrivateTempFile(const std::string& Prefix, const std::string& Extension,
                          std::string& FileName);

// A new temporary file open for reading and writing that has no name left
// in the file system: it vanishes when the descriptor is closed, or when
// the process ends in any way.
int CreateAnonymousTempFile(const std::string& Prefix);
