// Input of a container: the current mode handler first, then the listening
// handlers, then the control's own events; the context menu of a right
// press; the back buffer following the client size.

#include "container_fixture.h"

#include "foundation/geometry/rect_operations.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/modal_responder.h"
#include "platform/system/virtual_keys.h"

#include <QKeyEvent>

#include <string>
#include <vector>

namespace {

// A handler that logs its input under its name and may take it.
class TInputLogHandler : public TContainerModeHandler {
public:
    // Every handler is made with Param 0. AListener switches mouse and key listening together, so
    // one flag decides whether a non-current handler hears input at all.
    TInputLogHandler(TCustomContainer* C, std::string AName, std::vector<std::string>* ALog, bool AListener)
        : TContainerModeHandler(C, 0), Name(std::move(AName)), Log(ALog), Listener(AListener)
    {
    }
    bool IsMouseListener() override { return Listener; }
    bool IsKeyListener() override { return Listener; }
    void MouseDown(TMouseButton, TShiftState, int, int, bool& Handled) override
    {
        Log->push_back(Name + " down");
        // OR-ing keeps a take made earlier in the same dispatch, so a handler that does not take
        // the mouse never clears another's take.
        Handled = Handled || TakeMouse;  // the flag is shared with the other handlers
    }
    void MouseUp(TMouseButton, TShiftState, int, int, bool& Handled) override
    {
        Log->push_back(Name + " up");
        Handled = Handled || TakeMouse;
    }
    void MouseMove(TShiftState, int, int) override { Log->push_back(Name + " move"); }
    void KeyDown(uint16_t&, TShiftState) override { Log->push_back(Name + " key"); }
    // Only CM_MOUSEENTER is taken, and only when TakeMouse is set. Every other message leaves
    // Handled false so normal processing goes on.
    void WndProc(TMessage& Message, bool& Handled) override { Handled = Message.Msg == CM_MOUSEENTER && TakeMouse; }
    void MouseEnter() override { Log->push_back(Name + " enter"); }
    void ContextPopup(int X, int Y, TPopupMenu*, bool& Handled) override
    {
        Log->push_back(Name + " popup " + std::to_string(X) + "," + std::to_string(Y));
        // Plain assignment: with TakePopup false this handler declines, and the container goes on
        // to show its own menu.
        Handled = TakePopup;
    }
    void ContextPopupClosed() override { Log->push_back(Name + " closed"); }

    std::string Name;
    std::vector<std::string>* Log;
    bool Listener;
    bool TakeMouse = false;
    bool TakePopup = false;
};

// Three handlers are registered, but only "current" is current and only "listener" listens.
// "quiet" therefore must never appear in any log, which shows that non-current, non-listening
// handlers get no input. The log is cleared last so that the switch to "current" in setup does not
// count.
class ContainerInput : public testing::Test {
protected:
    void SetUp() override
    {
        ShowContainer(Container, 100, 100);
        Current = Add("current", false);
        Add("quiet", false);
        Add("listener", true);
        Container.SetModeHandler(Current, -1, -1);
        Container.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("OnMouseDown"); };
        Container.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("OnMouseUp"); };
        Container.OnMouseMove = [this](TObject*, TShiftState, int, int) { Log.push_back("OnMouseMove"); };
        Container.OnKeyDown = [this](TObject*, uint16_t&, TShiftState) { Log.push_back("OnKeyDown"); };
        Container.OnMouseEnter = [this](TObject*) { Log.push_back("OnMouseEnter"); };
        Log.clear();
    }
    // The responder is global, so it is reset after each test to keep one test's menu counter from
    // answering the next test's menus.
    void TearDown() override { SetModalResponder(nullptr); }
    // The container takes ownership of the handler. The raw pointer stays usable for toggling
    // flags as long as the container lives.
    TInputLogHandler* Add(const std::string& Name, bool Listener)
    {
        auto handler = std::make_unique<TInputLogHandler>(&Container, Name, &Log, Listener);
        TInputLogHandler* added = handler.get();
        Container.RegisterModeHandler(std::move(handler));
        return added;
    }
    // Answers popup menus without a choice and counts them.
    void CountMenus()
    {
        // Popup menus go to this responder instead of opening. It logs "menu" and returns an empty
        // answer, so no item is chosen.
        SetModalResponder([this](const TModalRequest& Request) {
            if (Request.Kind == TModalKind::PopupMenu)
                Log.push_back("menu");
            return TModalAnswer{};
        });
    }

    TCustomContainer Container{nullptr};
    std::vector<std::string> Log;
    TInputLogHandler* Current = nullptr;
};

