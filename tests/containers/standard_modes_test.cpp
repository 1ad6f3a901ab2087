// The standard modes of TContainer: their descriptions, Mode, the left and
// right presses of the navigation modes, and the measures the measuring
// modes report while a track runs. Expected angles are worked out by hand
// with atan2 beside each case.

#include "container_fixture.h"

#include "containers/container.h"
#include "containers/measuring_modes.h"
#include "containers/navigation_modes.h"
#include "containers/track_state.h"
#include "platform/system/input_queue.h"
#include "platform/system/virtual_keys.h"

#include <QCursor>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

class StandardModes : public testing::Test {
protected:
    void SetUp() override
    {
        Container.SetScrollBars(ssNone);
        Container.OnModeChange = [this](TObject*) { ++ModeChanges; };
    }
    // Puts a running track of Points with the pointer at Cursor.
    void Track(const std::vector<TFlatPoint>& Points, TFlatPoint Cursor)
    {
        TTrackState& state = Container.CurrentTrackState();
        state.Clear();
        for (const TFlatPoint& p : Points)
            state.AddPoint() = p;
        state.CursorPos = Cursor;
        Container.Tracking = true;
    }
    void TearDown() override
    {
        Container.Tracking = false;
        Container.CurrentTrackState().Clear();
    }
    template <class T>
    T* Handler()
    {
        return static_cast<T*>(Container.FindModeHandler(ModeHandlerClass<T>(), 0));
    }
    TContainer Container{nullptr};
    int ModeChanges = 0;
};

TEST_F(StandardModes, DescriptionsOfTheFiveModes)
{
    struct TCase {
        TContainerMode Mode;
        const char* Caption;
        const char* LongCaption;
        const char* Hint;
        int Image;
        TShortCut ShortCut;
        int Group, Order;
        TCursor Cursor;
        const char* Name;
    };
    const TCase cases[] = {
        {cmZoomIn, "Увеличение", "Увеличение\r\nизображения", "Режим увеличения изображения", 348, 73, 20, 10,
         102, "ContainerModeZoomIn"},
        {cmZoomOut, "Уменьшение", "Уменьшение\r\nизображения", "Режим уменьшения изображения", 349, 79, 20, 20,
         103, "ContainerModeZoomOut"},
        {cmPan, "Панорамирование", "Панорамирование\r\nизображения", "Режим панорамирования изображения", 351, 80,
         20, 30, 100, "ContainerModePan"},
        {cmMeasureDistance, "Измерение расстояний", "Измерение\r\nрасстояний", "Режим измерения расстояний", 354,
         77, 30, 10, 125, "ContainerModeMeasureDistance"},
        {cmMeasureSquare, "Измерение площадей", "Измерение\r\nплощадей", "Режим измерения площадей", 355, 83, 30,
         20, 126, "ContainerModeMeasureSquare"},
    };
    ASSERT_EQ(Container.GetModeHandlerCount(), 5);
    EXPECT_EQ(Container.ModeHandler(), nullptr);
    EXPECT_EQ(Container.Mode(), cmNone);
    for (const TCase& c : cases) {
        TContainerModeHandler* handler = Container.GetModeHandler(c.Mode - cmZoomIn);
        EXPECT_EQ(handler->Param, 0);
        std::string caption, hint, longCaption;
        int image = 0, group = 0, order = 0;
        bool enabled = false;
        TShortCut shortCut = 0;
        handler->GetDescription(caption, hint, longCaption, image, enabled, shortCut, group, order);
        EXPECT_EQ(caption, c.Caption);
        EXPECT_EQ(longCaption, c.LongCaption);
        EXPECT_EQ(hint, c.Hint);
        EXPECT_EQ(image, c.Image);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(shortCut, c.ShortCut);
        EXPECT_EQ(group, c.Group);
        EXPECT_EQ(order, c.Order);
        EXPECT_EQ(handler->GetCursor(ssShift, 5, 7), c.Cursor);
        EXPECT_EQ(handler->GetName(), c.Name);
        Container.SetMode(c.Mode);
        EXPECT_EQ(Container.Mode(), c.Mode);
        EXPECT_EQ(Container.ModeHandler(), handler);
    }
}

