// Drops on the traverse list of the book window: station rows dragged from
// the stations grid (scripted through the input queue) and surveys dropped
// from the surveys list, copied or moved onto another traverse.

#include "book_window_fixture.h"
#include "worked_legs.h"

#include "controls/grids/rich_grid.h"
#include "editor/window/book_window_hooks.h"
#include "foundation/cursors/cursors.h"
#include "platform/widgets/check_list_box.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_button.h"
#include "platform/system/virtual_keys.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/measure_add_point.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <optional>
#include <string>
#include <vector>

namespace {

// Three traverses: the first with three stations and a survey standing on
// its first station, the second with one station and nothing known, the
// third starting on the first's second station.
class BookWindowDrops : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        // Room for every row of the grid and every item of the list.
        Window().SetBounds(20, 20, 1000, 800);
        S = Book().GetFieldTraverse(0);
        S->AddStation();
        S->AddStation();
        S->BeginPoint->SetPosition({1000, 2000});
        S->BeginPoint->SetNumber("A");
        for (int i = 0; i < 3; ++i) {
            S->GetStation(i)->SetNumber(std::to_string(i + 1));
            S->GetStation(i)->SetPosition({1000 + 10.0 * (i + 1), 2000});
        }
        Picketed = S->AddSurvey();
        Picketed->AddSurveyPoint()->SetNumber("p1");
        Picketed->SetFromStation(S->GetStation(0));
        T = Book().AddFieldTraverse();
        Third = Book().AddFieldTraverse();
        Third->BeginPoint->SetLinkedPoint(S->GetStation(1));
        Window().RefreshBook();
        Window().PageControl->SetActivePageIndex(1);
        Window().EditModeButton->SetDown(true);
        Window().EditModeButtonClick(nullptr);
        Window().SetModified(false);
        // The window's "yes to all" holds for the questions, as in the
        // program.
        InstallSurveyEditorHooks(&BookWindowHooks());
    }
    void TearDown() override
    {
        InstallSurveyEditorHooks(nullptr);
        BookWindowTest::TearDown();
    }

    // A point of the traverse list's item Index, in the list's coordinates.
    TPoint ItemPoint(int Index)
    {
        TCheckListBox& list = *Window().FieldTraverseList;
        for (int y = 0; y < list.ClientHeight(); ++y)
            if (list.ItemAtPos({10, y}, true) == Index)
                return {10, y + 2};
        ADD_FAILURE() << "no item " << Index;
        return {};
    }

    // A point of the stations grid's row pair Pair, in the grid's
    // coordinates.
    TPoint StationPoint(int Pair)
    {
        TRichGrid& grid = *Window().PointsRichGrid;
        int column, row;
        for (int y = 0; y < grid.ClientHeight(); ++y)
            if (grid.CellAt({5, y}, column, row) && row == 2 * Pair)
                return {5, y + 2};
        ADD_FAILURE() << "no row pair " << Pair;
        return {};
    }

    // Presses Button on the stations grid's row pair Pair; the drag that
    // starts reads the moves and the release already queued.
    void PressOnStationRow(int Pair, Qt::MouseButton Button)
    {
        TRichGrid& grid = *Window().PointsRichGrid;
        const TPoint at = StationPoint(Pair);
        const TPoint offset = grid.ClientOffset();
        QWidget* viewport = grid.Tree()->viewport();
        const QPoint local = viewport->mapFrom(&grid, QPoint(at.X + offset.X, at.Y + offset.Y));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(viewport->mapToGlobal(local)), Button,
                          Button, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
    }

    // Drags the selected station rows from row pair Pair onto item Index of
    // the traverse list with Button.
    void DragStations(int Pair, int Index, Qt::MouseButton Button = Qt::LeftButton)
    {
        TRichGrid& grid = *Window().PointsRichGrid;
        const TPoint at = grid.ScreenToClient(Window().FieldTraverseList->ClientToScreen(ItemPoint(Index)));
        const uintptr_t held = Button == Qt::RightButton ? MK_RBUTTON : MK_LBUTTON;
        const TPoint start = StationPoint(Pair);
        PushInputMessage(MouseMessage(WM_MOUSEMOVE, &grid, {start.X + 20, start.Y + 20}, held));
        PushInputMessage(MouseMessage(WM_MOUSEMOVE, &grid, at, held));
        PushInputMessage(MouseMessage(Button == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP, &grid, at));
        PressOnStationRow(Pair, Button);
    }

    TFieldTraverse* S = nullptr;
    TSurvey* Picketed = nullptr;
    TFieldTraverse* T = nullptr;
    TFieldTraverse* Third = nullptr;
};

