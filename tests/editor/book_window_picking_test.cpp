// Points from the plan: picks and traces driven by input posted to the
// plan before the command runs, the link offered to a book point, the
// adjoining angles filled in, and the host map's commands with a fake
// adapter.

#include "book_window_fixture.h"
#include "test_folders.h"

#include "containers/container.h"
#include "editor/window/geodesy_adapter.h"
#include "controls/grids/rich_grid.h"
#include "editor/plan_profile/adjoining_angle_fills.h"
#include "platform/forms/actions.h"
#include "platform/system/input_queue.h"
#include "platform/files/memory_stream.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_button.h"
#include "editor/pages/cell_rules.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"

#include <QCoreApplication>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Converts degrees to radians for the angle checks below; for example, 30 * Degree is pi / 6.
constexpr double Degree = std::numbers::pi / 180;

// The current traverse begins at model (0, 0), its aiming point at
// (-100, 0); the plan shows model -50 .. 350 both ways on the stations
// page's behalf.
class BookWindowPicking : public BookWindowTest {
protected:
    // The plan page is made active before its transformator is read and zoomed, and processEvents
    // runs the events queued by the page switch first. The stations page is shown again at the
    // end, so every test starts there, as the trace tests expect.
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        // The new book's first traverse; SetUp sets it again every time the window is reopened.
        T = Book().GetFieldTraverse(0);
        T->AimingBeginPoint->Position = {-100, 0};
        T->BeginPoint->Position = {0, 0};
        // Moving the points alone does not update the window, so RefreshBook shows the positions
        // just set.
        Window().RefreshBook();
        Window().PageControl->SetActivePage(Window().PlanTabSheet);
        QCoreApplication::processEvents();
        // The rect is built from the min and max of the converted corners, so it is left, top,
        // right, bottom with the larger Y on top, whichever way the transform turns each axis.
        TContainerTransformator& t = Plan().GetTransformator(0);
        const TFlatPoint a = t.ModelPointToFlat({-50, -50});
        const TFlatPoint b = t.ModelPointToFlat({350, 350});
        Plan().ZoomToRect({std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)}, 0);
        Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    }
    TContainer& Plan() { return *Window().SelfContainer; }
    // A click on the plan at a model point, posted for the next track.
    void Click(const TModelPoint& P)
    {
        // A press and a release at the same device pixel. Nothing happens yet: a command's
        // tracking loop reads them from the input queue when it runs.
        const TPoint d = Plan().GetTransformator(0).ModelPointToDevice(P);
        PushInputMessage(MouseMessage(WM_LBUTTONDOWN, &Plan(), d, MK_LBUTTON));
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &Plan(), d));
    }
    // Posted to the plan like the clicks. In the tests below, Return ends a trace and Escape
    // cancels it.
    void Key(uint16_t VirtualKey) { PushInputMessage(KeyMessage(WM_KEYDOWN, VirtualKey, &Plan())); }
    // The saved book as bytes, compared whole to show that a cancelled command changed nothing.
    std::vector<uint8_t> BookBytes()
    {
        TMemoryStream stream;
        Book().SaveToStream(stream);
        return {stream.Memory(), stream.Memory() + stream.GetSize()};
    }
    // Model positions are picked to a pixel: a tenth of a unit here.
    static void ExpectNear(const TModelPoint& P, const TModelPoint& Expected)
    {
        // A tolerance of one unit is ten pixels here, so snapping to the pixel clicked never fails
        // these checks.
        EXPECT_NEAR(P.X, Expected.X, 1);
        EXPECT_NEAR(P.Y, Expected.Y, 1);
    }

    // The book owns this traverse, and the pointer is valid only until the window is closed.
    TFieldTraverse* T = nullptr;
};

