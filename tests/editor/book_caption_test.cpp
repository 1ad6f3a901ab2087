/*
 * Checks the book window caption: the title, then the book name in brackets, with "Безымянный"
 * when there is no book or no file name and " *" when modified. Long paths are cut in the middle,
 * a host-map book keeps its whole stream name, and without an adapter the given fallback title
 * replaces the editor's own.
 */
#include "editor/window/book_caption.h"

#include "survey/geodesy_book.h"

#include <gtest/gtest.h>

namespace {

TEST(BookWindowCaption, NamesTheBookAndItsUnsavedChanges)
{
    // Shortened to keep the leading folders and the file name with "..." between them.
    const std::string longPath = "/home/surveyor/projects/2026/north-district/roads/main-road.vgb";  // 63 characters
    const std::string stream = "Участок северного района, съемка вдоль дороги 2026 года";             // 55 characters
    const struct {
        const char* What;
        bool HasBook;
        std::string Filename;
        std::string MapName;
        bool Modified;
        bool HasAdapter;
        std::string Caption;
    } cases[] = {
        {"no book", false, "", "", false, true, "Геодезический редактор [Безымянный]"},
        {"a new modified book", true, "", "", true, true, "Геодезический редактор [Безымянный *]"},
        {"a long path, shortened (worked with tests/data/shorten_file_name.py)", true, longPath, "", false, true,
         "Геодезический редактор [/home/surveyor/projects/2026/nort.../main-road.vgb]"},
        {"a book of a host map keeps its whole stream name", true, stream, "@", true, true,
         "Геодезический редактор [" + stream + " *]"},
        {"a window without adapter", true, "/data/roads.vgb", "", true, false, "KelvoSurvey 2 [/data/roads.vgb *]"},
        {"a window without adapter or book", false, "", "", false, false, "KelvoSurvey 2 [Безымянный]"},
    };
    for (const auto& c : cases) {
        TGeodesyBook book;
        book.Filename = c.Filename;
        book.MapName = c.MapName;
        book.SetModified(c.Modified);
        // A null book stands for a window with no book open.
        EXPECT_EQ(BookWindowCaption(c.HasBook ? &book : nullptr, c.HasAdapter, "KelvoSurvey 2"), c.Caption) << c.What;
    }
}

} // namespace
