// The container's automation object, driven through its interface: the
// link to the container, neutral answers once it is gone, write-back
// geometry, checked arguments, flashing from an array, outside modes.
// Client 300 x 200, scale 2, origin (100, 250): the centre is (175, 200).

#include "container_fixture.h"
#include "counting_container.h"
#include "error_info_text.h"
#include "recording_mode_events.h"

#include "containers/container_object.h"
#include "containers/view_animation.h"
#include "foundation/automation/geometry_conversions.h"
#include "foundation/automation/handle_table.h"
#include "platform/com/safe_array.h"
#include "platform/forms/forms.h"
#include "platform/system/system_info.h"
#include "typelib/container_mode_interfaces.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/surface_interfaces.h"

#include <optional>

namespace {

// Each test gets a counting container with a 300 x 200 client, no scroll bars and no border. Its
// view is fixed at scale 2 with origin (100, 250), and Object holds a reference to the container's
// automation object for the whole test.
class ContainerObject : public testing::Test {
protected:
    void SetUp() override
    {
        // AnimationStyle is a shared setting. It is set to 0 for each test and put back to 2 in
        // TearDown, so every test starts and ends with the same value.
        AnimationStyle = 0;
        Container.SetScrollBars(ssNone);
        Container.SetBorderStyle(bsNone);
        // The container is shown at its final client size before scale and origin are set. At
        // scale 2 the 300 x 200 client covers 150 x 100 flat units, so the centre is x = 100 + 75
        // = 175 and y = 250 - 50 = 200.
        ShowContainer(Container, 300, 200);
        Container.SetViewScale(2);
        Container.SetViewOrigin({100, 250});
        Object = Container.GetInterface();
    }
    void TearDown() override { AnimationStyle = 2; }

