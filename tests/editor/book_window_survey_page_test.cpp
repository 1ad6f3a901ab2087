// The surveys page's own handlers: the surveys list (checks, renaming,
// keys, reordering under the reference rule, dragging items), the pickets
// grid (cells, edits, the Return walk, Delete, dragging rows), the choice
// of the standing and aiming points, and the page as the user sees it.

#include "book_window_fixture.h"
#include "keys_on_focus.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "controls/grids/rich_grid.h"
#include "controls/edits/text_edits.h"
#include "controls/trees/tree_selector.h"
#include "editor/additional_points/point_selectors.h"
#include "editor/window/scope_exit.h"
#include "editor/pages/survey_order.h"
#include "editor/pages/survey_point_cells.h"
#include "editor/pages/survey_point_transfer.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_box.h"
#include "platform/widgets/check_list_box.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/group_box.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/widgets/label.h"
#include "platform/widgets/list_view.h"
#include "platform/files/memory_stream.h"
#include "platform/widgets/page_control.h"
#include "platform/system/timers.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"
#include "controls/text/group_panels.h"
#include "survey/field_traverse.h"
#include "survey/settled_book.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/traverse_point.h"
#include "survey/value_text.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The book's traverse stands on the begin point at (0, 0) and aims at the
// aiming begin point at (100, 0); its surveys are named S1, S2, ... and
// shown on the surveys page, whose pickets tab is open.
class SurveyPage : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        T->BeginPoint->SetPosition({0, 0});
        T->AimingBeginPoint->SetPosition({100, 0});
        Window().Timer->SetEnabled(false);
        Window().resize(900, 500);
        Window().show();
        Window().PageControl->SetActivePageIndex(2);
        Window().SurveyPageControl->SetActivePage(Window().SurveyPointsTabSheet);
        QCoreApplication::processEvents();
    }

    // A survey on the begin point aiming at the aiming begin point, with
    // pickets Names; the picket i turned by i tenths of a radian, i + 10
    // long.
    TSurvey* AddSurvey(const std::vector<std::string>& Names)
    {
        TSurvey* survey = T->AddSurvey();
        survey->Name = "S" + std::to_string(T->GetSurveyCount());
        survey->SetFromStation(T->BeginPoint.get());
        survey->AimingStation = T->AimingBeginPoint.get();
        for (size_t i = 0; i < Names.size(); ++i) {
            TSurveyPoint* point = survey->AddSurveyPoint();
            point->SetNumber(Names[i]);
            point->SetHorzAngle(0.1 * double(i));
            point->SetLength(10 + double(i));
        }
        survey->Recalculate();
        return survey;
    }
    // The page refilled with Index the current survey; not modified.
    void Show(int Index)
    {
        Window().FillSurveysList();
        Window().SurveysListView->SetSelected(Window().SurveysListView->Items().Item(Index));
        Window().SetModified(false);
        Window().Timer->SetEnabled(false);
        QCoreApplication::processEvents();
    }
    static std::vector<std::string> Names(const TSurvey& Survey)
    {
        std::vector<std::string> names;
        for (const auto& point : Survey.SurveyPoints)
            names.push_back(point->GetDisplayName());
        return names;
    }
    std::vector<std::string> SurveyNames() const
    {
        std::vector<std::string> names;
        for (const auto& survey : T->Surveys)
            names.push_back(survey->Name);
        return names;
    }
    // The row selection mode switched on, Rows selected in the grid.
    void SelectRows(const std::vector<int>& Rows)
    {
        Window().EditModeButton->SetDown(true);
        Window().EditModeButtonClick(Window().EditModeButton);
        Window().SelectedSurveyPointRows = Rows;
    }
    // The grid column showing Kind; -1 when it is not shown.
    int ColumnOf(int Kind) const
    {
        const auto& columns = Window().SurveyPointColumns;
        const auto found = std::find(columns.begin(), columns.end(), Kind);
        return found == columns.end() ? -1 : int(found - columns.begin());
    }
    static TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
    static void Run(TAction* Action)
    {
        Action->Update();
        Action->Execute();
    }
    TGeodesyBookForm& Window() const { return *GeodesyBookForm; }

    TFieldTraverse* T = nullptr;
};

// ------------------------------------------------------------ surveys list

TEST(SurveyOrder, SelectedSurveysMoveWithinTheBounds)
{
    struct Case {
        std::vector<int> Selected;
        int Delta;
        std::vector<int> Order;
    };
    const Case cases[] = {
        {{2}, 1, {0, 2, 1, 3}},
        {{0, 2}, 1, {0, 2, 1, 3}},        // the first stays at the top, the other comes right below
        {{0, 1}, 1, {0, 1, 2, 3}},
        {{1, 3}, -1, {0, 2, 1, 3}},       // the last stays at the bottom
        {{0}, -1, {1, 0, 2, 3}},
        {{1, 3}, 3, {1, 3, 0, 2}},        // a drop three places up
        {{0, 1}, -2, {2, 3, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovedSurveyOrder(4, c.Selected, c.Delta), c.Order) << c.Selected.size() << " by " << c.Delta;
}

// Four surveys; S2 stands on S1's picket "1". Each move starts from S1..S4.
TEST_F(SurveyPage, SurveysMoveUnderTheReferenceRule)
{
    for (int i = 0; i < 4; ++i)
        AddSurvey({"1", "2"});
    T->GetSurvey(1)->SetFromStation(T->GetSurvey(0)->GetSurveyPoint(0));
    struct Case {
        std::vector<int> Selected;
        int Delta;
        std::vector<std::string> Order;
        std::string Refusal;
    };
    const Case cases[] = {
        {{0}, -1, {"S1", "S2", "S3", "S4"},
         "Невозможно переместить пикет \"S2\", так как его точка стояния ссылается на точку \"1\" пикета \"S1\", "
         "который будет находиться ниже в списке пикетов"},
        {{0, 2}, 1, {"S1", "S3", "S2", "S4"}, ""},
        {{1, 3}, -1, {"S1", "S3", "S2", "S4"}, ""},
    };
    for (const Case& c : cases) {
        std::sort(T->Surveys.begin(), T->Surveys.end(), [](const auto& a, const auto& b) { return a->Name < b->Name; });
        Show(c.Selected[0]);
        Window().EditModeButton->SetDown(true);
        Window().EditModeButtonClick(Window().EditModeButton);
        for (int i : c.Selected)
            Window().SurveysListView->Items().Item(i)->SetSelected(true);
        Responder.Requests.clear();
        Window().MoveSurveys(c.Delta);
        EXPECT_EQ(SurveyNames(), c.Order);
        if (c.Refusal.empty()) {
            EXPECT_TRUE(Responder.Requests.empty());
            EXPECT_TRUE(Window().GetModified());
            // The moved surveys stay selected in their new places.
            std::vector<std::string> selected;
            for (int i = 0; i < 4; ++i)
                if (Window().SurveysListView->Items().Item(i)->Selected())
                    selected.push_back(Window().SurveysListView->Items().Item(i)->Caption());
            EXPECT_EQ(selected.size(), c.Selected.size());
        } else {
            ASSERT_EQ(Responder.Requests.size(), 1u);
            EXPECT_EQ(Responder.Requests[0].Text, c.Refusal);
            EXPECT_FALSE(Window().GetModified());
        }
    }
    // The aiming point names "наведения".
    std::sort(T->Surveys.begin(), T->Surveys.end(), [](const auto& a, const auto& b) { return a->Name < b->Name; });
    T->GetSurvey(1)->SetFromStation(T->BeginPoint.get());
    T->GetSurvey(3)->AimingStation = T->GetSurvey(2)->GetSurveyPoint(1);
    std::vector<TSurvey*> order{T->GetSurvey(0), T->GetSurvey(1), T->GetSurvey(3), T->GetSurvey(2)};
    EXPECT_EQ(SurveyOrderViolation(order),
              "Невозможно переместить пикет \"S4\", так как его точка наведения ссылается на точку \"2\" пикета "
              "\"S3\", который будет находиться ниже в списке пикетов");
}

// A drag of the item S4 dropped on S2 moves it up by the difference of
// their rows.
TEST_F(SurveyPage, ASurveyDroppedOnAnotherTakesItsPlace)
{
    for (int i = 0; i < 4; ++i)
        AddSurvey({"1"});
    Show(3);
    Window().EditModeButton->SetDown(true);
    Window().EditModeButtonClick(Window().EditModeButton);
    TCustomListView& list = *Window().SurveysListView;
    const TPoint from = Centre(list.Items().Item(3)->DisplayRect(drBounds));
    const TPoint to = Centre(list.Items().Item(1)->DisplayRect(drBounds));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &list, {from.X, from.Y - 8}, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &list, to, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &list, to));
    Window().SurveysListViewMouseDown(&list, mbLeft, ssLeft, from.X, from.Y);
    EXPECT_EQ(SurveyNames(), (std::vector<std::string>{"S1", "S4", "S2", "S3"}));
    EXPECT_EQ(Window().Tag, 0);
    EXPECT_EQ(Window().DraggedSurveyItem, nullptr);
    EXPECT_TRUE(Window().GetModified());
    // A press on empty space keeps the selection (the silent abort).
    EXPECT_THROW(Window().SurveysListViewMouseDown(&list, mbLeft, ssLeft, 5, list.Height() - 3), EAbort);
}