// The worked legs of a hanging traverse from "B1" (0, 0) at height 50,
// oriented north, dragged onto a traverse from "B2" (100, 0) at height 10,
// oriented east, that has no stations yet. Laid out there, "1" runs to
// (100, 99.939083) at 10 + 3.489950 and "2" to (100, 199.923852) at
// 13.489950 - 1.745241.
class BookWindowStationTransfer : public BookWindowDrops {
protected:
    // The two traverses after the fixture's three, the source shown and
    // its two stations selected. Without SetUp the instrument height on
    // "B2" is unknown.
    void Prepare(int TargetType, bool SetUp)
    {
        while (Book().GetFieldTraverseCount() > 3)
            Book().DeleteFieldTraverse(3);
        Source = Book().AddFieldTraverse();
        worked_legs::LayOutLegs(*Source, {-100, 0}, {0, 0}, 50, false);
        Source->SetFieldTraverseType(FieldTraverseHanging);
        Target = Book().AddFieldTraverse();
        worked_legs::Orient(*Target, {100, -100}, {100, 0}, 10);
        if (!SetUp)
            Target->BeginPoint->InstrumentHeight = NAN;
        Target->SetFieldTraverseType(TargetType);
        Target->Recalculate(Target->BeginPoint.get());
        Window().RefreshBook();
        Window().SetActiveFieldTraverse(Source);
        Window().SetModified(false);
        Window().SelectedStationRows = {1, 2};
    }

    TFieldTraverse* Source = nullptr;
    TFieldTraverse* Target = nullptr;
};

// Every measured leg comes along, each station lies where the target's
// legs put it, at the height its leg gives there (from the leg's rise where
// the set-up on "B2" is unknown), and no misclosure shows that the legs do
// not give: a hanging target and a closed one keep both copies as stations
// (the leg into the end point stays unmeasured); an open one without an end
// point closes on the last copy, which takes the leg into the end point
// along.
TEST_F(BookWindowStationTransfer, EveryLegArrivesAndLiesWhereTheTargetPutsIt)
{
    using namespace worked_legs;
    const double x = 100;
    const double y1 = Horizontal[0];
    const double y2 = Horizontal[0] + Horizontal[1];
    const double h1 = 10 + Rise[0];
    const double h2 = h1 + Rise[1];
    const struct {
        int Type;
        bool Copy;
        bool SetUp;
    } cases[] = {
        {FieldTraverseHanging, false, false}, {FieldTraverseHanging, true, true}, {FieldTraverseClosed, false, true},
        {FieldTraverseClosed, true, false},   {FieldTraverseOpened, false, true}, {FieldTraverseOpened, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + (c.Copy ? " copy" : " move") + (c.SetUp ? "" : " without set-up"));
        Prepare(c.Type, c.SetUp);
        ExpectLegs(*Source, Worked);
        ExpectLegs(*Target, {});
        ClearKeyState();
        if (c.Copy)
            NoteKeyDown(VK_CONTROL);
        DragStations(1, 4);

        ExpectLegs(*Source, c.Copy ? Worked : std::vector<TLeg>{});
        ExpectPlace(*Source->BeginPoint, 0, 0, 50);
        ExpectLegs(*Target, Worked);
        ExpectPlace(*Target->GetStation(0), x, y1, h1);
        if (c.Type == FieldTraverseOpened) {
            ASSERT_EQ(Target->GetStationCount(), 2);
            ExpectPlace(*Target->EndPoint, x, y2, h2);
            ExpectPlace(*Target->GetStation(1), x, y2, h2);
            EXPECT_NEAR(Target->AbsLengthDiscrepancy, 0, 1e-9);
            EXPECT_NEAR(Target->HeightDiscrepancy, 0, 1e-9);
        } else {
            ASSERT_EQ(Target->GetStationCount(), 3);
            ExpectPlace(*Target->GetStation(1), x, y2, h2);
            EXPECT_TRUE(std::isnan(Target->EndPoint->Position.X));
            EXPECT_TRUE(std::isnan(Target->AbsLengthDiscrepancy));
            EXPECT_TRUE(std::isnan(Target->HeightDiscrepancy));
        }
        EXPECT_EQ(Window().GetActiveFieldTraverse(), Target);
        EXPECT_TRUE(Window().GetModified());
    }
}

