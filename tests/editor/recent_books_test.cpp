/*
 * Tests the recent-books list. AddRecentBookEntry moves a book to the front, matching existing
 * entries by absolute, case-sensitive name, and an eleventh distinct book drops the oldest.
 * WriteRecentBooks and ReadRecentBooks keep the list in an INI-style registry file, which each
 * fixture test redirects into its scratch folder; an external Python reader cross-checks what that
 * file holds. RecentBookCaptions and SetupRecentFileItem then turn the list into menu entries that
 * leave out the current book.
 */
#include "editor/program/recent_books.h"

#include "platform/forms/menus.h"
#include "platform/system/registry.h"
#include "platform/system/registry_ini_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "command_output.h"
#include "gui_application_environment.h"
#include "scratch_folder.h"
#include "test_folders.h"

namespace {

// Captured once, when the test binary starts, so relative names such as "./sub/../b.vgb" resolve
// to the same Book names only while the working directory stays the one captured here.
const std::string Here = std::filesystem::current_path().string();

std::string Book(const std::string& Name) { return Here + "/" + Name; }

// Both ends are inclusive: Books(1, 10) gives b1 to b10 (ten names), and Books(2, 2) gives b2
// alone.
std::vector<std::string> Books(int First, int Last)
{
    std::vector<std::string> books;
    for (int n = First; n <= Last; ++n)
        books.push_back(Book("b" + std::to_string(n) + ".vgb"));
    return books;
}

TEST(RecentBooks, AnAdditionPutsTheBookFirstByItsAbsoluteName)
{
    const struct {
        const char* What;
        std::vector<std::string> Before;
        std::string Added;
        std::vector<std::string> After;
    } cases[] = {
        {"a relative name of the second entry moves it up and adds none",
         {Book("a.vgb"), Book("b.vgb")}, "./sub/../b.vgb", {Book("b.vgb"), Book("a.vgb")}},
        {"the first entry stays", {Book("a.vgb"), Book("b.vgb")}, Book("a.vgb"), {Book("a.vgb"), Book("b.vgb")}},
        {"a name differing only in case is another book",
         {Book("a.vgb")}, Book("A.vgb"), {Book("A.vgb"), Book("a.vgb")}},
        {"a new book is inserted as it was given", {Book("a.vgb")}, "c.vgb", {"c.vgb", Book("a.vgb")}},
        {"the eleventh distinct book drops the oldest", Books(1, 10), Book("b0.vgb"), Books(0, 9)},
        {"a known book in a hand-written longer list keeps the list", Books(1, 11), Book("b11.vgb"),
         [] {
             // The known b11 moves to the front ahead of b1 to b10, and all eleven stay: the list
             // is trimmed only when a new book is added.
             std::vector<std::string> books = Books(1, 10);
             books.insert(books.begin(), Book("b11.vgb"));
             return books;
         }()},
    };
    for (const auto& c : cases) {
        std::vector<std::string> books = c.Before;
        AddRecentBookEntry(books, c.Added);
        EXPECT_EQ(books, c.After) << c.What;
    }
}

class RecentBooksRegistry : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        // Each test therefore starts with an empty current-user hive, and nothing is written
        // outside the scratch folder; TearDown lifts the override before the folder goes.
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Path("user/registry.ini"));
    }
    void TearDown() override
    {
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        ScratchFolderTest::TearDown();
    }

    // The values of the section as Python's configparser reads the
    // registry file: name -> "kind:data" (an integer written through the
    // INI-style registry file is decimal text, kind "sz").
    std::map<std::string, std::string> SectionSeenByPython()
    {
        const std::string lines =
            CommandOutput("python3 " + TestDataPath("registry_ini.py") + " " + Path("user/registry.ini"));
        const std::string prefix = "Software\\KelvoSoft\\KelvoSurvey\\2\\Geodesy|";
        std::map<std::string, std::string> values;
        // Each hit of the prefix starts one value line. For example, "…Geodesy|Journal
        // count=sz:10" yields the name "Journal count" with the value "sz:10", split at the first
        // '='.
        for (size_t at = 0; (at = lines.find(prefix, at)) != std::string::npos;) {
            const size_t end = lines.find('\n', at);
            const std::string line = lines.substr(at + prefix.size(), end - at - prefix.size());
            const size_t equals = line.find('=');
            values[line.substr(0, equals)] = line.substr(equals + 1);
            at = end;
        }
        return values;
    }

    void WriteByHand(int Count, const std::vector<std::string>& Entries)
    {
        // Writes the same section and value names the program reads, without WriteRecentBooks, so
        // the count and the entries can be made to disagree.
        TRegIniFile ini("\\Software\\KelvoSoft\\KelvoSurvey\\2");
        ini.WriteInteger("Geodesy", "Journal count", Count);
        for (size_t i = 0; i < Entries.size(); ++i)
            ini.WriteString("Geodesy", "Old journal #" + std::to_string(i + 1), Entries[i]);
    }
};

