// Drops on the traverse list of the book window: station rows dragged from
// the stations grid (scripted through the input queue) and surveys dropped
// from the surveys list, copied or moved onto another traverse.

#include "book_window_fixture.h"
#include "held_ctrl.h"
#include "worked_legs.h"
#include "survey/settled_book.h"

#include "controls/grids/rich_grid.h"
#include "editor/pages/column_layouts.h"
#include "editor/pages/station_rows.h"
#include "editor/window/book_window_hooks.h"
#include "foundation/cursors/cursors.h"
#include "controls/trees/tree_selector.h"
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
#include <QKeyEvent>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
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
        PressForQueuedRelease(viewport, viewport->mapFrom(&grid, QPoint(at.X + offset.X, at.Y + offset.Y)), Button);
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

    // Drags the selected surveys of the surveys list, pressed on item
    // Item, onto item Index of the traverse list.
    void DragSurveys(int Item, int Index)
    {
        TCustomListView& list = *Window().SurveysListView;
        const TRect r = list.Items().Item(Item)->DisplayRect(drBounds);
        const TPoint start{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        const TPoint at = list.ScreenToClient(Window().FieldTraverseList->ClientToScreen(ItemPoint(Index)));
        PushInputMessage(MouseMessage(WM_MOUSEMOVE, &list, {start.X + 20, start.Y + 20}, MK_LBUTTON));
        PushInputMessage(MouseMessage(WM_MOUSEMOVE, &list, at, MK_LBUTTON));
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &list, at));
        QWidget* viewport = list.Tree()->viewport();
        PressForQueuedRelease(viewport, viewport->mapFrom(&list, QPoint(start.X, start.Y)));
    }

    TFieldTraverse* S = nullptr;
    TSurvey* Picketed = nullptr;
    TFieldTraverse* T = nullptr;
    TFieldTraverse* Third = nullptr;
};

// The worked legs of a hanging traverse from "B1" (0, 0) at height 50,
// oriented north, dragged onto a traverse from "B2" (100, 0) at height 10,
// oriented east, that has no stations yet. Laid out there from a copy of
// "B1" 100 m east of "B2" at the same height, "1" runs to
// (100, 199.939083) at 10 + 3.489950 and "2" to (100, 299.923852) at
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

    // The leg into the first copy, which no drop brings: 100.00 m level and
    // straight on from "B2", to (100, 100). Target is placed again.
    void MeasureLegToFirstCopy()
    {
        TTraversePoint* first = Target->GetStation(0);
        first->HorzAngle = worked_legs::Deg(180);
        first->Length = 100;
        first->VertAngle = first->StoredVertAngle(0);
        first->VaneHeight = worked_legs::SetUpHeight;
        Target->Recalculate(Target->BeginPoint.get());
    }

    // Source's vertical angles, forward and back, read from the zenith:
    // each becomes 90 degrees less the elevation it was.
    void SourceFromZenith()
    {
        Source->SetVertAnglesAreFromZenith(true);
        for (const auto& station : Source->Stations)
            for (double* angle : {&station->VertAngle, &station->BackVertAngle})
                if (!IsUndefined(*angle))
                    *angle = worked_legs::Deg(90) - *angle;
        Source->Recalculate(Source->BeginPoint.get());
    }

    TFieldTraverse* Source = nullptr;
    TFieldTraverse* Target = nullptr;
};

// The worked legs as a traverse reading its vertical angles from the zenith
// (Zenith) or from the horizon stores them.
std::vector<worked_legs::TLeg> WorkedAsRead(bool Zenith)
{
    std::vector<worked_legs::TLeg> legs = worked_legs::Worked;
    if (Zenith)
        for (auto& leg : legs)
            leg.VertAngle = worked_legs::Deg(90) - leg.VertAngle;
    return legs;
}

// The three lines of "B1", "1" and "2" bring every measured leg along, "1"
// and "2" measured from the copy of "B1", into which no leg was measured.
// Once that leg is, 100.00 m level and straight on from "B2", each station
// lies where the target's legs put it: "B1" at (100, 100), "1" 99.939083 m
// and "2" another 99.984770 m further east, at heights from "B2"'s 10 and
// the legs (unknown without the set-up on "B2"). A hanging target and a
// closed one keep every copy as a station (the leg into the end point stays
// unmeasured); an open one without an end point closes on the last copy,
// which takes the leg into the end point along and, coming from another
// traverse, no coordinates.
TEST_F(BookWindowStationTransfer, EveryLegArrivesAndLiesWhereTheTargetPutsIt)
{
    using namespace worked_legs;
    const double x = 100;
    const auto [y1, y2] = OnwardY;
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
        Source->BeginPoint->SetNumber("B1");
        Window().SelectedStationRows = {2, 0, 1};
        ExpectLegs(*Source, Worked);
        ExpectLegs(*Target, {});
        ClearKeyState();
        std::optional<THeldCtrl> ctrl;
        if (c.Copy)
            ctrl.emplace(&Window());
        DragStations(1, 4);

        // A move leaves the leg into "1" behind, on the unnamed point "1"
        // leaves there.
        ExpectLegs(*Source, c.Copy ? Worked : std::vector<TLeg>{{"", 100, Deg(2), SetUpHeight, Deg(180)}});
        ExpectPlace(*Source->BeginPoint, 0, 0, 50);
        ExpectLegs(*Target, Worked);
        const bool opened = c.Type == FieldTraverseOpened;
        ASSERT_EQ(Target->GetStationCount(), opened ? 3 : 4);
        EXPECT_EQ(Target->GetStation(0)->GetDisplayName(), "B1");
        EXPECT_EQ(Target->GetStation(1)->GetDisplayName(), "1");
        EXPECT_EQ((opened ? *Target->EndPoint : *Target->GetStation(2)).GetDisplayName(), "2");
        for (const auto& station : Target->Stations)
            EXPECT_TRUE(std::isnan(station->Position.X) && std::isnan(station->Height));
        EXPECT_TRUE(std::isnan(Target->EndPoint->Position.X));
        EXPECT_EQ(Window().GetActiveFieldTraverse(), Target);
        EXPECT_TRUE(Window().GetModified());

        MeasureLegToFirstCopy();
        const double unknown = NAN;
        ExpectPlace(*Target->GetStation(0), x, 100, c.SetUp ? 10 : unknown);
        ExpectPlace(*Target->GetStation(1), x, y1, c.SetUp ? OnwardHeight[0] : unknown);
        ExpectPlace(*Target->GetStation(2), x, y2, c.SetUp ? OnwardHeight[1] : unknown);
    }
}

