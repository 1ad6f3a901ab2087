// The book window's drawing of the book on its plan, the redraw scheduled
// by DataChanged, snapping to book points on the plan and the pick bracket.

#include "book_window_fixture.h"
#include "test_folders.h"

#include "containers/container.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/window/geodesy_adapter.h"
#include "platform/forms/actions.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/canvas.h"
#include "platform/widgets/page_control.h"
#include "platform/system/timers.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A traverse with the begin point at model (250, 20), station "1" at
// (250, 50) and the last element at (250, 100), on a plan at one pixel per
// unit.
class BookWindowDrawing : public BookWindowTest {
protected:
    // Each test gets the fixture's traverse with station "1" numbered, on the plan page.
    // processEvents runs before the scale and origin are set, so the plan is laid out first.
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        T->AddStation();
        T->BeginPoint->Position = {250, 20};
        T->GetStation(0)->Position = {250, 50};
        T->GetStation(0)->SetNumber("1");
        T->GetStation(1)->Position = {250, 100};
        Window().RefreshBook();
        Window().PageControl->SetActivePage(Window().PlanTabSheet);
        QCoreApplication::processEvents();
        Plan().SetViewScale(1);
        // Flat and Device below convert through this same transformator 0. Tests therefore compare
        // against positions the plan itself computes, not hand-worked pixels.
        Plan().SetViewOrigin({0, 300});
    }

    TContainer& Plan() { return *Window().SelfContainer; }
    TFlatPoint Flat(const TModelPoint& P) { return Plan().GetTransformator(0).ModelPointToFlat(P); }
    TPoint Device(const TModelPoint& P) { return Plan().GetTransformator(0).ModelPointToDevice(P); }

    TFieldTraverse* T = nullptr;
};

TEST_F(BookWindowDrawing, ThePlansContentPassDrawsTheBook)
{
    // The content pass is finished before any pixel is read. The image is saved under the pictures
    // folder so it can be looked at.
    Plan().RedrawAll(true, false);
    Plan().DrawContentNow();
    TBitmap& content = Plan().GetContentBitmap();
    content.Image().save(PicturePath("book_window_plan.png"));
    const TPoint station = Device({250, 50});
    // At 3 pixels above the station's centre the mark shows the traverse colour, and at 1 pixel
    // above it is white.
    EXPECT_EQ(content.Canvas().GetPixels(station.X, station.Y - 3), T->Color);
    EXPECT_EQ(content.Canvas().GetPixels(station.X, station.Y - 1), clWhite);
    // The grid's current row is on the begin point's rows: the standing
    // point, the begin point, is marked filled in the traverse colour.
    const TPoint begin = Device({250, 20});
    EXPECT_EQ(content.Canvas().GetPixels(begin.X + 2, begin.Y - 2), T->Color);
}

TEST_F(BookWindowDrawing, DataChangedRestartsTheTimerWhileAutomaticRedrawIsOn)
{
    // FindNearestPoint fills the snapping tree. DataChanged empties it and restarts the redraw
    // timer.
    Window().FindNearestPoint({250, 50}, 1);
    EXPECT_FALSE(Window().PointTree->IsEmpty());
    Window().DataChanged();
    EXPECT_TRUE(Window().Timer->Enabled());
    EXPECT_TRUE(Window().PointTree->IsEmpty());

    Window().Timer->SetEnabled(false);
    // Executing the action turns automatic redraw off, which raises ToolButton26. After that,
    // DataChanged leaves the timer stopped.
    Window().AutoDrawAction->Execute();
    EXPECT_FALSE(Window().ToolButton26->Down());
    Window().DataChanged();
    EXPECT_FALSE(Window().Timer->Enabled());
}

TEST_F(BookWindowDrawing, ThePlanSnapsToBookPointsWithoutAHostView)
{
    ASSERT_EQ(Window().GetHostContainer(), nullptr);
    const double r = Plan().GetPickTolerance();
    // With no host view the plan's own tolerance applies: 7 flat units at one pixel per unit.
    EXPECT_DOUBLE_EQ(r, 7);
    const TFlatPoint station = Flat({250, 50});
    struct SnapCase {
        TFlatPoint From;
        TFlatPoint Expected;
    };
    // With r = 7, a point 6.93 right or 3.5 above the station snaps onto it. A point 7.07 right
    // stays where it is.
    const SnapCase cases[] = {
        {{station.X + 0.99 * r, station.Y}, station},
        {{station.X, station.Y - 0.5 * r}, station},
        {{station.X + 1.01 * r, station.Y}, {station.X + 1.01 * r, station.Y}},
        // The last element of the list is not in the tree.
        {Flat({250, 101}), Flat({250, 101})},
    };
    for (const SnapCase& c : cases) {
        TFlatPoint p = c.From;
        bool go = true;
        Window().SnapTracked(&Plan(), p, go);
        EXPECT_EQ(p.X, c.Expected.X);
        EXPECT_EQ(p.Y, c.Expected.Y);
    }
}