TEST_F(BookWindowPicking, TracedStationsEndOnTheEndPoint)
{
    struct Case {
        const char* Name;
        FieldTraverseConstants Type;
        bool EndKnown;
        int Stations;
    };
    // Three clicks always give the first three stations. A known end point adds a fourth station
    // at its place, an unknown one adds none, and a hanging traverse still gets four stations.
    const Case cases[] = {
        {"end point known", FieldTraverseOpened, true, 4},
        {"end point unknown", FieldTraverseOpened, false, 3},
        {"hanging", FieldTraverseHanging, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a new window and book, so T points into the new book before the
        // type is set.
        CloseWindow();
        SetUp();
        T->SetFieldTraverseType(c.Type);
        if (c.EndKnown)
            T->EndPoint->Position = {300, 100};
        // The three clicks and Return are queued before the command starts, and its trace consumes
        // them.
        Click({100, 0});
        Click({100, 100});
        Click({200, 100});
        Key(VK_RETURN);
        // The action passed as the sender chooses what is traced: the picket test passes
        // SurveyPointsFromMap to the same handler.
        Window().TraversePointsFromMapExecute(Window().TraversePointsFromMap);
        ASSERT_EQ(T->GetStationCount(), c.Stations);
        ExpectNear(T->GetStation(0)->Position, {100, 0});
        ExpectNear(T->GetStation(2)->Position, {200, 100});
        EXPECT_EQ(T->GetStation(0)->Number, "1");
        EXPECT_EQ(T->GetStation(2)->Number, "3");
        if (c.EndKnown)
            ExpectNear(T->GetStation(3)->GetPosition(), {300, 100});
        // Whatever the count, the last station becomes the end point's source.
        EXPECT_EQ(T->EndPoint->GetSourceStation(), T->GetStation(c.Stations - 1));
        EXPECT_TRUE(Window().GetModified());
        // The action is checked only while its trace runs.
        EXPECT_FALSE(Window().TraversePointsFromMap->Checked());
        // The page the trace began on is shown again.
        EXPECT_EQ(Window().PageControl->ActivePage(), Window().TraversePointsTabSheet);
    }
}

TEST_F(BookWindowPicking, APictureOfThePlanDuringATrace)
{
    T->EndPoint->Position = {300, 100};
    Window().DataChanged();
    bool saved = false;
    // The plan's own tracking handler is kept and called first, so snapping still happens. The
    // wrapper grabs a picture after every step, and the last grab overwrites the earlier ones.
    const TTrackingPosEvent snap = Plan().OnTracking;
    Plan().OnTracking = [&](TObject* s, const TFlatPoint& previous, TFlatPoint& p) {
        snap(s, previous, p);
        // The last step of the trace is the picture kept.
        Window().grab().save(PicturePath("book_window_plan_trace.png"));
        saved = true;
    };
    Click({100, 0});
    Click({100, 100});
    const TPoint d = Plan().GetTransformator(0).ModelPointToDevice({200, 100});
    // A move to the third place before its click gives the trace a tracking step there.
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Plan(), d));
    Click({200, 100});
    Key(VK_RETURN);
    Window().TraversePointsFromMapExecute(Window().TraversePointsFromMap);
    EXPECT_TRUE(saved);
    // Put back so the wrapper, which captures locals by reference, does not stay on the plan after
    // the test.
    Plan().OnTracking = snap;
}

TEST_F(BookWindowPicking, TracedPicketsFollowTheLastNumber)
{
    // One picket numbered "12" already exists, so the two traced ones become 13 and 14, after it.
    TSurvey* survey = T->AddSurvey();
    survey->SetFromStation(T->BeginPoint.get());
    survey->AddSurveyPoint()->SetNumber("12");
    Window().FillSurveysList();
    Window().SetActiveSurvey(survey);
    Click({100, 200});
    Click({150, 200});
    Key(VK_RETURN);
    Window().TraversePointsFromMapExecute(Window().SurveyPointsFromMap);
    ASSERT_EQ(survey->SurveyPoints.size(), 3u);
    EXPECT_EQ(survey->SurveyPoints[1]->Number, "13");
    EXPECT_EQ(survey->SurveyPoints[2]->Number, "14");
    ExpectNear(survey->SurveyPoints[2]->GetPosition(), {150, 200});
}

