// The plan page around the drawing: the full extent under the draw
// switches, the stored switches, the delayed redraw, the scale, zooming to
// all and the previous view, the cursor's status text and snap mark, the
// misclosure line of the stations page, and the parameters page's edits.

#include "book_window_fixture.h"
#include "test_folders.h"
#include "controls/edit_input.h"

#include "containers/container.h"
#include "controls/colours/color_selector.h"
#include "controls/text/ex_status_bar.h"
#include "controls/edits/float_edit.h"
#include "controls/edits/integer_edit.h"
#include "controls/edits/scale_selector.h"
#include "editor/pages/misclosure_status.h"
#include "platform/forms/actions.h"
#include "platform/widgets/check_box.h"
#include "platform/drawing/screen_image.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/page_control.h"
#include "platform/system/timers.h"
#include "platform/widgets/tool_button.h"
#include "foundation/numbers/number_format.h"
#include "foundation/geometry/rect_operations.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "survey/hexagon_book.h"
#include "survey/settled_book.h"
#include "platform/drawing/canvas.h"
#include "platform/system/input_queue.h"
#include "platform/system/virtual_keys.h"

#include "platform/drawing/fonts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Traverse 1 from model (250, 20) over station "1" at (250, 50) to the last
// element at (250, 100), with a survey point at (300, 60) taken from the
// station; traverse 2 with its begin point at (400, -30). Traverse 1 is the
// current one; the plan shows one pixel per unit.
class BookWindowPlan : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        // The new traverse has one station, and this adds a second, which becomes the last element
        // at (250, 100).
        T->AddStation();
        T->BeginPoint->Position = {250, 20};
        T->GetStation(0)->Position = {250, 50};
        T->GetStation(0)->SetNumber("1");
        T->GetStation(1)->Position = {250, 100};
        TSurvey* survey = T->AddSurvey();
        survey->SetFromStation(T->GetStation(0));
        survey->AddSurveyPoint()->Position = {300, 60};
        Window().AddFieldTraverseExecute(nullptr);
        Book().GetFieldTraverse(1)->BeginPoint->Position = {400, -30};
        Window().RefreshBook();
        // Cleared after the setup so each test sees only the marks of its own changes.
        Window().SetModified(false);
        Window().PageControl->SetActivePage(Window().PlanTabSheet);
        QCoreApplication::processEvents();
        // Set after the plan page is shown, so one flat unit is one pixel from the origin (0,
        // 300).
        Plan().SetViewScale(1);
        Plan().SetViewOrigin({0, 300});
    }

    TContainer& Plan() { return *Window().SelfContainer; }
    TFlatPoint Flat(const TModelPoint& P) { return Plan().GetTransformator(0).ModelPointToFlat(P); }

    // Starts from the empty rect and grows it one converted point at a time, giving the box the
    // plan should report.
    TFlatRect ExtentOf(const std::vector<TModelPoint>& Points)
    {
        TFlatRect r = EmptyFlatRect;
        for (const TModelPoint& p : Points)
            r = ExtendFlatRect(r, Flat(p));
        return r;
    }

    TFieldTraverse* T = nullptr;
};