TEST_F(BookWindowDrawing, NothingOfAHiddenTraverseSnaps)
{
    // DataChanged rebuilds what snapping searches, so the hidden traverse is left out. Neither
    // search returns a point, even one at distance zero from the station.
    T->Visible = false;
    Window().DataChanged();
    TFlatPoint p = Flat({250, 51});
    EXPECT_EQ(Window().SnapToBookPoint(p, Plan(), 7), nullptr);
    EXPECT_EQ(p.Y, Flat({250, 51}).Y);
    EXPECT_EQ(Window().FindNearestPoint({250, 50}, 7), nullptr);
}

TEST_F(BookWindowDrawing, TrackingMovesTheSnapMarkWithThePointer)
{
    // Two units below station "1" is well inside the tolerance of 7, so the point moves onto the
    // station. SnapMarker takes the station's device position.
    TFlatPoint p = Flat({250, 52});
    Window().SnapTracking(&Plan(), p, p);
    EXPECT_EQ(Window().SnappedPoint, T->GetStation(0));
    EXPECT_EQ(p.X, Flat({250, 50}).X);
    const TPoint mark = Window().SnapMarker;
    EXPECT_EQ(mark.X, Device({250, 50}).X);
    EXPECT_EQ(mark.Y, Device({250, 50}).Y);

    TFlatPoint away = Flat({200, 200});
    Window().SnapTracking(&Plan(), away, away);
    EXPECT_EQ(Window().SnappedPoint, nullptr);
    // An X of INT_MAX means no snap mark is shown.
    EXPECT_EQ(Window().SnapMarker.X, INT_MAX);
}

// On a host view at two pixels per unit the book is drawn through the
// adapter, and a point tracked there snaps within the host's own tolerance.
TEST_F(BookWindowDrawing, AHostViewShowsTheBookAndSnapsThroughItsOwnView)
{
    TContainer host(nullptr);
    host.SetBounds(0, 0, 600, 400);
    host.Show();
    QCoreApplication::processEvents();
    host.SetViewScale(2);
    TModelPoint onHost;  // station "1" in the host's model coordinates
    // Converts station "1" from the plan's model coordinates into the host's.
    PlanPointToHost(Plan(), host, {250, 50}, onHost);
    const TFlatPoint seen = host.GetTransformator(0).ModelPointToFlat(onHost);
    // The origin sits 100 flat units left of and above the station. At two pixels per unit, that
    // puts the station at device (200, 200).
    host.SetViewOrigin({seen.X - 100, seen.Y + 100});
    Window().Adapter->SetHostContainer(&host);
    host.DrawContentNow();
    host.GetContentBitmap().Image().save(PicturePath("book_window_host.png"));
    TPoint d;
    Window().Adapter->ModelToScreen(onHost, d);
    EXPECT_EQ(d.X, 200);
    EXPECT_EQ(d.Y, 200);
    EXPECT_EQ(host.GetContentBitmap().Canvas().GetPixels(d.X, d.Y - 3), T->Color);

    const TFlatPoint station = host.GetTransformator(0).ModelPointToFlat(onHost);
    const double r = host.GetPickTolerance();
    // The host's tolerance is half the plan's 7, in step with its scale of two.
    EXPECT_DOUBLE_EQ(r, 3.5);
    TFlatPoint p{station.X + 0.9 * r, station.Y};
    bool go = true;
    Window().SnapTracked(&host, p, go);
    EXPECT_NEAR(p.X, station.X, 1e-9);
    EXPECT_NEAR(p.Y, station.Y, 1e-9);
    // The host is detached, so the window keeps no pointer to this local view after the test ends.
    Window().Adapter->SetHostContainer(nullptr);
}