TEST_F(BookWindowPicking, ACancelledTraceOrQuestionChangesNothing)
{
    // Two stations already exist, so the second run below asks a question before replacing them.
    T->AddStation()->Position = {50, 50};
    T->AddStation()->Position = {80, 50};
    // The bytes, the cursor and the mode are taken now, and all three cancels below must leave
    // them as they were.
    const std::vector<uint8_t> before = BookBytes();
    const TCursor cursor = Plan().GetFixedCursor();
    const TContainerMode mode = Plan().Mode();

    Click({100, 0});
    Key(VK_ESCAPE);
    // Escape in the middle of the trace throws EAbort out of the command. Even so, the check, the
    // cursor, the mode and the page are all restored.
    EXPECT_THROW(Window().TraversePointsFromMapExecute(Window().TraversePointsFromMap), EAbort);
    EXPECT_FALSE(Window().TraversePointsFromMap->Checked());
    EXPECT_EQ(BookBytes(), before);
    EXPECT_EQ(Plan().GetFixedCursor(), cursor);
    EXPECT_EQ(Plan().Mode(), mode);
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().TraversePointsTabSheet);

    Click({100, 0});
    Click({100, 100});
    Key(VK_RETURN);
    // This time the trace completes, but the question is cancelled: exactly one request, and the
    // book bytes are unchanged.
    Responder.Answers = {{mrCancel, {}}};
    Window().TraversePointsFromMapExecute(Window().TraversePointsFromMap);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "Удалить старые точки теодолитного хода?");
    EXPECT_EQ(BookBytes(), before);

    // A single pick cancelled with Escape throws EAbort too, and leaves snapping to nodes off.
    Key(VK_ESCAPE);
    TModelPoint p;
    EXPECT_THROW(Window().PickPointOnMap(p), EAbort);
    EXPECT_EQ(Plan().GetFixedCursor(), cursor);
    EXPECT_EQ(Plan().Mode(), mode);
    EXPECT_FALSE(Plan().SnapToNodes);
    EXPECT_EQ(BookBytes(), before);
}

TEST_F(BookWindowPicking, APickGivesThePlanPointAndRestoresTheView)
{
    // The plan is in zoom-in mode before the pick, and that mode comes back afterwards.
    Plan().SetMode(cmZoomIn);
    Click({120, 40});
    TModelPoint p;
    Window().PickPointOnMap(p);
    ExpectNear(p, {120, 40});
    EXPECT_EQ(Plan().Mode(), cmZoomIn);
    EXPECT_EQ(Plan().GetFixedCursor(), 0);
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().TraversePointsTabSheet);
}