TEST_F(BookWindowPlan, TheFullExtentFollowsTheDrawSwitches)
{
    TGeodesyBookForm& w = Window();
    struct Case {
        const char* Name;
        bool Traverses, AllTraverses, Surveys;
        std::vector<TModelPoint> Points;  // empty: no extent
    };
    const Case cases[] = {
        {"everything", true, true, true, {{250, 20}, {250, 100}, {300, 60}, {400, -30}}},
        {"the current traverse", true, false, true, {{250, 20}, {250, 100}, {300, 60}}},
        {"no surveys", true, true, false, {{250, 20}, {250, 100}, {400, -30}}},
        {"no traverses", false, false, true, {}},
    };
    // The two survey switches are set together. With traverses off, the extent is empty even
    // though surveys are on, so pickets count only together with their traverse.
    for (const Case& c : cases) {
        w.DrawFieldTraverseAction->SetChecked(c.Traverses);
        w.DrawAllFieldTraversiesAction->SetChecked(c.AllTraverses);
        w.DrawSurveyPointsAction->SetChecked(c.Surveys);
        w.DrawAllSurveyPointsAction->SetChecked(c.Surveys);
        TFlatRect extent;
        // With only the current traverse drawn, traverse 2's begin point at (400, -30) drops out
        // of the box.
        Plan().GetFullExtent(extent);
        if (c.Points.empty()) {
            EXPECT_TRUE(IsEmptyFlatRect(extent)) << c.Name;
            continue;
        }
        const TFlatRect expected = ExtentOf(c.Points);
        EXPECT_DOUBLE_EQ(extent.Left, expected.Left) << c.Name;
        EXPECT_DOUBLE_EQ(extent.Right, expected.Right) << c.Name;
        EXPECT_DOUBLE_EQ(extent.Top, expected.Top) << c.Name;
        EXPECT_DOUBLE_EQ(extent.Bottom, expected.Bottom) << c.Name;
    }
}

TEST_F(BookWindowPlan, TheLastStationIsLeftOutUnlessAllStationsAreAsked)
{
    for (bool all : {true, false}) {
        int visits = 0;
        // The last station is visited only when all is true.
        Window().ForEachDrawnPoint(
            [&](TCustomGeoPoint* p) {
                if (p == T->GetStation(1))
                    ++visits;
            },
            all);
        EXPECT_EQ(visits, all ? 1 : 0);
    }
}

TEST_F(BookWindowPlan, TheSwitchesKeepTheirStatesInTheSettings)
{
    // Each Execute toggles its switch from on to off. Closing and reopening the window in the same
    // test shows the states outlive the window.
    Window().DrawLabelsAction->Execute();
    Window().DrawAllSurveyPointsAction->Execute();
    ASSERT_FALSE(Window().DrawLabelsAction->Checked());
    CloseWindow();
    OpenWindow();
    EXPECT_FALSE(Window().DrawLabelsAction->Checked());
    EXPECT_FALSE(Window().DrawAllSurveyPointsAction->Checked());
    // The switches left alone keep their defaults.
    EXPECT_TRUE(Window().DrawSurveyPointsAction->Checked());
    EXPECT_TRUE(Window().AutoDrawAction->Checked());
    EXPECT_EQ(Window().DrawLabelsAction->ShortCut(), ShortCut('5', ssCtrl));
    EXPECT_EQ(Window().ToolButton63->Down(), false);
}

TEST_F(BookWindowPlan, ASeriesOfEditsIsRedrawnOnce)
{
    TManualTimerService clock;
    int redraws = 0;
    // The kept handler is still called, so the redraw really happens.
    const TNotifyEvent redraw = Window().Timer->OnTimer;
    Window().Timer->OnTimer = [&](TObject* s) {
        ++redraws;
        redraw(s);
    };
    // The edits come at 0, 200 and 400 ms, and the clock reaches 600. Each DataChanged restarts
    // the wait, so the redraw comes at 900 ms, 500 ms after the last edit.
    for (int i = 0; i < 3; ++i) {
        Window().DataChanged();
        clock.Advance(200);
    }
    EXPECT_EQ(redraws, 0);
    clock.Advance(299);
    EXPECT_EQ(redraws, 0);
    clock.Advance(1);
    EXPECT_EQ(redraws, 1);
    // The timer stops after it fires once, so two more seconds bring no second redraw.
    clock.Advance(2000);
    EXPECT_EQ(redraws, 1);
}