// The two buttons are ordered differently. On a press OnMouseDown fires before any handler, while
// on a release OnMouseUp fires after the current handler and the listener.
TEST_F(ContainerInput, HandlersComeBeforeTheEventsAndListenersAfterTheCurrentOne)
{
    SendMouse(Container, QEvent::MouseButtonPress, Qt::LeftButton, 10, 20);
    SendMouse(Container, QEvent::MouseButtonRelease, Qt::LeftButton, 10, 20);
    EXPECT_EQ(Log, (std::vector<std::string>{"OnMouseDown", "current down", "listener down", "current up",
                                             "listener up", "OnMouseUp"}));
    EXPECT_EQ(Container.LastMouseDown.X, 10);
    EXPECT_EQ(Container.LastMouseDown.Y, 20);
    Log.clear();
    // MouseMove is called directly with client coordinates and no shift state, bypassing Qt. The
    // same order still applies: current, listener, then the event.
    Container.MouseMove(0, 5, 5);
    EXPECT_EQ(Log, (std::vector<std::string>{"current move", "listener move", "OnMouseMove"}));
    Log.clear();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&Container, &key);
    EXPECT_EQ(Log, (std::vector<std::string>{"current key", "listener key", "OnKeyDown"}));
}

// With origin (100, 200) and 2 pixels a unit, device (10, 10) gives X = 100 + 10 / 2 = 105. Y is
// turned over, so Y = 200 − 10 / 2 = 195.
TEST_F(ContainerInput, TheCursorPositionEventGetsFlatCoordinates)
{
    Container.SetViewOrigin({100, 200});
    Container.SetViewScale(2);
    TFlatPoint seen{};
    Container.OnCursorPosChange = [&](TObject*, const TFlatPoint& P) { seen = P; };
    Container.MouseMove(0, 10, 10);
    EXPECT_EQ(seen.X, 105);
    EXPECT_EQ(seen.Y, 195);
}

// Both releases reach the handlers. Only the middle release fires OnMouseUp, and the right release
// shows no menu because no popup menu is set.
TEST_F(ContainerInput, ARightReleaseNeverFiresOnMouseUp)
{
    CountMenus();
    SendMouse(Container, QEvent::MouseButtonRelease, Qt::RightButton, 10, 20);
    SendMouse(Container, QEvent::MouseButtonRelease, Qt::MiddleButton, 10, 20);
    EXPECT_EQ(Log, (std::vector<std::string>{"current up", "listener up", "current up", "listener up", "OnMouseUp"}));
}

// When the mouse is taken, the right press still fires OnMouseDown, which runs before the
// handlers, but no popup is offered. The left release then stops before OnMouseUp.
TEST_F(ContainerInput, AHandlerThatTakesTheMouseStopsTheContainer)
{
    CountMenus();
    TPopupMenu menu(nullptr);
    Container.SetPopupMenu(&menu);
    Current->TakeMouse = true;
    SendMouse(Container, QEvent::MouseButtonPress, Qt::RightButton, 10, 20);
    SendMouse(Container, QEvent::MouseButtonRelease, Qt::LeftButton, 10, 20);
    EXPECT_EQ(Log, (std::vector<std::string>{"OnMouseDown", "current down", "listener down", "current up",
                                             "listener up"}));
    // The menu lives on the stack while the container is a fixture member, so the menu is detached
    // before it is destroyed.
    Container.SetPopupMenu(nullptr);
}