    TCountingContainer Container{nullptr};
    ComPtr<ICustomContainer> Object;
};

TEST_F(ContainerObject, IsTheSameObjectWhileReferencedAndANewOneAfter)
{
    // While a reference is held, the container hands out the same object. Resetting the last
    // reference empties ComObject. The next GetInterface then builds a new object, and that object
    // still reports the container's own handle.
    EXPECT_EQ(Container.GetInterface(), Object);
    Object.Reset();
    EXPECT_FALSE(Container.ComObject.Object());
    Object = Container.GetInterface();
    EXPECT_TRUE(Container.ComObject.Object());
    OLE_HANDLE handle = 0;
    ASSERT_EQ(Object->Get_Handle(&handle), S_OK);
    EXPECT_EQ(handle, Container.ContainerHandle());
}

TEST_F(ContainerObject, AnswersNeutrallyOnceTheContainerIsGone)
{
    // The container lives in an optional so it can be destroyed mid-test while the automation
    // object, still referenced, outlives it.
    std::optional<TCustomContainer> doomed(std::in_place, nullptr);
    const ComPtr<ICustomContainer> object = doomed->GetInterface();
    doomed.reset();
    // Each output starts at a value the neutral answer must overwrite: scale 0 becomes 1, width -1
    // becomes 0, true bars become false.
    double scale = 0;
    int32_t width = -1;
    WordBool bars = VARIANT_TRUE;
    ComPtr<IFlatPoint> origin;
    EXPECT_EQ(object->Get_ViewScale(&scale), S_OK);
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(object->Get_ContentWidth(&width), S_OK);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(object->Get_ScrollBars(&bars), S_OK);
    EXPECT_FALSE(bool(bars));
    EXPECT_EQ(object->Get_ViewOrigin(origin.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(origin);
    // With no container, actions and setters also return S_OK. Axes value 99 is accepted here,
    // although the range test below refuses 8 on a live container.
    EXPECT_EQ(object->ZoomIn(), S_OK);
    EXPECT_EQ(object->Set_SystemAxes(99), S_OK);
}

TEST_F(ContainerObject, ViewObjectsWriteBack)
{
    ComPtr<IFlatPoint> centre;
    // The centre is the (175, 200) worked out in SetUp. Setting X on the point object moves the
    // live container so its centre lands at x 500. Y stays at 200 and the scale stays at 2, so
    // only the written coordinate changes.
    ASSERT_EQ(Object->Get_ViewCenter(centre.ReleaseAndGetAddressOf()), S_OK);
    double x = 0;
    centre->Get_X(&x);
    EXPECT_EQ(x, 175);
    ASSERT_EQ(centre->Set_X(500), S_OK);
    EXPECT_NEAR(Container.GetViewCenter().X, 500, 1e-9);
    EXPECT_NEAR(Container.GetViewCenter().Y, 200, 1e-9);
    EXPECT_EQ(Container.ViewScale(), 2);

    ComPtr<IFlatPoint> origin;
    ASSERT_EQ(Object->Get_ViewOrigin(origin.ReleaseAndGetAddressOf()), S_OK);
    // The origin point object also writes back: setting its Y moves the container's origin Y to
    // 40.
    ASSERT_EQ(origin->Set_Y(40), S_OK);
    EXPECT_EQ(Container.ViewOrigin().Y, 40);

    // A write-back after the container is gone changes nothing and succeeds.
    std::optional<TCustomContainer> doomed(std::in_place, nullptr);
    // This point object is taken while its container exists. The container is destroyed right
    // after, so the Set_X below has nothing to write to.
    ComPtr<IFlatPoint> lost;
    ASSERT_EQ(doomed->GetInterface()->Get_ViewOrigin(lost.ReleaseAndGetAddressOf()), S_OK);
    doomed.reset();
    EXPECT_EQ(lost->Set_X(1), S_OK);
}

TEST_F(ContainerObject, TheLastViewIsItsScaleAndFlatOrigin)
{
    // Scale starts at -1 so the test can see the getter overwrite it with 0.
    double scale = -1;
    ComPtr<IModelPoint> origin;
    // Before any PushView there is no saved view. The last scale reads 0 and the last origin is
    // nil.
    ASSERT_EQ(Object->Get_LastViewScale(&scale), S_OK);
    EXPECT_EQ(scale, 0);
    ASSERT_EQ(Object->Get_LastViewOrigin(origin.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_FALSE(origin);
    // PushView saves the current view. Reading it back gives scale 2 and origin (100, 250),
    // converted to a model point.
    ASSERT_EQ(Object->PushView(), S_OK);
    ASSERT_EQ(Object->Get_LastViewScale(&scale), S_OK);
    EXPECT_EQ(scale, 2);
    ASSERT_EQ(Object->Get_LastViewOrigin(origin.ReleaseAndGetAddressOf()), S_OK);
    TModelPoint p{};
    IModelPointToModelPoint(origin.Get(), p);
    EXPECT_EQ(p.X, 100);
    EXPECT_EQ(p.Y, 250);
}

TEST_F(ContainerObject, OutOfRangeValuesAreRefusedAndChangeNothing)
{
    // Each case pairs a setter on the interface with one value that setter must refuse.
    struct TCase {
        const char* Name;
        HRESULT (ICustomContainer::*Put)(int32_t);
        int32_t Value;
    };
    const TCase cases[] = {
        {"axes", &ICustomContainer::Set_SystemAxes, 8},
        {"axes below", &ICustomContainer::Set_SystemAxes, -1},
        {"tracker", &ICustomContainer::Set_MultipointTracker, 10},
        {"stop mode", &ICustomContainer::Set_TrackStopMode, 1},
        {"border", &ICustomContainer::Set_BorderStyle, 2},
        {"grid", &ICustomContainer::Set_GridType, 10},
    };
    for (const TCase& c : cases) {
        // The call goes through a member-function pointer on the interface. The streamed Name
        // tells which case failed.
        EXPECT_EQ(((*Object).*c.Put)(c.Value), E_INVALIDARG) << c.Name;
    }
    // Even after every refused call, each property still holds its starting value, so a refusal
    // writes nothing.
    EXPECT_EQ(Container.SystemAxes(), saXright_Yup);
    EXPECT_EQ(Container.MultipointTracker, mtSquare1);
    EXPECT_EQ(Container.BorderStyle(), bsNone);
    EXPECT_EQ(Container.GridType(), cgtCrossesBeneath);
    // A scroll step of 8 is refused, and origin X is still the 100 from SetUp.
    EXPECT_EQ(Object->ScrollStep(8, false), E_INVALIDARG);
    EXPECT_EQ(Container.ViewOrigin().X, 100);
    // A valid grid type is accepted on the same setter, so the refusals above come from the values
    // and not from the setter.
    EXPECT_EQ(Object->Set_GridType(cgtLinesAbove), S_OK);
    EXPECT_EQ(Container.GridType(), cgtLinesAbove);
}

TEST_F(ContainerObject, ScrollBarsAreBothOrNone)
{
    // Bars starts true so that each false read is a real overwrite.
    WordBool bars = VARIANT_TRUE;
    ASSERT_EQ(Object->Set_ScrollBars(false), S_OK);
    EXPECT_EQ(Container.ScrollBars(), ssNone);
    ASSERT_EQ(Object->Get_ScrollBars(&bars), S_OK);
    EXPECT_FALSE(bool(bars));
    // With only a vertical bar, the getter still reports false. Only the both-bars state reads as
    // true.
    Container.SetScrollBars(ssVertical);
    ASSERT_EQ(Object->Get_ScrollBars(&bars), S_OK);
    EXPECT_FALSE(bool(bars));
    // A raw 1, which differs from VARIANT_TRUE (-1), still counts as true and turns on both bars.
    ASSERT_EQ(Object->Set_ScrollBars(WordBool::FromRaw(1)), S_OK);
    EXPECT_EQ(Container.ScrollBars(), ssBoth);
}

TEST_F(ContainerObject, RepaintsOnlyCompleteContent)
{
    int paints = 0;
    Container.OnAfterPaint = [&](TObject*) { ++paints; };
    // With Finish false the content is drawn but left incomplete. While it stays incomplete,
    // Repaint and Invalidate both succeed yet cause no paint.
    Container.Finish = false;
    Container.RedrawAll(true, false);
    Container.DrawContentNow();
    ASSERT_FALSE(Container.ContentComplete());
    paints = 0;
    EXPECT_EQ(Object->Repaint(), S_OK);
    EXPECT_EQ(Object->Invalidate(), S_OK);
    EXPECT_EQ(paints, 0);
    // Once a finishing draw completes the content, a single Repaint paints exactly once.
    Container.Finish = true;
    Container.DrawContentNow();
    ASSERT_TRUE(Container.ContentComplete());
    paints = 0;
    EXPECT_EQ(Object->Repaint(), S_OK);
    EXPECT_EQ(paints, 1);
}

TEST_F(ContainerObject, FlashesTheArrayTakenInPairs)
{
    // A white fill, a full erase-and-redraw and a repaint give a known screen image, saved as
    // before.
    Container.Fill = clWhite;
    Container.RedrawAll(true, true);
    Container.DrawContentNow();
    Container.Repaint();
    const QImage before = TScreenImage::Of(&Container).Image().copy();
    QImage flashed;
    int64_t clock = 0;
    // The tick override runs every time the flashing code reads the clock. It keeps the first
    // screen image that differs from before, and each read moves the clock ahead by 50. This lets
    // the flash's timing run without real waiting.
    SetTickCount64Override([&] {
        const QImage now = TScreenImage::Of(&Container).Image();
        if (flashed.isNull() && now != before)
            flashed = now.copy();
        return clock += 50;
    });
    // The array has bounds 0..2 and holds 10, 20 and 30. Read in pairs, these give the point (10,
    // 20), and the odd third value 30 is expected to flash at (30, 0).
    OleVariant array = VarArrayCreate({{0, 2}}, VT_VARIANT);
    for (int32_t i = 0; i < 3; ++i)
        array.Array()->PutElement({&i, 1}, OleVariant(int32_t(10 + 10 * i)));
    EXPECT_EQ(Object->FlashPoints(array.Array()), S_OK);
    SetTickCount64Override({});
    ASSERT_FALSE(flashed.isNull());
    // Pixel positions are taken relative to the client-area origin inside the screen image.
    const QPoint base = ClientAreaOrigin(&Container);
    auto changed = [&](int X, int Y) { return flashed.pixel(base + QPoint(X, Y)) != before.pixel(base + QPoint(X, Y)); };
    EXPECT_TRUE(changed(10, 20));
    EXPECT_TRUE(changed(30, 0));
    // (20, 30) stays unchanged, so values are not paired with overlap. (50, 50) is a control point
    // away from every flash.
    EXPECT_FALSE(changed(20, 30));
    EXPECT_FALSE(changed(50, 50));
}

TEST_F(ContainerObject, MasterAndHandlersMustBeLiveObjectsOfTheirKind)
{
    // A second live container becomes the master. Its interface pointer is stored as the master,
    // and the getter returns that same interface.
    TCustomContainer other{nullptr};
    ASSERT_EQ(Object->Set_MasterContainer(other.GetInterface().Get()), S_OK);
    EXPECT_EQ(Container.MasterContainer(), &other);
    ComPtr<ICustomContainer> master;
    ASSERT_EQ(Object->Get_MasterContainer(master.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(master, other.GetInterface());

    // An object of this program that answers an id naming no container.
    class TStale : public TCCustomContainer {
    public:
        using TCCustomContainer::TCCustomContainer;
        // This object is built on a live container, but it reports a handle that resolves to no
        // container. Setting it as master is therefore refused, and the previous master stays.
        HRESULT Get_Handle(OLE_HANDLE* Value) override
        {
            *Value = 0x7FFFFFF0;
            return S_OK;
        }
    };
    const ComPtr<TStale> stale = MakeComObject<TStale>(&other);
    EXPECT_EQ(Object->Set_MasterContainer(stale.Get()), E_INVALIDARG);
    EXPECT_EQ(Container.MasterContainer(), &other);
    // Passing nullptr clears the master.
    ASSERT_EQ(Object->Set_MasterContainer(nullptr), S_OK);
    EXPECT_EQ(Container.MasterContainer(), nullptr);

    // A mode handler belonging to the other container is refused by this container, and this
    // container's current handler stays null.
    TContainerModeHandler* foreign = other.AddModeHandler(ModeHandlerClass<TContainerModeHandler>(), 0);
    EXPECT_EQ(Object->SetModeHandler(foreign->GetInterface().Get()), E_INVALIDARG);
    EXPECT_EQ(Container.ModeHandler(), nullptr);
}

TEST_F(ContainerObject, AddsOutsideModesAndMakesThemCurrent)
{
    const ComPtr<TRecordingModeEvents> events = MakeComObject<TRecordingModeEvents>();
    ComPtr<IContainerModeHandler> handler;
    // AddModeHandler wraps the outside events object in a new handler and raises the count to 1.
    // The handler gives back that same events object. Adding does not make it current.
    ASSERT_EQ(Object->AddModeHandler(events.Get(), handler.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(handler);
    int32_t count = 0;
    Object->Get_ModeHandlerCount(&count);
    EXPECT_EQ(count, 1);
    ComPtr<IContainerModeEvents> back;
    ASSERT_EQ(handler->Get_Events(back.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(back.Get(), static_cast<IContainerModeEvents*>(events.Get()));
    EXPECT_EQ(Container.ModeHandler(), nullptr);

    // Making the handler current selects the one stored at index 0. Its events object receives a
    // call first, recorded as 0.
    ASSERT_EQ(Object->SetModeHandler(handler.Get()), S_OK);
    EXPECT_EQ(Container.ModeHandler(), Container.GetModeHandler(0));
    ASSERT_FALSE(events->Calls.empty());
    EXPECT_EQ(events->Calls[0], 0);  // Activate
    ComPtr<IContainerModeHandler> current;
    ASSERT_EQ(Object->Get_ModeHandler(current.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(current, handler);

    // Anything that is not an events object is refused.
    const ComPtr<IFlatPoint> point = FlatPointToIFlatPoint({1, 2}, 0, {});
    ComPtr<IContainerModeHandler> none;
    // A point object cast to the events type is refused with E_NOINTERFACE. No handler is
    // returned, the count stays 1, and asking for index 5 fails.
    EXPECT_EQ(Object->AddModeHandler(reinterpret_cast<IContainerModeEvents*>(point.Get()),
                                     none.ReleaseAndGetAddressOf()),
              E_NOINTERFACE);
    EXPECT_FALSE(none);
    Object->Get_ModeHandlerCount(&count);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(FAILED(Object->Get_ModeHandlers(5, none.ReleaseAndGetAddressOf())));
}

TEST_F(ContainerObject, HandsOutTheSurfacesAndIdsOfLiveObjects)
{
    ComPtr<IContainerSurface> surface;
    // The surface interface wraps the container's own content model surface.
    ASSERT_EQ(Object->Get_ContentModelSurface(surface.ReleaseAndGetAddressOf()), S_OK);
    TModelSurface* raw = nullptr;
    surface->Surface(&raw);
    EXPECT_EQ(raw, Container.GetContentModelSurface());

    OLE_HANDLE window = 0, bitmap = 0;
    HDC dc = 0;
    // The window and bitmap handles are ids in the automation handle table, and they resolve to
    // this container and its content bitmap. The DC is a device context the platform can find.
    ASSERT_EQ(Object->Get_WindowHandle(&window), S_OK);
    EXPECT_EQ(AutomationHandles().Find(window)->Owner<TCustomContainer>(), &Container);
    ASSERT_EQ(Object->Get_ContentBitmapHandle(&bitmap), S_OK);
    EXPECT_EQ(AutomationHandles().Find(bitmap)->Owner<TBitmap>(), &Container.GetContentBitmap());
    ASSERT_EQ(Object->Get_ContentDC(&dc), S_OK);
    EXPECT_NE(FindDeviceContext(dc), nullptr);
    // After a client resize, the bitmap id handed out earlier no longer resolves.
    Container.SetClientSize(400, 300);
    EXPECT_EQ(AutomationHandles().Find(bitmap), nullptr);
}

} // namespace