TEST_F(BookWindowPlan, TheSelectorShowsTheViewsScaleWithoutItsEvents)
{
    // 1:500: one metre on the ground is 2 mm on a screen of 96 dpi.
    Plan().SetViewScale(0.002 / 0.0254 * 96);
    // The scale is shown without the selector's events, so the book stays unmarked.
    EXPECT_EQ(Window().ScaleSelector->Text(), "1:500");
    EXPECT_FALSE(Window().GetModified());
    // Entering a scale takes it keeping the view's centre, and marks the
    // book modified.
    const TFlatPoint centre = Plan().DeviceToFlat({Plan().ClientWidth() / 2, Plan().ClientHeight() / 2});
    // 1:1000 is 0.001 / 0.0254 * 96, about 3.78 pixels per unit, and the centre pixel keeps its
    // flat point.
    Window().ScaleSelector->SetScale(0.001);
    EXPECT_NEAR(Plan().ViewScale(), 0.001 / 0.0254 * 96, 1e-9);
    const TFlatPoint after = Plan().DeviceToFlat({Plan().ClientWidth() / 2, Plan().ClientHeight() / 2});
    EXPECT_NEAR(after.X, centre.X, 1);
    EXPECT_NEAR(after.Y, centre.Y, 1);
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowPlan, ZoomingToAllOnTheProfilePageZoomsOnlyTheProfile)
{
    TGeodesyBookForm& w = Window();
    // The profile's extent comes from this stub: 0 to 100 across and 0 to 10 up.
    w.ProfileContainer->OnGetFullExtent = [](TObject*, TFlatRect& r) { r = {0, 10, 100, 0}; };
    w.PageControl->SetActivePage(w.ProfileTabSheet);
    QCoreApplication::processEvents();
    const double planScale = Plan().ViewScale();
    w.ProfileContainer->SetViewScale(50);
    // Zooming to the whole 0..100 extent lowers the profile's scale from 50 and leaves the plan's
    // scale untouched.
    w.ExtentAction->Execute();
    EXPECT_LT(w.ProfileContainer->ViewScale(), 50);
    EXPECT_EQ(Plan().ViewScale(), planScale);

    w.PageControl->SetActivePage(w.PlanTabSheet);
    // On the plan page the same action takes in all four points.
    w.ExtentAction->Execute();
    TFlatRect shown;
    Plan().DeviceRectToFlat(Plan().ClientRect(), shown);
    const TFlatRect all = ExtentOf({{250, 20}, {250, 100}, {300, 60}, {400, -30}});
    EXPECT_LE(shown.Left, all.Left);
    EXPECT_GE(shown.Right, all.Right);
}

TEST_F(BookWindowPlan, ThePreviousViewIsOfferedOnThePlanAndTheProfileOnly)
{
    TGeodesyBookForm& w = Window();
    // The zoom changes the plan's view, so a previous view exists there.
    w.ExtentAction->Execute();
    w.BackView->Update();
    EXPECT_TRUE(w.BackView->Enabled());
    w.PageControl->SetActivePage(w.TraversePointsTabSheet);
    w.BackView->Update();
    // The stations page never offers it, and the profile page, whose view has not changed, does
    // not either.
    EXPECT_FALSE(w.BackView->Enabled());
    w.PageControl->SetActivePage(w.ProfileTabSheet);
    w.BackView->Update();
    EXPECT_FALSE(w.BackView->Enabled());
}

TEST_F(BookWindowPlan, DockingIsInertWithoutAHost)
{
    TGeodesyBookForm& w = Window();
    // Without a host, no glue is checked and executing one leaves the window floating.
    for (TAction* glue : {w.ViewGlueLeft, w.ViewGlueRight, w.ViewGlueBottom}) {
        glue->Update();
        EXPECT_FALSE(glue->Checked());
        glue->Execute();
        EXPECT_TRUE(w.Floating());
    }
    w.ViewFloat->Update();
    // Float stays checked but cannot be chosen.
    EXPECT_TRUE(w.ViewFloat->Checked());
    EXPECT_FALSE(w.ViewFloat->Enabled());
}

