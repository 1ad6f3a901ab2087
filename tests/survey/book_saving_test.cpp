// Saving and loading book files on disk: the temporary file, the backup,
// the file dialogs, the window caption, and failures.

#include "platform/files/file_stream.h"
#include "platform/files/memory_stream.h"
#include "platform/forms/modal_responder.h"
#include "platform/files/stream_errors.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/geodesy_book.h"

#include "book_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The book window as the model sees it: it counts the caption updates.
class TWindowHooks : public TSurveyEditorHooks {
public:
    // What BookWindowExists reports. One test turns it off to check that no caption is rebuilt
    // without a window.
    bool Window = true;
    int Captions = 0;

    bool BookWindowExists() override { return Window; }
    void UpdateCaption() override { ++Captions; }
};

// Reads the whole file as bytes. A missing file gives an empty vector, because a failed stream
// yields no characters.
TBytes FileBytes(const fs::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites the file in binary mode, so the text lands byte for byte.
void WriteFile(const fs::path& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }

class BookSaving : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in the string's own buffer and creates a unique folder. The
        // folder's name is then the edited pattern.
        std::string pattern = (fs::temp_directory_path() / "kelvo-book-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
        InstallSurveyEditorHooks(&Hooks);
        // Every request is recorded. An empty Answer returns the default answer, which cancels;
        // otherwise the reply is OK with Answer as FileName. Previous is kept so TearDown can put
        // it back.
        Previous = SetModalResponder([this](const TModalRequest& request) {
            Requests.push_back(request);
            TModalAnswer answer;
            if (!Answer.empty())
                answer = {mrOk, {{"FileName", Answer}}};
            return answer;
        });
        TFieldTraverse* traverse = Book.AddFieldTraverse();
        traverse->Name = "Ход у реки";
        traverse->AddStation();
        // The book starts modified and with a map name, so the tests can see a save clear both.
        Book.SetModified(true);
        Book.MapName = "карта";
        Hooks.Captions = 0;  // the tests count the caption rebuilds of what they do
    }

    void TearDown() override
    {
        // Undoes SetUp: the responder and hooks are global, so leaving them installed would reach
        // later tests.
        SetModalResponder(Previous);
        InstallSurveyEditorHooks(nullptr);
        fs::remove_all(Folder);
    }

    std::string Path(const std::string& Name) const { return (Folder / Name).string(); }

    fs::path Folder;
    TWindowHooks Hooks;
    TModalResponder Previous;
    std::string Answer;  // the dialogs' answer; empty cancels
    std::vector<TModalRequest> Requests;
    TGeodesyBook Book;
};

// River.v~~ and river.vg~ are derived from river.vgb as the temporary and the backup names. A
// successful first save leaves neither, sets Filename, clears Modified and MapName, and rebuilds
// the caption once without any dialog.
TEST_F(BookSaving, ANewBookIsWrittenWithoutTemporaryOrBackupLeft)
{
    const std::string name = Path("river.vgb");
    Book.SaveToFile(name);
    EXPECT_EQ(FileBytes(name), BytesOf(Book));
    EXPECT_FALSE(fs::exists(Path("river.v~~")));
    EXPECT_FALSE(fs::exists(Path("river.vg~")));
    EXPECT_EQ(Book.Filename, name);
    EXPECT_FALSE(Book.GetModified());
    EXPECT_EQ(Book.MapName, "");
    EXPECT_EQ(Hooks.Captions, 1);
    EXPECT_TRUE(Requests.empty());
}

// The previous file becomes the backup, and the older backup is replaced.
TEST_F(BookSaving, SavingOverABookKeepsThePreviousFileAsBackup)
{
    const std::string name = Path("river.vgb");
    WriteFile(name, "previous book");
    WriteFile(Path("river.vg~"), "older backup");
    Book.SaveToFile(name);
    EXPECT_EQ(FileBytes(name), BytesOf(Book));
    const TBytes backup = FileBytes(Path("river.vg~"));
    EXPECT_EQ(std::string(backup.begin(), backup.end()), "previous book");
    EXPECT_FALSE(fs::exists(Path("river.v~~")));
}