TEST_F(BookWindowPicking, TheBeginPointLinksOnlyToEarlierTraverses)
{
    // Traverse 1 (earlier) has station "5" at (200, 200); traverse 2 is
    // the current one; traverse 3 has station "9" at (200, 300).
    T->GetStation(0)->Position = {200, 200};
    T->GetStation(0)->SetNumber("5");
    T->AddStation()->Position = {250, 250};
    // Each call appends a traverse, which the next GetFieldTraverse index then reads.
    Window().AddFieldTraverseExecute(nullptr);
    TFieldTraverse* second = Book().GetFieldTraverse(1);
    second->GetStation(0)->Position = {100, 300};
    second->AddStation()->Position = {100, 320};
    Window().AddFieldTraverseExecute(nullptr);
    TFieldTraverse* third = Book().GetFieldTraverse(2);
    third->GetStation(0)->Position = {200, 300};
    third->GetStation(0)->SetNumber("9");
    third->AddStation()->Position = {250, 350};
    // Making the second traverse current puts traverse 1 before it and traverse 3 after it.
    Window().SetActiveFieldTraverse(second);
    Window().DataChanged();

    Responder.Answers = {{mrYes, {}}};
    // With the second argument true, only traverses before the current one are searched. Half a
    // unit off station "5" is still found, and the Yes answer returns that station.
    EXPECT_EQ(Window().ConfirmLinkToPointNear({200.5, 200}, true, true), T->GetStation(0));
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "Найдена точка \"5\" хода \"Ход № 1\". Установить ссылку на нее?");
    // The current and a later traverse are not offered.
    EXPECT_EQ(Window().ConfirmLinkToPointNear({100, 300}, true, true), nullptr);
    EXPECT_EQ(Window().ConfirmLinkToPointNear({200, 300}, true, true), nullptr);
    // The last element of a traverse is not in the snapping tree.
    EXPECT_EQ(Window().ConfirmLinkToPointNear({250, 250}, false, true), nullptr);
    EXPECT_EQ(Responder.Requests.size(), 1u);
    // Any traverse, declined: nothing.
    Responder.Answers = {{mrNo, {}}};
    // With the second argument false, the later traverse's station "9" is found and asked about.
    // The No answer gives nullptr, and the count of two shows the question was asked.
    EXPECT_EQ(Window().ConfirmLinkToPointNear({200, 300}, false, true), nullptr);
    EXPECT_EQ(Responder.Requests.size(), 2u);
}

// The aiming points of a traverse without stations take the picked place
// whole: the adjoining angles wait for stations to fill them from.
TEST_F(BookWindowPicking, AimingPointsOfATraverseWithoutStations)
{
    // Every station is removed, and no question is asked, as the empty request list at the end
    // shows.
    T->Stations.clear();
    Window().RefreshBook();
    // Row 0 of the start grid and row 1 of the end grid pick the aiming points, as the checks
    // after each call show.
    Window().StartPointsGrid->SetRow(0);
    EXPECT_NO_THROW(Window().SetStartFromMap({-200, 50}));
    ExpectNear(T->AimingBeginPoint->Position, {-200, 50});
    Window().EndPointsGrid->SetRow(1);
    EXPECT_NO_THROW(Window().SetEndFromMap({300, 40}));
    ExpectNear(T->AimingEndPoint->Position, {300, 40});
    EXPECT_TRUE(Responder.Requests.empty());
}

TEST_F(BookWindowPicking, AdjoiningAnglesByHand)
{
    const double b = 30 * Degree;
    // The first station's fill is not brought into 0..360, so it can exceed a full turn, as 470
    // degrees does here.
    EXPECT_NEAR(FirstStationAngleFill(b, 100 * Degree), 470 * Degree, 1e-12);
    // Both cases fit the second angle minus the first, brought into 0..360: 10 - 30 = -20 becomes
    // 340, and 200 - 30 = 170.
    EXPECT_NEAR(ClosedAimingEndAngleFill(b, 10 * Degree), 340 * Degree, 1e-12);
    EXPECT_NEAR(ClosedAimingEndAngleFill(b, 200 * Degree), 170 * Degree, 1e-12);
    // This case and the next fit the second angle minus the first plus 180: 10 - 30 + 180 = 160,
    // and 10 - 50 + 180 = 140.
    EXPECT_NEAR(LockedAimingEndAngleFill(b, 10 * Degree), 160 * Degree, 1e-12);
    EXPECT_NEAR(AimingEndAngleFill(50 * Degree, 10 * Degree), 140 * Degree, 1e-12);
}

