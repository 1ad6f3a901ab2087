#pragma once
// Files by name: whether one exists, deleting and renaming, the absolute
// form of a name, and the parts of a name. Names compare exactly, as the
// file system does, so two names of one file are best compared in their
// absolute form.

#include <string>

// Whether FileName names an existing file (a folder does not count).
bool FileExists(const std::string& FileName);

// Deletes the file FileName; false when it could not be deleted.
bool DeleteFile(const std::string& FileName);

// Moves OldName to NewName, replacing a file of that name. Returns 0, or the
// system's error code when the move failed.
int RenameFile(const std::string& OldName, const std::string& NewName);

// FileName with its extension replaced by Extension (which carries its own
// "."). The extension starts at the last "." of the name's last part; a name
// without one gets Extension appended.
std::string ChangeFileExt(const std::string& FileName, const std::string& Extension);

// The absolute form of FileName: made absolute against the current folder,
// "." and ".." resolved and repeated "/" joined (links are not followed),
// except a leading "//" that names a server.
std::string ExpandFileName(const std::string& FileName);

// The name's last part, without its folder.
std::string ExtractFileName(const std::string& FileName);