TEST_F(BookSaving, WithoutANameTheSaveDialogAsks)
{
    // The empty Answer cancels the dialog. The save then raises EAbort and writes nothing.
    EXPECT_THROW(Book.SaveToFile(), EAbort);  // cancelled
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].Kind, TModalKind::FileSaveDialog);
    EXPECT_EQ(Requests[0].Text, "Геодезический журнал (*.vgb)|*.vgb|Все файлы (*.*)|*.*");
    EXPECT_TRUE(Book.GetModified());
    EXPECT_TRUE(fs::is_empty(Folder));

    Answer = Path("named");
    Book.SaveToFile();
    // The answer "named" has no extension, so ".vgb" is appended.
    EXPECT_EQ(Book.Filename, Path("named.vgb"));  // the default extension
    EXPECT_TRUE(fs::exists(Path("named.vgb")));

    // From then on the book's own name serves.
    Book.SetModified(true);
    Book.SaveToFile();
    // Still two requests: the third save used Filename without asking.
    EXPECT_EQ(Requests.size(), 2u);
    EXPECT_FALSE(Book.GetModified());
}

TEST_F(BookSaving, AFailedRenameRaisesAndTheBookStaysModified)
{
    // The name is taken by a folder that cannot be replaced by a file.
    const std::string name = Path("river.vgb");
    fs::create_directory(name);
    WriteFile(fs::path(name) / "inside", "");
    try {
        Book.SaveToFile(name);
        ADD_FAILURE();
    } catch (const Exception& e) {
        // The message ends with the name in parentheses after a carriage return. A '\r' at a
        // position above 0 means the system's text comes before it.
        EXPECT_NE(e.Message.find("\r(" + name + ")"), std::string::npos) << e.Message;
        EXPECT_GT(e.Message.find('\r'), 0u);  // the system's words come first
    }
    EXPECT_TRUE(Book.GetModified());
    // A failed save changes neither the name nor the caption.
    EXPECT_EQ(Book.Filename, "");
    EXPECT_EQ(Hooks.Captions, 0);

    // The backup name is taken: the previous file stays untouched.
    const std::string other = Path("lake.vgb");
    WriteFile(other, "previous book");
    fs::create_directory(Path("lake.vg~"));
    WriteFile(Folder / "lake.vg~" / "inside", "");
    EXPECT_THROW(Book.SaveToFile(other), Exception);
    // A nonempty folder on the backup name stops the save before lake.vgb is touched.
    const TBytes kept = FileBytes(other);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous book");
    EXPECT_TRUE(Book.GetModified());
}

// Loading sets Filename and clears Modified, as a save does. The caption is rebuilt once, and only
// while a window exists.
TEST_F(BookSaving, LoadingReadsTheFileAndRebuildsTheCaption)
{
    const std::string name = Path("river.vgb");
    Book.SaveToFile(name);

    TGeodesyBook loaded;
    loaded.SetModified(true);
    Hooks.Captions = 0;
    loaded.LoadFromFile(name);
    EXPECT_EQ(BytesOf(loaded), BytesOf(Book));
    EXPECT_EQ(loaded.GetFieldTraverse(0)->Name, "Ход у реки");
    EXPECT_EQ(loaded.Filename, name);
    EXPECT_FALSE(loaded.GetModified());
    EXPECT_EQ(Hooks.Captions, 1);

    // Without a window nothing is asked of it.
    Hooks.Window = false;
    loaded.LoadFromFile(name);
    EXPECT_EQ(Hooks.Captions, 1);
}

