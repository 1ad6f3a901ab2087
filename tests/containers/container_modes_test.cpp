// The mode handlers of a container: registration, lookup by class and by
// name, the switching protocol and the defaults of the handler base.

#include "container_fixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Handlers that write what happens to them into a shared log.
std::vector<std::string> Log;

// Logs its Param on activation and on deactivation, so the tests can see the order of a switch and
// which handler was involved.
class TContainerModeZoomIn : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
    void Activate() override { Log.push_back("activate " + std::to_string(Param)); }
    void Deactivate(TContainerModeHandler*, int) override { Log.push_back("deactivate " + std::to_string(Param)); }
};

// No overrides, so it shows the base class's defaults.
class TContainerModePan : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
};

// Throws from both Activate and Deactivate, to see where the container swallows failures.
class TFailingMode : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
    void Activate() override
    {
        Log.push_back("activate failing");
        throw Exception("activation failed");
    }
    void Deactivate(TContainerModeHandler*, int) override { throw Exception("deactivation failed"); }
};

// Class descriptors used to create, find and compare handlers by class.
const TContainerModeHandlerClass ZoomIn = ModeHandlerClass<TContainerModeZoomIn>();
const TContainerModeHandlerClass Pan = ModeHandlerClass<TContainerModePan>();
const TContainerModeHandlerClass Failing = ModeHandlerClass<TFailingMode>();

// The container is held by pointer so one test can destroy it early. The global log is cleared
// before each test.
class ContainerModes : public testing::Test {
protected:
    void SetUp() override
    {
        Log.clear();
        Container->OnModeChange = [this](TObject*) { ++ModeChanges; };
    }
    std::unique_ptr<TCustomContainer> Container = std::make_unique<TCustomContainer>(nullptr);
    int ModeChanges = 0;
};

TEST_F(ContainerModes, ByNameWithoutRegardToCase)
{
    Container->AddModeHandler(Pan, 0);
    TContainerModeHandler* zoom = Container->AddModeHandler(ZoomIn, 0);
    // The lookup ignores case. The name is the class name without its leading T, as the GetName
    // check below shows.
    EXPECT_TRUE(Container->SetModeByName("containermodezoomin", -1, -1));
    EXPECT_EQ(Container->ModeHandler(), zoom);
    EXPECT_EQ(ModeChanges, 1);
    // An unknown name returns false, keeps the current handler and fires no OnModeChange.
    EXPECT_FALSE(Container->SetModeByName("ContainerModeZoomOut", -1, -1));
    EXPECT_EQ(Container->ModeHandler(), zoom);
    EXPECT_EQ(ModeChanges, 1);
    EXPECT_EQ(zoom->GetName(), "ContainerModeZoomIn");
}

TEST_F(ContainerModes, TheCurrentHandlerAgainChangesNothing)
{
    TContainerModeHandler* zoom = Container->AddModeHandler(ZoomIn, 0);
    EXPECT_TRUE(Container->SetModeHandler(zoom, -1, -1));
    // Neither repeat counts as a change: each returns false and neither fires OnModeChange.
    EXPECT_FALSE(Container->SetModeHandler(zoom, -1, -1));
    EXPECT_FALSE(Container->SetModeHandler(zoom, 0, 0));
    EXPECT_EQ(ModeChanges, 1);
    // A null class clears the current handler, which counts as one change. Clearing again does
    // not.
    EXPECT_TRUE(Container->SetModeByClass(nullptr, 0, -1, -1));
    EXPECT_FALSE(Container->SetModeByClass(nullptr, 0, -1, -1));
    EXPECT_EQ(Container->ModeHandler(), nullptr);
    EXPECT_EQ(ModeChanges, 2);
}

TEST_F(ContainerModes, ByClassMakesOneHandlerPerParam)
{
    EXPECT_TRUE(Container->SetModeByClass(&ZoomIn, 0, -1, -1));
    TContainerModeHandler* first = Container->ModeHandler();
    EXPECT_TRUE(Container->SetModeByClass(&Pan, 0, -1, -1));
    // Each class and Param pair gets one handler, made on first use and reused after, so returning
    // to ZoomIn 0 gives back the same object.
    EXPECT_TRUE(Container->SetModeByClass(&ZoomIn, 0, -1, -1));
    EXPECT_EQ(Container->ModeHandler(), first);
    EXPECT_EQ(Container->GetModeHandlerCount(), 2);
    EXPECT_TRUE(Container->SetModeByClass(&ZoomIn, 1, -1, -1));
    EXPECT_EQ(Container->GetModeHandlerCount(), 3);
    EXPECT_EQ(Container->ModeHandler()->Param, 1);
    EXPECT_EQ(Container->FindModeHandler(ZoomIn, 0), first);
    EXPECT_EQ(Container->FindModeHandler(Pan, 1), nullptr);
}

