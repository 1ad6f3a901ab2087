// The window's text import commands.

#include "book_window_fixture.h"

#include "platform/forms/actions.h"
#include "survey/field_traverse.h"

#include <fstream>

namespace {

using BookWindowImport = BookWindowTest;

TEST_F(BookWindowImport, TheImportActionsRunTheirModeAndMarkTheBook)
{
    OpenWindow();
    EXPECT_EQ(Window().ImportAction1->Tag, 1);
    EXPECT_EQ(Window().ImportAction2->Tag, 2);
    EXPECT_EQ(Window().ImportAction3->Tag, 3);
    EXPECT_EQ(Window().ImportAction3->Caption(), "Пикеты и станции хода...");

    // A cancelled open dialog imports nothing, yet the book is marked.
    Window().SetModified(false);
    Responder.Answers.push_back({mrCancel, {}});
    Window().ImportAction1->Execute();
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Caption, "Импорт из текстового файла");
    EXPECT_TRUE(Window().GetModified());
    EXPECT_EQ(Book().GetFieldTraverseCount(), 1);
}

} // namespace
