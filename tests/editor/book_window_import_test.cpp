// The window's text import commands.

#include "book_window_fixture.h"

#include "platform/forms/actions.h"
#include "survey/field_traverse.h"

#include <fstream>

namespace {

using BookWindowImport = BookWindowTest;

// Each import command cancelled in its file dialog or in the wizard leaves
// the book as it was: no mark, the same bytes.
TEST_F(BookWindowImport, TheImportActionsCancelledMarkNothing)
{
    // Each of the three actions carries its own tag, 1, 2 and 3, and the loop below runs every one
    // of them through the same two rounds of cancelling.
    OpenWindow();
    EXPECT_EQ(Window().ImportAction1->Tag, 1);
    EXPECT_EQ(Window().ImportAction2->Tag, 2);
    EXPECT_EQ(Window().ImportAction3->Tag, 3);
    EXPECT_EQ(Window().ImportAction3->Caption(), "Пикеты и станции хода...");
    const std::string file = Path("points.txt");
    // Two points, one per CRLF line, written in binary so the line ends stay as written; only the
    // second round of each pass gets as far as this file.
    std::ofstream(file, std::ios::binary) << "1 100 200\r\n2 110 210\r\n";

    // Clearing the mark first means GetModified after each cancel shows only what that command
    // did, and the bytes are taken from the unmarked book.
    Window().SetModified(false);
    const std::string before = Saved();
    for (TAction* action : {Window().ImportAction1, Window().ImportAction2, Window().ImportAction3}) {
        SCOPED_TRACE(action->Caption());
        // Cleared every round so that index 0 is always this command's file dialog.
        Responder.Requests.clear();
        Responder.Answers.push_back({mrCancel, {}});
        action->Execute();
        ASSERT_EQ(Responder.Requests.size(), 1u);
        EXPECT_EQ(Responder.Requests[0].Caption, "Импорт из текстового файла");
        EXPECT_FALSE(Window().GetModified());

        Responder.Requests.clear();
        // In the second round the file dialog answers OK with the file, and the wizard, the second
        // request, is cancelled.
        Responder.Answers.push_back({mrOk, {{"FileName", file}}});
        Responder.Answers.push_back({mrCancel, {}});
        action->Execute();
        ASSERT_EQ(Responder.Requests.size(), 2u);
        EXPECT_EQ(Responder.Requests[1].Text, "TImportTextWizardWnd");
        EXPECT_FALSE(Window().GetModified());
        EXPECT_EQ(Saved(), before);
    }
    // The new book's single traverse is still the only one, so no import added a traverse.
    EXPECT_EQ(Book().GetFieldTraverseCount(), 1);
}

} // namespace