TEST_F(ContainerModes, SwitchingOrderAndItems)
{
    TContainerModeHandler* zoom0 = Container->AddModeHandler(ZoomIn, 0);
    TContainerModeHandler* zoom1 = Container->AddModeHandler(ZoomIn, 1);
    Container->SetModeHandler(zoom0, 2, 3);
    Container->SetModeHandler(zoom1, -1, -1);
    // The old handler is deactivated before the new one is activated. The group and item indices
    // are stored on the handler itself.
    EXPECT_EQ(Log, (std::vector<std::string>{"activate 0", "deactivate 0", "activate 1"}));
    EXPECT_EQ(zoom0->GroupIndex, 2);
    EXPECT_EQ(zoom0->ItemIndex, 3);
    EXPECT_FALSE(zoom0->IsCurrent());
    EXPECT_TRUE(zoom1->IsCurrent());
    Log.clear();
    // Picking another item of the current handler deactivates and activates it again. The group
    // comes back as 0 here.
    EXPECT_TRUE(Container->SetModeHandler(zoom1, -1, 4));  // another item of the current mode
    EXPECT_EQ(Log, (std::vector<std::string>{"deactivate 1", "activate 1"}));
    EXPECT_EQ(zoom1->GroupIndex, 0);
    EXPECT_EQ(zoom1->ItemIndex, 4);
}

TEST_F(ContainerModes, FailuresAreSwallowedOnlyOnAChangeOfHandler)
{
    TContainerModeHandler* failing = Container->AddModeHandler(Failing, 0);
    // The failed activation is swallowed on this change, and the handler still becomes current.
    EXPECT_TRUE(Container->SetModeHandler(failing, -1, -1));
    EXPECT_EQ(Container->ModeHandler(), failing);
    // Re-selecting the same handler with other indices lets its Deactivate exception through.
    // Switching to Pan swallows it.
    EXPECT_THROW(Container->SetModeHandler(failing, 1, -1), Exception);
    EXPECT_TRUE(Container->SetModeByClass(&Pan, 0, -1, -1));
    EXPECT_TRUE(Container->ModeHandler()->IsClass(Pan));
}

TEST_F(ContainerModes, DestructionDeactivatesTheCurrentHandlerOnce)
{
    Container->SetModeByClass(&ZoomIn, 5, -1, -1);
    Log.clear();
    Container.reset();
    // Destruction deactivates the current handler once and fires no OnModeChange.
    EXPECT_EQ(Log, (std::vector<std::string>{"deactivate 5"}));
    EXPECT_EQ(ModeChanges, 1);
}

TEST(ContainerModeHandler, BaseDefaults)
{
    // A handler with no container still answers every query with base defaults.
    TContainerModePan handler(nullptr, 0);
    std::string caption = "x", hint = "x", longCaption = "x";
    int image = 0, group = 0, order = 0;
    bool enabled = false;
    TShortCut shortCut = 1;
    handler.GetDescription(caption, hint, longCaption, image, enabled, shortCut, group, order);
    EXPECT_EQ(caption + hint + longCaption, "");
    EXPECT_EQ(image, 361);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(shortCut, 0);
    EXPECT_EQ(group, 255);
    EXPECT_EQ(order, 255);
    handler.GetItemGroup(0, caption, image, group);
    EXPECT_EQ(image, -1);
    EXPECT_EQ(group, 0);
    EXPECT_FALSE(handler.HasItems());
    EXPECT_EQ(handler.GetCursor(0, 1, 1), 0);
    EXPECT_EQ(handler.GetName(), "ContainerModePan");
    EXPECT_FALSE(handler.IsMouseListener() || handler.IsKeyListener() || handler.IsCurrent());
    TMessage message{WM_USER, 0, 0, 0};
    bool handled = true;
    handler.WndProc(message, handled);
    // The base WndProc and MouseDown set Handled to false rather than leave it as passed.
    EXPECT_FALSE(handled);
    handled = true;
    handler.MouseDown(mbLeft, 0, 1, 1, handled);
    EXPECT_FALSE(handled);
}

} // namespace
