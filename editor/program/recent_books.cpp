/*
 * Keeps the list of recently opened books. AddRecentBookEntry moves a file to the front or inserts
 * it there. ReadRecentBooks and WriteRecentBooks store the list in the registry as a count and
 * numbered entries, and RecentBookCaptions turns it into shortened menu captions.
 */
#include "editor/program/recent_books.h"

#include "platform/files/file_operations.h"
#include "platform/system/registry_ini_file.h"

#include <algorithm>

namespace {

constexpr const char* RegistryKey = "\\Software\\KelvoSoft\\KelvoSurvey\\2";
constexpr const char* Section = "Geodesy";
constexpr const char* CountValue = "Journal count";
constexpr const char* EntryValue = "Old journal #";

constexpr int MenuNameLength = 50;

// Paths are compared after expansion, so a relative name and a full name of the same file match.
bool SameBook(const std::string& A, const std::string& B) { return ExpandFileName(A) == ExpandFileName(B); }

} // namespace

void AddRecentBookEntry(std::vector<std::string>& Books, const std::string& FileName)
{
    const auto match = std::find_if(Books.begin(), Books.end(),
                                    [&FileName](const std::string& entry) { return SameBook(entry, FileName); });
    if (match != Books.end()) {
        // Moves the match to the front and shifts the entries before it down one: adding c to [a,
        // b, c] gives [c, a, b], and the length stays the same.
        std::rotate(Books.begin(), match, match + 1);
        return;
    }
    Books.insert(Books.begin(), FileName);
    if (Books.size() > MaxRecentBooks)
        Books.resize(MaxRecentBooks);
}

std::vector<std::string> ReadRecentBooks()
{
    TRegIniFile ini(RegistryKey);
    std::vector<std::string> books;
    const int32_t count = ini.ReadInteger(Section, CountValue, 0);
    // Entries are numbered from 1; a count of 0 or less gives an empty list, and empty entries are
    // dropped.
    for (int32_t n = 1; n <= count; ++n) {
        std::string entry = ini.ReadString(Section, EntryValue + std::to_string(n), "");
        if (!entry.empty())
            books.push_back(std::move(entry));
    }
    return books;
}

void WriteRecentBooks(const std::vector<std::string>& Books)
{
    TRegIniFile ini(RegistryKey);
    ini.WriteInteger(Section, CountValue, static_cast<int32_t>(Books.size()));
    for (size_t i = 0; i < Books.size(); ++i)
        ini.WriteString(Section, EntryValue + std::to_string(i + 1), Books[i]);
}

std::vector<TRecentFileCaption> RecentBookCaptions(const std::vector<std::string>& Books,
                                                   const std::string& CurrentFile)
{
    std::vector<TRecentFileCaption> captions;
    // Each caption keeps the book's index in Books, not its place among the captions: with [a, b,
    // c] and b open, captions come for a at 0 and c at 2.
    for (size_t i = 0; i < Books.size(); ++i)
        if (CurrentFile.empty() || !SameBook(Books[i], CurrentFile))
            captions.push_back({ShortenFileName(Books[i], MenuNameLength), static_cast<int32_t>(i)});
    return captions;
}