TEST_F(StandardModes, ModeSwitching)
{
    Container.SetMode(cmPan);
    Container.SetMode(cmPan);
    EXPECT_EQ(ModeChanges, 1);
    EXPECT_EQ(Container.Mode(), cmPan);
    Container.SetMode(cmCustom);
    EXPECT_EQ(Container.ModeHandler(), nullptr);
    EXPECT_EQ(Container.Mode(), cmNone);
    EXPECT_TRUE(Container.SetModeByName("containermodepan", -1, -1));
    EXPECT_EQ(Container.Mode(), cmPan);

    // A subclass of a standard mode is a custom mode.
    class TMyPan : public TContainerModePan {
    public:
        using TContainerModePan::TContainerModePan;
    };
    const TContainerModeHandlerClass myPan = ModeHandlerClass<TMyPan>();
    Container.SetModeByClass(&myPan, 0, -1, -1);
    EXPECT_EQ(Container.Mode(), cmCustom);
    Container.SetMode(cmNone);
    EXPECT_EQ(Container.ModeHandler(), nullptr);
}

// A right press is not the mode's: the container goes on with its popup.
TEST_F(StandardModes, NavigationLeavesOtherButtonsToTheContainer)
{
    ShowContainer(Container, 200, 100);
    Container.SetMode(cmZoomIn);
    for (TContainerModeHandler* handler :
         {Container.ModeHandler(), static_cast<TContainerModeHandler*>(Handler<TContainerModeZoomOut>()),
          static_cast<TContainerModeHandler*>(Handler<TContainerModePan>()),
          static_cast<TContainerModeHandler*>(Handler<TContainerModeMeasureDistance>()),
          static_cast<TContainerModeHandler*>(Handler<TContainerModeMeasureSquare>())}) {
        bool handled = false;
        handler->MouseDown(mbRight, 0, 50, 50, handled);
        EXPECT_FALSE(handled) << handler->GetName();
        handler->MouseDown(mbMiddle, 0, 50, 50, handled);
        EXPECT_FALSE(handled) << handler->GetName();
    }
    EXPECT_EQ(Container.ViewScale(), 1);
}

TEST_F(StandardModes, MeasureTrackValues)
{
    struct TCase {
        const char* Name;
        std::vector<TFlatPoint> Points;
        TFlatPoint Cursor;
        double LastLength, DeltaX, DeltaY, Azimuth, Angle;
    };
    // atan2(3, 4) = 0.6435011087932844.
    const TCase cases[] = {
        // One point: Angle = Azimuth; (4, 3) from the point gives
        // atan2(3, 4) - pi/2 + 2 pi.
        {"one point", {{1, 1}}, {5, 4}, 5, 4, 3, 0.6435011087932844 + 1.5 * Pi, 0.6435011087932844 + 1.5 * Pi},
        // Coincident points: no previous direction, so Angle = Az + pi/2
        // normalised; along +Y Az = 0.
        {"coincident points", {{2, 2}, {2, 2}}, {2, 5}, 3, 0, 3, 0, Pi / 2},
        {"pointer on the last point", {{0, 0}, {3, 0}}, {3, 0}, 0, 0, 0, 0, Pi / 2},
        {"along +Y", {{0, 0}}, {0, 7}, 7, 0, 7, 0, 0},
        {"along +X", {{0, 0}}, {7, 0}, 7, 7, 0, 1.5 * Pi, 1.5 * Pi},
        // D = atan2(0, 10) = 0, Az = atan2(10, 0) - pi/2 = 0, turn pi/2.
        {"left turn", {{0, 0}, {10, 0}}, {10, 10}, 10, 0, 10, 0, Pi / 2},
        // An axis-parallel previous segment keeps its direction: D = pi/2,
        // Az = 0, no turn going straight on.
        {"straight on along +Y", {{0, 0}, {0, 10}}, {0, 20}, 10, 0, 10, 0, 0},
        // D = pi/2; going -X: Az = atan2(0, -5) - pi/2 = pi/2; turn pi/2.
        {"left from +Y", {{0, 0}, {0, 10}}, {-5, 10}, 5, -5, 0, Pi / 2, Pi / 2},
        // D = 0; going -X: Az = pi/2, turn pi (an about-face is +pi).
        {"about-face", {{0, 0}, {10, 0}}, {4, 0}, 6, -6, 0, Pi / 2, Pi},
    };
    for (const TCase& c : cases) {
        Track(c.Points, c.Cursor);
        double lastLength = -1, dx = -1, dy = -1, azimuth = -1, angle = -1;
        MeasureTrackValues(&Container, lastLength, dx, dy, azimuth, angle);
        EXPECT_NEAR(lastLength, c.LastLength, 1e-12) << c.Name;
        EXPECT_NEAR(dx, c.DeltaX, 1e-12) << c.Name;
        EXPECT_NEAR(dy, c.DeltaY, 1e-12) << c.Name;
        EXPECT_NEAR(azimuth, c.Azimuth, 1e-12) << c.Name;
        EXPECT_NEAR(angle, c.Angle, 1e-12) << c.Name;
    }
    Container.Tracking = false;
    double lastLength = -1, dx = -1, dy = -1, azimuth = -1, angle = -1;
    MeasureTrackValues(&Container, lastLength, dx, dy, azimuth, angle);
    EXPECT_EQ(lastLength + dx + dy + azimuth + angle, 0);
}