TEST_F(SurveyPage, ChecksAndCaptionsGoIntoTheSurvey)
{
    AddSurvey({"1"});
    AddSurvey({"1"});
    Show(1);
    TListItem* item = Window().SurveysListView->Items().Item(0);
    item->SetChecked(false);
    EXPECT_FALSE(T->GetSurvey(0)->Visible);
    EXPECT_TRUE(T->GetSurvey(1)->Visible);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_TRUE(Window().Timer->Enabled());
    Window().SetModified(false);
    Window().SurveysListView->Items().Item(1)->SetCaption("Вдоль дороги");
    EXPECT_EQ(T->GetSurvey(1)->Name, "Вдоль дороги");
    EXPECT_EQ(Window().SurveyGroupBox->Caption(), "Параметры съемки [Вдоль дороги]");
    EXPECT_TRUE(Window().GetModified());
    // Without a current item nothing is taken.
    Window().SurveysListView->SetSelected(nullptr);
    item->SetChecked(true);
    EXPECT_FALSE(T->GetSurvey(0)->Visible);
}

TEST_F(SurveyPage, KeysOfTheList)
{
    AddSurvey({"1"});
    Show(0);
    TGeodesyBookForm& w = Window();
    const auto press = [&w](uint16_t Key, TShiftState Shift) {
        uint16_t key = Key;
        w.SurveysListViewKeyDown(w.SurveysListView, key, Shift);
    };
    press(VK_INSERT, ssShift);
    EXPECT_EQ(T->GetSurveyCount(), 1);
    press(VK_INSERT, 0);
    EXPECT_EQ(T->GetSurveyCount(), 2);
    // The new survey's caption is being edited: no key acts meanwhile.
    ASSERT_TRUE(w.SurveysListView->IsEditing());
    press(VK_INSERT, 0);
    EXPECT_EQ(T->GetSurveyCount(), 2);
    w.SurveysListView->EndEditing(true);
    press(VK_DELETE, ssCtrl | ssShift);
    EXPECT_EQ(T->GetSurveyCount(), 2);
    press(VK_DELETE, ssCtrl);
    EXPECT_EQ(T->GetSurveyCount(), 1);
    press(VK_F2, 0);
    EXPECT_TRUE(w.SurveysListView->IsEditing());
    EXPECT_EQ(w.EditSurveyAction->ShortCut(), ShortCut('M', ssCtrl | ssAlt));
}

TEST_F(SurveyPage, CommandsAreOfferedAsTheListAllows)
{
    for (int i = 0; i < 3; ++i)
        AddSurvey({"1"});
    TGeodesyBookForm& w = Window();
    struct Case {
        int Page;
        std::vector<int> Selected;  // the first is the current item
        bool Up, Down, Rename;
    };
    const Case cases[] = {
        {2, {0}, false, true, true},
        {2, {2}, true, false, true},
        {2, {1}, true, true, true},
        {2, {0, 2}, true, true, true},
        {1, {0, 2}, false, false, false},
        {1, {1}, true, false, false},
    };
    for (const Case& c : cases) {
        Show(c.Selected[0]);
        w.EditModeButton->SetDown(c.Selected.size() > 1);
        w.EditModeButtonClick(w.EditModeButton);
        for (int i : c.Selected)
            w.SurveysListView->Items().Item(i)->SetSelected(true);
        w.PageControl->SetActivePageIndex(c.Page);
        for (TAction* action : {w.SurveyUp, w.SurveyDown, w.EditSurveyAction, w.ParamsSurvey})
            action->Update();
        EXPECT_EQ(w.SurveyUp->Enabled(), c.Up) << c.Page << " " << c.Selected[0];
        EXPECT_EQ(w.SurveyDown->Enabled(), c.Down) << c.Page << " " << c.Selected[0];
        EXPECT_EQ(w.EditSurveyAction->Enabled(), c.Rename) << c.Page << " " << c.Selected[0];
        EXPECT_EQ(w.ParamsSurvey->Enabled(), c.Page == 2);
    }
}

TEST_F(SurveyPage, WithoutASurveyTheGridIsEmptyAndDisabled)
{
    AddSurvey({"1", "2"});
    Show(0);
    EXPECT_TRUE(Window().SurveyPointRichGrid->Enabled());
    EXPECT_EQ(Window().SurveyPointRichGrid->RowCount(), 2);
    T->Surveys.clear();
    Window().FillSurveysList();
    EXPECT_FALSE(Window().SurveyPointRichGrid->Enabled());
    EXPECT_EQ(Window().SurveyPointRichGrid->RowCount(), 0);
}

// ------------------------------------------------------------ pickets grid

