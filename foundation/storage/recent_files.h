#pragma once
// Entries of a recent-files menu: whether a listed file can be opened, and
// its name shortened to fit a menu line.

#include <cstdint>
#include <string>
#include <vector>

class TMenuItem;

// Whether FileName can be offered: true without touching the file when it
// lies on a network or on-demand file system (a server that does not answer
// must not stall the menu), else whether it exists.
bool IsFileAvailable(const std::string& FileName);

// The absolute form of FileName ("." and ".." resolved, links not
// followed) cut to at most MaxLen characters (MaxLen at least 20): the
// middle folders give way to "..." first, then the end of the name before
// its extension ("/home/user/.../roads.vgb", "/data/AVeryLongFileNam...vgb").
// A name beginning "//server" keeps the server whole.
std::string ShortenFileName(const std::string& FileName, int MaxLen);

// A line of a recent-files menu: the text shown and the index of its file.
struct TRecentFileCaption {
    std::string Caption;
    int32_t FileIndex = 0;
};

// Makes Item the menu line Index of Captions: hidden when there is no such
// line; else visible with the caption "&" + the digit (Index + 1) mod 10 +
// " " + the line's text, its file index as Tag, and enabled when that file
// is in Files and available.
void SetupRecentFileItem(TMenuItem* Item, const std::vector<std::string>& Files,
                         const std::vector<TRecentFileCaption>& Captions, int Index);