// A move of the begin point's line copies "B1" with the leg from it and
// takes nothing for it: "B1" stays with every leg from it. With "2" chosen
// beside it, "2" goes; the leg into it stays and ends on the unnamed point
// "2" leaves behind, so that no leg is lost.
TEST_F(BookWindowStationTransfer, AMovedBeginLineLeavesTheBeginPointWithItsLegs)
{
    using namespace worked_legs;
    const struct {
        std::vector<int> Lines;
        std::vector<TLeg> Stay, Arrive;
    } cases[] = {
        {{0}, Worked, {{"", 100, Deg(2), SetUpHeight, Deg(180)}}},
        {{0, 2}, {Worked[0], {"", 100, Deg(-1), SetUpHeight, Deg(180)}}, {{"", 100, Deg(2), SetUpHeight, Deg(180)}}},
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

// Stations dropped between a traverse that reads vertical angles from the
// horizon and one that reads them from the zenith: every angle, forward and
// back, is stored as the target reads it (zenith distance = 90 degrees -
// elevation), an undefined one stays as it was, and, once the leg into the
// copy of "B1" is measured, the stations lie where the worked legs put them
// (as in the test above: "1" at (100, 199.939083) and 13.489950 high, "2" at
// (100, 299.923852) and 11.744709 high). "2" is also sighted back from
// itself at +1 degree over 100.00 m, which agrees with its forward leg. A
// move leaves the leg into "1" behind, ending on the unnamed point "1"
// leaves there.
TEST_F(BookWindowStationTransfer, StationsKeepTheirElevationsAcrossTheZenith)
{
    using namespace worked_legs;
    const auto [y1, y2] = OnwardY;
    const auto [h1, h2] = OnwardHeight;
    for (const bool fromZenith : {false, true})
        for (const bool copy : {false, true}) {
            SCOPED_TRACE(std::string(fromZenith ? "zenith to horizon" : "horizon to zenith") +
                         (copy ? ", copy" : ", move"));
            Prepare(FieldTraverseHanging, true);
            TTraversePoint* second = Source->GetStation(1);
            second->BackLength = 100;
            second->BackVertAngle = Deg(1);
            second->BackVaneHeight = SetUpHeight;
            if (fromZenith)
                SourceFromZenith();
            Target->SetVertAnglesAreFromZenith(!fromZenith);
            Source->Recalculate(Source->BeginPoint.get());
            ExpectLegs(*Source, WorkedAsRead(fromZenith));
            ExpectPlace(*Source->GetStation(1), Horizontal[0] + Horizontal[1], 0, 50 + Rise[0] + Rise[1]);
            Window().SelectedStationRows = {0, 1, 2};
            ClearKeyState();
            std::optional<THeldCtrl> ctrl;
            if (copy)
                ctrl.emplace(&Window());
            DragStations(1, 4);

            std::vector<TLeg> left{WorkedAsRead(fromZenith)[0]};
            left[0].To = "";
            ExpectLegs(*Source, copy ? WorkedAsRead(fromZenith) : left);
            ExpectLegs(*Target, WorkedAsRead(!fromZenith));
            ASSERT_EQ(Target->GetStationCount(), 4);
            EXPECT_EQ(Target->GetStation(1)->BackVertAngle, UndefinedValue);
            EXPECT_NEAR(Target->GetStation(2)->BackVertAngle, fromZenith ? Deg(1) : Deg(89), 1e-12);
            MeasureLegToFirstCopy();
            ExpectPlace(*Target->GetStation(1), 100, y1, h1);
            ExpectPlace(*Target->GetStation(2), 100, y2, h2);
        }
}

// Stations dropped between a traverse of right angles ("Правые") and one of
// left angles ("Левые"): the angle at "1", 170 degrees to the right, arrives
// as the same turn, read 190 degrees the other way, and an undefined angle
// stays undefined. Once the leg into the copy of "B1" is measured, "2" lies
// 99.984770 m from "1" (100, 199.939083) on the bearing 90 + 180 - 170 = 100
// degrees: at (100 - 17.362173, 199.939083 + 98.465776) = (82.637827,
// 298.404859). Read unconverted, the angle would bend the leg the other way,
// to X = 117.362173.
TEST_F(BookWindowStationTransfer, StationsKeepTheirTurnsAcrossTheAngleSense)
{
    using namespace worked_legs;
    const auto [h1, h2] = OnwardHeight;
    for (const bool leftSource : {false, true})
        for (const bool copy : {false, true}) {
            SCOPED_TRACE(std::string(leftSource ? "left to right" : "right to left") + (copy ? ", copy" : ", move"));
            Prepare(FieldTraverseHanging, true);
            Source->AnglesAreLeft = leftSource;
            Target->AnglesAreLeft = !leftSource;
            Source->GetStation(1)->HorzAngle = Deg(leftSource ? 190 : 170);
            Source->Recalculate(Source->BeginPoint.get());
            std::vector<TLeg> turned = Worked;
            turned[1].HorzAngle = Deg(170);
            ExpectLegs(*Source, turned);
            Window().SelectedStationRows = {0, 1, 2};
            ClearKeyState();
            std::optional<THeldCtrl> ctrl;
            if (copy)
                ctrl.emplace(&Window());
            DragStations(1, 4);

            ExpectLegs(*Target, turned);
            ASSERT_EQ(Target->GetStation(2)->GetDisplayName(), "2");
            EXPECT_NEAR(Target->GetStation(2)->HorzAngle, Deg(leftSource ? 170 : 190), 1e-12);
            EXPECT_EQ(Target->GetStation(0)->HorzAngle, UndefinedValue);
            MeasureLegToFirstCopy();
            ExpectPlace(*Target->GetStation(1), 100, OnwardY[0], h1);
            ExpectPlace(*Target->GetStation(2), 82.637827, 298.404859, h2);
        }
}

// A survey standing on the source's "1" (99.939083, 0; 53.489950 high) and
// aiming at its begin point, right angles, instrument and vanes at 1.50:
// "p1" 50.00 m at +3 degrees 15' turned 90 degrees, due east, lies at
// (99.939083, 50 cos 3.25 = 49.919584) and 53.489950 + 50 sin 3.25 =
// 56.324589 high; "p2" 20.00 m straight on without a vertical angle at
// (119.939083, 0). Dropped on a traverse reading the other way, "p1"'s
// angle is stored as that traverse reads it and both keep their places, also
// when the survey is placed again from its measurements; "p2"'s angle stays
// undefined (an empty angle's height is the one each reading gives it, so
// only its place in plan is compared).
TEST_F(BookWindowStationTransfer, SurveysKeepTheirElevationsAcrossTheZenith)
{
    using namespace worked_legs;
    const double x1 = Horizontal[0];
    const double h1 = 50 + Rise[0];
    const double eastward = 49.91958353;
    const double high = h1 + 2.83463938;
    const auto expectPickets = [&](TSurvey& Survey, bool Zenith) {
        ASSERT_EQ(Survey.GetSurveyPointCount(), 2);
        const TSurveyPoint& p1 = *Survey.GetSurveyPoint(0);
        const TSurveyPoint& p2 = *Survey.GetSurveyPoint(1);
        ExpectPlace(p1, x1, eastward, high);
        EXPECT_NEAR(p1.VertAngle, Zenith ? Deg(86.75) : Deg(3.25), 1e-12);
        EXPECT_NEAR(p2.Position.X, x1 + 20, 1e-6);
        EXPECT_NEAR(p2.Position.Y, 0, 1e-6);
        EXPECT_TRUE(std::isnan(p2.VertAngle));
    };
    for (const bool fromZenith : {false, true})
        for (const bool copy : {false, true}) {
            SCOPED_TRACE(std::string(fromZenith ? "zenith to horizon" : "horizon to zenith") +
                         (copy ? ", copy" : ", move"));
            Prepare(FieldTraverseHanging, true);
            if (fromZenith)
                SourceFromZenith();
            Target->SetVertAnglesAreFromZenith(!fromZenith);
            TSurvey* survey = Source->AddSurvey();
            survey->SetFromStation(Source->GetStation(0));
            survey->AimingStation = Source->BeginPoint.get();
            survey->InstrumentHeight = SetUpHeight;
            survey->AnglesAreLeft = false;
            const struct {
                const char* Number;
                double HorzAngle, Length, VertAngle;
            } pickets[] = {{"p1", Deg(90), 50, fromZenith ? Deg(86.75) : Deg(3.25)}, {"p2", Deg(180), 20, NAN}};
            for (const auto& p : pickets) {
                TSurveyPoint* point = survey->AddSurveyPoint();
                point->SetNumber(p.Number);
                point->HorzAngle = p.HorzAngle;
                point->Length = p.Length;
                point->VertAngle = p.VertAngle;
                point->VaneHeight = SetUpHeight;
            }
            survey->Recalculate();
            expectPickets(*survey, fromZenith);
            Window().SetActiveFieldTraverse(Source);
            Window().PageControl->SetActivePageIndex(2);
            Window().SurveysListView->Items().Item(0)->SetSelected(true);
            ClearKeyState();
            std::optional<THeldCtrl> ctrl;
            if (copy)
                ctrl.emplace(&Window());
            DragSurveys(0, 4);

            EXPECT_EQ(Source->GetSurveyCount(), copy ? 1 : 0);
            ASSERT_EQ(Target->GetSurveyCount(), 1);
            TSurvey& arrived = *Target->GetSurvey(0);
            EXPECT_EQ(arrived.GetFromStation(), Source->GetStation(0));
            expectPickets(arrived, !fromZenith);
            arrived.Recalculate();
            expectPickets(arrived, !fromZenith);
            EXPECT_TRUE(Window().GetModified());
        }
}

// Two surveys of the target stand on the source's "1" (99.939083, 0;
// 53.489950 high, its set-up 1.45) and aim at its begin point "B1", so due
// north, right angles: one set up 1.50 high, its own height; the other on
// the target's begin point, linked to "1" and set up 1.60 high, whose
// height it follows. Their pickets, both turned 90 degrees (due east), are
// "p1" 50.00 m at +3 degrees 15' with a vane of 1.50 and "p2" 20.00 m at
// -1 degree 30' with a vane of 2.00: at Y = L cos v and 53.489950 +
// L sin v + set-up - vane high. Moved or copied onto the source, both stand
// on "1": the first keeps its 1.50 and every picket its height, the second
// follows "1"'s 1.45, 0.15 lower than the 1.60 it followed.
TEST_F(BookWindowStationTransfer, DroppedSurveysKeepTheInstrumentHeightTheyWereMeasuredWith)
{
    using namespace worked_legs;
    const double x1 = Horizontal[0];
    const double h1 = 50 + Rise[0];
    const struct {
        const char* Number;
        double Length, VertAngle, Vane, Y, Rise;
    } pickets[] = {{"p1", 50, Deg(3.25), 1.5, 49.91958353, 2.83463938},
                   {"p2", 20, Deg(-1.5), 2.0, 19.99314650, -0.52353897}};
    const auto expectPickets = [&](const TSurvey& Survey, double Instrument) {
        EXPECT_EQ(Survey.InstrumentHeight, Instrument);
        ASSERT_EQ(Survey.GetSurveyPointCount(), 2);
        for (int i = 0; i < 2; ++i)
            ExpectPlace(*Survey.GetSurveyPoint(i), x1, pickets[i].Y,
                        h1 + pickets[i].Rise + Instrument - pickets[i].Vane);
    };
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copied" : "moved");
        Prepare(FieldTraverseHanging, true);
        TTraversePoint* one = Source->GetStation(0);
        one->InstrumentHeight = 1.45;
        Target->BeginPoint->SetLinkedPoint(one);
        Target->BeginPoint->InstrumentHeight = 1.6;
        for (TTraversePoint* from : {one, Target->BeginPoint.get()}) {
            TSurvey* survey = Target->AddSurvey();
            survey->AnglesAreLeft = false;
            survey->SetFromStation(from);
            survey->AimingStation = Source->BeginPoint.get();
            if (from == one)
                survey->InstrumentHeight = 1.5;
            for (const auto& p : pickets) {
                TSurveyPoint* point = survey->AddSurveyPoint();
                point->SetNumber(p.Number);
                point->HorzAngle = Deg(90);
                point->Length = p.Length;
                point->VertAngle = p.VertAngle;
                point->VaneHeight = p.Vane;
            }
        }
        Source->Recalculate(Source->BeginPoint.get());
        expectPickets(*Target->GetSurvey(0), 1.5);
        expectPickets(*Target->GetSurvey(1), 1.6);
        Window().RefreshBook();
        Window().SetActiveFieldTraverse(Target);
        Window().PageControl->SetActivePageIndex(2);
        for (int i = 0; i < 2; ++i)
            Window().SurveysListView->Items().Item(i)->SetSelected(true);
        ClearKeyState();
        std::optional<THeldCtrl> ctrl;
        if (copy)
            ctrl.emplace(&Window());
        DragSurveys(0, 3);

        EXPECT_EQ(Target->GetSurveyCount(), copy ? 2 : 0);
        ASSERT_EQ(Source->GetSurveyCount(), 2);
        for (const auto& arrived : Source->Surveys)
            EXPECT_EQ(arrived->GetFromStation(), one);
        expectPickets(*Source->GetSurvey(0), 1.5);
        expectPickets(*Source->GetSurvey(1), 1.45);
        ExpectSettled(Book());
        Window().PageControl->SetActivePageIndex(1);
    }
}

// The two hanging traverses of the worked legs: "B1" (0, 0) at height 50
// with "1" and "2", and "B2" (100, 0) at height 10, oriented east, without
// stations. A row pair travels as the grid shows it: "B1"'s pair is "B1"
// with the angle there and the leg to "1" (+2 degrees), "1"'s pair "1" with
// the angle there and the leg to "2" (-1 degree). No leg into the first copy
// was measured, so the target knows no place or height of the copies (none
// stays at the source's 50); the leg whose end did not come ends on a new
// unnamed station. Measured afterwards, 100.00 m level and straight on from
// "B2", the copy of "B1" lies at (100, 100) at height 10 and the legs carry
// on from there: +2 degrees to (100, 199.939083) at 13.489950, then
// -1 degree to (100, 299.923852) at 11.744709.
TEST_F(BookWindowStationTransfer, ABeginLineArrivesWholeAndTheTargetPlacesIt)
{
    using namespace worked_legs;
    const auto [y1, y2] = OnwardY;
    const auto [h1, h2] = OnwardHeight;
    const struct {
        std::vector<int> Lines;
        std::vector<TLeg> Arrive;
        std::vector<std::string> Names;
        std::vector<double> Y, H;
    } cases[] = {
        {{0}, {{"", 100, Deg(2), SetUpHeight, Deg(180)}}, {"B1", ""}, {100, y1}, {10, h1}},
        {{0, 1},
         {{"1", 100, Deg(2), SetUpHeight, Deg(180)}, {"", 100, Deg(-1), SetUpHeight, Deg(180)}},
         {"B1", "1", ""},
         {100, y1, y2},
         {10, h1, h2}},
    };
    for (const auto& c : cases)
        for (const bool copy : {false, true}) {
            SCOPED_TRACE(std::to_string(c.Lines.size()) + (copy ? " lines copied" : " lines moved"));
            Prepare(FieldTraverseHanging, true);
            Source->BeginPoint->SetNumber("B1");
            Window().SelectedStationRows = c.Lines;
            ClearKeyState();
            std::optional<THeldCtrl> ctrl;
            if (copy)
                ctrl.emplace(&Window());
            DragStations(0, 4);

            ExpectPlace(*Source->BeginPoint, 0, 0, 50);
            if (c.Lines.size() == 1)
                ExpectLegs(*Source, Worked);
            ExpectLegs(*Target, c.Arrive);
            ASSERT_EQ(Target->GetStationCount(), int(c.Names.size()) + 1);
            for (size_t k = 0; k < c.Names.size(); ++k) {
                const TTraversePoint& station = *Target->GetStation(int(k));
                EXPECT_EQ(station.GetDisplayName(), c.Names[k]);
                EXPECT_TRUE(std::isnan(station.Position.X)) << k;
                EXPECT_TRUE(std::isnan(station.Height)) << k;
            }
            // The set-up on every arrived standing point came along.
            for (size_t k = 0; k + 1 < c.Names.size(); ++k)
                EXPECT_EQ(Target->GetStation(int(k))->InstrumentHeight, SetUpHeight) << k;

            MeasureLegToFirstCopy();
            for (size_t k = 0; k < c.Names.size(); ++k)
                ExpectPlace(*Target->GetStation(int(k)), 100, c.Y[k], c.H[k]);
        }
}

// The row pair of "1" chosen with the mouse in the grid highlights the
// standing row of "1" and the leg from it to "2" (-1 degree); that leg is
// the one that travels, from "1" to a new unnamed station, and the one the
// move takes from the source.
TEST_F(BookWindowStationTransfer, TheHighlightedLegIsTheOneThatTravels)
{
    using namespace worked_legs;
    Prepare(FieldTraverseHanging, true);
    TRichGrid& grid = *Window().PointsRichGrid;
    ClearKeyState();
    // A click: the press selects the row and the drag it starts ends with
    // the release.
    for (const int pair : {0, 1}) {
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &grid, StationPoint(pair)));
        PressOnStationRow(pair, Qt::LeftButton);
    }
    ASSERT_EQ(Window().SelectedStationRows, std::vector<int>{1});
    std::vector<int> highlighted;
    for (int row = 0; row < grid.RowCount(); ++row) {
        TFont font;
        TColor background = clWindow;
        Window().SurveyPointRichGridGetCellLook(&grid, row, 0, false, font, background);
        if (background == clHighlight)
            highlighted.push_back(row);
    }
    ASSERT_EQ(highlighted, (std::vector<int>{2, 3}));
    EXPECT_EQ(StationCellText(*Source, 2, ckNumber), "1");
    EXPECT_EQ(StationCellText(*Source, 3, ckVertAngle), Source->GetStation(1)->GetVertAngleText());
    DragStations(1, 4);

    ExpectLegs(*Target, {{"", 100, Deg(-1), SetUpHeight, Deg(180)}});
    ASSERT_EQ(Target->GetStationCount(), 3);
    EXPECT_EQ(Target->GetStation(0)->GetDisplayName(), "1");
    EXPECT_EQ(Target->GetStation(0)->InstrumentHeight, SetUpHeight);
    // The move took "1" and its leg out of the source; the leg into "1"
    // stays, ending on the unnamed point "1" left.
    ExpectLegs(*Source, {{"", 100, Deg(2), SetUpHeight, Deg(180)}});
    ASSERT_EQ(Source->GetStationCount(), 3);
    EXPECT_EQ(Source->GetStation(1)->GetDisplayName(), "2");
}