// The picket's texts by kind, what an accepted text writes and what Delete
// leaves: at 10 m straight ahead of (0, 0) towards (100, 0).
TEST_F(SurveyPage, PicketCellsByKind)
{
    TSurveyPoint& p = *AddSurvey({"7"})->GetSurveyPoint(0);
    EXPECT_EQ(SurveyPointCellText(p, ckNumber), "7");
    EXPECT_EQ(SurveyPointCellText(p, ckX), NumberText(10));
    EXPECT_EQ(SurveyPointCellText(p, ckDl), NumberText(10));
    EXPECT_EQ(SurveyPointCellText(p, ckLength), p.GetLengthText());
    EXPECT_EQ(SurveyPointCellText(p, ckFa), "");
    struct Case {
        int Kind;
        std::string Text;
        double Value;
        std::string Shown;      // the cell's text afterwards
        std::string Cleared;    // after Delete
    };
    const Case cases[] = {
        {ckNumber, "12а", 0, "12а", ""},
        {ckLength, "25", 25, NumberText(25), ""},
        {ckDl, "", NaN, "", ""},
        {ckX, "3", 3, NumberText(3), ""},
        {ckH, "101.5", 101.5, NumberText(101.5), ""},
        {ckVaneHeight, "1.2", 1.2, NumberText(1.2), ""},
        {ckType, "Колодец", 0, "Колодец", ""},
    };
    for (const Case& c : cases) {
        SetSurveyPointCell(p, c.Kind, {.Text = c.Text, .Value = c.Value, .ValueOrNaN = c.Value});
        EXPECT_EQ(SurveyPointCellText(p, c.Kind), c.Shown) << c.Kind;
        ClearSurveyPointCell(p, c.Kind);
        EXPECT_EQ(SurveyPointCellText(p, c.Kind), c.Cleared) << c.Kind;
    }
    p.KindCode = 12;
    SetSurveyPointCell(p, ckType, {.Text = "Колодец"});
    EXPECT_EQ(p.KindCode, -1);
    p.KindCode = 12;
    SetSurveyPointCell(p, ckType, {.Text = "Колодец"});
    EXPECT_EQ(p.KindCode, 12);  // the same description keeps the code
}

TEST_F(SurveyPage, AnEmptyAngleEditorEmptiesTheAngleAndANewCodeTextForgetsTheCode)
{
    SurveyPointColumnLayouts[ckType].Visible = 1;
    TSurvey* survey = AddSurvey({"1", "2"});
    Show(0);
    TSurveyPoint* point = survey->GetSurveyPoint(1);
    ASSERT_NEAR(point->GetHorzAngle(), 0.1, 1e-9);
    TRichGrid& grid = *Window().SurveyPointRichGrid;
    std::string text = point->GetHorzAngleText();
    Window().AngleEditDefault->SetRadians(UndefinedValue);
    Window().SurveyPointRichGridStopEdit(&grid, 1, ColumnOf(ckAngle), text, true);
    EXPECT_EQ(text, "");
    EXPECT_EQ(point->HorzAngle, UndefinedValue);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_TRUE(Window().Timer->Enabled());

    point->KindCode = 5;
    text = "";
    Window().ComplexEditDefault->SetText("Столб");
    Window().SurveyPointRichGridStopEdit(&grid, 1, ColumnOf(ckType), text, true);
    EXPECT_EQ(point->KindDescription, "Столб");
    EXPECT_EQ(point->KindCode, -1);
    // Delete on the code clears it again.
    grid.SetColumn(ColumnOf(ckType));
    grid.SetRow(1);
    uint16_t key = VK_DELETE;
    Window().SurveyPointGridKeyDown(&grid, key, 0);
    EXPECT_EQ(point->KindDescription, "");
}

// The same text accepted again recalculates nothing and marks nothing.
TEST_F(SurveyPage, TheSameTextChangesNothing)
{
    TSurvey* survey = AddSurvey({"1"});
    Show(0);
    std::string text = "1";
    Window().ComplexEditDefault->SetText("1");
    Window().SurveyPointRichGridStopEdit(Window().SurveyPointRichGrid, 0, ColumnOf(ckNumber), text, true);
    EXPECT_FALSE(Window().GetModified());
    EXPECT_EQ(survey->GetSurveyPoint(0)->Number, "1");
}

// With Return walking on, accepting a cell goes to the next editable one;
// past the last editable cell of the last picket a picket is appended, but
// not when no column may be edited at all.
TEST_F(SurveyPage, TheReturnWalkAppendsPicketsWhileACellCanBeEdited)
{
    struct Case {
        bool Editable;
        int Column;  // accepted on the last of two pickets; kinds 0, 1, 2, 4, 7 are editable
        int Count, Row, Next;
    };
    const Case cases[] = {
        {true, 1, 2, 1, 2},
        {true, 4, 3, 2, 0},
        {false, 4, 2, 1, 4},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < ColumnKindCount; ++kind)
            SurveyPointColumnLayouts[kind].Editable = c.Editable ? DefaultSurveyPointColumnLayouts[kind].Editable : 0;
        T->Surveys.clear();
        TSurvey* survey = AddSurvey({"1", "2"});
        Show(0);
        TRichGrid& grid = *Window().SurveyPointRichGrid;
        ASSERT_EQ(GetColumnKind(Window().SurveyPointColumns, 4), ckVaneHeight);
        grid.SetColumn(c.Column);
        grid.SetRow(1);
        Window().GotoNextCellPending = true;
        std::string text;
        Window().FloatEditDefault->SetText("1.5");
        Window().AngleEditDefault->SetRadians(0.5);
        Window().SurveyPointRichGridStopEdit(&grid, 1, c.Column, text, true);
        EXPECT_EQ(survey->GetSurveyPointCount(), c.Count) << c.Column;
        EXPECT_EQ(grid.Row(), c.Row) << c.Column;
        EXPECT_EQ(grid.Column(), c.Next) << c.Column;
        EXPECT_FALSE(Window().GotoNextCellPending);
    }
}

// Rows selected as 3 then 1, dropped below the last row, end the survey in
// that order and stay selected.
TEST_F(SurveyPage, RowsDroppedBelowTheLastMoveToTheEnd)
{
    TSurvey* survey = AddSurvey({"1", "2", "3", "4"});
    Show(0);
    TRichGrid& grid = *Window().SurveyPointRichGrid;
    grid.SetRow(2);
    SelectRows({2, 0});
    const TPoint from = Centre(grid.GetCellRect(0, 2));
    const TRect last = grid.GetCellRect(0, 3);
    const TPoint below{from.X, last.Bottom + 10};
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &grid, {from.X, from.Y + 8}, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &grid, below, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &grid, below));
    Window().SurveyPointRichGridMouseDown(&grid, mbLeft, ssLeft, from.X, from.Y);
    EXPECT_EQ(Names(*survey), (std::vector<std::string>{"2", "4", "3", "1"}));
    EXPECT_EQ(Window().SelectedSurveyPointRows, (std::vector<int>{2, 3}));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(Window().Tag, 0);
    EXPECT_TRUE(Window().GetModified());
    // Over the current row nothing would be dropped; over another row it
    // would.
    bool accept = true;
    Window().SurveyPointRichGridDragOver(&grid, &grid, from.X, Centre(grid.GetCellRect(0, 3)).Y, dsDragMove, accept);
    EXPECT_FALSE(accept);
    Window().SurveyPointRichGridDragOver(&grid, &grid, from.X, Centre(grid.GetCellRect(0, 1)).Y, dsDragMove, accept);
    EXPECT_TRUE(accept);
    Window().SurveyPointRichGridDragOver(&grid, Window().SurveysListView, from.X, from.Y, dsDragMove, accept);
    EXPECT_FALSE(accept);
}