TEST_F(BookWindowPicking, ASurveyStationFromThePlanMarksTheBookModified)
{
    T->GetStation(0)->Position = {200, 200};
    T->AddStation()->Position = {250, 250};
    TSurvey* survey = T->AddSurvey();
    Window().FillSurveysList();
    Window().SetActiveSurvey(survey);
    Window().DataChanged();
    // Cleared so that the link alone marks the book modified.
    Window().SetModified(false);
    Responder.Answers = {{mrYes, {}}};
    // The click is one unit from station 0 at (200, 200), and the Yes answer links the survey to
    // it.
    Window().SetSurveyStationFromMap({200, 201}, true);
    EXPECT_EQ(survey->GetFromStation(), T->GetStation(0));
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowPicking, AHostPickOnTheSamePlaceAddsNoPicket)
{
    TSurvey* survey = T->AddSurvey();
    Window().FillSurveysList();
    Window().SetActiveSurvey(survey);
    // The host speaks in flat coordinates, so the model point is converted first. The last
    // argument, 7, becomes the picket's height.
    const TFlatPoint at = Plan().GetTransformator(0).ModelPointToFlat({120, 40});
    Window().AddSurveyPointFromFeature(at.X, at.Y, 7);
    ASSERT_EQ(survey->SurveyPoints.size(), 1u);
    // Pickets added from the host are numbered "#1", "#2" in order.
    EXPECT_EQ(survey->SurveyPoints[0]->Number, "#1");
    EXPECT_NEAR(survey->SurveyPoints[0]->GetPosition().X, 120, 1e-9);
    EXPECT_NEAR(survey->SurveyPoints[0]->GetPosition().Y, 40, 1e-9);
    EXPECT_EQ(survey->SurveyPoints[0]->Height, 7);
    // 1e-4 off: 1e-8 squared, below 1e-7; 1e-3 off: 1e-6, a new picket.
    Window().AddSurveyPointFromFeature(at.X + 1e-4, at.Y, 7);
    EXPECT_EQ(survey->SurveyPoints.size(), 1u);
    Window().AddSurveyPointFromFeature(at.X + 1e-3, at.Y, 7);
    ASSERT_EQ(survey->SurveyPoints.size(), 2u);
    EXPECT_EQ(survey->SurveyPoints[1]->Number, "#2");
}

TEST_F(BookWindowPicking, TheHostCommandsWaitForAHost)
{
    TGeodesyBookForm& w = Window();
    w.PageControl->SetActivePage(w.SurveysTabSheet);
    for (TAction* action : {w.SurveyPointsFromFeatures, w.PlaceSurveyPoints, w.TrackLine, w.TrackPolyline,
                            w.TrackLines, w.TrackPolygon}) {
        // The plain adapter has no host, so Update leaves every host command disabled.
        action->Update();
        EXPECT_FALSE(action->Enabled()) << action->Name();
    }
    // Without a host view the trace commands do nothing.
    const std::vector<uint8_t> before = BookBytes();
    // Running a trace anyway is a no-op.
    w.TrackLineExecute(w.TrackLine);
    EXPECT_EQ(BookBytes(), before);
}

// A host map with two selected points and figures it takes.
class TFigureHost : public TGeodesyAdapter {
public:
    // Whatever Selected holds is reported as the selection, and every figure kind is accepted.
    bool HasSelectedFeatures() override { return true; }
    int GetSelectedPointCount() override { return int(Selected.size()); }
    void GetSelectedPoint(int Index, TPoint3D& Point) override { Point = Selected[size_t(Index)]; }
    bool CanCreateFigure(int) override { return true; }
    // Each segment is recorded, and every trace in these tests must ask for kind 3.
    void CreateSegment(TGeodesyBookForm*, int Kind, const TModelPoint (&Segment)[2]) override
    {
        Segments.push_back({Segment[0], Segment[1]});
        EXPECT_EQ(Kind, 3);
    }

    std::vector<TPoint3D> Selected;
    std::vector<std::vector<TModelPoint>> Segments;
};

