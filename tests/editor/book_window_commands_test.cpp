// The book window's window-wide commands: which point is flashed and where,
// the plan's coordinate system taken into the book, help contents, the
// Excel export, the wheel over the views and what entering a page does.

#include "book_window_fixture.h"

#include "containers/container.h"
#include "containers/view_animation.h"
#include "controls/grids/rich_grid.h"
#include "editor/program/html_help_access.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/system/html_help.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/list_view.h"
#include "platform/forms/menus.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/page_control.h"
#include "platform/system/timers.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace {

// A traverse with the begin point at model (250, 20), station "1" at
// (250, 50) and the last element at (250, 100), and a survey of two
// pickets; the plan at one pixel per unit far away from them.
class BookWindowCommands : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        AnimationStyle = 0;
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        T->AddStation();
        T->BeginPoint->Position = {250, 20};
        T->GetStation(0)->Position = {250, 50};
        T->GetStation(1)->Position = {250, 100};
        TSurvey& survey = *T->AddSurvey();
        survey.SetFromStation(T->GetStation(0));
        for (int i = 0; i < 2; ++i)
            survey.AddSurveyPoint();
        Window().RefreshBook();
        Window().FillSurveysList();
        Window().SetModified(false);
        Window().Timer->SetEnabled(false);
        // The survey page's grid shows the survey's pickets, one a row.
        Window().SurveyPointRichGrid->SetRowCount(2);
        QCoreApplication::processEvents();
        Plan().SetViewScale(1);
        Plan().SetViewOrigin({5000, 5000});
    }
    void TearDown() override
    {
        AnimationStyle = 2;
        BookWindowTest::TearDown();
    }

    TContainer& Plan() { return *Window().SelfContainer; }
    static bool Shows(TCustomContainer& View, const TModelPoint& P)
    {
        const TFlatPoint f = View.GetTransformator(0).ModelPointToFlat(P);
        const TFlatRect v = View.GetVisibleRect();
        return f.X >= std::min(v.Left, v.Right) && f.X <= std::max(v.Left, v.Right) &&
               f.Y >= std::min(v.Top, v.Bottom) && f.Y <= std::max(v.Top, v.Bottom);
    }
    // As a menu runs it: updated first.
    static void Run(TAction* Action)
    {
        Action->Update();
        Action->Execute();
    }
    void Focus(TRichGrid* Grid, int Row)
    {
        Window().FocusGrid(Grid);
        Grid->SetRow(Row);
    }

    TFieldTraverse* T = nullptr;
};

TEST_F(BookWindowCommands, TheFlashedPointFollowsThePageAndTheGrid)
{
    TGeodesyBookForm& w = Window();
    TSurvey* survey = T->GetSurvey(0);
    struct Case {
        TTabSheet* Page;
        TRichGrid* Grid;
        int Row;
        TCustomGeoPoint* Expected;
    };
    const Case cases[] = {
        {w.TraversePointsTabSheet, w.StartPointsGrid, 0, T->AimingBeginPoint.get()},
        {w.TraversePointsTabSheet, w.StartPointsGrid, 1, T->BeginPoint.get()},
        {w.TraversePointsTabSheet, w.EndPointsGrid, 0, T->EndPoint.get()},
        {w.TraversePointsTabSheet, w.EndPointsGrid, 1, T->AimingEndPoint.get()},
        // Rows 2 and 3 stand on station 1, measured from the begin point's
        // side: its standing point is station 0's source, the begin point.
        {w.TraversePointsTabSheet, w.PointsRichGrid, 0, T->GetStation(0)->GetSourceStation()},
        {w.TraversePointsTabSheet, w.PointsRichGrid, 2, T->GetStation(1)->GetSourceStation()},
        {w.SurveysTabSheet, w.SurveyPointRichGrid, 1, survey->GetSurveyPoint(1)},
        {w.FieldTraverseTabSheet, w.PointsRichGrid, 0, nullptr},
        {w.PlanTabSheet, w.PointsRichGrid, 0, nullptr},
        {w.AddPointsTabSheet, w.PointsRichGrid, 0, nullptr},
    };
    for (const Case& c : cases) {
        w.PageControl->SetActivePage(c.Page);
        Focus(c.Grid, c.Row);
        EXPECT_EQ(w.GetFlashPoint(), c.Expected) << c.Page->Caption() << " row " << c.Row;
        w.FlashAction->Update();
        const bool enabled = c.Page == w.TraversePointsTabSheet || c.Expected != nullptr;
        EXPECT_EQ(w.FlashAction->Enabled(), enabled) << c.Page->Caption();
    }
    EXPECT_EQ(T->GetStation(1)->GetSourceStation(), T->GetStation(0));
}

TEST_F(BookWindowCommands, AnUncomputedPointIsNotFlashedNorThePageSwitched)
{
    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    Focus(Window().StartPointsGrid, 0);  // the aiming begin point has no position
    ASSERT_TRUE(std::isnan(T->AimingBeginPoint->GetCalcPosition().X));
    const TFlatPoint origin = Plan().ViewOrigin();
    Run(Window().FlashAction);
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().TraversePointsTabSheet);
    EXPECT_EQ(Plan().ViewOrigin().X, origin.X);
    EXPECT_EQ(Plan().ViewOrigin().Y, origin.Y);
}

