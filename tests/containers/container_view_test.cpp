// The view of a container: scales kept within their range, conversions
// between device and flat points with ties to even and the device limit,
// the axes step of the transformator, the local scale of the model
// transformation and the order of the view-change notifications.

#include "container_fixture.h"

#include "containers/composition.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/gdi_state.h"

#include <QCursor>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

class ContainerView : public testing::Test {
protected:
    void SetUp() override
    {
        Container.SetScrollBars(ssNone);
        ShowContainer(Container, 300, 200);
    }
    TCustomContainer Container{nullptr};
};

TEST_F(ContainerView, ScalesAreKeptWithinTheirRange)
{
    const struct {
        double Set, Stored;
    } cases[] = {{0, 1e-33}, {1e-40, 1e-33}, {1e40, 1e33}, {-5, 1e-33}, {2.5, 2.5}};
    for (const auto& c : cases) {
        Container.SetViewScale(c.Set);
        EXPECT_EQ(Container.ViewScale(), c.Stored) << c.Set;
    }
}

TEST_F(ContainerView, TheValidateScaleHandlerHasTheLastWord)
{
    Container.OnValidateScale = [](TObject*, double& Scale) { Scale = Scale > 1e32 ? 1e40 : Scale; };
    Container.SetViewScale(1e40);
    EXPECT_EQ(Container.ViewScale(), 1e40);
}

TEST_F(ContainerView, SettingTheSameViewFiresNothing)
{
    int changes = 0;
    Container.OnScaleChange = [&](TObject*) { ++changes; };
    Container.SetViewScale(2);
    Container.SetViewScale(2);
    Container.SetViewOrigin({5, 6});
    Container.SetViewOrigin({5, 6});
    Container.SetSystemAxesRotation(0.5);
    Container.SetSystemAxesRotation(0.5);
    EXPECT_EQ(changes, 3);
}

// Origin (100, 200), scale 2: x = 100 + X / 2, y = 200 - Y / 2 and back
// X = rnd((x - 100) 2), Y = -rnd((y - 200) 2), ties to even.
TEST_F(ContainerView, DeviceAndFlatPointsByHand)
{
    Container.SetViewOrigin({100, 200});
    Container.SetViewScale(2);
    const TFlatPoint flat = Container.DeviceToFlat({10, 10});
    EXPECT_EQ(flat.X, 105);
    EXPECT_EQ(flat.Y, 195);
    const TFlatPoint origin = Container.DeviceToFlat({0, 0});
    EXPECT_EQ(origin.X, 100);
    EXPECT_EQ(origin.Y, 200);
    const struct {
        TFlatPoint Flat;
        TPoint Device;
    } cases[] = {
        {{100.25, 200}, {0, 0}},    // 0.5 rounds to the even 0
        {{100.75, 200}, {2, 0}},    // 1.5 rounds to the even 2
        {{101.25, 199.25}, {2, 2}}, // 2.5 -> 2 and -(-1.5) -> 2
        {{100, 200.75}, {0, -2}},
    };
    for (const auto& c : cases) {
        const TPoint p = Container.FlatToDevice(c.Flat);
        EXPECT_EQ(p.X, c.Device.X) << c.Flat.X;
        EXPECT_EQ(p.Y, c.Device.Y) << c.Flat.Y;
        EXPECT_EQ(p.X, int(std::nearbyint((c.Flat.X - 100) * 2)));
    }
}

TEST_F(ContainerView, FarPointsStopAtTheDeviceLimit)
{
    const int limit = DeviceCoordinateLimit;
    Container.SetViewScale(2);
    TPoint p = Container.FlatToDevice({1e12, -1e12});
    EXPECT_EQ(p.X, limit);
    EXPECT_EQ(p.Y, limit);
    Container.SetViewScale(1e33);  // 1e10 x 1e33 overflows any integer
    p = Container.FlatToDevice({-1e10, 1e10});
    EXPECT_EQ(p.X, -limit);
    EXPECT_EQ(p.Y, -limit);
    p = Container.FlatToDevice({std::numeric_limits<double>::infinity(), 0});
    EXPECT_EQ(p.X, limit);
}

TEST_F(ContainerView, RectanglesLengthsAndSquares)
{
    Container.SetViewOrigin({100, 200});
    Container.SetViewScale(2);
    TRect device;
    EXPECT_FALSE(Container.FlatRectToDevice({101, 199, 105, 190}, device));
    EXPECT_TRUE(Container.FlatRectToDevice({101, 190, 105, 199}, device));  // top below bottom: swapped
    EXPECT_EQ(device.Left, 2);
    EXPECT_EQ(device.Top, 2);
    EXPECT_EQ(device.Right, 10);
    EXPECT_EQ(device.Bottom, 20);
    TFlatRect flat;
    EXPECT_TRUE(Container.DeviceRectToFlat({0, 200, 300, 0}, flat));
    EXPECT_EQ(flat.Left, 100);
    EXPECT_EQ(flat.Top, 200);
    EXPECT_EQ(flat.Right, 250);
    EXPECT_EQ(flat.Bottom, 100);
    EXPECT_EQ(Container.FlatToDeviceLength(3), 6);
    EXPECT_EQ(Container.DeviceToFlatLength(3), 1.5);
    EXPECT_EQ(Container.FlatToDeviceSquare(3), 12);
    EXPECT_EQ(Container.DeviceToFlatSquare(12), 3);
    EXPECT_EQ(Container.GetPickTolerance(), 3.5);
    ASSERT_EQ(Container.ClientWidth(), 300) << Container.width();
    ASSERT_EQ(Container.ClientHeight(), 200) << Container.height();
    const TFlatPoint centre = Container.GetViewCenter();  // client 300 x 200
    EXPECT_EQ(centre.X, 175);
    EXPECT_EQ(centre.Y, 150);
}

