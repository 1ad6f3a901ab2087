#pragma once
// Temporary files of the program: names in the user's private temporary
// folder, and files that vanish when they are closed.
//
// Every name is made by creating its file exclusively in a folder that only
// this user can enter, so no other user can see the files or plant a link
// under a name the program is about to use.

#include <string>

// The value of a file handle that could not be opened.
constexpr int InvalidFileHandle = -1;

// The private temporary folder (without a trailing "/"), created when
// missing. Raises "Ошибка получения каталога для хранения временного файла"
// when it cannot be had.
std::string GetTempFolder();

// The name of a new, empty file Prefix + six random characters + ".tmp" in
// GetTempFolder. Raises "Ошибка получения имени временного файла" when no
// such file can be created.
std::string MakeTempFileName(const std::string& Prefix);

// A name Prefix + six random characters + Extension (with its ".") in
// GetTempFolder that no file bears; unique because it was created
// exclusively and removed again, so nothing is left behind. Raises as
// MakeTempFileName.
std::string MakeTempFileNameExt(const std::string& Prefix, const std::string& Extension);

// Creates FileName for reading and writing, only when nothing (not even a
// link) lies there, and removes its name at once: the file lives until its
// descriptor is closed. InvalidFileHandle when it cannot be created;
// nothing is raised.
int CreateDeleteOnCloseFile(const std::string& FileName);

// CreateDeleteOnCloseFile (MakeTempFileNameExt (Prefix, Extension)).
int CreateTempFile(const std::string& Prefix, const std::string& Extension);