TEST_F(BookWindowPlan, TheCursorShowsTheSnappedPointAndItsMark)
{
    TGeodesyBookForm& w = Window();
    // Two decimals, as the status texts below show.
    DefaultNumberPrecision = 2;
    T->GetStation(0)->Height = 12.5;
    TFlatRect view = ExtentOf({{250, 20}, {250, 100}, {300, 60}, {400, -30}});
    const double margin = 0.2 * (view.Right - view.Left);
    // A margin of a fifth of the width on each side keeps every point well inside the view.
    Plan().ZoomToRect({view.Left - margin, view.Top + margin, view.Right + margin, view.Bottom - margin}, 0);
    Plan().DrawContentNow();
    TFlatPoint near = Flat({250, 50});
    // Three pixels off station "1". The text shows its number, X 250, Y 50 and H 12.5 at two
    // decimals, which shows the cursor snapped onto it.
    near.X += Plan().DeviceToFlatLength(3);
    w.SelfContainerCursorPosChange(&Plan(), near);
    EXPECT_EQ(w.StatusBarSelf->Panels().Items(0)->Text(),
              "№ = $i11$iw; X = $i1250.00$iw; Y = $i150.00$iw; H = $i112.50$iw");
    const TPoint mark = w.SnapMarker;
    // The mark's device X is the station's own device X.
    EXPECT_EQ(mark.X, Plan().FlatToDevice(Flat({250, 50})).X);
    const QImage shown = Plan().grab().toImage();
    shown.save(PicturePath("book_window_plan_snap.png"));
    // The mark's ring, black on the white plan, below the station.
    const QPoint client = ClientAreaOrigin(&Plan());
    EXPECT_EQ(shown.pixelColor(client.x() + mark.X, client.y() + mark.Y + 6), QColor(Qt::black));

    // Far from every point, the number is left out, and INT_MAX in the mark means no mark.
    w.SelfContainerCursorPosChange(&Plan(), Flat({200, 200}));
    EXPECT_EQ(w.StatusBarSelf->Panels().Items(0)->Text(), "X = $i1200.00$iw; Y = $i1200.00$iw");
    EXPECT_EQ(w.SnapMarker.X, INT_MAX);
    // 12.345 at two decimals shows as 12.35, placed before the coordinates.
    w.SelfContainerMeasureDistance(&Plan(), 12.345, 0, 0, 0, 0, 0);
    EXPECT_EQ(w.StatusBarSelf->Panels().Items(0)->Text(),
              "Гор. длина = $i112.35$iw м; X = $i1200.00$iw; Y = $i1200.00$iw");
    w.SelfContainerStatusMessage(&Plan(), "Укажите точку");
    EXPECT_EQ(w.StatusBarSelf->Panels().Items(1)->Text(), "Укажите точку");
    // The button switches to measuring and clears the first panel.
    w.ToolButton61->Click();
    EXPECT_EQ(Plan().Mode(), cmMeasureDistance);
    EXPECT_EQ(w.StatusBarSelf->Panels().Items(0)->Text(), "");
}

TEST_F(BookWindowPlan, TheStationsPageShowsTheMisclosures)
{
    DefaultNumberPrecision = 2;
    // 1/25 is far worse than the 1/2000 named in the hint, so the panel takes the bad colour.
    // 0.123 at two decimals is 0.12.
    T->RelativeLengthDiscrepancy = 25;
    T->AbsLengthDiscrepancy = 0.123;
    Window().UpdateMisclosureStatus();
    TExStatusBar& bar = *Window().StatusBar;
    EXPECT_EQ(bar.Panels().Items(0)->Text(), "Невязки:");
    EXPECT_EQ(bar.Panels().Items(2)->Text(), "Абсолютная = 0.12 м");
    EXPECT_EQ(bar.Panels().Items(3)->Text(), "Относительная = 1/25");
    EXPECT_EQ(bar.Panels().Items(3)->Font().Color, MisclosureBadColor);
    EXPECT_EQ(bar.Panels().Items(1)->Font().Color, MisclosureUnknownColor);
    EXPECT_NE(bar.Hint().find("Относительная = 1/2000;"), std::string::npos);
}