TEST_F(ContainerView, StandardAxesHaveNoStep)
{
    EXPECT_FALSE(HasTransformationSteps(Container.GetTransformator(0)));
    Container.SetSystemAxesRotation(1e-13);
    EXPECT_FALSE(HasTransformationSteps(Container.GetTransformator(0)));
    EXPECT_FALSE(Container.IsSystemAxesRotationStored());
    Container.SetSystemAxesRotation(0);
    Container.SetSystemAxes(saXup_Yright);
    EXPECT_TRUE(HasTransformationSteps(Container.GetTransformator(0)));
}

TEST_F(ContainerView, AQuarterTurnMapsModelXToFlatY)
{
    Container.SetSystemAxesRotation(std::numbers::pi / 2);
    TContainerTransformator& t = Container.GetTransformator(0);
    const TFlatPoint flat = t.ModelPointToFlat({1, 0});
    EXPECT_NEAR(flat.X, 0, 1e-15);
    EXPECT_NEAR(flat.Y, 1, 1e-15);
    const TModelPoint model = t.FlatPointToModel({0, 1});
    EXPECT_NEAR(model.X, 1, 1e-15);
    EXPECT_NEAR(model.Y, 0, 1e-15);
}

// X north, Y east, turned a quarter: model (2, 0) lies on the flat X axis
// before the turn ((0, 2) after the axes) and on -X after it.
TEST_F(ContainerView, AxesComeBeforeTheTurn)
{
    Container.SetSystemAxes(saXup_Yright);
    Container.SetSystemAxesRotation(std::numbers::pi / 2);
    TContainerTransformator& t = Container.GetTransformator(0);
    const TFlatPoint flat = t.ModelPointToFlat({2, 0});
    EXPECT_NEAR(flat.X, -2, 1e-15);
    EXPECT_NEAR(flat.Y, 0, 1e-15);
    const TModelPoint back = t.FlatPointToModel(flat);
    EXPECT_NEAR(back.X, 2, 1e-15);
    EXPECT_NEAR(back.Y, 0, 1e-15);
}

TEST(ContainerTransformator, NeedsAContainer)
{
    try {
        TContainerTransformator t(nullptr);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Неверные параметры при создании TContainerTransformator");
    }
}

// Brush phase (-x) mod 8 for the device x of flat 0: 13 -> 3, -13 -> 5.
TEST(ContainerBrushOrigin, FollowsTheFlatOrigin)
{
    TBitmap bitmap;
    bitmap.SetSize(16, 16);
    const struct {
        TFlatPoint Origin;
        double Scale;
        TPoint Phase;
    } cases[] = {{{-13, 13}, 1, {3, 3}}, {{13, -13}, 1, {5, 5}}, {{-2, 0}, 4, {0, 0}}, {{0, 0}, 1, {0, 0}}};
    for (const auto& c : cases) {
        TCustomContainer::AlignBrushOrigin(bitmap.Canvas(), c.Origin, c.Scale);
        TPoint phase;
        SetBrushOrgEx(bitmap.Canvas().GetHandle(), 0, 0, &phase);
        EXPECT_EQ(phase.X, c.Phase.X) << c.Origin.X;
        EXPECT_EQ(phase.Y, c.Phase.Y) << c.Origin.Y;
    }
}

// A composition whose one step maps every point by a given function.
class TMapComposition : public TComposition, public TTransformationStep {
public:
    explicit TMapComposition(TDoublePoint (*AMap)(const TDoublePoint&)) : Map(AMap) {}
    void FillSteps(TTransformKind Kind, TTransformationStepList& List) override
    {
        AskedKind = Kind;
        List.push_back(this);
    }
    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = Map(Source[i]);
    }
    TDoublePoint (*Map)(const TDoublePoint&);
    TTransformKind AskedKind = -1;
};

