// The stations page of the book window: the cell rules through the grids'
// columns, the station of the current row, adding and deleting stations
// with the keys and the row selection, and the exit that keeps the user in
// a refused cell.

#include "book_window_fixture.h"
#include "held_ctrl.h"
#include "keys_on_focus.h"

#include "controls/grids/rich_grid.h"
#include "platform/forms/actions.h"
#include "platform/system/exceptions.h"
#include "platform/system/input_queue.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"
#include "editor/pages/cell_rules.h"
#include "survey/field_traverse.h"
#include "survey/settled_book.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <string>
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
    // A click on the number cell of the stations grid's row Row. In the row
    // selection mode a press on a chosen row starts a drag of the rows,
    // which reads the release from the input queue: it waits there.
    void ClickCell(int Row, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        const TRect r = Grid().GetCellRect(0, Row);
        const QPoint middle((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QWidget* viewport = Grid().Tree()->viewport();
        const QPoint at = viewport->mapFrom(&Grid(), middle);
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &Grid(), {middle.x(), middle.y()}));
        QTest::mousePress(viewport, Qt::LeftButton, Modifiers, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Modifiers, at);
        Settle();
    }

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

// A traverse ending on a known point: the name typed for the end point in
// the "Конец" grid and its kind stay the end point's through three Inserts,
// while the angle measured at the end moves up with the new station's row.
TEST_F(BookWindowStations, InsertKeepsTheKnownEndPointsNameAndKind)
{
    for (const FieldTraverseConstants type : {FieldTraverseOpened, FieldTraverseWithoutAdjoining}) {
        SCOPED_TRACE(type);
        TFieldTraverse* t = Book().AddFieldTraverse();
        t->SetFieldTraverseType(type);
        t->AddStation();
        TTraversePoint* end = t->EndPoint.get();
        end->KindCode = 3;
        end->KindDescription = "Пункт ГГС";
        t->AimingEndPoint->HorzAngle = M_PI / 3;
        Window().RefreshBook();
        Window().SetActiveFieldTraverse(t);
        ShowActive(1000, 700);
        TypeCell(*Window().EndPointsGrid, 0, EndsColumnNumber, "E7\r");
        ASSERT_EQ(end->Number, "E7");
        Window().FocusGrid(&Grid());
        for (int i = 0; i < 3; ++i)
            PressOnFocus(Qt::Key_Insert);

        ASSERT_EQ(t->GetStationCount(), 5);
        EXPECT_EQ(end->Number, "E7");
        EXPECT_EQ(end->KindCode, 3);
        EXPECT_EQ(end->KindDescription, "Пункт ГГС");
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(t->GetStation(i)->KindCode, -1) << i;
        EXPECT_NEAR(t->GetStation(2)->GetHorzAngle(), M_PI / 3, 1e-12);
        std::string shown;
        Window().EndPointsGridGetCellText(Window().EndPointsGrid, 0, EndsColumnNumber, shown);
        EXPECT_EQ(shown, "Т. стояния [E7]");
        Window().PointsRichGridGetCellText(&Grid(), Grid().RowCount() - 1, StationColumn(ckNumber), shown);
        EXPECT_EQ(shown, "E7");
        ExpectSettled(Book());
    }
}

// A hanging traverse "1", "4", "5" with two surveys on "4", one oriented on
// "1", one on "5". In the row selection mode the begin point's row and
// "5"'s row are chosen with the mouse and Ctrl+Delete pressed: only "5"
// goes, after the one question its reference asks; "4" stays with both
// surveys, the first one's picket where it stood.
TEST_F(BookWindowStations, TheBeginPointsRowDeletesNoStationOfItsOwn)
{
    TFieldTraverse* h = Book().AddFieldTraverse();
    h->Name = "Висячий";
    h->SetFieldTraverseType(FieldTraverseHanging);
    h->AddStation();
    h->AddStation();
    h->AimingBeginPoint->Position = {900, 2000};
    h->BeginPoint->Position = {1000, 2000};
    h->BeginPoint->SetNumber("1");
    TTraversePoint* four = h->GetStation(0);
    TTraversePoint* five = h->GetStation(1);
    four->SetNumber("4");
    five->SetNumber("5");
    for (TTraversePoint* s : {four, five}) {
        s->HorzAngle = M_PI;
        s->Length = 100;
        s->VertAngle = 0;
    }
    std::vector<TSurvey*> surveys;
    for (TTraversePoint* aiming : {h->BeginPoint.get(), five}) {
        TSurvey* survey = h->AddSurvey();
        survey->Name = "На " + aiming->Number;
        survey->SetFromStation(four);
        survey->AimingStation = aiming;
        TSurveyPoint* picket = survey->AddSurveyPoint();
        picket->HorzAngle = M_PI / 2;
        picket->Length = 10;
        picket->VertAngle = 0;
        surveys.push_back(survey);
    }
    h->Recalculate(h->BeginPoint.get());
    const TModelPoint picket = surveys[0]->GetSurveyPoint(0)->Position;
    ASSERT_FALSE(std::isnan(picket.X));
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(h);
    ShowActive(1000, 700);
    ASSERT_EQ(Grid().RowCount(), 5);

    // The mode comes on with the current row chosen; a plain click on "5"
    // chooses it alone, a click with Ctrl adds the begin point's.
    ClickAt(Window().EditModeButton, {Window().EditModeButton->width() / 2, Window().EditModeButton->height() / 2});
    ASSERT_TRUE(Window().EditModeButton->Down());
    ClickCell(4);
    {
        const THeldCtrl ctrl(&Window());
        ClickCell(0, Qt::ControlModifier);
    }
    ASSERT_EQ(Window().SelectedStationRows, (std::vector<int>{2, 0}));
    Responder.Answers.push_back({.Result = mrYes, .Fields = {}});
    PressOnFocus(Qt::Key_Delete, Qt::ControlModifier);

    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "На станцию \"5\" хода \"Висячий\" ссылается пикетажная съемка "
                                          "\"На 5\" хода \"Висячий\". Удалить ссылку?");
    ASSERT_EQ(h->GetStationCount(), 2);
    EXPECT_EQ(h->GetStation(0), four);
    for (TSurvey* survey : surveys)
        EXPECT_EQ(survey->GetFromStation(), four) << survey->Name;
    EXPECT_EQ(surveys[0]->AimingStation, h->BeginPoint.get());
    EXPECT_EQ(surveys[1]->AimingStation, nullptr);
    EXPECT_EQ(surveys[0]->GetSurveyPoint(0)->Position.X, picket.X);
    EXPECT_EQ(surveys[0]->GetSurveyPoint(0)->Position.Y, picket.Y);
    ExpectSettled(Book());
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
