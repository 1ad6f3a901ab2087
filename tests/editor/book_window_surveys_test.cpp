// The surveys page of the book window: the list of surveys, adding and
// deleting surveys and survey points, and the survey parameters.

#include "book_window_fixture.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/grids/rich_grid.h"
#include "controls/trees/tree_selector.h"
#include "platform/forms/actions.h"
#include "platform/widgets/group_box.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/system/timers.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/traverse_point.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace {

// A first traverse, and a second one of four elements: stations "1", "2",
// "3" and the leg into the end point (rows 0 to 8 of the stations grid).
class BookWindowSurveys : public BookWindowTest {
protected:
    // The window is opened before the traverse is built, so RefreshBook and SetActiveFieldTraverse
    // run afterwards to bring it into the window, and processEvents lets the events they queue run
    // before any test body starts.
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().AddFieldTraverse();
        T->Name = "Ход № 2";
        for (int i = 0; i < 3; ++i)
            T->AddStation();
        // Stations get names one past their index, so station 0 is "1" and station 2 is "3"; the
        // selector checks in ThePageShowsTheSurvey rely on these names.
        for (int i = 0; i < 3; ++i)
            T->GetStation(i)->SetNumber(std::to_string(i + 1));
        Window().RefreshBook();
        Window().SetActiveFieldTraverse(T);
        QCoreApplication::processEvents();
    }

    // A survey of T with points named Names, shown on the surveys page.
    TSurvey* AddSurvey(const std::vector<std::string>& Names)
    {
        // Each new survey stands on station 0 and gets one point per name, in order; page index 2
        // is made active and FillSurveysList is called so the list view holds the survey before
        // the test drives the window.
        TSurvey* survey = T->AddSurvey();
        survey->Name = "Съемка";
        survey->SetFromStation(T->GetStation(0));
        for (const std::string& name : Names)
            survey->AddSurveyPoint()->SetNumber(name);
        Window().PageControl->SetActivePageIndex(2);
        Window().FillSurveysList();
        return survey;
    }
    // Display names come back in point order, so a test can compare a whole survey against a list
    // such as {"1", "3"}.
    std::vector<std::string> Names(const TSurvey& Survey)
    {
        std::vector<std::string> names;
        for (const auto& point : Survey.SurveyPoints)
            names.push_back(point->GetDisplayName());
        return names;
    }
    // OnUpdate is called with the action as sender, so Enabled is recomputed from the window's
    // current state before a test reads it.
    void Update(TAction* Action) { Action->OnUpdate(Action); }
    // An action as the window runs it: its state updated first.
    void Run(TAction* Action)
    {
        Update(Action);
        Action->Execute();
    }

    TFieldTraverse* T = nullptr;
};