TEST_F(ContainerView, LocalScaleOfTheModelTransformation)
{
    Container.SetViewScale(2);
    EXPECT_EQ(Container.ModelToDeviceLength({5, 5}, 0, 0), 0);
    // The vertical step is 5e-10 here, so the difference quotient is good
    // to about 1e-7.
    EXPECT_NEAR(Container.ModelToDeviceLength({5, 5}, 0, 3), 6, 1e-6);
    EXPECT_NEAR(Container.GetModelPickTolerance({5, 5}, 0), 3.5, 1e-6);
    EXPECT_DOUBLE_EQ(Container.GetModelPickTolerance(UndefinedModelPoint, 0), 3.5);
    TMapComposition triple([](const TDoublePoint& P) { return TDoublePoint{3 * P.X, 3 * P.Y}; });
    Container.SetComposition(&triple);
    EXPECT_NEAR(Container.ModelToDeviceLength({1e6, -4}, 7, 1), 6, 1e-9);
    EXPECT_EQ(triple.AskedKind, 7);
    Container.ModelToDeviceLength({0, 0}, 0, 1);
    EXPECT_EQ(triple.AskedKind, 0);  // the container's default kind
    Container.SetComposition(nullptr);
}

// Maps that give NaN, overflow or fail: the model tolerance falls back to
// 7 pixels in flat units. A map that squeezes everything to one point has
// the flat tolerance as its local scale.
TEST_F(ContainerView, UnusableLocalScalesFallBackToTheFlatTolerance)
{
    Container.SetViewScale(2);
    TMapComposition squeeze([](const TDoublePoint&) { return TDoublePoint{1, 1}; });
    Container.SetComposition(&squeeze);
    EXPECT_EQ(Container.ModelToDeviceLength({3, 4}, 0, 1), 3.5);
    EXPECT_EQ(Container.GetModelPickTolerance({3, 4}, 0), 2);
    TDoublePoint (*maps[])(const TDoublePoint&) = {
        [](const TDoublePoint&) { return TDoublePoint{std::nan(""), 0}; },
        [](const TDoublePoint& P) { return TDoublePoint{P.X * 1e300 * 1e300, P.Y * 1e300 * 1e300}; },
        [](const TDoublePoint&) -> TDoublePoint { throw Exception("step failed"); },
    };
    for (auto map : maps) {
        TMapComposition composition(map);
        Container.SetComposition(&composition);
        EXPECT_EQ(Container.GetModelPickTolerance({3, 4}, 0), 3.5);
        Container.SetComposition(nullptr);
    }
}

// A handler that writes what it is told into a shared log.
class TViewLogHandler : public TContainerModeHandler {
public:
    TViewLogHandler(TCustomContainer* C, int P, std::vector<std::string>* ALog)
        : TContainerModeHandler(C, P), Log(ALog)
    {
    }
    void ViewChanged() override { Log->push_back("handler"); }
    std::vector<std::string>* Log;
};

TEST_F(ContainerView, ViewChangeOrderWithThePointerInside)
{
    std::vector<std::string> log;
    auto handler = std::make_unique<TViewLogHandler>(&Container, 0, &log);
    TContainerModeHandler* h = handler.get();
    Container.RegisterModeHandler(std::move(handler));
    Container.SetModeHandler(h, -1, -1);
    Container.OnScaleChange = [&](TObject*) { log.push_back("scale"); };
    TFlatPoint seen{};
    Container.OnCursorPosChange = [&](TObject*, const TFlatPoint& P) {
        log.push_back("cursor");
        seen = P;
    };
    QCursor::setPos(Container.mapToGlobal(QPoint(20, 40)));
    QCoreApplication::processEvents();
    log.clear();
    Container.SetViewOrigin({1000, 2000});
    // The redraw shows the new picture to the pointer first, then the view
    // change runs.
    EXPECT_EQ(log, (std::vector<std::string>{"cursor", "scale", "cursor", "handler"}));
    EXPECT_EQ(seen.X, 1020);
    EXPECT_EQ(seen.Y, 1960);

    log.clear();
    QCursor::setPos(Container.mapToGlobal(QPoint(-20, 40)));
    QCoreApplication::processEvents();
    log.clear();
    Container.SetViewScale(4);
    EXPECT_EQ(log, (std::vector<std::string>{"scale", "handler"}));
}

TEST(ContainerList, HandlesNameOnlyLiveContainers)
{
    auto container = std::make_unique<TCustomContainer>(nullptr);
    const OLE_HANDLE handle = container->ContainerHandle();
    EXPECT_EQ(ContainerFromHandle(handle), container.get());
    EXPECT_EQ(ContainerList().back(), container.get());
    container.reset();
    EXPECT_THROW(ContainerFromHandle(handle), Exception);
    EXPECT_THROW(ContainerFromHandle(0), Exception);
}

// An interface of a container wrapper as far as it matters here.
struct TFakeContainerInterface {
    HRESULT Result;
    OLE_HANDLE Handle;
    HRESULT Get_Handle(OLE_HANDLE* Value)
    {
        *Value = Handle;
        return Result;
    }
};

TEST(ContainerList, FromAnInterface)
{
    TCustomContainer container(nullptr);
    TFakeContainerInterface live{S_OK, container.ContainerHandle()};
    EXPECT_EQ(ContainerFromInterface(&live), &container);
    TFakeContainerInterface made_up{S_OK, 0x7fff1234};
    EXPECT_THROW(ContainerFromInterface(&made_up), Exception);
    TFakeContainerInterface failing{E_FAIL, container.ContainerHandle()};
    EXPECT_THROW(ContainerFromInterface(&failing), Exception);
}

} // namespace
