// The typed tracks and the zoom and pan operations that use them, driven by
// input records. Expected values are worked out by hand beside each case.

#include "track_fixture.h"

#include "containers/composition.h"
#include "containers/view_animation.h"
#include "graphics/shape_factories.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_multipoint.h"

namespace {

class ContainerTrackOperations : public TTrackFixture {
protected:
    void SetUp() override
    {
        AnimationStyle = 0;
        TTrackFixture::SetUp();
    }
    void TearDown() override
    {
        TTrackFixture::TearDown();
        AnimationStyle = 2;
    }
    void ExpectRect(const TFlatRect& R, double Left, double Top, double Right, double Bottom)
    {
        EXPECT_NEAR(R.Left, Left, 1e-9);
        EXPECT_NEAR(R.Top, Top, 1e-9);
        EXPECT_NEAR(R.Right, Right, 1e-9);
        EXPECT_NEAR(R.Bottom, Bottom, 1e-9);
    }
    void Drag(int X0, int Y0, int X1, int Y1)
    {
        Post(WM_LBUTTONDOWN, X0, Y0, MK_LBUTTON);
        Post(WM_MOUSEMOVE, X1, Y1, MK_LBUTTON);
        Post(WM_LBUTTONUP, X1, Y1);
    }
};

TEST_F(ContainerTrackOperations, RectanglesNeedMoreThanTwoPixelsEachWay)
{
    // Two clicks 3 x 3 pixels apart: device (10, 10) and (13, 13) are flat
    // (10, 90) and (13, 87).
    Click(10, 10);
    Post(WM_LBUTTONDOWN, 13, 13, MK_LBUTTON);
    ExpectRect(Container.TrackFilledRect(0), 10, 90, 13, 87);

    // 2 pixels high is a click; its caller takes the clicked point instead.
    Click(10, 10);
    Post(WM_LBUTTONDOWN, 13, 12, MK_LBUTTON);
    TFlatPoint clicked = UndefinedFlatPoint;
    try {
        Container.TrackDividedRect(2, 3, 0);
        FAIL();
    } catch (const EPointTracked&) {
        clicked = Container.TrackPoint(0);
    }
    EXPECT_EQ(clicked.X, 10);
    EXPECT_EQ(clicked.Y, 90);
    EXPECT_EQ(Container.CurrentTrackState().DivisionsX, 0);
    EXPECT_EQ(Container.CurrentTrackState().DivisionsY, 0);
}

TEST_F(ContainerTrackOperations, ASegmentNeedsThreePixels)
{
    Click(10, 10);
    Post(WM_LBUTTONDOWN, 11, 11, MK_LBUTTON);
    EXPECT_THROW(Container.TrackSegment(stPolyLine, 0), EPointTracked);

    Click(10, 10);
    Post(WM_LBUTTONDOWN, 12, 11, MK_LBUTTON);
    const std::unique_ptr<TShapeFigure> segment = Container.TrackSegment(stPolyLine, 0);
    auto& polyline = static_cast<TShapeMultipart&>(*segment);
    ASSERT_EQ(polyline.GetPartCount(), 1);
    ASSERT_EQ(polyline.GetPartPointCount(0), 2);
    EXPECT_EQ(polyline.GetPoint(0, 1).X, 12);
    EXPECT_EQ(polyline.GetPoint(0, 1).Y, 89);
}

TEST_F(ContainerTrackOperations, ModelSegmentsOfLinearAxesStayTwoPoints)
{
    // X right, Y down: model (x, y) is flat (x, -y).
    Container.SetSystemAxes(saXright_Ydown);
    Drag(10, 10, 40, 50);
    const std::unique_ptr<TShapeFigure> segment = Container.TrackModelSegment(stPolyLine, 0);
    auto& polyline = static_cast<TShapeMultipart&>(*segment);
    ASSERT_EQ(polyline.GetPointCount(), 2);
    EXPECT_NEAR(polyline.GetPoint(0, 0).X, 10, 1e-9);
    EXPECT_NEAR(polyline.GetPoint(0, 0).Y, -90, 1e-9);
    EXPECT_NEAR(polyline.GetPoint(0, 1).X, 40, 1e-9);
    EXPECT_NEAR(polyline.GetPoint(0, 1).Y, -50, 1e-9);
}

// A composition of one step that leaves points alone but calls itself
// curved.
class TCurvedComposition : public TComposition {
public:
    void FillSteps(TTransformKind, TTransformationStepList& List) override { List.push_back(&Step); }

private:
    class TCurvedStep : public TTransformationStep {
    public:
        bool IsLinear() override { return false; }
    } Step;
};

TEST_F(ContainerTrackOperations, ModelSegmentsOfCurvedSystemsAreDensified)
{
    TCurvedComposition composition;
    Container.SetComposition(&composition);
    // Flat (10, 90)-(74, 90): w + h = 64, the step 64 / 64 = 1 and at most 64
    // points: the segment of 64 gains trunc(64 / 1) = 64 points.
    Drag(10, 10, 74, 10);
    const std::unique_ptr<TShapeFigure> segment = Container.TrackModelSegment(stPolyLine, 0);
    Container.SetComposition(nullptr);
    auto& polyline = static_cast<TShapeMultipart&>(*segment);
    ASSERT_EQ(polyline.GetPointCount(), 66);
    EXPECT_EQ(polyline.GetPoint(0, 0).X, 10);
    EXPECT_EQ(polyline.GetPoint(0, 65).X, 74);
    EXPECT_EQ(polyline.GetPoint(0, 33).Y, 90);
}

TEST_F(ContainerTrackOperations, WrongCountsAndFamiliesAreRefused)
{
    Click(10, 10);
    Click(20, 10);
    Key(VK_RETURN);
    EXPECT_THROW(Container.TrackPolygon(stPolygon, 0), EAbort);

    Click(10, 10);
    Click(20, 10);
    Key(VK_RETURN);
    try {
        Container.TrackPolyline(stMultiPoint, 0);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Фигура имеет неподдерживаемый формат");
    }

    Click(10, 10);
    Click(20, 10);
    Click(20, 30);
    Key(VK_RETURN);
    const std::unique_ptr<TShapeFigure> points = Container.TrackMultipoint(stMultiPoint, 0);
    EXPECT_EQ(static_cast<TShapeMultipoint&>(*points).GetPointCount(), 3);
}

TEST_F(ContainerTrackOperations, CirclesNeedTwoPixelsOfRadius)
{
    double x = 0, y = 0, r = 0;
    Click(10, 10);
    Post(WM_LBUTTONDOWN, 11, 11, MK_LBUTTON);  // radius sqrt 2 < 2
    EXPECT_THROW(Container.TrackCircle(x, y, r, 0), EPointTracked);
    Click(10, 10);
    Post(WM_LBUTTONDOWN, 13, 14, MK_LBUTTON);
    Container.TrackCircle(x, y, r, 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 90);
    EXPECT_NEAR(r, 5, 1e-12);
}

TEST_F(ContainerTrackOperations, ACellComesAroundTheSnappedClick)
{
    // Flat (23, 7) is device (23, 93): the cell centre is (25, 5).
    Click(23, 93);
    ExpectRect(Container.TrackCell({10, 10}, true, 0), 20, 10, 30, 0);
}

TEST_F(ContainerTrackOperations, ZoomInByRectIgnoresEscAndStepsAtAClick)
{
    const int history = Container.ViewHistoryCount();
    Key(VK_ESCAPE);
    Container.ZoomInByRect();
    EXPECT_EQ(Container.ViewScale(), 1);
    EXPECT_EQ(Container.ViewHistoryCount(), history);
    EXPECT_EQ(Container.GetFixedCursor(), 0);

    // A click at (100, 50): 1.25 times larger, flat (100, 50) stays there.
    Click(100, 50);
    Container.ZoomInByRect();
    EXPECT_NEAR(Container.ViewScale(), 1.25, 1e-12);
    const TPoint p = Container.FlatToDevice({100, 50});
    EXPECT_EQ(p.X, 100);
    EXPECT_EQ(p.Y, 50);
}

TEST_F(ContainerTrackOperations, ZoomByRectFitsTheDraggedRectangle)
{
    // Aspect 300 x 200 fits with 296 x 196: the drag (0, 0)-(150, 100) gets
    // the width round(100 * 296 / 196) = 151, flat (0, 100)-(151, 0).
    Drag(0, 0, 150, 100);
    Container.ZoomInByRect();
    EXPECT_NEAR(Container.ViewScale(), 300.0 / 151, 1e-12);
    EXPECT_NEAR(Container.GetViewCenter().X, 75.5, 1e-9);
    EXPECT_NEAR(Container.GetViewCenter().Y, 50, 1e-9);

    // Zooming out, the whole view shrinks into that rectangle at the top
    // left: scale times 151 / 300, the origin kept.
    Container.SetViewScale(1);
    Container.SetViewOrigin({0, 100});
    Drag(0, 0, 150, 100);
    Container.ZoomOutByRect();
    EXPECT_NEAR(Container.ViewScale(), 151.0 / 300, 1e-12);
    EXPECT_NEAR(Container.ViewOrigin().X, 0, 1e-9);
    EXPECT_NEAR(Container.ViewOrigin().Y, 100, 1e-9);
}

TEST_F(ContainerTrackOperations, PickAndDragPanPansFromThePickedPoint)
{
    Post(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
    Post(WM_MOUSEMOVE, 90, 110, MK_LBUTTON);
    Post(WM_MOUSEMOVE, 80, 120, MK_LBUTTON);
    Post(WM_LBUTTONUP, 80, 120);
    Container.PickAndDragPan();
    // The picture follows the pointer 20 pixels left and down.
    EXPECT_NEAR(Container.ViewOrigin().X, 20, 1e-9);
    EXPECT_NEAR(Container.ViewOrigin().Y, 120, 1e-9);
    EXPECT_EQ(Container.GetFixedCursor(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ContainerTrackOperations, TheMasterShowsTheTrackedRectangle)
{
    TCustomContainer master(nullptr);
    master.SetScrollBars(ssNone);
    ShowContainer(master, 200, 100);
    Container.SetMasterContainer(&master);
    // Aspect 196 x 96: for the drag (0, 0)-(100, 60), |100 * 96| < |60 * 196|,
    // so the width comes from the height: round(60 * 196 / 96) = round(122.5)
    // = 122 (ties to even), flat (0, 100)-(122, 40). The master fits it at
    // min(200 / 122, 100 / 60) around (61, 70).
    Drag(0, 0, 100, 60);
    Container.TrackMasterRect();
    EXPECT_NEAR(master.ViewScale(), 200.0 / 122, 1e-12);
    EXPECT_NEAR(master.GetViewCenter().X, 61, 1e-9);
    EXPECT_NEAR(master.GetViewCenter().Y, 70, 1e-9);
}

} // namespace
