// The profile page: the profile along the traverse or a drawn axis, the
// corridor, the vertical scale, the nearest profile point, the cursor's
// text, and a picture of the page.

#include "book_window_fixture.h"
#include "test_folders.h"

#include "containers/container.h"
#include "controls/text/ex_status_bar.h"
#include "controls/edits/float_edit.h"
#include "controls/edits/scale_selector.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "foundation/numbers/number_format.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/numbers/values.h"
#include "platform/forms/actions.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/tool_button.h"
#include "survey/field_traverse.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The traverse runs from the begin point (0, 0) at 100 m over station "1"
// at (3, 4), 101 m, to the last element at (3, 10), 102 m; a survey on
// station "1" has picket "7" 1 m beside the second leg at (4, 7), 103 m,
// and picket "8" 10.5 m beside it at (13.5, 7), 104 m.
class BookWindowProfile : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        DefaultNumberPrecision = 2;
        T = Book().GetFieldTraverse(0);
        T->AddStation();
        T->BeginPoint->Position = {0, 0};
        T->BeginPoint->Height = 100;
        T->GetStation(0)->Position = {3, 4};
        T->GetStation(0)->Height = 101;
        T->GetStation(0)->SetNumber("1");
        T->GetStation(1)->Position = {3, 10};
        T->GetStation(1)->Height = 102;
        TSurvey* survey = T->AddSurvey();
        survey->SetFromStation(T->GetStation(0));
        Near = survey->AddSurveyPoint();
        Near->SetNumber("7");
        Near->Position = {4, 7};
        Near->Height = 103;
        Far = survey->AddSurveyPoint();
        Far->SetNumber("8");
        Far->Position = {13.5, 7};
        Far->Height = 104;
        Window().RefreshBook();
        Window().PageControl->SetActivePage(Window().ProfileTabSheet);
        QCoreApplication::processEvents();
        Window().Profiler->Build(Window());
    }

    TGeodesyProfiler& Profiler() { return *Window().Profiler; }
    TContainer& View() { return *Window().ProfileContainer; }

    TFieldTraverse* T = nullptr;
    TSurveyPoint* Near = nullptr;
    TSurveyPoint* Far = nullptr;
};

TEST_F(BookWindowProfile, StationsAndPicketsStandAtTheirChainage)
{
    ASSERT_EQ(Profiler().GetStationPointCount(), 3);
    const double chainage[] = {0, 5, 11};
    const double height[] = {100, 101, 102};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(Profiler().GetStationPoint(i)->Chainage, chainage[i]);
        EXPECT_DOUBLE_EQ(Profiler().GetStationPoint(i)->Height, height[i]);
        EXPECT_EQ(Profiler().GetAdjustedHeight(i), float(height[i]));
    }
    ASSERT_EQ(Profiler().GetSurveyPointCount(), 1);
    const TProfilePoint& picket = *Profiler().GetSurveyPoint(0);
    EXPECT_DOUBLE_EQ(picket.Chainage, 8);
    EXPECT_EQ(picket.Point, Near);
    EXPECT_EQ(picket.Owner, Profiler().GetStationPoint(1));
    const TFlatRect& extent = Profiler().GetExtent();
    EXPECT_DOUBLE_EQ(extent.Left, 0);
    EXPECT_DOUBLE_EQ(extent.Right, 11);
    EXPECT_DOUBLE_EQ(extent.Top, 103);
    EXPECT_DOUBLE_EQ(extent.Bottom, 100);

    // The corridor of 11 m takes the picket 10.5 m off at once.
    Window().ProfileWidthFloatEdit->SetValue(11);
    EXPECT_EQ(Profiler().GetSurveyPointCount(), 2);
}

TEST_F(BookWindowProfile, AStationWithoutCoordinatesEndsTheAxis)
{
    T->GetStation(1)->Position = {NaN, NaN};
    T->EndPoint->Position = {6, 4};
    T->EndPoint->Height = 99;
    Profiler().Build(Window());
    // Begin point, station "1" and the end point: the last element has no
    // place, the end point is no element of the list.
    ASSERT_EQ(Profiler().GetAxisCount(), 3);
    EXPECT_EQ(Profiler().AxisPoint(2).X, 6);
    EXPECT_EQ(Profiler().GetStationPointCount(), 2);
}

TEST_F(BookWindowProfile, AnAxisOfOnePointLeavesTheProfileEmpty)
{
    T->GetStation(0)->Position = {NaN, NaN};
    T->BeginPoint->Position = {NaN, NaN};
    Profiler().Build(Window());
    EXPECT_EQ(Profiler().GetStationPointCount(), 0);
    EXPECT_TRUE(IsEmptyFlatRect(Profiler().GetExtent()));
    Window().ProfileContainerCursorPosChange(&View(), {1, 1});
    EXPECT_EQ(Window().StatusBarProfile->Panels().Items(0)->Text(), "");
}