// A move of the begin point's line copies the begin point "B1" and takes
// nothing for it: "B1" stays with every leg from it. With "2" chosen beside
// it, "2" goes with its leg and "1" stays where its leg puts it. Each leg is
// then in exactly one traverse.
TEST_F(BookWindowStationTransfer, AMovedBeginLineLeavesTheBeginPointWithItsLegs)
{
    using namespace worked_legs;
    const struct {
        std::vector<int> Lines;
        std::vector<TLeg> Stay, Arrive;
    } cases[] = {
        {{0}, Worked, {}},
        {{0, 2}, {Worked[0]}, {Worked[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lines.size());
        Prepare(FieldTraverseHanging, true);
        Source->BeginPoint->SetNumber("B1");
        Window().SelectedStationRows = c.Lines;
        ClearKeyState();
        DragStations(0, 4);

        ExpectLegs(*Source, c.Stay);
        ExpectLegs(*Target, c.Arrive);
        EXPECT_EQ(Target->GetStation(0)->GetDisplayName(), "B1");
        ExpectPlace(*Source->BeginPoint, 0, 0, 50);
        ExpectPlace(*Source->GetStation(0), Horizontal[0], 0, 50 + Rise[0]);
        if (c.Lines.size() == 1)
            ExpectPlace(*Source->GetStation(1), Horizontal[0] + Horizontal[1], 0, 50 + Rise[0] + Rise[1]);
        EXPECT_EQ(Window().GetActiveFieldTraverse(), Target);
    }
}

TEST_F(BookWindowDrops, ACopyOntoAnEmptyTraverseFillsItsBeginPointFirst)
{
    Window().SelectedStationRows = {1, 2};
    NoteKeyDown(VK_CONTROL);
    DragStations(1, 1);
    // Ctrl over the list showed the copy cursor.
    EXPECT_EQ(Window().PointsRichGrid->DragCursor, CursorDragPlus);
    EXPECT_EQ(Window().Tag, 0);
    EXPECT_EQ(T->BeginPoint->GetDisplayName(), "1");
    EXPECT_EQ(T->BeginPoint->Position.X, 1010);
    EXPECT_EQ(T->BeginPoint->Role, prBeginPoint);
    // The second copy became the end point: the traverse has the begin
    // point, the leg into the end and the end.
    EXPECT_EQ(T->GetStationCount(), 1);
    EXPECT_EQ(T->EndPoint->GetDisplayName(), "2");
    EXPECT_EQ(T->EndPoint->Position.X, 1020);
    // The survey standing on the first station came along, on the copy.
    ASSERT_EQ(T->GetSurveyCount(), 1);
    EXPECT_EQ(T->GetSurvey(0)->GetFromStation(), T->BeginPoint.get());
    EXPECT_NE(T->GetSurvey(0)->GetSurveyPoint(0)->Id, Picketed->GetSurveyPoint(0)->Id);
    // A copy leaves the source as it was.
    EXPECT_EQ(S->GetStationCount(), 3);
    EXPECT_EQ(S->GetSurveyCount(), 1);
    EXPECT_EQ(Window().GetActiveFieldTraverse(), T);
    EXPECT_TRUE(Window().SelectedStationRows.empty());
    EXPECT_TRUE(Window().GetModified());
}

// A click on a station outside the selection selects it alone; the drag
// it may start ends with the release and drops nothing.
TEST_F(BookWindowDrops, AClickBesideTheSelectionSelects)
{
    const std::string before = Saved();
    Window().SelectedStationRows = {1};
    PushInputMessage(MouseMessage(WM_LBUTTONUP, Window().PointsRichGrid, StationPoint(2)));
    PressOnStationRow(2, Qt::LeftButton);
    EXPECT_EQ(Window().SelectedStationRows, std::vector<int>{2});
    EXPECT_EQ(Window().Tag, 0);
    EXPECT_EQ(Saved(), before);
}

TEST_F(BookWindowDrops, ARightButtonDropCancelledOrDismissedChangesNothing)
{
    for (const std::optional<std::string>& answer : {std::optional<std::string>("Отменить"), std::optional<std::string>()}) {
        const std::string before = Saved();
        Window().SetActiveFieldTraverse(S);
        Window().SelectedStationRows = {1};
        Responder.Requests.clear();
        if (answer)
            Responder.Answers.push_back({mrOk, {{"Caption", *answer}}});
        DragStations(1, 1, Qt::RightButton);
        ASSERT_EQ(Responder.Requests.size(), 1u);
        EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::PopupMenu);
        EXPECT_EQ(Saved(), before);
        EXPECT_FALSE(Window().GetModified());
    }
    // The menu's "Копировать" copies.
    Window().SelectedStationRows = {1};
    Responder.Answers.push_back({mrOk, {{"Caption", "Копировать"}}});
    DragStations(1, 1, Qt::RightButton);
    EXPECT_EQ(T->BeginPoint->GetDisplayName(), "1");
    EXPECT_EQ(S->GetStationCount(), 3);
}

// The third traverse starts on the second station: moving that station
// asks about the link first, and Cancel leaves the book untouched.
TEST_F(BookWindowDrops, CancelAtAQuestionOfAMoveChangesNothing)
{
    const std::string before = Saved();
    Window().SelectedStationRows = {1, 2};
    DragStations(2, 1);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::MessageBox);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Window().Tag, 0);
    // Yes moves: the stations, and the survey on the first of them.
    Window().SelectedStationRows = {1, 2};
    Responder.Requests.clear();
    Responder.Answers.push_back({mrYes, {}});
    DragStations(2, 1);
    EXPECT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(S->GetStationCount(), 1);
    EXPECT_EQ(S->GetSurveyCount(), 0);
    EXPECT_EQ(Third->BeginPoint->GetLinkedPoint(), nullptr);
    ASSERT_EQ(T->GetSurveyCount(), 1);
    EXPECT_EQ(T->GetSurvey(0)->GetFromStation(), T->BeginPoint.get());
}