// Surveys of one traverse standing on the begin point "S2" of the traverse
// below it, as survey drags back and forth leave them: every line of the
// first traverse copied and moved onto the second, and all four surveys
// moved there at once, keep every picket of the book.
TEST_F(BookWindowStationTransfer, SurveysOnAnotherTraversesStationBreakNoDrop)
{
    const auto pickets = [this] {
        std::multiset<std::string> names;
        for (int t = 0; t < Book().GetFieldTraverseCount(); ++t)
            for (const auto& survey : Book().GetFieldTraverse(t)->Surveys)
                for (int i = 0; i < survey->GetSurveyPointCount(); ++i)
                    names.insert(survey->GetSurveyPoint(i)->GetDisplayName());
        return names;
    };
    for (int line = 0; line <= 4; ++line)
        for (const bool copy : {false, true}) {
            SCOPED_TRACE((line < 4 ? "line " + std::to_string(line) : std::string("surveys")) +
                         (copy ? " copied" : " moved"));
            Prepare(FieldTraverseHanging, true);
            Source->SetFieldTraverseType(FieldTraverseClosed);
            Source->BeginPoint->SetNumber("S1");
            Target->BeginPoint->SetNumber("S2");
            Target->SetVertAnglesAreFromZenith(true);
            for (int k = 0; k < 4; ++k) {
                TSurvey* survey = Source->AddSurvey();
                TFieldTraverse* on = k % 2 ? Target : Source;
                survey->SetFromStation(on->BeginPoint.get());
                survey->AimingStation = on->AimingBeginPoint.get();
                for (int i = 0; i < 2; ++i)
                    survey->AddSurveyPoint()->SetNumber("p" + std::to_string(k) + std::to_string(i));
            }
            const std::multiset<std::string> before = pickets();
            Window().RefreshBook();
            Window().SetActiveFieldTraverse(Source);
            Responder.Answers.assign(1, {mrYesToAll, {}});
            ClearKeyState();
            std::optional<THeldCtrl> ctrl;
            if (copy)
                ctrl.emplace(&Window());
            if (line < 4) {
                Window().SelectedStationRows = {line};
                DragStations(line, 4);
            } else {
                Window().PageControl->SetActivePageIndex(2);
                for (int i = 0; i < 4; ++i)
                    Window().SurveysListView->Items().Item(i)->SetSelected(true);
                DragSurveys(0, 4);
                ASSERT_EQ(Target->GetSurveyCount(), 4);
                EXPECT_EQ(Source->GetSurveyCount(), copy ? 4 : 0);
                // Shown in their new traverse, the surveys name the station
                // of the traverse above they stand on with its traverse.
                const auto standing = [this](int Survey) {
                    Window().SurveyFromPointComboEdit->TreeView()->Items().Clear();
                    Window().ShowSurvey(Target->GetSurvey(Survey), false);
                    const TTreeNode* node = Window().SurveyFromPointComboEdit->GetSelectedNode();
                    return node ? node->Text() : std::string("no node");
                };
                EXPECT_EQ(standing(0), "S1 (" + Source->Name + ")");
                EXPECT_EQ(standing(1), "S2");
            }
            const std::multiset<std::string> after = pickets();
            if (copy)
                EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
            else
                EXPECT_EQ(after, before);
            EXPECT_TRUE(Window().GetModified());
            Responder.Answers.clear();
            Window().PageControl->SetActivePageIndex(1);
        }
}