TEST_F(BookWindowPicking, AHostTakesPicketsAndSegments)
{
    // The fixture's window is replaced by one opened on the fake host. GeodesyAdapter holds it, so
    // CloseWindow in TearDown also releases it.
    CloseWindow();
    auto adapter = std::make_shared<TFigureHost>();
    GeodesyAdapter = adapter;
    adapter->OpenEditor(std::make_unique<TGeodesyBook>(), false, true, true);
    TGeodesyBookForm& w = Window();
    // A separate container stands in for the host map: 600 x 400 pixels, one pixel per unit, with
    // its origin at (0, 400).
    TContainer host(nullptr);
    host.SetBounds(0, 0, 600, 400);
    host.Show();
    QCoreApplication::processEvents();
    host.SetViewScale(1);
    host.SetViewOrigin({0, 400});
    bool ownTracked = false;
    // The host's own tracked handler; the test checks it still runs during the trace and is in
    // place again afterwards.
    host.OnTracked = [&ownTracked](TObject*, TFlatPoint&, bool&) { ownTracked = true; };
    adapter->SetHostContainer(&host);

    TSurvey* survey = Book().GetFieldTraverse(0)->AddSurvey();
    w.FillSurveysList();
    w.SetActiveSurvey(survey);
    const TFlatPoint a = w.SelfContainer->GetTransformator(0).ModelPointToFlat({10, 20});
    // Two selected points share one place, so only the first, with height 5, becomes a picket.
    adapter->Selected = {{a.X, a.Y, 5}, {a.X, a.Y, 6}};
    w.SurveyPointsFromFeatures->Update();
    ASSERT_TRUE(w.SurveyPointsFromFeatures->Enabled());
    w.SurveyPointsFromFeatures->Execute();
    ASSERT_EQ(survey->SurveyPoints.size(), 1u);
    EXPECT_EQ(survey->SurveyPoints[0]->Height, 5);
    EXPECT_TRUE(w.GetModified());

    w.PageControl->SetActivePage(w.SurveysTabSheet);
    w.TrackLines->Update();
    ASSERT_TRUE(w.TrackLines->Enabled());
    // Three clicks, then Return: a line is made between each pair of neighbouring points, which
    // gives two segments.
    for (TPoint d : {TPoint{100, 100}, TPoint{200, 100}, TPoint{200, 200}}) {
        PushInputMessage(MouseMessage(WM_LBUTTONDOWN, &host, d, MK_LBUTTON));
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &host, d));
    }
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_RETURN, &host));
    w.TrackLines->Execute();
    ASSERT_EQ(adapter->Segments.size(), 2u);
    EXPECT_FALSE(w.TrackLines->Checked());
    // The host's own tracked handler ran during the trace and is back.
    EXPECT_TRUE(ownTracked);
    ownTracked = false;
    bool go = true;
    TFlatPoint p{0, 0};
    // Calling the handler directly shows it is the host's own one again.
    host.OnTracked(&host, p, go);
    EXPECT_TRUE(ownTracked);
    // Cleared before the local host goes out of scope.
    adapter->SetHostContainer(nullptr);
}

} // namespace

// "Взять координаты точки карты" clicked on the tool bar while the begin
// point's X is the current cell: the bar hands the focus the click gave it
// back to the start grid, the plan is shown for the pick, and the begin
// point takes the point clicked on the plan.
TEST_F(BookWindowPicking, ThePointFromThePlanButtonActsOnTheFocusedGrid)
{
    // The window is shown so that focus changes take effect.
    Window().show();
    Window().FocusGrid(Window().StartPointsGrid);
    Window().StartPointsGrid->SetColumn(EndsColumnX);
    // Row 1 in the X column is the begin point's cell.
    Window().StartPointsGrid->SetRow(1);
    QCoreApplication::processEvents();
    // Queued now, so the pick the button starts reads this click.
    Click({120, 40});
    TToolButton& button = *Window().ToolButton32;
    // The press gives the bar the focus first, as Qt does with a click.
    button.Parent()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Window().GetFocusedGrid(), Window().StartPointsGrid);
    // The pick acts on the grid that had focus before the press, and the page shown goes back to
    // the stations page.
    button.Click();
    ExpectNear(T->BeginPoint->GetPosition(), {120, 40});
    EXPECT_EQ(Window().GetFocusedGrid(), Window().StartPointsGrid);
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().TraversePointsTabSheet);
}