TEST_F(BookWindowCommands, WithoutAHostViewThePlanPageShowsTheFlashedPoint)
{
    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    Focus(Window().StartPointsGrid, 1);
    ASSERT_FALSE(Shows(Plan(), {250, 20}));
    Run(Window().FlashAction);
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().PlanTabSheet);
    EXPECT_TRUE(Shows(Plan(), {250, 20}));
    // Leaving the stations page remembered its grid for the way back.
    EXPECT_EQ(Window().StationsPageFocus, Window().StartPointsGrid);
}

TEST_F(BookWindowCommands, AHostViewFlashesThereAndThePageStays)
{
    TContainer host(nullptr);
    host.SetBounds(0, 0, 300, 200);
    host.Show();
    QCoreApplication::processEvents();
    host.SetViewScale(1);
    host.SetViewOrigin({-9000, -9000});
    Window().Adapter->SetHostContainer(&host);
    T->BeginPoint->Position = {40, 30};
    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    Focus(Window().StartPointsGrid, 1);
    ASSERT_FALSE(Shows(host, {40, 30}));
    Run(Window().FlashAction);
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().TraversePointsTabSheet);
    EXPECT_TRUE(Shows(host, {40, 30}));
    EXPECT_TRUE(Shows(Plan(), {40, 30}));
    Window().Adapter->SetHostContainer(nullptr);
}

TEST_F(BookWindowCommands, TheCoordinateSystemGoesIntoTheBookOnlyOnOk)
{
    const TSystemAxes axes = Book().SystemAxes;
    Responder.Answers.push_back({mrCancel, {{"RadioButton3", "1"}}});
    Run(Window().OptionsCoordinateSystem);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "TCoordinateSystemForm");
    EXPECT_EQ(Book().SystemAxes, axes);
    EXPECT_EQ(Book().SystemAxesRotation, 0);
    EXPECT_FALSE(Window().GetModified());
    EXPECT_FALSE(Window().Timer->Enabled());

    Responder.Answers.push_back({mrOk, {{"RadioButton3", "1"}, {"AngleEditSystemAxes", "30"}}});
    Run(Window().OptionsCoordinateSystem);
    EXPECT_EQ(Book().SystemAxes, saXleft_Yup);
    EXPECT_NEAR(Book().SystemAxesRotation, std::numbers::pi / 6, 1e-12);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_TRUE(Window().Timer->Enabled());

    // "ОК" with the axes and the rotation as they are changes nothing: no
    // mark, the same bytes.
    Window().SetModified(false);
    const std::string before = Saved();
    Responder.Answers.push_back({mrOk, {}});
    Run(Window().OptionsCoordinateSystem);
    EXPECT_FALSE(Window().GetModified());
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Window().OptionsCoordinateSystem->ShortCut(), ShortCut('C', ssCtrl | ssAlt));
    EXPECT_EQ(Window().MenuItemCoordinateSystem->Caption(), "Настройка системы координат...");
}

TEST_F(BookWindowCommands, TheExcelCommandRunsTheExportsDialog)
{
    Run(Window().ExcelExportAction);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "TExportToXLSForm");
}

// "? → Содержание" answers as F1 does: no help file set, a help file
// that is not there, and one that no viewer on this machine can show (no
// viewer on the search path) each say so in the program's words.
TEST_F(BookWindowCommands, HelpContentsSayWhyHelpCannotBeShown)
{
    const std::string file = Path("KelvoSurvey.chm");
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", Dir.c_str(), 1);
    struct Case {
        const char* Name;
        std::string HelpFile;
        bool Exists;
        std::string Raised;  // the error raised, else the message box's text
    };
    const Case cases[] = {
        {"no help file set", "", false, "Файл справки не задан. Вызов справки не возможен."},
        {"a missing help file", file, false, std::string(HelpFileMissingMessage) + "\r\r(" + file + ")"},
        {"no viewer", file, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HtmlHelpUnload();
        Responder.Requests.clear();
        std::filesystem::remove(file);
        if (c.Exists)
            std::ofstream(file) << "chm";
        Application()->HelpFile = c.HelpFile;
        try {
            Window().N125->Click();
            EXPECT_TRUE(c.Raised.empty()) << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.Raised);
        }
        if (c.Raised.empty()) {
            ASSERT_EQ(Responder.Requests.size(), 1u);
            EXPECT_EQ(Responder.Requests[0].Text, "Справочная система не установлена");
            EXPECT_EQ(Responder.Requests[0].DialogType, mtError);
        } else {
            EXPECT_TRUE(Responder.Requests.empty());
        }
    }
    Application()->HelpFile.clear();
    HtmlHelpUnload();
    ::setenv("PATH", savedPath.c_str(), 1);
}