TEST_F(BookWindowPlan, ALimitIsTakenWhenCommitted)
{
    TGeodesyBookForm& w = Window();
    w.PageControl->SetActivePage(w.FieldTraverseTabSheet);
    // The timer is stopped first, so seeing it on later shows that a recalculation ran.
    w.Timer->SetEnabled(false);
    w.AngleLimitEdit->SelectAll();
    // The typed text marks the book modified, but the traverse keeps 1 until Return commits the 3.
    TypeInto(w.AngleLimitEdit->NativeWidget(), "3");
    EXPECT_TRUE(w.GetModified());
    EXPECT_EQ(T->AngleDiscrepancyLimit, 1);
    EXPECT_FALSE(w.Timer->Enabled());
    TypeInto(w.AngleLimitEdit->NativeWidget(), "\r");
    EXPECT_EQ(T->AngleDiscrepancyLimit, 3);
    // The recalculation ends in DataChanged.
    EXPECT_TRUE(w.Timer->Enabled());
}

TEST_F(BookWindowPlan, RenamingToTheSameNameOnlyRewritesTheList)
{
    TGeodesyBookForm& w = Window();
    // The list item is overwritten with other text, and the unchanged name restores it from
    // T->Name without marking the book.
    w.FieldTraverseList->SetItem(0, "старое");
    w.NameEditChange(w.NameEdit);
    EXPECT_FALSE(w.GetModified());
    EXPECT_EQ(w.FieldTraverseList->Item(0), T->Name);
    w.NameEdit->SetText("Ход А");
    EXPECT_EQ(T->Name, "Ход А");
    EXPECT_EQ(w.FieldTraverseList->Item(0), "Ход А");
    EXPECT_TRUE(w.GetModified());
}

TEST_F(BookWindowPlan, TheTypeButtonsSetTheTypeAndRecalculate)
{
    TGeodesyBookForm& w = Window();
    // The timer is stopped first, so seeing it on afterwards shows the type change started a
    // recalculation.
    w.Timer->SetEnabled(false);
    w.ToolButton51->Click();
    EXPECT_EQ(T->GetFieldTraverseType(), FieldTraverseClosed);
    EXPECT_TRUE(w.GetModified());
    EXPECT_TRUE(w.Timer->Enabled());
    // The button stays down to show the chosen type.
    EXPECT_TRUE(w.ToolButton51->Down());
}

TEST_F(BookWindowPlan, ColourWidthAndCoordinatesOnlyAreWrittenBack)
{
    TGeodesyBookForm& w = Window();
    // Each control writes its value straight into the current traverse.
    w.ColorSelector->SetColor(clRed);
    EXPECT_EQ(T->Color, clRed);
    EXPECT_TRUE(w.GetModified());
    w.LineWidthEdit->SetValue(3);
    EXPECT_EQ(T->LineWidth, 3);
    w.FixedXYZCheckBox->SetChecked(true);
    EXPECT_TRUE(T->FixedXYZ);
}

// Showing a traverse of another colour, line width and coordinates-only
// choice fills the page's controls with them: the traverse keeps its
// values and the book is not marked modified; a change made afterwards is.
TEST_F(BookWindowPlan, ShowingATraverseOfAnotherColourLeavesTheBookUnmodified)
{
    TFieldTraverse* other = Book().GetFieldTraverse(1);
    other->Color = 0x00FFFF;
    other->LineWidth = 4;
    other->FixedXYZ = true;
    // The page is filled from the other traverse without its change handlers writing back or
    // marking the book.
    Window().SetActiveFieldTraverse(other);
    EXPECT_EQ(Window().ColorSelector->Color(), 0x00FFFF);
    EXPECT_EQ(Window().LineWidthEdit->Value(), 4);
    EXPECT_TRUE(Window().FixedXYZCheckBox->Checked());
    EXPECT_FALSE(Window().GetModified());
    EXPECT_EQ(other->Color, 0x00FFFF);
    EXPECT_EQ(other->LineWidth, 4);
    EXPECT_TRUE(other->FixedXYZ);
    Window().SetActiveFieldTraverse(T);
    EXPECT_FALSE(Window().GetModified());
    Window().LineWidthEdit->SetValue(2);
    EXPECT_EQ(T->LineWidth, 2);
    EXPECT_TRUE(Window().GetModified());
}

} // namespace