TEST_F(BookWindowSurveys, TheFirstSurveyStandsOnTheCurrentRowsStandingPoint)
{
    // Row pair k: the standing point is station k's source; on the end
    // side's row the leg into the end point is skipped as aiming point.
    struct Case {
        int Row;
        TCustomGeoPoint* Standing;
        TCustomGeoPoint* Aiming;
    };
    // Rows 2, 6 and 8 cover the first station, a middle one and the end side; in every case the
    // expected aiming point is the element just before the standing one, from the begin point
    // before station 0 to station 2 before the end point.
    const Case cases[] = {
        {2, T->GetStation(0), T->BeginPoint.get()},
        {6, T->GetStation(2), T->GetStation(1)},
        {8, T->EndPoint.get(), T->GetStation(2)},
    };
    // Nonzero corrections on the traverse let each case check that the new survey takes its
    // HorzAngleCorrection and LengthCorrection from T.
    T->HorzAngleCorrection = 0.001;
    T->LengthCorrection = 0.05;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        // Clearing the surveys and refilling the list makes every case add a first survey, since a
        // later one would copy the previous survey instead of reading the row.
        T->Surveys.clear();
        Window().FillSurveysList();
        Window().PointsRichGrid->SetRow(c.Row);
        Run(Window().AddSurvey);
        // ASSERT rather than EXPECT, so the dereference on the next line never runs when no survey
        // was added.
        ASSERT_EQ(T->GetSurveyCount(), 1);
        const TSurvey& survey = *T->GetSurvey(0);
        EXPECT_EQ(survey.GetFromStation(), c.Standing);
        EXPECT_EQ(survey.AimingStation, c.Aiming);
        EXPECT_EQ(survey.HorzAngleCorrection, 0.001);
        EXPECT_EQ(survey.LengthCorrection, 0.05);
    }
    // After the last case the surveys page is expected to be active, the new item's caption open
    // for editing and the book marked modified.
    EXPECT_EQ(Window().PageControl->ActivePageIndex(), 2);
    EXPECT_TRUE(Window().SurveysListView->IsEditing());
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowSurveys, LaterSurveysCopyTheLastOneAndAreNumberedOn)
{
    Window().PointsRichGrid->SetRow(4);
    Run(Window().AddSurvey);
    // Changing the aiming point and vertical correction of the first survey after it was made
    // shows whether later surveys copy its current values.
    T->GetSurvey(0)->AimingStation = T->GetStation(2);
    T->GetSurvey(0)->VertAngleCorrection = 0.002;
    Run(Window().AddSurvey);
    // Row 0 is selected before the third add, yet the third survey is expected to keep standing on
    // station 1, the point the first survey took from row 4.
    Window().PointsRichGrid->SetRow(0);
    Run(Window().AddSurvey);
    ASSERT_EQ(T->GetSurveyCount(), 3);
    const TSurvey& third = *T->GetSurvey(2);
    // The name is numbered by position: the third survey becomes "Съемка № 3", and it holds just
    // point "1".
    EXPECT_EQ(third.Name, "Съемка № 3");
    EXPECT_EQ(Names(third), std::vector<std::string>{"1"});
    EXPECT_EQ(third.GetFromStation(), T->GetStation(1));
    EXPECT_EQ(third.AimingStation, T->GetStation(2));
    EXPECT_EQ(third.VertAngleCorrection, 0.002);
    EXPECT_EQ(Window().SurveysListView->Selected()->Index(), 2);
    EXPECT_EQ(Window().SurveysListView->Selected()->Caption(), "Съемка № 3");
    EXPECT_EQ(Window().SurveyPointRichGrid->RowCount(), 1);
}

TEST_F(BookWindowSurveys, ANewPointFollowsThePreviousNameElseItsRow)
{
    struct Case {
        std::vector<std::string> Before;
        std::string Expected;
    };
    // After "10", "11" comes "12"; after "1", "2", "П" the expected name is "3", one past the last
    // numeric name; with "A1" alone or with no points the expected name is "1".
    const Case cases[] = {{{"10", "11"}, "12"}, {{"A1"}, "1"}, {{"1", "2", "П"}, "3"}, {{}, "1"}};
    for (const Case& c : cases) {
        T->Surveys.clear();
        TSurvey* survey = AddSurvey(c.Before);
        Run(Window().AddSurveyPoint);
        ASSERT_EQ(survey->GetSurveyPointCount(), int(c.Before.size()) + 1);
        EXPECT_EQ(Names(*survey).back(), c.Expected);
        // The grid cursor is expected on the new last row, count − 1, for example row 2 after
        // adding to {"10", "11"}.
        EXPECT_EQ(Window().SurveyPointRichGrid->Row(), survey->GetSurveyPointCount() - 1);
    }
}

TEST_F(BookWindowSurveys, TheListKeepsItsIndexElseSelectsTheLastItem)
{
    for (int i = 0; i < 3; ++i)
        AddSurvey({"1"});
    TListItems& items = Window().SurveysListView->Items();
    // Selecting index 2 before refilling checks that FillSurveysList keeps a selected index that
    // still exists after a fourth survey is added.
    Window().SurveysListView->SetSelected(items.Item(2));
    T->AddSurvey()->Name = "Четвертая";
    Window().FillSurveysList();
    ASSERT_EQ(items.Count(), 4);
    EXPECT_EQ(Window().SurveysListView->Selected()->Index(), 2);
    // Only the first survey is left, so the old index 2 is gone and the selection is expected to
    // fall to the last item, index 0.
    T->Surveys.erase(T->Surveys.begin() + 1, T->Surveys.end());
    Window().FillSurveysList();
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(Window().SurveysListView->Selected()->Index(), 0);
    // With no surveys at all, the list view is expected to be disabled.
    T->Surveys.clear();
    Window().FillSurveysList();
    EXPECT_FALSE(Window().SurveysListView->Enabled());
}

TEST_F(BookWindowSurveys, AStaleSelectionDeletesOnlyExistingRows)
{
    TSurvey* survey = AddSurvey({"1", "2", "3"});
    // With edit mode down, SelectedSurveyPointRows drives the delete; of rows 7, 1 and 5 only row
    // 1 exists among three points, so only "2" goes and the stale rows are ignored.
    Window().EditModeButton->SetDown(true);
    Window().SelectedSurveyPointRows = {7, 1, 5};
    Run(Window().DelSurveyPoint);
    EXPECT_EQ(Names(*survey), (std::vector<std::string>{"1", "3"}));
    // The selection is expected to be emptied after the delete, leaving no stale rows behind.
    EXPECT_TRUE(Window().SelectedSurveyPointRows.empty());
    EXPECT_EQ(Window().SurveyPointRichGrid->RowCount(), 2);
}