TEST_F(BookWindowProfile, ADrawnAxisTakesEveryStationFromItsFirstVertex)
{
    // A third element (k = 2) at (5, 1), 1 m from the first leg of a U:
    // along an axis from the traverse it is looked for from vertex 1 on.
    TTraversePoint* third = T->AddStation();
    third->Position = {5, 1};
    third->Height = 100;
    Window().ToolButton82->SetDown(true);
    Profiler().SetAxisCount(4);
    const TModelPoint u[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i)
        Profiler().AxisPoint(i) = u[i];
    Profiler().Build(Window());
    ASSERT_EQ(Profiler().GetStationPointCount(), 4);
    EXPECT_DOUBLE_EQ(Profiler().GetStationPoint(3)->Chainage, 5);

    TProfileAxis alongTraverse;
    alongTraverse.Assign({u[0], u[1], u[2], u[3]});
    double chainage = 0;
    ASSERT_TRUE(alongTraverse.Project({5, 1}, 1, 1e9, chainage));
    EXPECT_DOUBLE_EQ(chainage, 11);
}

TEST_F(BookWindowProfile, TheNearestPointIsTheFirstOfEqualsWithinTheTolerance)
{
    // At S = 0.2 station "1" stands at (5, 505) and picket "7" at (8, 515);
    // (6.5, 510) is 5.22 from both. The last element goes up out of the
    // way.
    T->GetStation(1)->Height = 200;
    Profiler().Build(Window());
    TFlatPoint q;
    Profiler().FindNearestPoint(Window(), {6.5, 510}, q, 6);
    EXPECT_EQ(q.X, 8);
    EXPECT_EQ(q.Y, 515);
    Profiler().FindNearestPoint(Window(), {6.5, 510}, q, 5);
    EXPECT_TRUE(std::isnan(q.X));
    // Without survey points drawn the station is the nearest.
    Window().DrawSurveyPointsAction->SetChecked(false);
    Profiler().FindNearestPoint(Window(), {6.5, 510}, q, 6);
    EXPECT_EQ(q.X, 5);
}

TEST_F(BookWindowProfile, TheVerticalScaleStretchesHeights)
{
    Window().ScaleSelectorZ->SetScale(0.1);
    EXPECT_EQ(Window().ProfileVerticalScale, 0.1);
    EXPECT_DOUBLE_EQ(View().GridSizeY(), 10);
    TFlatRect extent;
    View().GetFullExtent(extent);
    EXPECT_DOUBLE_EQ(extent.Top, 1030);
    EXPECT_DOUBLE_EQ(extent.Bottom, 1000);
    // The whole profile is in view.
    TFlatRect shown;
    View().DeviceRectToFlat(View().ClientRect(), shown);
    EXPECT_LE(shown.Bottom, 1000);
    EXPECT_GE(shown.Top, 1030);
}

TEST_F(BookWindowProfile, AScaleThatCannotPlaceHeightsIsAnEmptyProfile)
{
    Window().ProfileVerticalScale = 0;
    TFlatRect extent;
    View().GetFullExtent(extent);
    EXPECT_TRUE(IsEmptyFlatRect(extent));
    TFlatPoint q;
    Profiler().FindNearestPoint(Window(), {5, 505}, q, 100);
    EXPECT_TRUE(std::isnan(q.X));
}

TEST_F(BookWindowProfile, TheCursorReportsChainageAndHeightInMetres)
{
    View().SetViewScale(20);
    Window().ToolButton27Click(nullptr);
    const TFlatPoint station{5, 101 / 0.2};
    TFlatPoint near = station;
    near.X += View().DeviceToFlatLength(2);
    Window().ProfileContainerCursorPosChange(&View(), near);
    EXPECT_EQ(Window().StatusBarProfile->Panels().Items(0)->Text(), "От начала = $i15.00$iw; высота = $i1101.00$iw");
    EXPECT_EQ(Window().SnapMarker.X, View().FlatToDevice(station).X);
    View().DrawContentNow();
    Window().grab().save(PicturePath("book_window_profile.png"));
}

} // namespace

TEST_F(BookWindowProfile, ZoomingToAllLeavesRoomForMarkersAndLabels)
{
    // The last station's label is the widest and stands at the right edge.
    T->GetStation(1)->SetNumber("T5-последняя");
    Window().RefreshBook();
    ShowActive(900, 600);
    Window().PageControl->SetActivePage(Window().ProfileTabSheet);
    QCoreApplication::processEvents();
    Profiler().Build(Window());
    ASSERT_TRUE(Window().DrawLabelsAction->Checked());
    Window().ExtentAction->Execute();
    TCanvas& canvas = View().GetContentBitmap().Canvas();
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(8);
    ASSERT_EQ(Profiler().GetStationPointCount(), 3);
    for (int i = 0; i < Profiler().GetStationPointCount(); ++i) {
        const TProfilePoint& p = *Profiler().GetStationPoint(i);
        const TPoint d = View().FlatToDevice({p.Chainage, p.Height / Window().ProfileVerticalScale});
        const std::string label = Window().GetPointLabel(p.Point);
        EXPECT_GE(d.X - 8, 0) << label;
        EXPECT_GE(d.Y - 8, 0) << label;
        EXPECT_LE(d.Y + 8, View().ClientHeight()) << label;
        EXPECT_LE(d.X + 5 + canvas.TextWidth(label), View().ClientWidth()) << label;
    }
}