// A press on a selected row other than the current one drags the whole
// selection: rows 2 and 3 dropped below the last end the survey.
TEST_F(SurveyPage, APressOnASelectedRowBesideTheCurrentDragsTheSelection)
{
    TSurvey* survey = AddSurvey({"1", "2", "3", "4"});
    Show(0);
    TRichGrid& grid = *Window().SurveyPointRichGrid;
    grid.SetRow(0);
    SelectRows({1, 2});
    const TPoint from = Centre(grid.GetCellRect(0, 2));
    const TPoint below{from.X, grid.GetCellRect(0, 3).Bottom + 10};
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &grid, {from.X, from.Y + 8}, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &grid, below, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &grid, below));
    const TPoint offset = grid.ClientOffset();
    QWidget* viewport = grid.Tree()->viewport();
    PressForQueuedRelease(viewport, viewport->mapFrom(&grid, QPoint(from.X + offset.X, from.Y + offset.Y)));
    EXPECT_EQ(Names(*survey), (std::vector<std::string>{"1", "4", "2", "3"}));
    EXPECT_EQ(Window().SelectedSurveyPointRows, (std::vector<int>{2, 3}));
    EXPECT_EQ(Window().Tag, 0);
}

// ------------------------------------------- pickets onto another survey

// Pickets at distinct readings: i tenths of a radian, i + 10 m, code i.
TEST_F(SurveyPage, CopiedPicketsJoinTheTargetWithTheSourceValues)
{
    TSurvey* source = AddSurvey({"1", "2", "3"});
    TSurvey* target = AddSurvey({"10"});
    for (int i = 0; i < 3; ++i) {
        source->GetSurveyPoint(i)->KindCode = i;
        source->GetSurveyPoint(i)->KindDescription = "Код " + std::to_string(i);
    }
    Show(0);
    TRichGrid& grid = *Window().SurveyPointRichGrid;
    grid.SetRow(2);
    SelectRows({2, 0});
    // Dragged from row 3 onto the second survey with Ctrl held.
    SetAsyncKeyStateOverride([](uint16_t Key) { return Key == VK_CONTROL; });
    const TOnExit keysUp([] { SetAsyncKeyStateOverride(nullptr); });
    TCustomListView& list = *Window().SurveysListView;
    const TPoint from = Centre(grid.GetCellRect(0, 2));
    const TPoint onTarget =
        grid.ScreenToClient(list.ClientToScreen(Centre(list.Items().Item(1)->DisplayRect(drBounds))));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &grid, {from.X, from.Y + 8}, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &grid, onTarget, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &grid, onTarget));
    Window().SurveyPointRichGridMouseDown(&grid, mbLeft, ssLeft, from.X, from.Y);

    EXPECT_EQ(Names(*source), (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_EQ(Names(*target), (std::vector<std::string>{"10", "3", "1"}));
    for (const auto& [copy, original] : {std::pair{1, 2}, std::pair{2, 0}}) {
        const TSurveyPoint& c = *target->GetSurveyPoint(copy);
        const TSurveyPoint& o = *source->GetSurveyPoint(original);
        EXPECT_NE(c.Id, o.Id);
        EXPECT_NEAR(c.GetHorzAngle(), 0.1 * original, 1e-9);
        EXPECT_EQ(c.Length, 10 + original);
        EXPECT_NEAR(const_cast<TSurveyPoint&>(c).GetPosition().X, const_cast<TSurveyPoint&>(o).GetPosition().X, 1e-6);
        EXPECT_NEAR(const_cast<TSurveyPoint&>(c).GetPosition().Y, const_cast<TSurveyPoint&>(o).GetPosition().Y, 1e-6);
        EXPECT_EQ(c.KindCode, original);
        EXPECT_EQ(c.KindDescription, "Код " + std::to_string(original));
    }
    EXPECT_EQ(Window().GetActiveSurvey(), target);
    EXPECT_EQ(Window().SelectedSurveyPointRows, (std::vector<int>{1, 2}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_TRUE(Window().GetModified());
}

// The second survey stands on the first one's picket "1": moving that
// picket into it is refused before anything changes.
TEST_F(SurveyPage, AMoveThatBreaksAReferenceChangesNothing)
{
    TSurvey* source = AddSurvey({"1", "2"});
    TSurvey* target = AddSurvey({"10"});
    target->SetFromStation(source->GetSurveyPoint(0));
    Show(0);
    SelectRows({1, 0});
    TMemoryStream before;
    Book().SaveToStream(before);
    try {
        TransferSurveyPoints(*source, Window().SelectedSurveyPointRows, *target, true);
        FAIL() << "moved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Невозможно переместить, так как съемка S2 ссылается на пикет 1");
    }
    TMemoryStream after;
    Book().SaveToStream(after);
    ASSERT_EQ(after.GetSize(), before.GetSize());
    EXPECT_TRUE(std::equal(before.Memory(), before.Memory() + before.GetSize(), after.Memory()));
}

// The first survey stands on (0, 0) aiming at (100, 0), the second on
// (100, 0) aiming back: the picket 10 m straight ahead, at (10, 0) in the
// first, lies at (90, 0) once moved into the second (by a drop without
// Ctrl), and no longer in the first.
TEST_F(SurveyPage, AMovedPicketStandsOnItsNewStation)
{
    TSurvey* source = AddSurvey({"1", "2"});
    TSurvey* target = AddSurvey({});
    target->SetFromStation(T->AimingBeginPoint.get());
    target->AimingStation = T->BeginPoint.get();
    Show(0);
    TSurveyPoint* moved = source->GetSurveyPoint(0);
    ASSERT_NEAR(moved->GetPosition().X, 10, 1e-9);
    SelectRows({0});
    TCustomListView& list = *Window().SurveysListView;
    const TPoint on = Centre(list.Items().Item(1)->DisplayRect(drBounds));
    Window().SurveysListViewDragDrop(&list, Window().SurveyPointRichGrid, on.X, on.Y);
    EXPECT_EQ(Names(*source), std::vector<std::string>{"2"});
    ASSERT_EQ(target->GetSurveyPointCount(), 1);
    EXPECT_EQ(target->GetSurveyPoint(0), moved);
    EXPECT_EQ(moved->Survey, target);
    EXPECT_NEAR(moved->GetPosition().X, 90, 1e-9);
    EXPECT_NEAR(moved->GetPosition().Y, 0, 1e-9);
    EXPECT_EQ(Window().SelectedSurveyPointRows, std::vector<int>{0});
}

// With "Ввод" ticked for X and Y, coordinates typed into the pickets grid
// stand as typed, through the recalculation each edit runs and a later one
// of the whole book: on a picket measured 2000 m off at the reading
// 29°31'17" (from the begin point at (0, 0) aiming at (100, 0), so it lies
// at (1740.343620732, 985.496870506), by hand), X and then Y typed; on a
// new picket, X alone and then Y.
TEST_F(SurveyPage, TypedPicketCoordinatesStandAsTyped)
{
    for (const TColumnKind kind : {ckX, ckY})
        SurveyPointColumnLayouts[kind].Editable = 1;
    TSurvey* survey = AddSurvey({});
    TSurveyPoint* measured = survey->AddSurveyPoint();
    measured->SetNumber("1");
    measured->SetHorzAngle(2 * std::numbers::pi - (29 + 31 / 60.0 + 17 / 3600.0) * std::numbers::pi / 180);
    measured->SetLength(2000);
    survey->Recalculate();
    Show(0);
    ASSERT_NEAR(measured->GetPosition().X, 1740.343620732, 1e-6);
    ASSERT_NEAR(measured->GetPosition().Y, 985.496870506, 1e-6);

    TRichGrid& grid = *Window().SurveyPointRichGrid;
    struct TCase {
        const char* What;
        int Row;
        TColumnKind Kind;
        const char* Keys;
        double X, Y;  // where the picket stands afterwards; NaN: no coordinate
    };
    const TCase cases[] = {
        {"X of the measured picket", 0, ckX, "1740.125\r", 1740.125, 985.496870506},
        {"then its Y", 0, ckY, "985.75\r", 1740.125, 985.75},
        {"X of a new picket", 1, ckX, "-350.25\r", -350.25, NaN},
        {"then its Y", 1, ckY, "1200.75\r", -350.25, 1200.75},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Row == survey->GetSurveyPointCount()) {
            Window().FocusGrid(&grid);
            PressOnFocus(Qt::Key_Insert);
            ASSERT_EQ(survey->GetSurveyPointCount(), c.Row + 1);
        }
        Window().SetModified(false);
        TypeCell(grid, c.Row, ColumnOf(c.Kind), c.Keys);
        EXPECT_TRUE(Window().GetModified());
        RecalculateWholeBook(Book());
        const TModelPoint at = survey->GetSurveyPoint(c.Row)->GetPosition();
        EXPECT_NEAR(at.X, c.X, 1e-6);
        if (std::isnan(c.Y))
            EXPECT_TRUE(std::isnan(at.Y)) << at.Y;
        else
            EXPECT_NEAR(at.Y, c.Y, 1e-6);
    }
    ExpectSettled(Book());
}

// A height typed for a picket stands, whichever of it and the target height
// comes first: on a station of H 121.5 under an instrument 1.5 high, a
// picket with no length is offered the level sight 121.5 + 1.5 - 1.6 =
// 121.4 for the target height 1.6, and 121.3 for 1.7, while nobody gave
// it a height; a typed one stands through the recalculation each edit
// runs, one of the whole book and any later target height.
TEST_F(SurveyPage, TypedPicketHeightStandsOverTheLevelSight)
{
    SurveyPointColumnLayouts[ckH].Editable = 1;
    T->BeginPoint->SetHeight(121.5);
    TSurvey* survey = AddSurvey({});
    survey->InstrumentHeight = 1.5;
    T->Recalculate(T->BeginPoint.get());
    Show(0);

    TRichGrid& grid = *Window().SurveyPointRichGrid;
    struct TStep {
        TColumnKind Kind;
        const char* Keys;
        double H;  // the picket's height afterwards
    };
    struct TCase {
        const char* What;
        std::vector<TStep> Steps;
    };
    const TCase cases[] = {
        {"target height, then H",
         {{ckVaneHeight, "1.6\r", 121.4}, {ckH, "123.456\r", 123.456}, {ckVaneHeight, "1.7\r", 123.456}}},
        {"H, then target height", {{ckH, "130.5\r", 130.5}, {ckVaneHeight, "1.6\r", 130.5}}},
        {"no height given", {{ckVaneHeight, "1.6\r", 121.4}, {ckVaneHeight, "1.7\r", 121.3}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Window().FocusGrid(&grid);
        PressOnFocus(Qt::Key_Insert);
        const int row = survey->GetSurveyPointCount() - 1;
        TSurveyPoint* picket = survey->GetSurveyPoint(row);
        for (const TStep& step : c.Steps) {
            TypeCell(grid, row, ColumnOf(step.Kind), step.Keys);
            EXPECT_NEAR(picket->Height, step.H, 1e-9) << step.Keys;
            RecalculateWholeBook(Book());
            EXPECT_NEAR(picket->Height, step.H, 1e-9) << step.Keys << " recalculated";
        }
    }
    ExpectSettled(Book());
}

// X, Y and H typed for a picket stand as typed, through a recalculation of
// the whole book and a save and a reopen, and its readings are worked back
// to give them: the vertical angle from the height difference of the sight
// (H - station's H - (instrument 1.5 - target 1.6)) over the horizontal
// distance, the slope length over both, the reading (left angles, aiming
// from (0, 0) at (100, 0)) the direction itself. Worked by hand (python3):
// - X 4100.25, Y 1400.75, H 125.432 on a station of H 121.5: 4332.914795493
//   m off at 0.329194857268087, sight 4.032 m up, vertical angle
//   0.000930551147784, slope 4332.916671484;
// - X 30.25, Y 40.5, H 105 on a station of H 100: 50.550098912 m off at
//   0.929273454788014, sight 5.1 m up, 0.100549772938019, 50.806717076;
//   the same with H 126.5 typed first on the station of H 121.5;
// - a picket measured 2000 m off at the reading 29°31'17" with no vertical
//   angle, at (1740.343620732, 985.496870506), H 125.432 typed on the
//   station of H 121.5: it stays, 0.002015997268827 up, slope
//   2000.004064252, the reading kept.
TEST_F(SurveyPage, TypedPicketPlaceAndHeightStandAsTyped)
{
    for (const TColumnKind kind : {ckX, ckY, ckH})
        SurveyPointColumnLayouts[kind].Editable = 1;
    const double measuredReading = (29 + 31 / 60.0 + 17 / 3600.0) * std::numbers::pi / 180;
    struct TStep {
        TColumnKind Kind;
        const char* Keys;
    };
    struct TCase {
        const char* What;
        double StationH;
        bool Measured;  // a picket measured 2000 m off at the reading 29°31'17", else a new one
        std::vector<TStep> Steps;
        double X, Y, H, VertAngle, Length, Reading;
    };
    const TCase cases[] = {
        {"X, Y, target height, H", 121.5, false,
         {{ckX, "4100.25\r"}, {ckY, "1400.75\r"}, {ckVaneHeight, "1.6\r"}, {ckH, "125.432\r"}},
         4100.25, 1400.75, 125.432, 0.000930551147784, 4332.916671484, 0.329194857268087},
        {"target height, X, Y, H", 100, false,
         {{ckVaneHeight, "1.6\r"}, {ckX, "30.25\r"}, {ckY, "40.5\r"}, {ckH, "105\r"}},
         30.25, 40.5, 105, 0.100549772938019, 50.806717076, 0.929273454788014},
        {"target height, H, X, Y", 121.5, false,
         {{ckVaneHeight, "1.6\r"}, {ckH, "126.5\r"}, {ckX, "30.25\r"}, {ckY, "40.5\r"}},
         30.25, 40.5, 126.5, 0.100549772938019, 50.806717076, 0.929273454788014},
        {"H typed on a measured picket", 121.5, true, {{ckVaneHeight, "1.6\r"}, {ckH, "125.432\r"}},
         1740.343620732, 985.496870506, 125.432, 0.002015997268827, 2000.004064252, measuredReading},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        T->BeginPoint->SetHeight(c.StationH);
        TSurvey* survey = AddSurvey({});
        survey->InstrumentHeight = 1.5;
        if (c.Measured) {
            TSurveyPoint* measured = survey->AddSurveyPoint();
            measured->SetHorzAngle(2 * std::numbers::pi - measuredReading);
            measured->SetLength(2000);
        }
        T->Recalculate(T->BeginPoint.get());
        const int index = T->GetSurveyCount() - 1;
        Show(index);
        TRichGrid& grid = *Window().SurveyPointRichGrid;
        if (!c.Measured) {
            Window().FocusGrid(&grid);
            PressOnFocus(Qt::Key_Insert);
        }
        ASSERT_GE(survey->GetSurveyPointCount(), 1);
        for (const TStep& step : c.Steps)
            TypeCell(grid, 0, ColumnOf(step.Kind), step.Keys);

        const auto expectAsTyped = [&c](TSurveyPoint& Picket) {
            EXPECT_NEAR(Picket.GetPosition().X, c.X, 1e-8);
            EXPECT_NEAR(Picket.GetPosition().Y, c.Y, 1e-8);
            EXPECT_NEAR(Picket.Height, c.H, 1e-8);
            EXPECT_NEAR(Picket.VertAngle, c.VertAngle, 1e-12);
            EXPECT_NEAR(Picket.Length, c.Length, 1e-8);
            EXPECT_NEAR(Picket.HorzAngle, c.Reading, 1e-12);
        };
        {
            SCOPED_TRACE("typed");
            expectAsTyped(*survey->GetSurveyPoint(0));
        }
        RecalculateWholeBook(Book());
        {
            SCOPED_TRACE("recalculated");
            expectAsTyped(*survey->GetSurveyPoint(0));
        }
        Book().SaveToFile(Path("typed.vgb"));
        Window().LoadBook(Path("typed.vgb"), nullptr, false);
        T = Book().GetFieldTraverse(0);
        RecalculateWholeBook(Book());
        {
            SCOPED_TRACE("saved, opened again and recalculated");
            expectAsTyped(*T->GetSurvey(index)->GetSurveyPoint(0));
        }
        ExpectSettled(Book());
        Window().PageControl->SetActivePageIndex(2);
        Window().SurveyPageControl->SetActivePage(Window().SurveyPointsTabSheet);
    }
}

// --------------------------------------------------------- parameters

TEST_F(SurveyPage, TheStandingPointIsChosenFromThePointsAboveTheSurvey)
{
    TSurvey* first = AddSurvey({"1"});
    TSurvey* second = AddSurvey({"2"});
    Show(1);
    TTreeSelector& selector = *Window().SurveyFromPointComboEdit;
    Window().SurveyFromPointComboEditDropDown(&selector);
    std::vector<TCustomGeoPoint*> offered;
    TTreeNodes& nodes = selector.TreeView()->Items();
    for (int i = 0; i < nodes.Count(); ++i)
        if (TCustomGeoPoint* point = PointOfNode(nodes.Item(i)))
            offered.push_back(point);
    const auto has = [&offered](TCustomGeoPoint* P) { return std::find(offered.begin(), offered.end(), P) != offered.end(); };
    EXPECT_TRUE(has(T->BeginPoint.get()));
    EXPECT_TRUE(has(first->GetSurveyPoint(0)));
    EXPECT_FALSE(has(second->GetSurveyPoint(0)));
    EXPECT_EQ(PointOfNode(selector.GetSelectedNode()), T->BeginPoint.get());
    // Only point nodes can be chosen.
    bool allow = true;
    Window().SurveyAimingPointTreeSelectorNodeSelecting(&selector, nodes.GetFirstNode(), allow);
    EXPECT_FALSE(allow);
    // Standing on the first survey's picket at (10, 0), still aiming at
    // (100, 0): the picket 11 m straight ahead lies at (21, 0).
    TTreeNode* picket = nullptr;
    for (int i = 0; i < nodes.Count(); ++i)
        if (PointOfNode(nodes.Item(i)) == first->GetSurveyPoint(0))
            picket = nodes.Item(i);
    second->GetSurveyPoint(0)->SetLength(11);
    Window().SurveyFromPointComboEditNodeSelected(&selector, picket);
    EXPECT_EQ(second->GetFromStation(), first->GetSurveyPoint(0));
    EXPECT_NEAR(second->GetSurveyPoint(0)->GetPosition().X, 21, 1e-9);
    EXPECT_NEAR(second->GetSurveyPoint(0)->GetPosition().Y, 0, 1e-9);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_TRUE(Window().Timer->Enabled());
    // The aiming point likewise: aiming back at (0, 0) from (10, 0).
    TTreeSelector& aiming = *Window().SurveyAimingPointTreeSelector;
    Window().SurveyAimingPointTreeSelectorDropDown(&aiming);
    TTreeNodes& aimingNodes = aiming.TreeView()->Items();
    for (int i = 0; i < aimingNodes.Count(); ++i)
        if (PointOfNode(aimingNodes.Item(i)) == T->BeginPoint.get())
            Window().SurveyAimingPointTreeSelectorNodeSelected(&aiming, aimingNodes.Item(i));
    EXPECT_EQ(second->AimingStation, T->BeginPoint.get());
    EXPECT_NEAR(second->GetSurveyPoint(0)->GetPosition().X, -1, 1e-9);
}

// The arrow of "Точка стояния" clicked for the survey below one of many
// pickets, standing on the last of them: the picker fills its tree, finds
// the standing point among the nodes, shows it and paints its rows. That
// steps over each node a few times at most: with a thousand pickets more
// the nodes stepped over grow by at most two thousand, where a walk from
// the first node for every node read would add over a million.
TEST_F(SurveyPage, ThePickerOfManyPicketsStepsOverEachNodeAFewTimes)
{
    constexpr int MorePickets = 1000;
    TSurvey* many = AddSurvey({});
    TSurvey* below = AddSurvey({"1"});
    Show(1);
    Window().SurveyPageControl->SetActivePage(Window().SurveyParamsTabSheet);
    TTreeSelector& picker = *Window().SurveyFromPointComboEdit;
    TTreeNodes& nodes = picker.TreeView()->Items();
    const auto visitsToOpen = [&] {
        for (int i = 0; i < MorePickets; ++i)
            many->AddSurveyPoint()->SetNumber(std::to_string(many->GetSurveyPointCount()));
        TSurveyPoint* last = many->GetSurveyPoint(many->GetSurveyPointCount() - 1);
        below->SetFromStation(last);
        const long long before = nodes.NodeVisits();
        TControl& arrow = *picker.Button();
        ClickAt(&arrow, {arrow.Width() / 2, arrow.Height() / 2});
        EXPECT_TRUE(picker.DroppedDown());
        EXPECT_EQ(PointOfNode(picker.GetSelectedNode()), last);
        const long long visits = nodes.NodeVisits() - before;
        PressOnFocus(Qt::Key_Escape);
        EXPECT_FALSE(picker.DroppedDown());
        return visits;
    };
    const long long first = visitsToOpen();
    EXPECT_LE(visitsToOpen() - first, 2 * MorePickets);
}

TEST_F(SurveyPage, SelectorLabelsAreRedWhileFocused)
{
    TGeodesyBookForm& w = Window();
    w.SurveyPointSelectorEnter(w.SurveyAimingPointTreeSelector);
    EXPECT_EQ(w.LabelSurveyAimingPoint->Font().Color, clRed);
    EXPECT_EQ(w.LabelSurveyAimingPoint->Caption(), "Точка наведения:");
    w.SurveyPointSelectorExit(w.SurveyAimingPointTreeSelector);
    EXPECT_EQ(w.LabelSurveyAimingPoint->Font().Color, clWindowText);
    EXPECT_NE(w.LabelSurveyFromPoint->Font().Color, clRed);
}

// Three surveys stand on the begin point, whose instrument height is 1.55,
// and follow it until one of their own is typed. Each has a picket 10 m
// (slope) away at +30 degrees with a vane of 2.00, seen from a point at
// 150.00: H = 150 + 10 sin 30° + i - 2 = 153 + i (the same as d tan v with
// d = 10 cos 30° = 8.6603 and tan 30° = 0.57735), so 154.55 with the
// station's 1.55 and 154.45 with 1.45 of the survey's own. The same 1.45
// typed into survey after survey is each one's own, whether the survey is
// then left for another or its aiming point is chosen, while the others
// keep following their station; a field merely passed through changes
// nothing. The book file keeps the surveys' values.
TEST_F(SurveyPage, ATypedInstrumentHeightIsTheSurveysOwn)
{
    T->BeginPoint->InstrumentHeight = 1.55;
    T->BeginPoint->Height = 150;
    std::vector<TSurvey*> surveys;
    for (const char* name : {"1", "2", "3"}) {
        TSurvey* survey = AddSurvey({name});
        survey->GetSurveyPoint(0)->SetVertAngle(std::numbers::pi / 6);
        survey->GetSurveyPoint(0)->SetVaneHeight(2);
        surveys.push_back(survey);
    }
    ASSERT_NEAR(surveys[2]->GetSurveyPoint(0)->Height, 154.55, 1e-9);
    Show(0);
    Window().SurveyPageControl->SetActivePage(Window().SurveyParamsTabSheet);
    QCoreApplication::processEvents();
    TFloatEdit& edit = *Window().InstrHeightEdit;
    TCustomListView& list = *Window().SurveysListView;
    const auto expectHeight = [&](int Survey, double Height) {
        SCOPED_TRACE(Survey);
        EXPECT_EQ(surveys[size_t(Survey)]->InstrumentHeight, Height);
        EXPECT_NEAR(surveys[size_t(Survey)]->GetSurveyPoint(0)->Height, 153 + Height, 1e-9);
    };

    // Passed through, the field stores nothing.
    ClickInto(edit);
    TypeOnFocus("\t");
    EXPECT_FALSE(Window().GetModified());
    expectHeight(0, 1.55);

    // Typed, then the third survey chosen and this one again.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ClickListItem(list, i);
        TypeOver(edit, "1.45\r");
        ClickListItem(list, 2);
        expectHeight(2, 1.55);
        EXPECT_EQ(edit.GetValueOrNaN(), 1.55);
        ClickListItem(list, i);
        EXPECT_EQ(edit.GetValueOrNaN(), 1.45);
        expectHeight(i, 1.45);
    }

    // Typed, then the aiming point chosen from the selector's tree.
    ClickListItem(list, 2);
    TypeOver(edit, "1.45");
    ClickInto(*Window().SurveyAimingPointTreeSelector);
    PressOnFocus(Qt::Key_F4);
    PressOnFocus(Qt::Key_Down);
    PressOnFocus(Qt::Key_Down);
    PressOnFocus(Qt::Key_Return);
    EXPECT_NE(surveys[2]->AimingStation, T->AimingBeginPoint.get());
    EXPECT_EQ(edit.GetValueOrNaN(), 1.45);
    expectHeight(2, 1.45);

    Book().SaveToFile(Path("book.vgb"));
    TGeodesyBook loaded;
    loaded.LoadFromFile(Path("book.vgb"));
    for (const auto& survey : loaded.GetFieldTraverse(0)->Surveys) {
        EXPECT_EQ(survey->InstrumentHeight, 1.45);
        EXPECT_EQ(static_cast<TTraversePoint*>(survey->GetFromStation())->InstrumentHeight, 1.55);
        survey->Recalculate();
        EXPECT_NEAR(survey->GetSurveyPoint(0)->Height, 154.45, 1e-9);
    }
}

// The limb typed into two surveys in turn is each one's own: 10°00'00" is
// pi / 18, and the two alike pickets turn alike, off the aiming line.
TEST_F(SurveyPage, TheSameLimbTypedIntoTwoSurveysIsStoredInBoth)
{
    TSurvey* first = AddSurvey({"1"});
    TSurvey* second = AddSurvey({"1"});
    Show(0);
    Window().SurveyPageControl->SetActivePage(Window().SurveyParamsTabSheet);
    QCoreApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        ClickListItem(*Window().SurveysListView, i);
        TypeOver(*Window().LimbEdit, "10 00 00\t");
    }
    for (const TSurvey* survey : {first, second})
        EXPECT_NEAR(survey->Limb, std::numbers::pi / 18, 1e-12);
    const TModelPoint turned = second->GetSurveyPoint(0)->GetPosition();
    EXPECT_NEAR(std::abs(turned.Y), 10 * std::sin(std::numbers::pi / 18), 1e-4);
    EXPECT_NEAR(first->GetSurveyPoint(0)->GetPosition().Y, turned.Y, 1e-9);
}

// Surveys take left angles: the reading of a picket turned 0.1 rad from
// the aiming line is 2 pi - 0.1, and the leg runs at pi + pi - 0.1. Read as
// a right angle the same reading puts the leg at 0.1. Only a change of the
// choice is an edit.
TEST_F(SurveyPage, RightAnglesAndCoordinatesOnly)
{
    TSurvey* survey = AddSurvey({"1", "2"});
    Show(0);
    TSurveyPoint* point = survey->GetSurveyPoint(1);  // 11 m long
    // The reading is kept to the second: 11 m sideways within 0.1 mm.
    ASSERT_NEAR(point->GetPosition().Y, -11 * std::sin(0.1), 1e-4);
    ASSERT_EQ(Window().LeftRightRadioPanel->ItemIndex(), 1);
    Window().LeftRightRadioPanel->SetItemIndex(1);
    EXPECT_FALSE(Window().GetModified());
    Window().LeftRightRadioPanel->SetItemIndex(0);
    EXPECT_FALSE(survey->AnglesAreLeft);
    EXPECT_NEAR(point->GetPosition().Y, 11 * std::sin(0.1), 1e-4);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_EQ(Window().LeftRightRadioPanel->Caption(), "Измеренные углы");

    Window().SetModified(false);
    Window().SurveyFixedXYZCheckBox->SetChecked(true);
    EXPECT_TRUE(survey->FixedXYZ);
    EXPECT_TRUE(Window().GetModified());
    // Coordinates only: the angle cells may not be edited any more.
    EXPECT_TRUE(Window().IsCellReadOnly(Window().SurveyPointRichGrid, {.Row = 0, .Column = ColumnOf(ckAngle)}));
    EXPECT_FALSE(Window().IsCellReadOnly(Window().SurveyPointRichGrid, {.Row = 0, .Column = ColumnOf(ckNumber)}));
}

// ------------------------------------------------------------ the page

TEST_F(SurveyPage, ThePicketsTabShowsTheSurvey)
{
    TSurvey* survey = AddSurvey({"101", "102", "103", "104"});
    survey->Name = "Вдоль дороги";
    survey->GetSurveyPoint(2)->KindDescription = "Колодец";
    AddSurvey({"201"});
    Show(0);
    TRichGrid& grid = *Window().SurveyPointRichGrid;
    grid.SetRow(1);
    Window().FocusGrid(&grid);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.GetCellText(grid.Items().Item(2), ColumnOf(ckNumber)), "103");
    EXPECT_EQ(grid.GetCellText(grid.Items().Item(3), ColumnOf(ckLength)), survey->GetSurveyPoint(3)->GetLengthText());
    EXPECT_EQ(Window().SurveysListView->Columns().Items(0)->Caption(), "Съемки");
    SavePicture("survey_pickets_page.png");
}