// The wheel at the middle of a control, in the window's client
// coordinates; whether the window took it.
TEST_F(BookWindowCommands, TheWheelIsTakenOnlyOverThePlanOrTheProfile)
{
    TGeodesyBookForm& w = Window();
    const auto wheel = [&w](TControl* Over) {
        const TPoint centre{Over->Width() / 2, Over->Height() / 2};
        bool handled = false;
        w.FormMouseWheel(&w, 0, -120, w.ScreenToClient(Over->ClientToScreen(centre)), handled);
        return handled;
    };
    w.PageControl->SetActivePage(w.TraversePointsTabSheet);
    QCoreApplication::processEvents();
    EXPECT_FALSE(wheel(w.PointsRichGrid));
    w.PageControl->SetActivePage(w.PlanTabSheet);
    QCoreApplication::processEvents();
    const double scale = Plan().ViewScale();
    EXPECT_TRUE(wheel(w.SelfContainer));
    EXPECT_NE(Plan().ViewScale(), scale);
    w.PageControl->SetActivePage(w.ProfileTabSheet);
    QCoreApplication::processEvents();
    EXPECT_TRUE(wheel(w.ProfileContainer));
}

TEST_F(BookWindowCommands, EnteringAPageAsTheUserDoes)
{
    TGeodesyBookForm& w = Window();
    // The survey added behind the list's back shows when the page is
    // entered; the plan is redrawn; the stations page's grid gets the
    // focus back; the snap mark goes every time.
    T->AddSurvey();
    w.PageControl->SetActivePage(w.TraversePointsTabSheet);
    w.FocusGrid(w.EndPointsGrid);
    w.PageControl->SelectNextPage(true);
    EXPECT_EQ(w.PageControl->ActivePage(), w.SurveysTabSheet);
    EXPECT_EQ(w.SurveysListView->Items().Count(), 2);
    w.SnapMarker = {10, 10};
    w.PageControl->SelectNextPage(true);
    w.PageControl->SelectNextPage(true);
    EXPECT_EQ(w.PageControl->ActivePage(), w.PlanTabSheet);
    EXPECT_TRUE(Plan().IsRefreshPending());
    EXPECT_EQ(w.SnapMarker.X, INT_MAX);
    w.FocusGrid(w.FieldTraverseList);
    w.PageControl->SetActivePage(w.SurveysTabSheet);
    w.PageControl->SelectNextPage(false);
    EXPECT_EQ(w.PageControl->ActivePage(), w.TraversePointsTabSheet);
    EXPECT_EQ(w.GetFocusedGrid(), w.EndPointsGrid);
}

// Entering the additional-points page as the user does puts the selected
// point's editor in anew; the return from a pick on the plan, made by code,
// leaves the editor as it is.
TEST_F(BookWindowCommands, TheAdditionalPointsPageShowsItsEditorOnlyForTheUser)
{
    TGeodesyBookForm& w = Window();
    Run(w.AddPointActions[0]);  // a known point
    w.AddPointsListView->EndEditing(true);
    w.PageControl->SetActivePage(w.SurveysTabSheet);
    w.PageControl->SelectNextPage(true);
    ASSERT_EQ(w.PageControl->ActivePage(), w.AddPointsTabSheet);
    // The panel shown is watched rather than remembered by its address: a
    // panel put in anew may take the address the old one had.
    const QPointer<TPanel> shown = w.AddPointPanel;
    ASSERT_FALSE(shown.isNull());
    w.BeginPlanPick();
    w.EndPlanPick();
    EXPECT_EQ(w.PageControl->ActivePage(), w.AddPointsTabSheet);
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(w.AddPointPanel, shown.data());
    EXPECT_FALSE(w.PageChangedByCode);
    w.PageControl->SelectNextPage(false);
    w.PageControl->SelectNextPage(true);
    EXPECT_TRUE(shown.isNull());
    ASSERT_NE(w.AddPointPanel, nullptr);
    EXPECT_TRUE(w.AddPointPanel->Visible());
}

// The survey's point flashes only from the pickets tab.
TEST_F(BookWindowCommands, ThePicketFlashesFromThePicketsTabOnly)
{
    TGeodesyBookForm& w = Window();
    w.PageControl->SetActivePage(w.SurveysTabSheet);
    Focus(w.SurveyPointRichGrid, 0);
    EXPECT_EQ(w.GetFlashPoint(), T->GetSurvey(0)->GetSurveyPoint(0));
    w.SurveyPageControl->SetActivePage(w.SurveyParamsTabSheet);
    EXPECT_EQ(w.GetFlashPoint(), nullptr);
    w.FlashAction->Update();
    EXPECT_FALSE(w.FlashAction->Enabled());
}

TEST_F(BookWindowCommands, TheSearchRunsTheFindPointDialog)
{
    Run(Window().SearchAction);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "TGetSearchNumberDlg");
    Book().FieldTraverses.clear();
    Window().RefreshBook();
    Window().SearchAction->Update();
    EXPECT_FALSE(Window().SearchAction->Enabled());
}

} // namespace