// A survey that goes with a moved station takes its points away: a range
// point of a later traverse linked to one of them is unlinked first.
TEST_F(BookWindowDrops, AMovedStationsSurveyLeavesNoRangeLinkBehind)
{
    auto* measured = static_cast<TMeasureAddPoint*>(
        Third->AdditionalPoints.emplace_back(std::make_unique<TMeasureAddPoint>(Third, &Book())).get());
    measured->SetRangeLinkToPoint(1, Picketed->GetSurveyPoint(0));
    Window().SelectedStationRows = {1};
    Responder.Answers.push_back({mrYesToAll, {}});
    DragStations(1, 1);
    ASSERT_EQ(S->GetSurveyCount(), 0);
    EXPECT_EQ(measured->GetRangeLinkToPoint(1), nullptr);
    measured->GetRangePoint(1);
}

TEST_F(BookWindowDrops, TheAimingStationIsMatchedWithinACentimetre)
{
    // The survey aims at the third station; the target has a station near it.
    TTraversePoint* aimed = S->GetStation(2);
    aimed->CorrectedX = 500;
    aimed->CorrectedY = 600;
    Picketed->AimingStation = aimed;
    T->AddStation();
    TTraversePoint* near = T->GetStation(0);
    for (const double offset : {0.007, 0.012}) {
        near->CorrectedX = 500 + offset;
        near->CorrectedY = 600;
        T->Surveys.clear();
        Window().CopyStationToTraverse(S->GetStation(0), *T, false);
        ASSERT_EQ(T->GetSurveyCount(), 1);
        EXPECT_EQ(T->GetSurvey(0)->AimingStation, offset < 0.01 ? static_cast<TCustomGeoPoint*>(near) : aimed)
            << offset;
    }
}