namespace {

// Pickets of the plan fixture's survey and a measuring run through them:
// each click lands Offset pixels beside its picket and snaps onto it.
class PlanMeasuring : public BookWindowPlan {
protected:
    // Adds the picket to the fixture's survey and returns P, so the caller keeps the model point.
    TModelPoint Picket(const char* Number, const TModelPoint& P)
    {
        TSurveyPoint* point = T->Surveys[0]->AddSurveyPoint();
        point->SetNumber(Number);
        point->Position = P;
        return P;
    }
    // Offset pixels to the right of the picket and the same number up, since device Y grows
    // downwards.
    TPoint Beside(const TModelPoint& P, int Offset)
    {
        const TPoint d = Plan().FlatToDevice(Flat(P));
        return {d.X + Offset, d.Y - Offset};
    }
};

} // namespace

// P5 -> P3 -> P4 clicked 3 pixels beside each picket: the length shown is
// the route between the pickets, by hand 100 + sqrt(60^2 + 30^2).
TEST_F(PlanMeasuring, ARouteThroughPicketsSnapsOntoThem)
{
    TGeodesyBookForm& w = Window();
    DefaultNumberPrecision = 2;
    const TModelPoint p5 = Picket("P5", {100, 100});
    const TModelPoint p3 = Picket("P3", {160, 180});
    const TModelPoint p4 = Picket("P4", {220, 150});
    w.DataChanged();
    // A real window size, so the zoom and the snapping use real pixels.
    ShowActive(1000, 700);
    w.PageControl->SetActivePage(w.PlanTabSheet);
    QCoreApplication::processEvents();
    Plan().ZoomToRect(ExtentOf({{0, -50}, {420, 320}}), 0);
    Plan().DrawContentNow();
    // Measuring mode is switched on before any input is queued.
    w.ToolButton61->Click();
    const TPoint at3 = Beside(p3, 3), at4 = Beside(p4, 3);
    // The real press at P5 below starts the measuring loop, which reads this queue in order. So
    // the first message is the release of that press, and Return ends the run at P4's place.
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Plan(), Beside(p5, 3)));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Plan(), at3));
    PushInputMessage(MouseMessage(WM_LBUTTONDOWN, &Plan(), at3, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Plan(), at3));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Plan(), at4));
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_RETURN, &Plan()));
    QTest::mousePress(&Plan(), Qt::LeftButton, Qt::NoModifier, QPoint(Beside(p5, 3).X, Beside(p5, 3).Y) + ClientAreaOrigin(&Plan()));
    const std::string shown = w.StatusBarSelf->Panels().Items(0)->Text();
    // P5 to P3 is (60, 80), or 100; P3 to P4 is (60, -30), or about 67.08; together about 167.08.
    const double byHand = 100 + std::sqrt(60.0 * 60 + 30 * 30);
    EXPECT_NE(shown.find("Гор. длина = $i1" + FormatNumber(2, byHand) + "$iw м"), std::string::npos) << shown;
}