TEST_F(BookWindowDrops, ACopyOntoAnEmptyTraverseFillsItsBeginPointFirst)
{
    Window().SelectedStationRows = {1, 2};
    const THeldCtrl ctrl(&Window());
    DragStations(1, 1);
    // Ctrl over the list showed the copy cursor.
    EXPECT_EQ(Window().PointsRichGrid->DragCursor, CursorDragPlus);
    EXPECT_EQ(Window().Tag, 0);
    EXPECT_EQ(T->BeginPoint->GetDisplayName(), "1");
    EXPECT_EQ(T->BeginPoint->Position.X, 1010);
    EXPECT_EQ(T->BeginPoint->Role, prBeginPoint);
    // The leg from "2" to "3" came with "2"'s line; its unnamed end became
    // the end point, at the place of "3", since the begin point came from
    // the same traverse.
    ASSERT_EQ(T->GetStationCount(), 2);
    EXPECT_EQ(T->GetStation(0)->GetDisplayName(), "2");
    EXPECT_EQ(T->EndPoint->Number, "");
    EXPECT_EQ(T->EndPoint->Position.X, 1030);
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
    // "1" leaves the end of the leg from "A" behind, unnamed.
    ASSERT_EQ(S->GetStationCount(), 2);
    EXPECT_EQ(S->GetStation(0)->Number, "");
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
    auto ctrl = std::make_unique<THeldCtrl>(&Window());
    // The copy of the survey on the third traverse's station loses it after
    // the question about that reference.
    Responder.Answers.push_back({mrYes, {}});
    Window().FieldTraverseListDragDrop(list, Window().SurveysListView, at.X, at.Y);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_NE(Responder.Requests[0].Text.find("ссылается пикетажная съемка"), std::string::npos);
    ASSERT_EQ(T->GetSurveyCount(), 2);
    EXPECT_EQ(T->GetSurvey(0)->GetFromStation(), nullptr);
    EXPECT_EQ(T->GetSurvey(1)->GetFromStation(), S->GetStation(0));
    EXPECT_EQ(Third->GetSurveyCount(), 2);
    // Moved: the range link to a moved point goes with the move.
    ctrl.reset();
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

// Ctrl pressed in the window and let go where the program did not see the
// release (a real key event for the press only; the window system reports
// Ctrl up): a plain drag of the survey then moves it, it does not copy it.
TEST_F(BookWindowDrops, ACtrlWhoseReleaseWasMissedMakesNoCopy)
{
    Window().SetActiveFieldTraverse(S);
    Window().PageControl->SetActivePageIndex(2);
    Window().SurveysListView->Items().Item(0)->SetSelected(true);
    QCoreApplication::postEvent(Window().SurveysListView->Tree(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier));
    QCoreApplication::processEvents();
    DragSurveys(0, 1);
    EXPECT_EQ(S->GetSurveyCount(), 0);
    ASSERT_EQ(T->GetSurveyCount(), 1);
    ASSERT_EQ(T->GetSurvey(0)->GetSurveyPointCount(), 1);
    EXPECT_EQ(T->GetSurvey(0)->GetSurveyPoint(0)->GetDisplayName(), "p1");
    EXPECT_TRUE(Window().GetModified());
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


// A picket survey of the third traverse, right angles: one picket 10 m
// level at 90 degrees, the set-up and the vane both 1.5 m high.
TSurvey* AddRightAngledSurvey(TFieldTraverse& Traverse, TCustomGeoPoint* From, TCustomGeoPoint* Aiming)
{
    TSurvey* survey = Traverse.AddSurvey();
    survey->Name = "Съемка № " + std::to_string(Traverse.GetSurveyCount());
    survey->AnglesAreLeft = false;
    survey->SetFromStation(From);
    survey->AimingStation = Aiming;
    survey->InstrumentHeight = 1.5;
    TSurveyPoint* picket = survey->AddSurveyPoint();
    picket->SetNumber("q");
    picket->HorzAngle = worked_legs::Deg(90);
    picket->Length = 10;
    picket->VertAngle = 0;
    picket->VaneHeight = 1.5;
    survey->Recalculate();
    return survey;
}

bool Nowhere(const TSurveyPoint& Point)
{
    return std::isnan(Point.Position.X) && std::isnan(Point.Position.Y) && std::isnan(Point.Height);
}

// The third traverse starts on station "2" of the first and is oriented on
// its station "1". Its survey on its begin point, aiming at its aiming
// begin point, dropped onto the first traverse stands on "2" and aims at
// "1", the points they are linked to, which a survey of the first traverse
// may refer to; its picket, 10 m to the right of the line from "1" to "2",
// follows "2". A survey on the third traverse's own station "t1", which the
// first may not refer to, loses it only after the question the deletion of
// "t1" would ask, and its picket then has no place.
TEST_F(BookWindowDrops, ADroppedSurveyKeepsWhereItStandsWhereTheBookLetsIt)
{
    Third->AimingBeginPoint->SetLinkedPoint(S->GetStation(0));
    Third->AddStation();
    Third->GetStation(0)->SetNumber("t1");
    Third->GetStation(0)->SetPosition({1100, 2100});
    Third->GetStation(0)->SetHeight(50);
    AddRightAngledSurvey(*Third, Third->BeginPoint.get(), Third->AimingBeginPoint.get());
    AddRightAngledSurvey(*Third, Third->GetStation(0), Third->BeginPoint.get());
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(Third);
    Window().PageControl->SetActivePageIndex(2);
    const auto selected = [this](TTreeSelector* Selector) {
        const TTreeNode* node = Selector->GetSelectedNode();
        return node ? node->Text() : std::string("no node");
    };

    Window().SurveysListView->Items().Item(0)->SetSelected(true);
    DragSurveys(0, 0);
    EXPECT_TRUE(Responder.Requests.empty());
    ASSERT_EQ(S->GetSurveyCount(), 2);
    TSurvey* dropped = S->GetSurvey(1);
    EXPECT_EQ(dropped->GetFromStation(), S->GetStation(1));
    EXPECT_EQ(dropped->AimingStation, S->GetStation(0));
    Window().SetActiveFieldTraverse(S);
    Window().PageControl->SetActivePageIndex(2);
    Window().SurveyFromPointComboEdit->TreeView()->Items().Clear();
    Window().SurveyAimingPointTreeSelector->TreeView()->Items().Clear();
    Window().SurveysListView->SetSelected(Window().SurveysListView->Items().Item(1));
    EXPECT_EQ(selected(Window().SurveyFromPointComboEdit), "2");
    EXPECT_EQ(selected(Window().SurveyAimingPointTreeSelector), "1");
    const TSurveyPoint& picket = *dropped->GetSurveyPoint(0);
    EXPECT_NEAR(picket.Position.X, 1020, 1e-9);
    EXPECT_NEAR(picket.Position.Y, 2010, 1e-9);
    // "2" moved 30 m east: the picket stays 10 m to the right of the line
    // from "1" to "2", its direction kept to whole seconds as a measured
    // picket's is.
    S->GetStation(1)->SetPosition({1020, 2030});
    S->Recalculate(S->GetStation(1));
    const double x1 = S->GetStation(0)->GetCorrectedX(), y1 = S->GetStation(0)->GetCorrectedY();
    const double x2 = S->GetStation(1)->GetCorrectedX(), y2 = S->GetStation(1)->GetCorrectedY();
    EXPECT_NEAR(y2, 2030, 1e-3);
    const double second = M_PI / 648000;
    const double right = std::round((std::atan2(y2 - y1, x2 - x1) + M_PI / 2) / second) * second;
    EXPECT_NEAR(picket.Position.X, x2 + 10 * std::cos(right), 1e-9);
    EXPECT_NEAR(picket.Position.Y, y2 + 10 * std::sin(right), 1e-9);
    ExpectSettled(Book());

    // The survey on "t1": Cancel at the question changes nothing, Yes drops
    // the standing point and keeps the aiming one, "2" again.
    Window().SetActiveFieldTraverse(Third);
    Window().PageControl->SetActivePageIndex(2);
    ASSERT_FALSE(Nowhere(*Third->GetSurvey(0)->GetSurveyPoint(0)));
    const std::string before = Saved();
    const std::string question =
        "На станцию \"t1\" хода \"Ход № 3\" ссылается пикетажная съемка \"Съемка № 2\" хода \"Ход № 1\". "
        "Удалить ссылку?";
    for (const TModalResult answer : {mrCancel, mrYes}) {
        Responder.Requests.clear();
        Responder.Answers.assign(1, {answer, {}});
        Window().SurveysListView->Items().Item(0)->SetSelected(true);
        DragSurveys(0, 0);
        ASSERT_EQ(Responder.Requests.size(), 1u);
        EXPECT_EQ(Responder.Requests[0].Text, question);
        EXPECT_EQ(Responder.Requests[0].Buttons, TMsgDlgButtons(mbYes | mbCancel | mbYesToAll));
        if (answer == mrCancel) {
            EXPECT_EQ(Saved(), before);
        }
    }
    ASSERT_EQ(S->GetSurveyCount(), 3);
    TSurvey* lost = S->GetSurvey(2);
    EXPECT_EQ(lost->GetFromStation(), nullptr);
    EXPECT_EQ(lost->AimingStation, S->GetStation(1));
    EXPECT_TRUE(Nowhere(*lost->GetSurveyPoint(0)));
    ExpectSettled(Book());
}

// Deleting the first traverse asks about the survey of the third that
// aims at its begin point "A" and stands on its station "1", and about the
// third's begin point linked to its station "2". Answered "yes to all", the
// survey's picket has no place, and the third traverse keeps its begin
// point where "2" stood adjusted, 7 cm from where "2" was measured, with
// its station laid out from there.
TEST_F(BookWindowDrops, DeletingATraverseAsksAboutTheSurveysOnItsPoints)
{
    S->GetStation(0)->SetHeight(100);
    S->GetStation(1)->CorrectedX = 1020.07;
    Third->AimingBeginPoint->SetPosition({920, 2000});
    Third->AddStation();
    Third->GetStation(0)->HorzAngle = worked_legs::Deg(180);
    Third->GetStation(0)->Length = 50;
    Third->Recalculate(Third->BeginPoint.get());
    TSurvey* survey = AddRightAngledSurvey(*Third, S->GetStation(0), S->BeginPoint.get());
    ASSERT_FALSE(Nowhere(*survey->GetSurveyPoint(0)));
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(S);

    Responder.Answers = {{mrOk, {}}, {mrYesToAll, {}}};
    Window().DelFieldTraverse->Execute();
    ASSERT_EQ(Responder.Requests.size(), 2u);
    EXPECT_EQ(Responder.Requests[0].Text, "Удалить \"Ход № 1\"?");
    EXPECT_EQ(Responder.Requests[1].Text,
              "На станцию \"A\" хода \"Ход № 1\" ссылается пикетажная съемка \"Съемка № 1\" хода \"Ход № 3\". "
              "Удалить ссылку?");
    ASSERT_EQ(Book().GetFieldTraverseCount(), 2);
    EXPECT_EQ(survey->GetFromStation(), nullptr);
    EXPECT_EQ(survey->AimingStation, nullptr);
    EXPECT_TRUE(Nowhere(*survey->GetSurveyPoint(0)));
    const TModelPoint begin = Third->BeginPoint->GetCalcPosition();
    EXPECT_NEAR(begin.X, 1020.07, 1e-9);
    EXPECT_NEAR(begin.Y, 2000, 1e-9);
    EXPECT_NEAR(Third->GetStation(0)->GetCorrectedX(), 1070.07, 1e-9);
    EXPECT_NEAR(Third->GetStation(0)->GetCorrectedY(), 2000, 1e-9);
    ExpectSettled(Book());
}

// A survey of 200 pickets given only by their coordinates and heights, as
// a text import of pickets into a new survey or typing gives it: no
// standing point, no reading. Built in the window's book or opened from a
// saved book, it is moved or copied from the second traverse onto the
// third and moved back: every picket keeps its name, X, Y and H exactly,
// the copied-from survey too, and the book stays settled.
TEST_F(BookWindowDrops, ASurveyOfCoordinatesKeepsEveryPicketWhereverItIsDropped)
{
    constexpr int count = 200;
    struct TGiven {
        std::string Number;
        double X, Y, H;
    };
    std::vector<TGiven> given;
    for (int i = 0; i < count; ++i)
        given.push_back({"к" + std::to_string(i + 1), 6012.345 + 1.2345678 * i, 4321.987 - 0.7654321 * i,
                         120.5 + 0.0137 * i});
    const auto addSurvey = [&given](TFieldTraverse& Traverse) {
        TSurvey* survey = Traverse.AddSurvey();
        survey->Name = "Съемка № " + std::to_string(Traverse.GetSurveyCount());
        for (const TGiven& g : given) {
            TSurveyPoint* picket = survey->AddSurveyPoint();
            picket->SetPosition({g.X, g.Y});
            picket->SetHeight(g.H);
            picket->SetNumber(g.Number);
        }
    };
    const auto expectGiven = [&given](const TSurvey& Survey) {
        ASSERT_EQ(size_t(Survey.GetSurveyPointCount()), given.size());
        EXPECT_EQ(Survey.GetFromStation(), nullptr);
        for (size_t i = 0; i < given.size(); ++i) {
            TSurveyPoint& picket = *Survey.GetSurveyPoint(int(i));
            EXPECT_EQ(picket.Number, given[i].Number);
            EXPECT_EQ(picket.GetCorrectedX(), given[i].X) << picket.Number;
            EXPECT_EQ(picket.GetCorrectedY(), given[i].Y) << picket.Number;
            EXPECT_EQ(picket.GetCorrectedH(), given[i].H) << picket.Number;
        }
    };
    // Drags the last survey of the traverse at From onto the item To.
    const auto drag = [this](int From, int To, bool Copy) {
        Window().SetActiveFieldTraverse(Book().GetFieldTraverse(From));
        Window().PageControl->SetActivePageIndex(2);
        const int last = Book().GetFieldTraverse(From)->GetSurveyCount() - 1;
        Window().SurveysListView->Items().Item(last)->SetSelected(true);
        ClearKeyState();
        std::optional<THeldCtrl> ctrl;
        if (Copy)
            ctrl.emplace(&Window());
        DragSurveys(last, To);
    };
    Book().SaveToFile(Path("plain.vgb"));
    addSurvey(*T);
    Book().SaveToFile(Path("given.vgb"));

    for (const bool reopened : {false, true})
        for (const bool copy : {false, true}) {
            SCOPED_TRACE(std::string(reopened ? "saved and opened again, " : "built, ") + (copy ? "copied" : "moved"));
            Window().LoadBook(Path(reopened ? "given.vgb" : "plain.vgb"), nullptr, false);
            TFieldTraverse* second = Book().GetFieldTraverse(1);
            TFieldTraverse* third = Book().GetFieldTraverse(2);
            if (!reopened) {
                addSurvey(*second);
                Window().RefreshBook();
            }
            ASSERT_EQ(second->GetSurveyCount(), 1);
            ASSERT_EQ(third->GetSurveyCount(), 0);

            drag(1, 2, copy);
            ASSERT_EQ(third->GetSurveyCount(), 1);
            expectGiven(*third->GetSurvey(0));
            ASSERT_EQ(second->GetSurveyCount(), copy ? 1 : 0);
            if (copy)
                expectGiven(*second->GetSurvey(0));
            ExpectSettled(Book());

            drag(2, 1, false);
            EXPECT_EQ(third->GetSurveyCount(), 0);
            ASSERT_EQ(second->GetSurveyCount(), copy ? 2 : 1);
            expectGiven(*second->Surveys.back());
            ExpectSettled(Book());
            Window().PageControl->SetActivePageIndex(1);
        }
}

} // namespace