TEST_F(BookWindowDrops, SurveysDroppedAboveTheirStationsLoseThem)
{
    // A survey of the third traverse standing on its station, and another
    // standing on the first traverse's station.
    Third->AddStation();
    TSurvey* own = Third->AddSurvey();
    own->AddSurveyPoint();
    own->SetFromStation(Third->GetStation(0));
    TSurvey* onFirst = Third->AddSurvey();
    onFirst->AddSurveyPoint();
    onFirst->SetFromStation(S->GetStation(0));
    Window().SetActiveFieldTraverse(Third);
    Window().PageControl->SetActivePageIndex(2);
    for (int i = 0; i < 2; ++i)
        Window().SurveysListView->Items().Item(i)->SetSelected(true);
    TCheckListBox* list = Window().FieldTraverseList;
    const TPoint at = ItemPoint(1);
    NoteKeyDown(VK_CONTROL);
    Window().FieldTraverseListDragDrop(list, Window().SurveysListView, at.X, at.Y);
    ASSERT_EQ(T->GetSurveyCount(), 2);
    EXPECT_EQ(T->GetSurvey(0)->GetFromStation(), nullptr);
    EXPECT_EQ(T->GetSurvey(1)->GetFromStation(), S->GetStation(0));
    EXPECT_EQ(Third->GetSurveyCount(), 2);
    // Moved: the range link to a moved point goes with the move.
    NoteKeyUp(VK_CONTROL);
    auto* measured = static_cast<TMeasureAddPoint*>(
        Third->AdditionalPoints.emplace_back(std::make_unique<TMeasureAddPoint>(Third, &Book())).get());
    measured->SetRangeLinkToPoint(0, onFirst->GetSurveyPoint(0));
    Window().SetActiveFieldTraverse(Third);
    for (int i = 0; i < 2; ++i)
        Window().SurveysListView->Items().Item(i)->SetSelected(i == 1);
    Responder.Answers.push_back({mrYes, {}});
    Window().FieldTraverseListDragDrop(list, Window().SurveysListView, at.X, at.Y);
    EXPECT_EQ(Third->GetSurveyCount(), 1);
    EXPECT_EQ(Third->GetSurvey(0), own);
    EXPECT_EQ(measured->GetRangeLinkToPoint(0), nullptr);
    EXPECT_EQ(T->GetSurveyCount(), 3);
}

TEST_F(BookWindowDrops, TheListTakesOnlyOtherItemsAndKnownSources)
{
    TCheckListBox* list = Window().FieldTraverseList;
    Window().SetActiveFieldTraverse(S);
    const struct {
        TObject* Source;
        int Item;
        bool Accepted;
    } cases[] = {
        {list, 0, false},
        {list, 2, true},
        {Window().PointsRichGrid, 0, false},
        {Window().PointsRichGrid, 1, true},
        {Window().SurveysListView, 2, true},
        {Window().EndPointsGrid, 1, false},
    };
    for (const auto& c : cases) {
        const TPoint at = ItemPoint(c.Item);
        bool accept = !c.Accepted;
        Window().FieldTraverseListDragOver(list, c.Source, at.X, at.Y, dsDragMove, accept);
        EXPECT_EQ(accept, c.Accepted) << c.Item;
    }
    // Dropped on itself the list moves the current traverse there.
    Window().SetActiveFieldTraverse(Third);
    const TPoint second = ItemPoint(1);
    Window().FieldTraverseListDragDrop(list, list, second.X, second.Y);
    EXPECT_EQ(Book().GetFieldTraverse(1), Third);
}

} // namespace