TEST_F(BookSaving, WithoutANameTheOpenDialogAsks)
{
    const std::string name = Path("river.vgb");
    Book.SaveToFile(name);
    TGeodesyBook loaded;
    // This first cancelled dialog is Requests[0], so the open dialog of the second call is
    // Requests[1].
    EXPECT_THROW(loaded.LoadFromFile(), EAbort);
    Answer = name;
    loaded.LoadFromFile();
    ASSERT_EQ(Requests.size(), 2u);
    EXPECT_EQ(Requests[1].Kind, TModalKind::FileOpenDialog);
    EXPECT_EQ(loaded.Filename, name);
}

// A missing file raises EFOpenError. A file cut to half its bytes raises EStreamError. After
// either failure, the book's bytes and its modified flag are as they were.
TEST_F(BookSaving, AFailedLoadLeavesTheBookAsItWas)
{
    const TBytes before = BytesOf(Book);
    EXPECT_THROW(Book.LoadFromFile(Path("missing.vgb")), EFOpenError);

    const std::string damaged = Path("damaged.vgb");
    Book.SaveToFile(damaged);
    Book.SetModified(true);
    const TBytes bytes = FileBytes(damaged);
    WriteFile(damaged, std::string(bytes.begin(), bytes.begin() + bytes.size() / 2));
    EXPECT_THROW(Book.LoadFromFile(damaged), EStreamError);
    EXPECT_EQ(BytesOf(Book), before);
    EXPECT_TRUE(Book.GetModified());
}

// More than a block of the buffered file: 100 traverses with a survey of
// 100 pickets each, Cyrillic names, empty and odd values, links across
// traverses and a range point on every traverse.
TEST_F(BookSaving, ALargeBookSavedLoadedAndSavedAgainKeepsItsBytes)
{
    TGeodesyBook large;
    TFieldTraverse* before = nullptr;
    for (int t = 0; t < 100; ++t) {
        TFieldTraverse* traverse = large.AddFieldTraverse();
        while (traverse->GetStationCount() < 6)
            traverse->AddStation();
        if (before)
            traverse->BeginPoint->SetLinkedPoint(before->EndPoint.get());
        TSurvey* survey = traverse->AddSurvey();
        survey->Name = "Съёмка " + std::to_string(t);
        survey->SetFromStation(traverse->Stations[2].get());
        // From the second traverse on, the begin point links to the previous end point, and the
        // aiming station is picket 7 of the previous survey. This gives links that cross
        // traverses.
        survey->AimingStation = before ? static_cast<TCustomGeoPoint*>(before->Surveys[0]->SurveyPoints[7].get())
                                       : traverse->BeginPoint.get();
        for (int k = 0; k < 100; ++k) {
            TSurveyPoint* p = survey->AddSurveyPoint();
            p->SetNumber("пк" + std::to_string(k));
            // Y is NaN when k is a multiple of 3 (k = 0, 3, 6…), and Length is NaN when k is a
            // multiple of 5. So k = 0 and k = 15 carry both NaNs.
            p->Position = {t * 1000 + k * 0.125, k % 3 ? -k * 1e-7 : NaN};
            p->Length = k % 5 ? 10 + k : NaN;
            p->HorzAngle = k * 0.01;
        }
        auto* corner = static_cast<TFrom3AddPoint*>(
            AppendAdditionalPoint(std::make_unique<TFrom3AddPoint>(traverse, &large)));
        corner->SetRangeLinkToPoint(0, survey->SurveyPoints[3].get());
        before = traverse;
    }

    const std::string name = Path("large.vgb");
    large.SaveToFile(name);
    const TBytes first = FileBytes(name);
    // 1u << 20 is 1 048 576 bytes, so the file is over 1 MiB.
    EXPECT_GT(first.size(), 1u << 20);
    EXPECT_EQ(first, BytesOf(large));

    TGeodesyBook loaded;
    loaded.LoadFromFile(name);
    loaded.SaveToFile(Path("again.vgb"));
    // Saving the loaded book gives the same bytes. So the load restores every link, NaN and name
    // that was written.
    EXPECT_EQ(FileBytes(Path("again.vgb")), first);
}

} // namespace