// "Вписать точки в окно" leaves every drawn point's marker (8 pixels each
// way) inside the plan, and the label of each point whole on its right.
TEST_F(BookWindowPlan, ZoomingToAllLeavesRoomForMarkersAndLabels)
{
    TGeodesyBookForm& w = Window();
    // Long names on the begin and aiming points push labels towards the edge. The aiming point
    // moved to (250, -40) widens the set of points.
    T->BeginPoint->SetNumber("STLEV");
    T->AimingBeginPoint->SetNumber("KRYSHA");
    T->AimingBeginPoint->Position = {250, -40};
    w.DataChanged();
    // One wide and one tall window, so both sides can limit the fit.
    for (const auto& [width, height] : {std::pair{1000, 700}, {600, 900}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        ShowActive(width, height);
        w.PageControl->SetActivePage(w.PlanTabSheet);
        QCoreApplication::processEvents();
        w.ExtentAction->Execute();
        Plan().DrawContentNow();
        TCanvas& canvas = Plan().GetContentBitmap().Canvas();
        // The labels are measured in Arial 8 on the plan's content canvas.
        canvas.Font.Name = "Arial";
        canvas.Font.SetSize(8);
        int drawn = 0;
        w.ForEachDrawnPoint(
            [&](TCustomGeoPoint* P) {
                const TModelPoint m = P->GetCalcPosition();
                // A point with no computed place is not drawn, so it is skipped and not counted.
                if (std::isnan(m.X) || std::isnan(m.Y))
                    return;
                ++drawn;
                const TPoint d = Plan().FlatToDevice(Flat(m));
                EXPECT_GE(d.X - 8, 0) << P->GetDisplayName();
                EXPECT_GE(d.Y - 8, 0) << P->GetDisplayName();
                EXPECT_LE(d.Y + 8, Plan().ClientHeight()) << P->GetDisplayName();
                // The label starts 5 pixels right of the point and must end inside the client
                // width.
                EXPECT_LE(d.X + 5 + canvas.TextWidth(w.GetPointLabel(P)), Plan().ClientWidth()) << P->GetDisplayName();
            },
            true);
        // At least five points must have been checked, so the loop cannot pass by skipping them
        // all.
        EXPECT_GE(drawn, 5);
    }
    Plan().grab().save(PicturePath("book_window_plan_fitted.png"));
}

// The hexagon closed with a misclosure (a leg 6 m too long), so every
// station's adjusted place lies some pixels from its computed one; pickets
// given by their coordinates on a survey from the adjusted station "2". A
// route P5 -> P3 -> P4 clicked 3 pixels beside each picket measures the
// route between the places the pickets are drawn at, by hand
// sqrt(35^2 + 5^2) + sqrt(40^2 + 30^2).
TEST_F(PlanMeasuring, ARouteThroughPicketsOfAnAdjustedTraverseSnapsOntoThem)
{
    TGeodesyBookForm& w = Window();
    DefaultNumberPrecision = 2;
    // The higher index is deleted first, so index 0 still names the first traverse.
    Book().DeleteFieldTraverse(1);
    Book().DeleteFieldTraverse(0);
    TFieldTraverse* hexagon = AddHexagon(Book(), "Ход № 1");
    hexagon->Stations[2]->Length = 106;
    TSurvey* survey = AddPicketSurvey(*hexagon, hexagon->Stations[1].get(), hexagon->Stations[0].get());
    RecalculateWholeBook(Book());
    TTraversePoint& standing = *hexagon->Stations[1];
    // Adjusted and computed places lie more than a unit apart, so snapping to the wrong one would
    // change the length.
    ASSERT_GT(std::hypot(standing.GetCorrectedX() - standing.GetCalcPosition().X,
                         standing.GetCorrectedY() - standing.GetCalcPosition().Y),
              1.0);
    const TModelPoint places[] = {{1030, 1165}, {995, 1160}, {1035, 1190}};
    const char* names[] = {"P5", "P3", "P4"};
    // One more point is added so that indices 0 to 2 exist for the loop.
    survey->AddSurveyPoint();
    for (int i = 0; i < 3; ++i) {
        survey->SurveyPoints[i]->SetNumber(names[i]);
        survey->SurveyPoints[i]->SetPosition(places[i]);
    }
    w.RefreshBook();
    w.DataChanged();
    ShowActive(1000, 700);
    w.PageControl->SetActivePage(w.PlanTabSheet);
    QCoreApplication::processEvents();
    // Zooming to all fits the hexagon and its pickets in the view.
    w.ExtentAction->Execute();
    Plan().DrawContentNow();
    w.ToolButton61->Click();
    const TPoint at5 = Beside(places[0], 3), at3 = Beside(places[1], 3), at4 = Beside(places[2], 3);
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Plan(), at5));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Plan(), at3));
    PushInputMessage(MouseMessage(WM_LBUTTONDOWN, &Plan(), at3, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Plan(), at3));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Plan(), at4));
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_RETURN, &Plan()));
    QTest::mousePress(&Plan(), Qt::LeftButton, Qt::NoModifier, QPoint(at5.X, at5.Y) + ClientAreaOrigin(&Plan()));
    const std::string shown = w.StatusBarSelf->Panels().Items(0)->Text();
    EXPECT_NE(shown.find("№ = $i1P4$iw"), std::string::npos) << shown;
    // sqrt(35^2 + 5^2) is about 35.36, and 40 to 30 gives 50, so 85.36 follows the "$i1" tag, with
    // P4 shown as the snapped picket.
    EXPECT_NE(shown.find("Гор. длина = $i185.36$iw м"), std::string::npos) << shown;
}