TEST_F(ContainerInput, ARightPressShowsThePopupMenuBelowRightOfThePoint)
{
    TPopupMenu menu(nullptr);
    Container.SetPopupMenu(&menu);
    CountMenus();
    SendMouse(Container, QEvent::MouseButtonPress, Qt::RightButton, 30, 40);
    // Only the current handler is offered the popup, at the client point. The menu shows only
    // after it declines, and the same handler is told when the menu closes.
    EXPECT_EQ(Log, (std::vector<std::string>{"OnMouseDown", "current down", "listener down", "current popup 30,40",
                                             "menu", "current closed"}));
    EXPECT_EQ(Container.PopupPoint.X, 30);
    // PopupActive is false again because the responder returned and the menu closed before
    // SendMouse came back.
    EXPECT_FALSE(Container.PopupActive);
    EXPECT_EQ(menu.PopupComponent, &Container);
    Container.SetPopupMenu(nullptr);
}

TEST_F(ContainerInput, AHandlerMayTakeThePopup)
{
    TPopupMenu menu(nullptr);
    Container.SetPopupMenu(&menu);
    CountMenus();
    Current->TakePopup = true;
    SendMouse(Container, QEvent::MouseButtonPress, Qt::RightButton, 30, 40);
    // A taken popup ends the sequence: no menu is shown and no ContextPopupClosed call follows.
    EXPECT_EQ(Log, (std::vector<std::string>{"OnMouseDown", "current down", "listener down", "current popup 30,40"}));
    EXPECT_FALSE(Container.PopupActive);
    Container.SetPopupMenu(nullptr);
}

TEST_F(ContainerInput, TheSystemContextMenuIsSwallowed)
{
    TPopupMenu menu(nullptr);
    Container.SetPopupMenu(&menu);
    CountMenus();
    // Qt's own context-menu event is consumed without reaching any handler or menu. Menus come
    // only from the right press.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), Container.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&Container, &event);
    EXPECT_TRUE(Log.empty());
    Container.SetPopupMenu(nullptr);
}

TEST_F(ContainerInput, OnlyTheCurrentHandlerSeesMessagesFirst)
{
    Container.Perform(CM_MOUSEENTER, 0, 0);
    // A message goes to the current handler's WndProc before anything else, yet OnMouseEnter is
    // logged first. Once that WndProc takes the message, nothing is logged at all, not even
    // OnMouseEnter.
    EXPECT_EQ(Log, (std::vector<std::string>{"OnMouseEnter", "current enter", "listener enter"}));
    Log.clear();
    Current->TakeMouse = true;
    Container.Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(Log.empty());
}

// The buffer is the client size rounded up to multiples of 64; a larger
// buffer is redrawn whole.
TEST_F(ContainerInput, TheBackBufferFollowsTheClientSize)
{
    // The 100 x 100 client rounds up to 128 x 128 buffer pixels.
    EXPECT_EQ(Container.GetContentBitmap().GetWidth(), 128);
    EXPECT_EQ(Container.GetContentBitmap().GetHeight(), 128);
    Container.SetClientSize(128, 100);
    EXPECT_EQ(Container.GetContentBitmap().GetWidth(), 128);
    // 128 is already a multiple of 64 and stays. 129 goes to the next multiple, 192, and the whole
    // new buffer becomes pending.
    Container.SetClientSize(129, 100);
    EXPECT_EQ(Container.GetContentBitmap().GetWidth(), 192);
    EXPECT_EQ(Container.GetContentBitmap().GetHeight(), 128);
    const TRect pending = Container.PendingRect();
    EXPECT_EQ(pending.Left, 0);
    EXPECT_EQ(pending.Top, 0);
    EXPECT_EQ(pending.Right, 192);
    EXPECT_EQ(pending.Bottom, 128);
    Container.SetClientSize(10, 10);
    // The buffer shrinks as well: 10 x 10 rounds up to 64 x 64.
    EXPECT_EQ(Container.GetContentBitmap().GetWidth(), 64);
    EXPECT_EQ(Container.GetContentBitmap().GetHeight(), 64);
}

TEST_F(ContainerInput, ALockedBufferKeepsItsSizeUntilUnlocked)
{
    // Locks are counted, so two locks need two unlocks. Until then a resize leaves the buffer at
    // 128.
    Container.LockBufferSize();
    Container.LockBufferSize();
    Container.resize(300, 100);
    Container.UnlockBufferSize();
    EXPECT_EQ(Container.GetContentBitmap().GetWidth(), 128);
    Container.UnlockBufferSize();
    // After the last unlock the buffer catches up with the 300-pixel-wide window, whose client
    // width rounds up to 320.
    EXPECT_EQ(Container.GetContentBitmap().GetWidth(), 320);
    Container.UnlockBufferSize();  // unbalanced: nothing
}

