// The stations page's cells in the book window: editing through the
// in-place editors, what an accepted or refused text does, the walk on
// Return, Delete, the link popup of the special points, and the page's
// look.
//
// The traverse: aiming begin point A (-100, 0), begin point B (0, 0) at
// height 0, station "1" (S0) and the leg into the end (S1). A-B runs north
// (direction 0); with right angles of 180° and vertical angles of 0 every
// leg runs north too, so a leg of length L puts its point L further up X.

#include "book_window_fixture.h"

#include "controls/angle_edit.h"
#include "controls/float_edit.h"
#include "controls/rich_grid.h"
#include "controls/text_edits.h"
#include "foundation/angles.h"
#include "platform/exceptions.h"
#include "platform/page_control.h"
#include "platform/virtual_keys.h"
#include "survey/field_traverse.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

class BookWindowStationGrids : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        T->AddStation();
        T->AimingBeginPoint->Position = {-100, 0};
        T->BeginPoint->Number = "B";
        T->BeginPoint->Position = {0, 0};
        T->BeginPoint->Height = 0;
        S0 = T->GetStation(0);
        S1 = T->GetStation(1);
        S0->Number = "1";
        for (TTraversePoint* p : {S0, S1}) {
            p->HorzAngle = M_PI;
            p->VertAngle = 0;
        }
        Window().RefreshBook();
        Window().PageControl->SetActivePageIndex(1);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        DefaultAngleMode = 6;
        BookWindowTest::TearDown();
    }

    TRichGrid& Grid() { return *Window().PointsRichGrid; }
    int ColumnOf(TColumnKind Kind)
    {
        const auto& kinds = Window().StationColumns;
        return int(std::find(kinds.begin(), kinds.end(), Kind) - kinds.begin());
    }
    // Opens the editor on a cell of the stations grid.
    void StartEdit(int Row, TColumnKind Kind)
    {
        Grid().SetColumn(ColumnOf(Kind));
        Grid().SetRow(Row);
        Grid().StartEdit(nullptr);
        ASSERT_TRUE(Grid().IsEditing());
    }
    std::string Text(int Row, TColumnKind Kind)
    {
        std::string text;
        Window().PointsRichGridGetCellText(&Grid(), Row, ColumnOf(Kind), text);
        return text;
    }
    // Types a length into the leg row of S0 and accepts it.
    void EnterLength(const std::string& Length)
    {
        StartEdit(1, ckLength);
        Window().FloatEditDefault->SetText(Length);
        Grid().StopEdit(true);
    }

    TFieldTraverse* T = nullptr;
    TTraversePoint* S0 = nullptr;
    TTraversePoint* S1 = nullptr;
};

TEST_F(BookWindowStationGrids, AnAcceptedLengthRecalculatesAndMarksTheBookModified)
{
    EXPECT_EQ(Text(2, ckX), "");
    EnterLength("100");
    EXPECT_EQ(S0->Length, 100);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_EQ(Text(1, ckLength), "100.00");
    EXPECT_EQ(Text(2, ckX), "100.00");
    EXPECT_EQ(Text(2, ckY), "0.00");
    EXPECT_FALSE(Window().GotoNextCellPending);
}

TEST_F(BookWindowStationGrids, TheSameTextChangesNothing)
{
    // A position no recalculation would leave as it is.
    S1->Position = {777, 777};
    StartEdit(2, ckNumber);
    EXPECT_EQ(Window().ComplexEditDefault->Text(), "1");
    Grid().StopEdit(true);
    EXPECT_FALSE(Window().GetModified());
    EXPECT_EQ(S1->Position.X, 777);
    EXPECT_EQ(S0->Number, "1");
}

TEST_F(BookWindowStationGrids, AnEmptyAngleEditorStoresZero)
{
    StartEdit(0, ckAngle);
    Window().AngleEditDefault->SetNone(true);
    Grid().StopEdit(true);
    EXPECT_EQ(S0->HorzAngle, 0);
    EXPECT_EQ(Text(0, ckAngle), "0°00'00\"");
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowStationGrids, TheAngleEditorFollowsTheAngleMode)
{
    struct ModeCase {
        int Mode;
        TAnglePrecision Precision;
        int SecondsDigits;
    };
    for (const ModeCase c : {ModeCase{1, apDegrees, 0}, ModeCase{4, apDegreesMinutes, 0},
                             ModeCase{6, apDegreesMinutesSeconds, 0}, ModeCase{7, apDegreesMinutesSeconds, 1},
                             ModeCase{8, apDegreesMinutesSeconds, 2}, ModeCase{9, apDegreesMinutesSeconds, 3}}) {
        DefaultAngleMode = int8_t(c.Mode);
        StartEdit(1, ckVertAngle);
        EXPECT_EQ(Window().AngleEditDefault->Precision(), c.Precision) << "mode " << c.Mode;
        EXPECT_EQ(Window().AngleEditDefault->SecondsDigits(), c.SecondsDigits) << "mode " << c.Mode;
        Grid().StopEdit(false);
    }
    EXPECT_FALSE(Window().GetModified());
}