// Zone coordinates at three decimals and a picket of a long name, at
// 1024 x 768 and 1600 x 1000: a route A -> B -> the long-named picket,
// each clicked 3 pixels beside its picket, measures by hand
// sqrt(60^2 + 80^2) + sqrt(30^2 + 40^2) = 150 m; the status bar's first
// panel shows that length first and the snapped picket's name, X, Y and H
// whole, measured in the panel's font.
TEST_F(PlanMeasuring, TheMeasuredLengthAndTheSnappedPointShowWhole)
{
    TGeodesyBookForm& w = Window();
    // DefaultNumberPrecision is global, and this guard puts it back when the test ends, even after
    // a failed ASSERT.
    struct TPrecisionScope {
        uint8_t Saved = DefaultNumberPrecision;
        ~TPrecisionScope() { DefaultNumberPrecision = Saved; }
    } precision;
    DefaultNumberPrecision = 3;
    const TModelPoint a = Picket("A", {6012100, 2345500});
    const TModelPoint b = Picket("B", {6012160, 2345580});
    // A to B is (60, 80), or 100 m, and B to this picket is (30, 40), or 50 m, giving the 150.000
    // shown at three decimals.
    const TModelPoint c = Picket("Rp-длинное_имя_пункта", {6012190, 2345620});
    // The height of the picket just added, the long-named one.
    T->Surveys[0]->SurveyPoints.back()->Height = 149.556;
    w.DataChanged();
    for (const auto& [width, height] : {std::pair{1024, 768}, {1600, 1000}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        ShowActive(width, height);
        w.PageControl->SetActivePage(w.PlanTabSheet);
        QCoreApplication::processEvents();
        // Zone coordinates in the millions, zoomed to a box about 190 by 220 units around the
        // pickets.
        Plan().ZoomToRect(ExtentOf({{6012050, 2345450}, {6012240, 2345670}}), 0);
        Plan().DrawContentNow();
        w.ToolButton61->Click();
        const TPoint atA = Beside(a, 3), atB = Beside(b, 3), atC = Beside(c, 3);
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &Plan(), atA));
        PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Plan(), atB));
        PushInputMessage(MouseMessage(WM_LBUTTONDOWN, &Plan(), atB, MK_LBUTTON));
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &Plan(), atB));
        PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Plan(), atC));
        PushInputMessage(KeyMessage(WM_KEYDOWN, VK_RETURN, &Plan()));
        QTest::mousePress(&Plan(), Qt::LeftButton, Qt::NoModifier, QPoint(atA.X, atA.Y) + ClientAreaOrigin(&Plan()));
        TExStatusPanel& panel = *w.StatusBarSelf->Panels().Items(0);
        EXPECT_EQ(panel.Text(), "Гор. длина = $i1150.000$iw м; № = $i1Rp-длинное_имя_пункта$iw; "
                                "X = $i16012190.000$iw; Y = $i12345620.000$iw; H = $i1149.556$iw");
        const std::string plain = "Гор. длина = 150.000 м; № = Rp-длинное_имя_пункта; X = 6012190.000; "
                                  "Y = 2345620.000; H = 149.556";
        // The width of the text without its tags, measured in the font the panel draws with.
        const int text = QFontMetrics(ToQFont(panel.DrawingFont())).horizontalAdvance(QString::fromStdString(plain));
        // The text starts 2 pixels into the panel and ends 2 short of its edge.
        EXPECT_GE(panel.Width(), text + 4);
        EXPECT_LE(panel.Width(), w.StatusBarSelf->ClientWidth());
        // One picture for each width, for a look at the status bar by eye.
        w.StatusBarSelf->grab().save(PicturePath(QString("plan_status_measuring_%1.png").arg(width)));
        w.ToolButton58->Click();
    }
}