TEST_F(BookWindowSurveys, DeletingTheLastPointLeavesNoRowsAndDisablesTheDeletes)
{
    TSurvey* survey = AddSurvey({"1"});
    Window().SurveyPointRichGrid->SetRow(0);
    // With one point and its row current, deletion is enabled; once the point is gone, both
    // deletes are expected to be disabled while adding stays enabled.
    Update(Window().DelSurveyPoint);
    EXPECT_TRUE(Window().DelSurveyPoint->Enabled());
    Run(Window().DelSurveyPoint);
    EXPECT_EQ(survey->GetSurveyPointCount(), 0);
    EXPECT_EQ(Window().SurveyPointRichGrid->RowCount(), 0);
    Update(Window().DelSurveyPoint);
    Update(Window().DelAllSurveyPoint);
    Update(Window().AddSurveyPoint);
    EXPECT_FALSE(Window().DelSurveyPoint->Enabled());
    EXPECT_FALSE(Window().DelAllSurveyPoint->Enabled());
    EXPECT_TRUE(Window().AddSurveyPoint->Enabled());
}

TEST_F(BookWindowSurveys, DeletingAllPointsAsksFirst)
{
    TSurvey* survey = AddSurvey({"1", "2"});
    // Responder answers the window's dialogs in queue order: mrCancel keeps both points, and the
    // question text is checked before the mrOk run removes them.
    Responder.Answers = {{mrCancel, {}}};
    Run(Window().DelAllSurveyPoint);
    EXPECT_EQ(survey->GetSurveyPointCount(), 2);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "Удалить?");
    Responder.Answers = {{mrOk, {}}};
    Run(Window().DelAllSurveyPoint);
    EXPECT_EQ(survey->GetSurveyPointCount(), 0);
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowSurveys, ACancelledReferenceQuestionChangesNothing)
{
    TSurvey* survey = AddSurvey({"1", "2"});
    // A survey of a later traverse stands on point "2".
    TFieldTraverse* later = Book().AddFieldTraverse();
    // The later traverse's survey stands on point "2", so deleting it raises a second question
    // after "Удалить?"; mrOk then mrCancel confirms the delete but refuses to break the reference.
    later->AddSurvey()->SetFromStation(survey->GetSurveyPoint(1));
    // Modified is cleared so the final check shows that none of the three cancelled deletes marked
    // the book modified.
    Window().SetModified(false);
    Responder.Answers = {{mrOk, {}}, {mrCancel, {}}};
    // Refusing the reference question is expected to throw EAbort and leave both the points and
    // the later survey's standing point as they were.
    EXPECT_THROW(Run(Window().DelAllSurveyPoint), EAbort);
    EXPECT_EQ(survey->GetSurveyPointCount(), 2);
    EXPECT_EQ(later->GetSurvey(0)->GetFromStation(), survey->GetSurveyPoint(1));
    // Row 1 is the referenced point, so one queued mrCancel answers the reference question for the
    // single-point delete.
    Window().SurveyPointRichGrid->SetRow(1);
    Responder.Answers = {{mrCancel, {}}};
    EXPECT_THROW(Run(Window().DelSurveyPoint), EAbort);
    EXPECT_EQ(survey->GetSurveyPointCount(), 2);
    Responder.Answers = {{mrCancel, {}}};
    // Deleting the survey that holds the referenced point is likewise expected to ask and to abort
    // on cancel.
    EXPECT_THROW(Run(Window().DelSurvey), EAbort);
    EXPECT_EQ(T->GetSurveyCount(), 1);
    EXPECT_FALSE(Window().GetModified());
}

TEST_F(BookWindowSurveys, DeletingASurveyNeedsNoConfirmation)
{
    AddSurvey({"1"});
    AddSurvey({"2"});
    // With two surveys, DelSurvey removes one without any dialog, and the list view follows with
    // one item.
    Run(Window().DelSurvey);
    EXPECT_TRUE(Responder.Requests.empty());
    ASSERT_EQ(T->GetSurveyCount(), 1);
    EXPECT_EQ(Window().SurveysListView->Items().Count(), 1);
}

