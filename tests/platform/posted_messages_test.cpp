/*
 * Tests message delivery to controls. PostMessage queues a message for the event loop, and
 * SendMessage delivers it at once and returns the handler's result. A null or freed control
 * receives nothing.
 */
#include "gui_application_environment.h"

#include "platform/forms/controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TRecordingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<uint32_t>* Log = nullptr;

protected:
    // Logs only user messages. WM_USER + 100 returns the sum of its two parameters, so 40 and 2
    // give 42.
    void WndProc(TMessage& message) override
    {
        if (message.Msg >= WM_USER && Log)
            Log->push_back(message.Msg);
        if (message.Msg == WM_USER + 100)
            message.Result = intptr_t(message.WParam + uintptr_t(message.LParam));
        TCustomControl::WndProc(message);
    }
};

TEST(PostedMessages, ArriveInOrderAfterTheHandlerReturns)
{
    std::vector<uint32_t> log;
    TRecordingControl first(nullptr), second(nullptr);
    first.Log = &log;
    second.Log = &log;
    PostMessage(&first, WM_USER + 1, 0, 0);
    PostMessage(&second, WM_USER + 2, 0, 0);
    PostMessage(&first, WM_USER + 3, 0, 0);
    // Nothing arrives until the event loop runs, and then posting order holds across both
    // controls.
    EXPECT_TRUE(log.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<uint32_t>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
}

TEST(PostedMessages, NeverReachAFreedControl)
{
    std::vector<uint32_t> log;
    auto* doomed = new TRecordingControl(nullptr);
    doomed->Log = &log;
    PostMessage(doomed, WM_USER + 1, 0, 0);
    delete doomed;
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.empty());
    // Posting to a null control reports failure instead of queueing.
    EXPECT_FALSE(PostMessage(nullptr, WM_USER, 0, 0));
}

TEST(PostedMessages, SendMessageIsSynchronous)
{
    TRecordingControl control(nullptr);
    EXPECT_EQ(SendMessage(&control, WM_USER + 100, 40, 2), 42);
    EXPECT_EQ(SendMessage(nullptr, WM_USER + 100, 40, 2), 0);
}

} // namespace
