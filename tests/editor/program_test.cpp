#include "book_window_fixture.h"

#include "containers/container.h"
#include "editor/program/program.h"
#include "graphics/figure_set.h"
#include "platform/widgets/check_list_box.h"
#include "platform/forms/forms.h"
#include "foundation/storage/storage_manager.h"
#include "platform/widgets/page_control.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"

#include "survey/filled_book.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace {

class Program : public BookWindowTest {
protected:
    void TearDown() override
    {
        BookWindowTest::TearDown();
        InstallSurveyEditorHooks(nullptr);
        GeodesyAdapterFactory() = nullptr;
    }

    // FillBook's book saved as a file of the scratch folder.
    std::string FilledBookFile()
    {
        TGeodesyBook book;
        FillBook(book);
        const std::string file = Path("filled.vgb");
        book.SaveToFile(file);
        return file;
    }
};

TEST_F(Program, StartsWithANewBook)
{
    StartProgram({});
    EXPECT_EQ(Application()->MainForm, GeodesyBookForm);
    EXPECT_EQ(Window().Adapter, GeodesyAdapter);
    EXPECT_TRUE(GeodesyAdapterFactory());
    EXPECT_TRUE(SurveyEditorHooks().BookWindowExists());
    EXPECT_EQ(Window().FormStyle(), fsNormal);
    EXPECT_EQ(Window().FieldTraverseList->Items(), std::vector<std::string>{"Ход № 1"});
    EXPECT_FALSE(Window().GetModified());
    EXPECT_EQ(Window().Caption(), "Геодезический редактор [Безымянный]");
    EXPECT_TRUE(Window().Visible());
    EXPECT_EQ(ApplicationRegistryKey(), "Software\\KelvoSoft\\KelvoSurvey\\2\\");
    EXPECT_TRUE(Responder.Requests.empty());
}

TEST_F(Program, OpensTheBookNamedOnTheCommandLine)
{
    const std::string file = FilledBookFile();
    StartProgram({"-x", file});
    TGeodesyBook reference;
    FillBook(reference);
    std::vector<std::string> names;
    for (const auto& traverse : reference.FieldTraverses)
        names.push_back(traverse->Name);
    EXPECT_EQ(Window().FieldTraverseList->Items(), names);
    EXPECT_EQ(Book().Filename, file);
    EXPECT_FALSE(Window().GetModified());
    EXPECT_TRUE(Responder.Requests.empty());
    // A picture of every page, for the eye.
    for (int page = 0; page < Window().PageControl->PageCount(); ++page) {
        Window().PageControl->SetActivePageIndex(page);
        SavePicture("book_window_page" + std::to_string(page) + ".png");
    }
}

// The command-line book is opened as the Open command opens one: it joins
// the recent books and the plan shows it. Its traverse is computed from
// its coordinates only, so that the recalculation of the opened book keeps
// its stations where they are given.
TEST_F(Program, TheCommandLineBookIsOpenedAsTheOpenCommandOpensIt)
{
    const std::string file = Path("line.vgb");
    {
        TGeodesyBook book;
        TFieldTraverse* traverse = book.AddFieldTraverse();
        traverse->FixedXYZ = true;
        traverse->AddStation();
        traverse->BeginPoint->Position = {6000000, 400000};
        traverse->GetStation(0)->Position = {6000300, 400400};
        traverse->GetStation(1)->Position = {6000600, 400000};
        book.SaveToFile(file);
    }
    StartProgram({file});
    ASSERT_FALSE(Window().RecentBooks.empty());
    EXPECT_EQ(Window().RecentBooks.front(), file);
    TContainer& plan = *Window().SelfContainer;
    for (const TModelPoint& p : {TModelPoint{6000000, 400000}, TModelPoint{6000300, 400400}}) {
        const TPoint d = plan.GetTransformator(0).ModelPointToDevice(p);
        EXPECT_GE(d.X, 0);
        EXPECT_LT(d.X, plan.Width());
        EXPECT_GE(d.Y, 0);
        EXPECT_LT(d.Y, plan.Height());
    }
}

// A book that cannot be read is reported; the new book stays.
TEST_F(Program, ATruncatedBookKeepsTheNewOne)
{
    const std::string file = FilledBookFile();
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    Responder.Answers = {{mrOk, {}}};
    StartProgram({file});
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::MessageBox);
    EXPECT_FALSE(Responder.Requests[0].Text.empty());
    ASSERT_EQ(Book().GetFieldTraverseCount(), 1);
    EXPECT_EQ(Book().GetFieldTraverse(0)->Name, "Ход № 1");
    EXPECT_TRUE(Book().Filename.empty());
    EXPECT_FALSE(Window().GetModified());
}

// The form's style and the figure set's state are told apart by scope.
TEST(ProgramNames, FormStyleAndFigureSetStateMeet)
{
    EXPECT_EQ(TFormStyle(fsNormal), TFormStyle(0));
    EXPECT_EQ(TFigureSetState::fsNormal, TFigureSetState(0));
    EXPECT_NE(TFigureSetState::fsDestroying, TFigureSetState::fsNormal);
}

// Without a display the program says so in one line and ends with 1.
TEST(ProgramDisplay, RefusesToRunWithoutADisplay)
{
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    char program[] = "KelvoSurvey";
    char* argv[] = {program, nullptr};
    testing::internal::CaptureStderr();
    const int status = ProgramMain(1, argv);
    const std::string said = testing::internal::GetCapturedStderr();
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i])
            ::setenv(names[i], saved[i]->c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("DISPLAY"), std::string::npos);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

} // namespace