TEST_F(RecentBooksRegistry, MissingAndEmptyValuesGiveNoEntries)
{
    EXPECT_TRUE(ReadRecentBooks().empty());
    // The count says 3, but the first entry is empty and the third does not exist. Both are
    // skipped, so only b2 is read.
    WriteByHand(3, {"", Book("b2.vgb")});
    EXPECT_EQ(ReadRecentBooks(), Books(2, 2));
}

TEST_F(RecentBooksRegistry, ElevenBooksOpenedLeaveTenInTheRegistry)
{
    std::vector<std::string> books;
    for (const std::string& book : Books(1, 11)) {
        AddRecentBookEntry(books, book);
        WriteRecentBooks(books);
    }
    std::map<std::string, std::string> expected{{"Journal count", "sz:10"}};
    // After b1 to b11 are added in turn, the newest comes first: entry n is b(12 - n), so #1 is
    // b11, #10 is b2, and b1 has been dropped.
    for (int n = 1; n <= 10; ++n)
        expected["Old journal #" + std::to_string(n)] = "sz:" + Book("b" + std::to_string(12 - n) + ".vgb");
    EXPECT_EQ(SectionSeenByPython(), expected);
    EXPECT_EQ(ReadRecentBooks(), books);
}

TEST_F(RecentBooksRegistry, AShorterListLeavesTheValuesBeyondItsCountUnread)
{
    WriteByHand(11, Books(1, 11));
    // Sets the count to 3 but leaves #4 to #11 in the file; reading stops at the count, as the
    // next two checks show.
    WriteRecentBooks(Books(1, 3));
    EXPECT_EQ(ReadRecentBooks(), Books(1, 3));
    TRegIniFile ini("\\Software\\KelvoSoft\\KelvoSurvey\\2");
    EXPECT_EQ(ini.ReadString("Geodesy", "Old journal #11", ""), Book("b11.vgb"));
}

TEST_F(RecentBooksRegistry, AHandWrittenLongListIsReadWholeAndTheMenusSkipTheCurrentBook)
{
    WriteByHand(11, Books(1, 11));
    const std::vector<std::string> books = ReadRecentBooks();
    EXPECT_EQ(books, Books(1, 11));

    // The current book, named relatively, is the second entry: the other
    // ten are offered, each with its index in the list.
    const std::vector<TRecentFileCaption> captions = RecentBookCaptions(books, "./sub/../b2.vgb");
    ASSERT_EQ(captions.size(), 10u);
    // Index 1 (b2) is missing, because the relative name resolves to the current book.
    const int indexes[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (size_t k = 0; k < captions.size(); ++k) {
        EXPECT_EQ(captions[k].FileIndex, indexes[k]);
        EXPECT_EQ(captions[k].Caption, ShortenFileName(books[size_t(indexes[k])], 50));
    }
    EXPECT_EQ(RecentBookCaptions(books, "./B2.vgb").size(), 11u);  // another book

    TMenuItem item(nullptr);
    // Menu position 9 gets the accelerator "&0", while Tag holds the list index 10 from the
    // caption, not the position.
    SetupRecentFileItem(&item, books, captions, 9);
    EXPECT_EQ(item.Caption(), "&0 " + captions[9].Caption);
    EXPECT_EQ(item.Tag, 10);
}

} // namespace