TEST_F(BookWindowSurveys, TheInstrumentHeightRecalculatesWithoutTheRedrawTimer)
{
    // The standing station at height 100; the point sighted level 10 m away.
    T->BeginPoint->SetPosition({0, 0});
    // With height 100, instrument height 1, a level sight and zero vane height, the point comes
    // out at 101; raising the instrument to 1.5 moves it to 101.5.
    T->BeginPoint->SetHeight(100);
    T->AimingBeginPoint->SetPosition({0, 100});
    TSurvey* survey = AddSurvey({"1"});
    survey->SetFromStation(T->BeginPoint.get());
    survey->AimingStation = T->AimingBeginPoint.get();
    survey->InstrumentHeight = 1;
    TSurveyPoint* point = survey->GetSurveyPoint(0);
    point->SetLength(10);
    point->SetVertAngle(0);
    point->SetVaneHeight(0);
    survey->Recalculate();
    Window().FillSurveysList();
    ASSERT_NEAR(point->GetCalcHeight(), 101, 1e-9);
    // The timer is disabled and Modified is cleared, so the checks below show that the height edit
    // recalculates at once without starting the timer.
    Window().Timer->SetEnabled(false);
    Window().SetModified(false);

    Window().InstrHeightEdit->SetValue(1.5);
    // OnModify is invoked by hand with mrExit as the result.
    Window().InstrHeightEdit->OnModify(Window().InstrHeightEdit, mrExit);
    EXPECT_EQ(survey->InstrumentHeight, 1.5);
    EXPECT_NEAR(point->GetCalcHeight(), 101.5, 1e-9);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_FALSE(Window().Timer->Enabled());
    // The limb, like the corrections, also schedules the redraw.
    Window().LimbEdit->OnModify(Window().LimbEdit, mrExit);
    EXPECT_TRUE(Window().Timer->Enabled());
}

TEST_F(BookWindowSurveys, ThePageShowsTheSurvey)
{
    TSurvey* survey = AddSurvey({"1", "2", "3"});
    survey->Name = "Пикеты у дороги";
    survey->AimingStation = T->GetStation(1);
    survey->InstrumentHeight = 1.45;
    // The caption, the height edit and both selectors are filled from the survey: standing station
    // 0 shows as "1" and aiming station 1 as "2".
    Window().ShowSurvey(survey, false);
    EXPECT_EQ(Window().SurveyGroupBox->Caption(), "Параметры съемки \"Пикеты у дороги\"");
    EXPECT_EQ(Window().InstrHeightEdit->GetValueOrNaN(), 1.45);
    // The selectors show the stations under a root "-" until they are
    // filled from the book.
    for (TTreeSelector* selector : {Window().SurveyFromPointComboEdit, Window().SurveyAimingPointTreeSelector}) {
        const TTreeNode* node = selector->GetSelectedNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Parent()->Text(), "-");
        EXPECT_EQ(node->ImageIndex, 1479);
    }
    EXPECT_EQ(Window().SurveyFromPointComboEdit->GetSelectedNode()->Text(), "1");
    EXPECT_EQ(Window().SurveyAimingPointTreeSelector->GetSelectedNode()->Text(), "2");
    // Shown again, the nodes are found rather than added.
    Window().ShowSurvey(survey, false);
    // Two items, root "-" and "1", show that the second ShowSurvey reused the node instead of
    // adding another.
    EXPECT_EQ(Window().SurveyFromPointComboEdit->TreeView()->Items().Count(), 2);
    // A NaN height is expected to show as NaN, and with edit mode down ShowSurvey(..., true) is
    // expected to replace the selection {0, 2} with the current row, 1.
    survey->InstrumentHeight = NaN;
    Window().EditModeButton->SetDown(true);
    Window().SelectedSurveyPointRows = {0, 2};
    Window().SurveyPointRichGrid->SetRow(1);
    Window().ShowSurvey(survey, true);
    EXPECT_TRUE(std::isnan(Window().InstrHeightEdit->GetValueOrNaN()));
    EXPECT_EQ(Window().SelectedSurveyPointRows, std::vector<int>{1});
    // Edit mode is turned off, the window is sized, the parameters tab is chosen and events are
    // processed before the picture is saved, so the page is laid out when it is drawn.
    Window().EditModeButton->SetDown(false);
    Window().resize(900, 500);
    Window().SurveyPageControl->SetActivePage(Window().SurveyParamsTabSheet);
    Window().show();
    QCoreApplication::processEvents();
    SavePicture("surveys_page.png");
}

} // namespace
