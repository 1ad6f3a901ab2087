#include "book_window_fixture.h"

#include "containers/container.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/widgets/list_view.h"
#include "platform/forms/menus.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"

namespace {

using BookWindowExchange = BookWindowTest;

// The list's lines and its current line through the host.
std::vector<std::string> SurveyLines(TGeodesyBookForm& Form)
{
    std::vector<std::string> lines;
    for (int i = 0; i < Form.SurveysListView->Items().Count(); ++i)
        lines.push_back(Form.SurveysListView->Items().Item(i)->Caption());
    return lines;
}

TEST_F(BookWindowExchange, TheWindowServesAsTheHostOfItsBook)
{
    OpenWindow();
    TExchangeHost& host = Window();
    EXPECT_EQ(host.GetGeodesyBook(), &Book());
    EXPECT_EQ(host.GetStorage(), Window().Storage);
    EXPECT_EQ(host.GetActiveFieldTraverse(), Book().GetFieldTraverse(0));
    EXPECT_EQ(host.ExportSaveDialog.Filter, "Текстовые файлы (*.txt)|*.txt");
    EXPECT_EQ(host.ImportOpenDialog.Title, "Импорт из текстового файла");
    host.SetModified(true);
    EXPECT_TRUE(Window().GetModified());
    host.AddFieldTraverseExecute(nullptr);
    EXPECT_EQ(Book().GetFieldTraverseCount(), 2);
    EXPECT_EQ(host.GetActiveFieldTraverse(), Book().GetFieldTraverse(1));
    host.DelFieldTraverseExecute(nullptr);
    EXPECT_EQ(Book().GetFieldTraverseCount(), 1);
    EXPECT_TRUE(Responder.Requests.empty());
}

// The list keeps its line while that line is still there, otherwise the
// last line becomes current; a list without a current line starts at the
// first.
TEST_F(BookWindowExchange, FillingTheSurveysListKeepsItsLineOrTakesTheLast)
{
    OpenWindow();
    TExchangeHost& host = Window();
    TFieldTraverse& traverse = *Book().GetFieldTraverse(0);
    for (const char* name : {"A", "B", "C"})
        traverse.AddSurvey()->Name = name;
    host.FillSurveysList();
    EXPECT_EQ(SurveyLines(Window()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(host.GetActiveSurvey(), traverse.GetSurvey(0));
    host.SetActiveSurvey(traverse.GetSurvey(1));
    traverse.GetSurvey(1)->Name = "B2";
    host.FillSurveysList();
    EXPECT_EQ(SurveyLines(Window()), (std::vector<std::string>{"A", "B2", "C"}));
    EXPECT_EQ(host.GetActiveSurvey(), traverse.GetSurvey(1));
    traverse.Surveys.resize(1);
    host.FillSurveysList();
    EXPECT_EQ(host.GetActiveSurvey(), traverse.GetSurvey(0));
    EXPECT_TRUE(Window().SurveysListView->Enabled());
    traverse.Surveys.clear();
    host.FillSurveysList();
    EXPECT_EQ(host.GetActiveSurvey(), nullptr);
    EXPECT_FALSE(Window().SurveysListView->Enabled());
}

// The plan's extent is what its view answers: empty for a book without
// drawn points.
TEST_F(BookWindowExchange, ThePlanExtentIsThePlanViewsFullExtent)
{
    OpenWindow();
    TExchangeHost& host = Window();
    EXPECT_TRUE(IsEmptyFlatRect(host.GetPlanFullExtent()));
    Window().SelfContainer->OnGetFullExtent = [](TObject*, TFlatRect& R) { R = {1, 4, 3, 2}; };
    const TFlatRect extent = host.GetPlanFullExtent();
    EXPECT_EQ(extent.Left, 1);
    EXPECT_EQ(extent.Top, 4);
    EXPECT_EQ(extent.Right, 3);
    EXPECT_EQ(extent.Bottom, 2);
}

// Each export item of the "Файл" menu starts its own export: after the
// options (accepted) it asks for a file of its own type, proposing the
// book's name with that type's extension (cancelled here).
TEST_F(BookWindowExchange, TheExportItemsStartTheirExports)
{
    OpenWindow();
    const char* const filters[] = {
        "Текстовые файлы (*.txt)|*.txt",
        "Обменные файлы AutoCad (*.dxf)|*.dxf",
        "Шейп-файлы ArcView (*.shp)|*.shp",
    };
    const char* const proposals[] = {"Безымянный.txt", "Безымянный.dxf", "Безымянный.shp"};
    for (int item = 1; item <= 3; ++item) {
        SCOPED_TRACE(item);
        Responder.Requests.clear();
        Responder.Answers = {{mrOk, {}}};
        Window().MenuExport->Items(item)->Click();
        ASSERT_EQ(Responder.Requests.size(), 2u);
        EXPECT_EQ(Responder.Requests[0].Text, "TExportToTextOptionsForm");
        EXPECT_EQ(Responder.Requests[1].Kind, TModalKind::FileSaveDialog);
        EXPECT_EQ(Window().ExportSaveDialog.Filter, filters[item - 1]);
        EXPECT_EQ(Responder.Requests[1].Fields.at("FileName"), proposals[item - 1]);
    }
}

} // namespace