TEST_F(BookWindowStationGrids, ReturnWalksToTheNextCell)
{
    Window().GotoNextCellPending = true;
    EnterLength("100");
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Column(), ColumnOf(ckVertAngle));
    EXPECT_FALSE(Window().GotoNextCellPending);
    // A cancelled edit clears the mark and stays.
    Window().GotoNextCellPending = true;
    StartEdit(1, ckVertAngle);
    Grid().StopEdit(false);
    EXPECT_FALSE(Window().GotoNextCellPending);
    EXPECT_EQ(Grid().Column(), ColumnOf(ckVertAngle));
}

TEST_F(BookWindowStationGrids, DeleteClearsTheCellAndRecalculates)
{
    S1->Length = 50;
    EnterLength("100");
    ASSERT_EQ(S1->Position.X, 150);
    Window().SetModified(false);
    Grid().SetColumn(ColumnOf(ckLength));
    Grid().SetRow(1);
    uint16_t key = VK_DELETE;
    Window().PointsRichGridKeyDown(&Grid(), key, 0);
    EXPECT_TRUE(std::isnan(S0->Length));
    EXPECT_EQ(Text(1, ckLength), "");
    // S1 hangs on S0, which has no position now.
    EXPECT_TRUE(std::isnan(S1->Position.X));
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowStationGrids, TheFirstTraverseCanLinkToNothing)
{
    Window().FocusGrid(Window().StartPointsGrid);
    Window().StartPointsGrid->SetRow(1);
    Window().ComplexEditDefaultButtonClick(nullptr);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "(Нет)\n");
}

TEST_F(BookWindowStationGrids, ALinkToAnEarlierTraverseMovesTheTraverse)
{
    // The second traverse starts from the first one's begin point B at
    // (500, 600): its station "1" goes 100 m north of it.
    T->BeginPoint->Position = {500, 600};
    TFieldTraverse* second = Book().AddFieldTraverse();
    second->AimingBeginPoint->Position = {400, 600};
    second->BeginPoint->Position = {0, 0};
    TTraversePoint* station = second->GetStation(0);
    station->HorzAngle = M_PI;
    station->VertAngle = 0;
    station->Length = 100;
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(second);
    Window().PageControl->SetActivePageIndex(1);
    Window().FocusGrid(Window().StartPointsGrid);
    Window().StartPointsGrid->SetRow(1);
    Responder.Answers.push_back({mrOk, {{"Caption", "B"}}});
    Window().ComplexEditDefaultButtonClick(nullptr);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "(Нет)\nХод № 1\n  Начальная точка наведения\n  B\n  1\n"
                                          "  Конечная точка стояния\n  Конечная точка наведения\n");
    EXPECT_EQ(second->BeginPoint->GetLinkedPoint(), T->BeginPoint.get());
    EXPECT_EQ(station->Position.X, 600);
    EXPECT_EQ(station->Position.Y, 600);
    EXPECT_EQ(Window().ComplexEditDefault->Text(), "B (Ход № 1)");
    EXPECT_TRUE(Window().GetModified());
    std::string text;
    Window().StartPointsGridGetCellText(Window().StartPointsGrid, 1, 5, text);
    EXPECT_EQ(text, "B (Ход № 1)");
}

// A model setter that refuses the change raises: nothing is recalculated
// and the book stays unmodified. Here the link would close a cycle.
TEST_F(BookWindowStationGrids, ARefusedLinkChangesNothing)
{
    TFieldTraverse* second = Book().AddFieldTraverse();
    T->BeginPoint->SetLinkedPoint(second->BeginPoint.get());
    TTraversePoint* station = second->GetStation(0);
    station->Position = {777, 777};
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(second);
    Window().SetModified(false);
    Window().FocusGrid(Window().StartPointsGrid);
    Window().StartPointsGrid->SetRow(1);
    Responder.Answers.push_back({mrOk, {{"Caption", "B"}}});
    EXPECT_THROW(Window().ComplexEditDefaultButtonClick(nullptr), Exception);
    EXPECT_EQ(second->BeginPoint->GetLinkedPoint(), nullptr);
    EXPECT_EQ(station->Position.X, 777);
    EXPECT_FALSE(Window().GetModified());
}

TEST_F(BookWindowStationGrids, StationsPagePicture)
{
    S0->Length = 100.25;
    S1->Length = 80.5;
    S0->InstrumentHeight = 1.45;
    S0->KindDescription = "столб";
    T->EndPoint->Number = "E";
    T->Recalculate(T->BeginPoint.get());
    Window().ShowFieldTraverse(0);
    Window().SetBounds(0, 0, 1100, 520);
    Window().FocusGrid(&Grid());
    Grid().SetRow(2);
    QCoreApplication::processEvents();
    SavePicture("station_grids.png");
    EXPECT_EQ(Grid().RowCount(), 5);
}

} // namespace
