/*
 * Tests the file open and save prompts against a scripted modal responder that the fixture
 * installs in place of a real dialog. Each prompt sends a request carrying its kind, caption,
 * filter text and fields. The answer's result and its FileName field decide the outcome, and the
 * chosen name and filter index change only on mrOk. The fixture restores the earlier responder
 * after each test.
 */
#include "platform/forms/file_dialogs.h"
#include "platform/forms/modal_responder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Answers every dialog with Name (mrOk) or cancels when Name is empty, and
// remembers the request.
class FileDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        // The responder keeps the last request for inspection. An empty Name leaves the answer
        // default-constructed, which the tests expect to count as a cancel.
        Previous = SetModalResponder([this](const TModalRequest& request) {
            Seen = request;
            TModalAnswer answer;
            if (!Name.empty())
                answer = {mrOk, {{"FileName", Name}}};
            return answer;
        });
    }
    void TearDown() override { SetModalResponder(Previous); }

    std::string Name;
    TModalRequest Seen;
    TModalResponder Previous;
};

TEST_F(FileDialogs, TheResponderGetsKindTitleAndFilter)
{
    TFileDialogOptions options;
    options.Title = "Открыть журнал";
    options.Filter = "Журнал (*.vgb)|*.vgb";
    Name = "/tmp/a.vgb";
    std::string chosen;
    EXPECT_TRUE(PromptForOpenFileName(options, chosen));
    EXPECT_EQ(chosen, "/tmp/a.vgb");
    EXPECT_EQ(Seen.Kind, TModalKind::FileOpenDialog);
    EXPECT_EQ(Seen.Caption, "Открыть журнал");
    // The filter string is passed whole in the request's Text.
    EXPECT_EQ(Seen.Text, "Журнал (*.vgb)|*.vgb");

    EXPECT_TRUE(PromptForSaveFileName(options, chosen));
    EXPECT_EQ(Seen.Kind, TModalKind::FileSaveDialog);
}

TEST_F(FileDialogs, TheOpenDialogReportsTheChosenFilter)
{
    TFileDialogOptions options;
    options.Filter = "Все файлы (*.*)|*.*|Текстовые файлы (*.txt)|*.txt|XY (*.xy)|*.xy";
    options.FilterIndex = 2;
    Name = "/tmp/a.xy";
    std::string chosen;
    int index = 0;
    // Without a "FilterIndex" answer the offered one stands.
    EXPECT_TRUE(PromptForOpenFileName(options, chosen, index));
    // The offered filter index travels as the string "2" in the request's fields.
    EXPECT_EQ(Seen.Fields.at("FilterIndex"), "2");
    EXPECT_EQ(index, 2);

    // A responder replaced inside the test is undone by TearDown, which restores the one saved
    // before the fixture installed its own.
    SetModalResponder([](const TModalRequest&) { return TModalAnswer{mrOk, {{"FileName", "/tmp/b.xy"}, {"FilterIndex", "3"}}}; });
    EXPECT_TRUE(PromptForOpenFileName(options, chosen, index));
    EXPECT_EQ(chosen, "/tmp/b.xy");
    EXPECT_EQ(index, 3);

    // A cancelled dialog leaves both alone.
    SetModalResponder([](const TModalRequest&) { return TModalAnswer{mrCancel, {{"FilterIndex", "1"}}}; });
    EXPECT_FALSE(PromptForOpenFileName(options, chosen, index));
    EXPECT_EQ(chosen, "/tmp/b.xy");
    EXPECT_EQ(index, 3);
}

TEST_F(FileDialogs, CancelLeavesTheNameAlone)
{
    std::string chosen = "kept";
    EXPECT_FALSE(PromptForSaveFileName({}, chosen));
    EXPECT_EQ(chosen, "kept");
}

TEST_F(FileDialogs, TheDefaultExtensionCompletesANameWithoutOne)
{
    const struct {
        const char* DefaultExt;
        const char* Answer;
        const char* Expected;
    } cases[] = {
        {".vgb", "/tmp/book", "/tmp/book.vgb"},
        {"vgb", "/tmp/book", "/tmp/book.vgb"},
        {".vgb", "/tmp/book.txt", "/tmp/book.txt"},
        {"", "/tmp/book", "/tmp/book"},
    };
    for (const auto& c : cases) {
        TFileDialogOptions options;
        options.DefaultExt = c.DefaultExt;
        Name = c.Answer;
        std::string chosen;
        EXPECT_TRUE(PromptForSaveFileName(options, chosen));
        EXPECT_EQ(chosen, c.Expected) << c.DefaultExt << " " << c.Answer;
    }
}

TEST_F(FileDialogs, ANameInAMissingFolderIsNoAnswerWhenThePathMustExist)
{
    TFileDialogOptions options;
    options.PathMustExist = true;
    // With PathMustExist, a save name whose folder does not exist counts as no answer and returns
    // false even though the responder said mrOk. A name in the existing temp folder is accepted.
    Name = (std::filesystem::temp_directory_path() / "no-such-kelvo-folder" / "book.vgb").string();
    std::string chosen;
    EXPECT_FALSE(PromptForSaveFileName(options, chosen));
    Name = (std::filesystem::temp_directory_path() / "book.vgb").string();
    EXPECT_TRUE(PromptForSaveFileName(options, chosen));
}

} // namespace