// The application's idle pass updates the actions: every registered
// handler, current or not, is asked.
class TActionCountHandler : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
    void InitiateAction() override { ++Updates; }
    int Updates = 0;
};

// The handler is registered but never made current. The loop pumps events up to 20 times until the
// idle pass has asked it at least once.
TEST(ContainerActions, EveryHandlerTakesPartInTheIdleUpdate)
{
    TCustomContainer container(nullptr);
    auto handler = std::make_unique<TActionCountHandler>(&container, 0);
    TActionCountHandler* h = handler.get();
    container.RegisterModeHandler(std::move(handler));
    Application()->ScheduleIdle();
    for (int i = 0; i < 20 && h->Updates == 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_GT(h->Updates, 0);
}

TEST(ContainerStatus, MessagesGoToTheEvent)
{
    TCustomContainer container(nullptr);
    std::vector<std::string> messages;
    container.OnStatusMessage = [&](TObject*, const std::string& M) { messages.push_back(M); };
    container.StatusMessage("Укажите первую точку");
    // Clearing the message goes through the same event with an empty string.
    container.ClearStatusMessage();
    EXPECT_EQ(messages, (std::vector<std::string>{"Укажите первую точку", ""}));
}

TEST(ContainerDefaults, PublishedValues)
{
    TCustomContainer container(nullptr);
    EXPECT_EQ(container.Color(), clWindow);
    EXPECT_EQ(container.ScrollBars(), ssBoth);
    EXPECT_EQ(container.BorderStyle(), bsSingle);
    EXPECT_TRUE(container.ScrollTracking);
    EXPECT_EQ(container.MultipointTracker, mtSquare1);
    EXPECT_EQ(container.TrackStopMode, tsRightClick);
    EXPECT_FALSE(container.ShowGrid());
    EXPECT_EQ(container.GridSizeX(), 1);
    EXPECT_EQ(container.GridSizeY(), 1);
    EXPECT_EQ(container.GridType(), cgtCrossesBeneath);
    EXPECT_EQ(container.GridColor(), TColor(0x808080));
    EXPECT_FALSE(container.CrossCursorVisible);
    EXPECT_EQ(container.CrossCursorAngle, 0);
    EXPECT_EQ(container.ViewScale(), 1);
    EXPECT_EQ(container.SizeFactor(), 1);
    EXPECT_TRUE(container.TabStop());
    EXPECT_TRUE(container.CanDrawContent());
    EXPECT_EQ(container.GetContentBitmap().GetWidth(), 64);
    // With no current handler the mode cursor is crArrow.
    EXPECT_EQ(container.GetModeCursor(0, 0, 0), crArrow);
    TFlatRect extent{};
    container.GetFullExtent(extent);
    EXPECT_TRUE(IsEmptyFlatRect(extent));
}

// A style change makes the window anew: everything is redrawn and the
// current handler is told.
class TWindowLogHandler : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
    void WindowCreated() override { ++Created; }
    int Created = 0;
};

TEST(ContainerWindow, AStyleChangeRecreatesTheWindow)
{
    TCustomContainer container(nullptr);
    ShowContainer(container, 100, 100);
    auto handler = std::make_unique<TWindowLogHandler>(&container, 0);
    TWindowLogHandler* h = handler.get();
    container.RegisterModeHandler(std::move(handler));
    container.SetModeHandler(h, -1, -1);
    container.SetScrollBars(ssVertical);
    // Setting the same scroll-bar style a second time does not recreate the window. So Created is
    // 2: one for the scroll-bar change and one for the border change.
    container.SetScrollBars(ssVertical);
    container.SetBorderStyle(bsNone);
    EXPECT_EQ(h->Created, 2);
    EXPECT_EQ(container.ScrollBars(), ssVertical);
    // After the recreation the whole client area waits to be erased.
    EXPECT_TRUE(container.PendingErase());
}

} // namespace
