// The stations page of the book window: the cell rules through the grids'
// columns, the station of the current row, adding and deleting stations
// with the keys and the row selection, and the exit that keeps the user in
// a refused cell.

#include "book_window_fixture.h"

#include "controls/grids/rich_grid.h"
#include "platform/forms/actions.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// A traverse of four elements: stations "1", "2", "3" and the leg into the
// end point, after a first traverse.
class BookWindowStations : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        First = Book().GetFieldTraverse(0);
        First->BeginPoint->SetNumber("5");
        T = Book().AddFieldTraverse();
        T->Name = "Ход № 2";
        for (int i = 0; i < 3; ++i)
            T->AddStation();
        for (int i = 0; i < 3; ++i)
            T->GetStation(i)->SetNumber(std::to_string(i + 1));
        Window().RefreshBook();
        Window().SetActiveFieldTraverse(T);
        Window().PageControl->SetActivePageIndex(1);
        QCoreApplication::processEvents();
    }

    TRichGrid& Grid() { return *Window().PointsRichGrid; }

    TFieldTraverse* First = nullptr;
    TFieldTraverse* T = nullptr;
};

TEST_F(BookWindowStations, TheRulesReadTheColumnsKindAndTheModeButton)
{
    ASSERT_EQ(Grid().RowCount(), 9);
    TRichGrid* grid = &Grid();
    const int angle = StationColumn(ckAngle);
    const int length = StationColumn(ckLength);
    const int x = StationColumn(ckX);
    EXPECT_TRUE(Window().IsCellUsed(grid, {.Row = 2, .Column = angle}));
    EXPECT_FALSE(Window().IsCellUsed(grid, {.Row = 3, .Column = angle}));
    EXPECT_TRUE(Window().IsCellUsed(grid, {.Row = 3, .Column = length}));
    EXPECT_FALSE(Window().IsCellReadOnly(grid, {.Row = 3, .Column = length}));
    EXPECT_TRUE(Window().IsCellReadOnly(grid, {.Row = 2, .Column = x}));  // not editable by default
    // The end grid's link column: the second traverse may link.
    EXPECT_TRUE(Window().IsCellUsed(Window().EndPointsGrid, {.Row = 0, .Column = 5}));
    Window().EditModeButton->SetDown(true);
    EXPECT_TRUE(Window().IsCellReadOnly(grid, {.Row = 3, .Column = length}));
}

TEST_F(BookWindowStations, TheCurrentRowGivesTheStation)
{
    Grid().SetRow(5);
    EXPECT_EQ(Window().GetActiveStation(), T->GetStation(2));
    Grid().SetRow(8);
    EXPECT_EQ(Window().GetActiveStation(), T->AimingEndPoint.get());
    Window().SetActiveStation(T->GetStation(3));
    EXPECT_EQ(Grid().Row(), 6);
    Window().SetActiveStation(First->GetStation(0));
    EXPECT_EQ(Grid().Row(), 6);
}

TEST_F(BookWindowStations, TheFocusedGridIsTheActiveControl)
{
    Window().FocusGrid(Window().EndPointsGrid);
    EXPECT_EQ(Window().GetFocusedGrid(), Window().EndPointsGrid);
    Window().FocusGrid(&Grid());
    EXPECT_EQ(Window().GetFocusedGrid(), &Grid());
}

TEST_F(BookWindowStations, LinkCaptionNamesThePointAndItsTraverse)
{
    EXPECT_EQ(Window().GetLinkCaption(T->BeginPoint.get()), "");
    EXPECT_EQ(Window().GetLinkedOrSelf(T->BeginPoint.get()), T->BeginPoint.get());
    First->GetStation(0)->SetNumber("12");
    T->BeginPoint->SetLinkedPoint(First->GetStation(0));
    EXPECT_EQ(Window().GetLinkCaption(T->BeginPoint.get()), "12 (Ход № 1)");
    EXPECT_EQ(Window().GetLinkedOrSelf(T->BeginPoint.get()), First->GetStation(0));
}

TEST_F(BookWindowStations, InsertAddsAStationNumberedAfterItsSource)
{
    uint16_t key = VK_INSERT;
    Window().PointsRichGridKeyDown(&Grid(), key, 0);
    ASSERT_EQ(T->GetStationCount(), 5);
    EXPECT_EQ(T->GetStation(3)->Number, "4");
    EXPECT_EQ(Grid().RowCount(), 11);
    EXPECT_EQ(Grid().Row(), 8);
    EXPECT_EQ(Grid().Column(), 0);
    EXPECT_EQ(Grid().Tag, 0);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_EQ(Window().ActiveControl(), &Grid());
}

TEST_F(BookWindowStations, CtrlDeleteDeletesTheStationOfTheCurrentRow)
{
    EXPECT_TRUE((Window().DelTraversePoint->Update(), Window().DelTraversePoint->Enabled()));
    const std::vector<TTraversePoint*> before{T->GetStation(0), T->GetStation(1), T->GetStation(2), T->GetStation(3)};
    Grid().SetRow(4);  // row pair 2: station "2"
    uint16_t key = VK_DELETE;
    Window().PointsRichGridKeyDown(&Grid(), key, ssCtrl);
    ASSERT_EQ(T->GetStationCount(), 3);
    EXPECT_EQ(T->GetStation(1), before[2]);
    EXPECT_EQ(Grid().RowCount(), 7);
    EXPECT_TRUE(Window().GetModified());

    Window().PageControl->SetActivePageIndex(0);
    Window().DelTraversePoint->Update();
    EXPECT_FALSE(Window().DelTraversePoint->Enabled());
}

TEST_F(BookWindowStations, TheSelectionModeDeletesTheSelectedPairsAndSkipsStaleOnes)
{
    const std::vector<TTraversePoint*> before{T->GetStation(0), T->GetStation(1), T->GetStation(2), T->GetStation(3)};
    Window().EditModeButton->SetDown(true);
    Window().SelectedStationRows = {3, 1, 12};
    Window().DelTraversePointExecute(nullptr);
    EXPECT_EQ(T->GetStationCount(), 2);
    EXPECT_EQ(T->GetStation(0), before[1]);
    EXPECT_EQ(T->GetStation(1), before[3]);
    EXPECT_TRUE(Window().SelectedStationRows.empty());
}

TEST_F(BookWindowStations, CancelInAReferenceQuestionDeletesNothing)
{
    TFieldTraverse* third = Book().AddFieldTraverse();
    third->BeginPoint->SetLinkedPoint(T->GetStation(1));
    Grid().SetRow(4);
    Responder.Answers.push_back({.Result = mrCancel, .Fields = {}});
    EXPECT_THROW(Window().DelTraversePointExecute(nullptr), EAbort);
    EXPECT_EQ(T->GetStationCount(), 4);
    EXPECT_EQ(third->BeginPoint->GetLinkedPoint(), T->GetStation(1));
    EXPECT_FALSE(Window().GetModified());
}

TEST_F(BookWindowStations, LeavingARefusedCellKeepsTheUserInIt)
{
    Grid().SetRow(3);
    Grid().SetColumn(2);
    Window().FocusGrid(Window().StartPointsGrid);
    Grid().OnSelectCell = [](TObject*, int, int, bool&) { throw Exception("Неверное значение"); };
    EXPECT_THROW(Window().PointsRichGridExit(&Grid()), Exception);
    EXPECT_EQ(Window().ActiveControl(), &Grid());
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(Grid().Column(), 2);
    EXPECT_EQ(Grid().Tag, 0);
}

} // namespace
