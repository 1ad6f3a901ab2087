#pragma once
// The list of recently used book files, newest first, and its copy in the
// registry: the current user's section "Geodesy" of the product key, with
// "Journal count" and "Old journal #1" ... "Old journal #<count>".
//
// Two names are one book when their absolute forms (ExpandFileName) are
// equal character for character: file names on Linux are case-sensitive,
// so "Roads.vgb" and "roads.vgb" are two books, while "./roads.vgb" and
// "/home/me/roads.vgb" are one.

#include "foundation/storage/recent_files.h"

#include <string>
#include <vector>

// The most entries an addition leaves in the list.
inline constexpr int MaxRecentBooks = 10;

// Puts FileName first: an entry naming the same book moves to the top (and
// keeps its own spelling); otherwise FileName is inserted as given and the
// oldest entries beyond MaxRecentBooks are dropped.
void AddRecentBookEntry(std::vector<std::string>& Books, const std::string& FileName);

// The list as the registry holds it: "Journal count" entries (0 when the
// value is missing), each non-empty one taken, however many there are.
std::vector<std::string> ReadRecentBooks();
// Writes the count and the entries in order. Entries an earlier, longer
// list left beyond the count stay in the registry unread.
void WriteRecentBooks(const std::vector<std::string>& Books);

// The lines of a recent-books menu: every entry but the one naming the
// current book (CurrentFile, as the book names itself), each shortened to
// 50 characters, with its index in Books.
std::vector<TRecentFileCaption> RecentBookCaptions(const std::vector<std::string>& Books,
                                                   const std::string& CurrentFile);
