// Finding a book point by its name: the search through the book, one hit
// per press, and the dialog that shows each hit in the book window.

#include "book_window_fixture.h"
#include "test_folders.h"

#include "controls/grids/rich_grid.h"
#include "editor/dialogs/find_point_dialog.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/page_control.h"
#include "survey/field_traverse.h"
#include "survey/known_add_point.h"
#include "survey/survey.h"
#include "survey/traverse_point.h"

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

// Two traverses: the first with the special points "A1", "B", "E", "F",
// stations "11", "2", "3" and the leg "13"; a survey of "П1", "п2", "21"
// and an additional point "K1"; the second with stations "1" and the leg
// "31", a survey of "a1".
class FindPoint : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        TFieldTraverse* first = Book().GetFieldTraverse(0);
        first->AimingBeginPoint->SetNumber("A1");
        first->BeginPoint->SetNumber("B");
        first->EndPoint->SetNumber("E");
        first->AimingEndPoint->SetNumber("F");
        for (int i = 0; i < 3; ++i)
            first->AddStation();
        const char* stations[] = {"11", "2", "3", "13"};
        for (int i = 0; i < 4; ++i)
            first->GetStation(i)->SetNumber(stations[i]);
        TSurvey* survey = first->AddSurvey();
        for (const char* name : {"П1", "п2", "21"})
            survey->AddSurveyPoint()->SetNumber(name);
        AppendAdditionalPoint(std::make_unique<TKnownAddPoint>(first, &Book()))->SetNumber("K1");
        TFieldTraverse* second = Book().AddFieldTraverse();
        second->AddStation();
        second->GetStation(0)->SetNumber("1");
        second->GetStation(1)->SetNumber("31");
        second->AddSurvey()->AddSurveyPoint()->SetNumber("a1");
        Window().RefreshBook();
        QCoreApplication::processEvents();
    }

    // The names of the hits of Text, press by press, until the search
    // fails.
    std::vector<std::string> Walk(const std::string& Text, bool CaseSensitive, bool Substring)
    {
        TPointSearch search;
        const std::string needle = SearchNeedle(Text, CaseSensitive);
        std::vector<std::string> names;
        while (const auto hit = search.FindNext(Book(), needle, CaseSensitive, Substring))
            names.push_back(hit->Point->GetDisplayName());
        return names;
    }
};

TEST_F(FindPoint, TheNamesListedAreSortedOnceEachWithoutTheLegs)
{
    const std::vector<std::string> names = BookPointNames(Book());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "11"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "13"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "31"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "K1"), 1);
}

TEST_F(FindPoint, ASubstringVisitsEveryMatchOnceInBookOrder)
{
    // Special points, stations, surveys, additional points; then the next
    // traverse. The legs "13" and "31" are never found.
    EXPECT_EQ(Walk("1", false, true), (std::vector<std::string>{"A1", "11", "П1", "21", "K1", "1", "a1"}));
    EXPECT_EQ(Walk("a1", false, false), (std::vector<std::string>{"A1", "a1"}));
    EXPECT_EQ(Walk("a1", true, false), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(Walk("п1", false, false), (std::vector<std::string>{"П1"}));
    EXPECT_EQ(Walk("П2", false, false), (std::vector<std::string>{"п2"}));
    EXPECT_EQ(Walk("13", false, false), std::vector<std::string>{});
}

TEST_F(FindPoint, TheDialogFollowsItsHitsThenSaysNotFoundAndRestarts)
{
    TGetSearchNumberDlg dialog(nullptr);
    dialog.Setup(Window());
    dialog.ComboBox->SetText("1");
    dialog.CheckBox2->SetChecked(true);
    dialog.ComboBoxChange(dialog.CheckBox2);

    dialog.OKBtnClick(dialog.OKBtn);  // "A1": the start grid's row 0
    EXPECT_EQ(dialog.OKBtn->Caption(), "Найти еще");
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().TraversePointsTabSheet);
    EXPECT_EQ(Window().StartPointsGrid->Row(), 0);
    dialog.OKBtnClick(dialog.OKBtn);  // "11": the standing row of station 0
    EXPECT_EQ(Window().PointsRichGrid->Row(), 2);
    EXPECT_EQ(Window().PointsRichGrid->Column(), 0);
    dialog.OKBtnClick(dialog.OKBtn);  // "П1": the survey page
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().SurveysTabSheet);
    EXPECT_EQ(Window().SurveyPointRichGrid->Row(), 0);
    dialog.OKBtnClick(dialog.OKBtn);  // "21"
    EXPECT_EQ(Window().SurveyPointRichGrid->Row(), 2);
    dialog.OKBtnClick(dialog.OKBtn);  // "K1"
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().AddPointsTabSheet);
    dialog.OKBtnClick(dialog.OKBtn);  // "1" of the second traverse
    EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 1);
    EXPECT_EQ(Window().PointsRichGrid->Row(), 2);
    dialog.OKBtnClick(dialog.OKBtn);  // "a1"
    EXPECT_TRUE(Responder.Requests.empty());
    dialog.OKBtnClick(dialog.OKBtn);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "Точка с именем 1 не найдена");
    EXPECT_EQ(dialog.OKBtn->Caption(), "Найти");
    dialog.OKBtnClick(dialog.OKBtn);
    EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 0);
    EXPECT_EQ(Window().StartPointsGrid->Row(), 0);
}

TEST_F(FindPoint, FindAgainGoesOnFromTheStationAndAChangeRestarts)
{
    TGetSearchNumberDlg dialog(nullptr);
    dialog.Setup(Window());
    dialog.ComboBox->SetText("11");
    dialog.CheckBox2->SetChecked(true);
    dialog.OKBtnClick(dialog.OKBtn);
    EXPECT_EQ(dialog.Search.TraverseIndex, 0);
    EXPECT_EQ(dialog.Search.Stage, 1);
    // The text changes: the search starts over.
    dialog.ComboBox->SetText("2");
    dialog.ComboBoxChange(dialog.ComboBox);
    EXPECT_EQ(dialog.OKBtn->Caption(), "Найти");
    EXPECT_EQ(dialog.Search.Stage, -4);
    dialog.OKBtnClick(dialog.OKBtn);  // station "2"
    EXPECT_EQ(Window().PointsRichGrid->Row(), 4);
    dialog.OKBtnClick(dialog.OKBtn);  // "п2" of the survey, not "2" again
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().SurveysTabSheet);
    EXPECT_EQ(Window().SurveyPointRichGrid->Row(), 1);
    dialog.resize(245, 119);
    dialog.show();
    QCoreApplication::processEvents();
    dialog.grab().save(PicturePath("find_point_dialog.png"));
}

TEST_F(FindPoint, TheEntryReturnsTheNameOnlyForOK)
{
    std::string name = "old";
    Responder.BeforeAnswer = [](const TModalRequest&) { ShownForm<TGetSearchNumberDlg>()->ComboBox->SetText("B"); };
    Responder.Answers = {{mrCancel, {}}};
    FindBookPoint(Window(), name);
    EXPECT_EQ(name, "");
    Responder.Answers = {{mrOk, {}}};
    FindBookPoint(Window(), name);
    EXPECT_EQ(name, "B");
}

} // namespace