// A click on a survey made while the window was busy in a loop of its own
// (its press and release kept as records, handed on once that loop ended):
// the press starts the wait that tells a click from a drag when its release
// has been seen and gone, and the window system reports the button up. The
// wait ends at once, the click selects its survey, the mouse is held by no
// control, and a plain click after it (on the tab "Параметры съемки") acts.
// Closing the window while a press waits ends the wait, so nothing keeps
// the program from ending.
TEST_F(SurveyPage, AClickMadeWhileTheWindowIsBusyLeavesTheMouseWorking)
{
    for (int i = 0; i < 3; ++i)
        AddSurvey({"1"});
    Show(0);
    SelectRows({});
    TCustomListView& list = *Window().SurveysListView;
    {
        const TInputLoopScope busy;
        ClickListItem(list, 1);
    }
    Settle();
    EXPECT_EQ(Window().GetActiveSurvey(), T->GetSurvey(1));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    TPageControl& tabs = *Window().SurveyPageControl;
    const TRect tab = tabs.TabRect(Window().SurveyParamsTabSheet->TabIndex());
    ClickAt(&tabs, QPoint((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2));
    EXPECT_EQ(Window().SurveyPageControl->ActivePage(), Window().SurveyParamsTabSheet);

    const QPointer<TGeodesyBookForm> form = &Window();
    QTimer::singleShot(0, form, [form] { form->Close(); });
    const TRect item = list.Items().Item(0)->DisplayRect(drBounds);
    QWidget* rows = list.Tree()->viewport();
    QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier,
                      rows->mapFrom(&list, QPoint((item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2)));
    Settle();
    EXPECT_TRUE(form.isNull());
    QWidget elsewhere;
    QTest::mouseRelease(&elsewhere, Qt::LeftButton);
}

// Leaving a survey of many pickets, or a traverse of many stations, with
// the grid's current row on its last row: the grid lays its rows out a few
// times, not once for every row it drops. Every lay-out that changes the
// number of rows moves the range of the grid's scroll bar; these moves are
// counted. At most three: the current row moved onto the rows kept, the
// rows dropped, the rows of what is shown next.
TEST_F(SurveyPage, LeavingALongGridFromItsLastRowLaysItOutAFewTimes)
{
    constexpr int Rows = 1000;
    std::vector<std::string> numbers;
    for (int i = 1; i <= Rows; ++i)
        numbers.push_back(std::to_string(i));
    TSurvey* pickets = AddSurvey(numbers);
    AddSurvey({"1"});
    while (T->GetStationCount() < Rows)
        T->AddStation();
    // Two rows to each station and one more.
    const int otherRows = 2 * Book().AddFieldTraverse()->GetStationCount() + 1;
    Window().RefreshBook();
    auto* traverses = Window().FieldTraverseList->findChild<QListWidget*>();
    const auto clickTraverse = [traverses](int Row) {
        ClickAt(traverses->viewport(), traverses->visualItemRect(traverses->item(Row)).center());
    };
    TRichGrid& surveyGrid = *Window().SurveyPointRichGrid;
    TRichGrid& stationGrid = *Window().PointsRichGrid;
    // The long survey (or traverse) shown, its last row made current by
    // Ctrl+Home and Ctrl+End (the first goes to the first row where none is
    // current yet).
    const auto toLastPicket = [&] {
        clickTraverse(0);
        Window().PageControl->SetActivePageIndex(2);
        Window().SurveyPageControl->SetActivePage(Window().SurveyPointsTabSheet);
        ClickListItem(*Window().SurveysListView, 0);
        Window().FocusGrid(&surveyGrid);
        PressOnFocus(Qt::Key_Home, Qt::ControlModifier);
        PressOnFocus(Qt::Key_End, Qt::ControlModifier);
    };
    const auto toLastStation = [&] {
        Window().PageControl->SetActivePageIndex(1);
        clickTraverse(0);
        Window().FocusGrid(&stationGrid);
        PressOnFocus(Qt::Key_Home, Qt::ControlModifier);
        PressOnFocus(Qt::Key_End, Qt::ControlModifier);
    };
    const struct {
        const char* Leaving;
        std::function<void()> Before;
        TRichGrid& Grid;
        std::function<void()> Leave;
        int RowsAfter;
    } cases[] = {
        {"a click on another survey", toLastPicket, surveyGrid, [&] { ClickListItem(*Window().SurveysListView, 1); }, 1},
        {"a click on another traverse", toLastPicket, surveyGrid, [&] { clickTraverse(1); }, 0},
        {"a new survey", toLastPicket, surveyGrid,
         [&] {
             Window().AddSurvey->Execute();
             Window().SurveysListView->EndEditing(true);
         },
         1},
        {"Ctrl+Del of every row selected", [&] {
             toLastPicket();
             std::vector<int> all(Rows);
             std::iota(all.begin(), all.end(), 0);
             SelectRows(all);
             Window().FocusGrid(&surveyGrid);
         },
         surveyGrid, [] { PressOnFocus(Qt::Key_Delete, Qt::ControlModifier); }, 0},
        {"the stations of a long traverse", toLastStation, stationGrid, [&] { clickTraverse(1); }, otherRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Leaving);
        c.Before();
        ASSERT_EQ(c.Grid.Row(), c.Grid.RowCount() - 1);
        ASSERT_GE(c.Grid.RowCount(), Rows);
        int layouts = 0;
        const QMetaObject::Connection counting = QObject::connect(
            c.Grid.Tree()->verticalScrollBar(), &QScrollBar::rangeChanged, [&layouts] { ++layouts; });
        c.Leave();
        QObject::disconnect(counting);
        EXPECT_EQ(c.Grid.RowCount(), c.RowsAfter);
        EXPECT_LE(layouts, 3);
    }
    EXPECT_EQ(pickets->GetSurveyPointCount(), 0);
}

} // namespace
