// The container automation object's tracks, driven by input records: a
// container of 300 x 200 at scale 1 with flat (0, 100) at the top-left
// corner, so device (x, y) is flat (x, 100 - y).

#include "container_fixture.h"

#include "containers/container_object.h"
#include "platform/system/input_queue.h"
#include "platform/system/virtual_keys.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/shape_interfaces.h"

namespace {

// Input records are pushed into the queue before each track call, which reads them. At scale 1
// with origin (0, 100), device (x, y) is flat (x, 100 - y).
class ContainerObjectTrack : public testing::Test {
protected:
    void SetUp() override
    {
        Container.SetScrollBars(ssNone);
        ShowContainer(Container, 300, 200);
        Container.SetViewScale(1);
        Container.SetViewOrigin({0, 100});
        Container.DrawContentNow();
        Object = Container.GetInterface();
    }
    // A click is a button-down followed by a button-up at the same device point.
    void Click(int X, int Y)
    {
        PushInputMessage(MouseMessage(WM_LBUTTONDOWN, &Container, {X, Y}, MK_LBUTTON));
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {X, Y}, 0));
    }
    void Key(uint16_t VirtualKey) { PushInputMessage(KeyMessage(WM_KEYDOWN, VirtualKey, &Container)); }

    TCustomContainer Container{nullptr};
    ComPtr<ICustomContainer> Object;
};

TEST_F(ContainerObjectTrack, AShapeComesBackAsTheMembersInterface)
{
    // Three clicks and Return. TrackPolyline with type 3 returns a polyline interface holding all
    // 3 points.
    Click(10, 10);
    Click(20, 10);
    Click(20, 30);
    Key(VK_RETURN);
    ComPtr<IShapePolyline> line;
    ASSERT_EQ(Object->TrackPolyline(3, 0, line.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(line);
    int32_t count = 0;
    line->Get_PointCount(&count);
    EXPECT_EQ(count, 3);
}

TEST_F(ContainerObjectTrack, ACancelGivesNilWithSuccess)
{
    // An Escape is queued before each track. A cancel returns S_OK with a nil result, for a shape
    // and for a point alike.
    Key(VK_ESCAPE);
    ComPtr<IShapePolygon> polygon;
    EXPECT_EQ(Object->TrackPolygon(5, 0, polygon.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(polygon);
    Key(VK_ESCAPE);
    ComPtr<IFlatPoint> point;
    EXPECT_EQ(Object->TrackPoint(0, point.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(point);
}

TEST_F(ContainerObjectTrack, AShapeTypeOfAnotherFamilyFails)
{
    // Type 5 is accepted by TrackPolygon above, but TrackPolyline refuses it. The call fails and
    // leaves the result nil.
    Click(10, 10);
    Click(20, 10);
    Key(VK_RETURN);
    ComPtr<IShapePolyline> line;
    EXPECT_TRUE(FAILED(Object->TrackPolyline(5, 0, line.ReleaseAndGetAddressOf())));
    EXPECT_FALSE(line);
}

TEST_F(ContainerObjectTrack, ACircleComesBackAsItsBoundingSquare)
{
    // The press is at device (50, 50), which is flat (50, 100 - 50) = (50, 50). The release at
    // device (80, 50) is flat (80, 50), 30 units away. The square therefore spans 50 - 30 = 20 to
    // 50 + 30 = 80 on both axes.
    PushInputMessage(MouseMessage(WM_LBUTTONDOWN, &Container, {50, 50}, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {60, 50}, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {80, 50}, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {80, 50}, 0));
    ComPtr<IFlatRect> square;
    ASSERT_EQ(Object->TrackCircle(0, square.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(square);
    // Centre flat (50, 50), radius 30.
    double xmin = 0, ymax = 0, xmax = 0, ymin = 0;
    square->Get_Xmin(&xmin);
    square->Get_Ymax(&ymax);
    square->Get_Xmax(&xmax);
    square->Get_Ymin(&ymin);
    EXPECT_EQ(xmin, 20);
    EXPECT_EQ(ymax, 80);
    EXPECT_EQ(xmax, 80);
    EXPECT_EQ(ymin, 20);
}

TEST_F(ContainerObjectTrack, TheFixedCursorRoundTripsAndZoomByRectRestoresIt)
{
    // A negative value is read back unchanged. For 0x10000 | 5, the container keeps 5.
    ASSERT_EQ(Object->Set_FixedCursor(-21), S_OK);
    int32_t cursor = 0;
    ASSERT_EQ(Object->Get_FixedCursor(&cursor), S_OK);
    EXPECT_EQ(cursor, -21);
    ASSERT_EQ(Object->Set_FixedCursor(0x10000 | 5), S_OK);
    EXPECT_EQ(Container.GetFixedCursor(), 5);

    TCursor during = 0;
    // OnTracking records which cursor is in force during the track. A move and then an Escape
    // cancel the zoom rectangle. During the track the cursor read 102; afterwards the fixed 5 is
    // back, and the scale is unchanged.
    Container.OnTracking = [&](TObject*, const TFlatPoint&, TFlatPoint&) { during = Container.GetFixedCursor(); };
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {30, 30}, 0));
    Key(VK_ESCAPE);
    const double scale = Container.ViewScale();
    EXPECT_EQ(Object->ZoomInByRect(), S_OK);
    EXPECT_EQ(during, 102);
    EXPECT_EQ(Container.GetFixedCursor(), 5);
    EXPECT_EQ(Container.ViewScale(), scale);
}

} // namespace