TEST_F(BookWindowDrawing, APickShowsThePlanAndGoesBackToThePage)
{
    Window().PageControl->SetActivePageIndex(1);
    Window().BeginPlanPick();
    EXPECT_EQ(Window().PageControl->ActivePage(), Window().PlanTabSheet);
    // BeginPlanPick keeps the page it left, here index 1, in PageControl->Tag. EndPlanPick goes
    // back to it.
    EXPECT_EQ(Window().PageControl->Tag, 1);
    Window().EndPlanPick();
    EXPECT_EQ(Window().PageControl->ActivePageIndex(), 1);
}

TEST_F(BookWindowDrawing, TheFullExtentHoldsTheDrawnPointsButNoDirectionOnlyAiming)
{
    // The traverse runs from model (250, 20) to (250, 100); its aiming begin
    // point far off at (1000, 1000) is a place until the traverse is
    // oriented by direction angles.
    T->AimingBeginPoint->Position = {1000, 1000};
    // Without direction angles the aiming point at (1000, 1000) widens the extent. With them, the
    // extent ends at the last element (250, 100).
    const struct {
        bool DirAngles;
        TModelPoint Corner;
    } cases[] = {{false, {1000, 1000}}, {true, {250, 100}}};
    for (const auto& c : cases) {
        T->IsAimingDirAngle = c.DirAngles;
        TFlatRect extent;
        Plan().GetFullExtent(extent);
        const TFlatPoint low = Flat({250, 20});
        const TFlatPoint high = Flat(c.Corner);
        EXPECT_DOUBLE_EQ(extent.Left, std::min(low.X, high.X));
        EXPECT_DOUBLE_EQ(extent.Right, std::max(low.X, high.X));
        // Bottom takes the smaller Y and Top the larger one.
        EXPECT_DOUBLE_EQ(extent.Bottom, std::min(low.Y, high.Y));
        EXPECT_DOUBLE_EQ(extent.Top, std::max(low.Y, high.Y));
    }
}

TEST_F(BookWindowDrawing, TheDrawSwitchesKeepTheirPairsConsistent)
{
    TGeodesyBookForm& w = Window();
    // Turning the single switch off also clears "all". Turning "all" on turns the single switch
    // back on.
    w.DrawSurveyPointsAction->Execute();
    EXPECT_FALSE(w.DrawAllSurveyPointsAction->Checked());
    w.DrawAllSurveyPointsAction->Execute();
    EXPECT_TRUE(w.DrawSurveyPointsAction->Checked());
    w.DrawFieldTraverseAction->Execute();
    EXPECT_FALSE(w.DrawAllFieldTraversiesAction->Checked());
    w.DrawAllFieldTraversiesAction->Execute();
    EXPECT_TRUE(w.DrawFieldTraverseAction->Checked());
    // Turning "all" off leaves its switch on.
    w.DrawAllFieldTraversiesAction->Execute();
    EXPECT_TRUE(w.DrawFieldTraverseAction->Checked());
}

TEST_F(BookWindowDrawing, TheRedrawTimerRedrawsThePlanAndEmptiesTheSnappingTree)
{
    Plan().DrawContentNow();
    ASSERT_TRUE(Plan().ContentComplete());
    Window().FindNearestPoint({250, 50}, 1);
    Window().DataChanged();
    // The tick is called directly. It stops the timer, drops the finished content and empties the
    // snapping tree.
    Window().Timer->OnTimer(Window().Timer);
    EXPECT_FALSE(Window().Timer->Enabled());
    EXPECT_FALSE(Plan().ContentComplete());
    EXPECT_TRUE(Window().PointTree->IsEmpty());
}

TEST_F(BookWindowDrawing, EnteringThePlanRedrawsItAndClearsTheSnapMark)
{
    // Starts one page before the plan, so that SelectNextPage enters it the way a user does.
    Window().PageControl->SetActivePageIndex(Window().PlanTabSheet->PageIndex() - 1);
    Plan().DrawContentNow();
    ASSERT_TRUE(Plan().ContentComplete());
    Window().SnapMarker = {5, 5};
    Window().PageControl->SelectNextPage(true);
    ASSERT_EQ(Window().PageControl->ActivePage(), Window().PlanTabSheet);
    // Entering the plan drops its finished content and clears the snap mark.
    EXPECT_FALSE(Plan().ContentComplete());
    EXPECT_EQ(Window().SnapMarker.X, INT_MAX);
}

} // namespace