// Three corners of the unit square with the pointer on the fourth: area 1,
// perimeter 4; the polyline through them is 3 long.
TEST_F(StandardModes, MeasuringEventsWhileThePointerMoves)
{
    std::vector<double> distance, square;
    Container.OnMeasureDistance = [&](TObject*, double Length, double LastLength, double, double, double, double) {
        distance = {Length, LastLength};
    };
    Container.OnMeasureSquare = [&](TObject*, double Square, double Perimeter, double LastLength, double, double,
                                    double, double) { square = {Square, Perimeter, LastLength}; };
    Handler<TContainerModeMeasureDistance>()->MouseMove(0, 0, 0);
    Handler<TContainerModeMeasureSquare>()->MouseMove(0, 0, 0);
    EXPECT_TRUE(distance.empty());
    EXPECT_TRUE(square.empty());
    Track({{0, 0}, {1, 0}, {1, 1}}, {0, 1});
    Handler<TContainerModeMeasureDistance>()->MouseMove(0, 0, 0);
    Handler<TContainerModeMeasureSquare>()->MouseMove(0, 0, 0);
    EXPECT_EQ(distance, (std::vector<double>{3, 1}));
    EXPECT_EQ(square, (std::vector<double>{1, 4, 1}));
}

// A real track: a click at device (10, 10), the pointer moved to (40, 50),
// then Escape. The distance reported is the 30-40-50 triangle's; the
// silent abort passes on from the mode.
TEST_F(StandardModes, DistanceTrackReportsUntilEscape)
{
    ShowContainer(Container, 300, 200);
    Container.SetViewScale(1);
    Container.SetViewOrigin({0, 100});
    Container.DrawContentNow();
    Container.SetMode(cmMeasureDistance);
    // The track also reads where the pointer is: keep it at the move's end.
    const TPoint pointer = Container.ClientToScreen({40, 50});
    QCursor::setPos(pointer.X, pointer.Y);
    std::vector<double> lengths;
    Container.OnMeasureDistance = [&](TObject*, double Length, double, double, double, double, double) {
        lengths.push_back(Length);
    };
    PushInputMessage(MouseMessage(WM_LBUTTONDOWN, &Container, {10, 10}, MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {10, 10}, 0));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {40, 50}, 0));
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_ESCAPE, &Container));
    bool handled = false;
    EXPECT_THROW(Container.ModeHandler()->MouseDown(mbLeft, 0, 10, 10, handled), EAbort);
    EXPECT_FALSE(handled);
    ASSERT_FALSE(lengths.empty());
    EXPECT_NEAR(lengths.back(), 50, 1e-9);
    EXPECT_FALSE(Container.Tracking);
}

TEST_F(StandardModes, MeasuringModesClearTheStatusWhenTheyGo)
{
    std::vector<std::string> messages;
    {
        TContainer container(nullptr);
        container.OnStatusMessage = [&](TObject*, const std::string& Message) { messages.push_back(Message); };
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"", ""}));
}

} // namespace
