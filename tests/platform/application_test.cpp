/*
 * Tests the application object's exception barrier, its idle pass and the in-front override. The
 * barrier fixture builds a form with a 50 by 50 control and records modal requests in a scripted
 * responder. Each test raises an error from a different kind of handler (click, timer, posted
 * message, input loop, queued call) and then expects exactly one error box with that text, or none
 * for an abort.
 */
#include "gui_application_environment.h"
#include "scripted_responder.h"

#include "platform/forms/controls.h"
#include "platform/system/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/system/input_queue.h"
#include "platform/system/timers.h"

#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Errors of every kind of handler end as an error box with their text;
// the user's abort ends silently.
class ExceptionBarrier : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(Application());
        Control = new TCustomControl(Form);
        Control->SetParent(Form);
        Control->SetBounds(0, 0, 50, 50);
    }
    void TearDown() override { delete Form; }

    // The press and release go straight to the control at (5, 5), inside its bounds, without
    // passing through the event queue; the release reports no button held afterwards.
    void Click()
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Control, &press);
        QApplication::sendEvent(Control, &release);
    }

    void ExpectErrorBox(const std::string& text)
    {
        ASSERT_EQ(Responder.Requests.size(), 1u);
        EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::MessageBox);
        EXPECT_EQ(Responder.Requests[0].DialogType, mtError);
        EXPECT_EQ(Responder.Requests[0].Text, text);
    }

    TScriptedResponder Responder;
    TForm* Form = nullptr;
    TCustomControl* Control = nullptr;
};

class TThrowingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void WndProc(TMessage& message) override
    {
        // Only this one message throws; every other goes to the base procedure, so the control
        // otherwise acts as a plain TCustomControl.
        if (message.Msg == WM_USER + 7)
            throw Exception("Сообщение не обработано");
        TCustomControl::WndProc(message);
    }
};

TEST_F(ExceptionBarrier, ClickHandler)
{
    Control->OnClick = [](TObject*) { throw Exception("Ошибка щелчка"); };
    Click();
    ExpectErrorBox("Ошибка щелчка");
}

TEST_F(ExceptionBarrier, AbortIsSilent)
{
    Control->OnClick = [](TObject*) { throw EAbort(); };
    Click();
    EXPECT_TRUE(Responder.Requests.empty());
}

TEST_F(ExceptionBarrier, Timer)
{
    TTimer timer(nullptr);
    timer.SetInterval(1);
    bool fired = false;
    timer.OnTimer = [&](TObject*) {
        fired = true;
        // Disabling before the throw keeps the one-millisecond timer from firing again; the wait
        // loop below ends only once the handler has run.
        timer.SetEnabled(false);
        throw Exception("Ошибка таймера");
    };
    while (!fired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ExpectErrorBox("Ошибка таймера");
}

TEST_F(ExceptionBarrier, PostedMessage)
{
    auto* control = new TThrowingControl(Form);
    PostMessage(control, WM_USER + 7, 0, 0);
    QCoreApplication::processEvents();
    ExpectErrorBox("Сообщение не обработано");
}

TEST_F(ExceptionBarrier, ModalInputLoop)
{
    // A click starts a loop that reads records until the button goes up; a
    // failure inside ends the loop and the click.
    Control->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        TInputLoopScope loop;
        // MK_LBUTTON marks the move as made with the left button down, so the loop would keep
        // reading; the throw happens only if GetMessage hands back this record.
        PushInputMessage(MouseMessage(WM_MOUSEMOVE, Control, {7, 7}, MK_LBUTTON));
        TMsg msg = GetMessage();
        if (msg.Message == WM_MOUSEMOVE)
            throw Exception("Ошибка в цикле");
    };
    Click();
    ExpectErrorBox("Ошибка в цикле");
}

TEST_F(ExceptionBarrier, QueuedCall)
{
    Application()->PostCall([] { throw Exception("Ошибка отложенного вызова"); });
    QCoreApplication::processEvents();
    ExpectErrorBox("Ошибка отложенного вызова");
}

TEST(IdlePass, RunsAfterEventsAndCanAskForMore)
{
    auto* application = Application();
    int passes = 0;
    int handlerRuns = 0;
    // The handler sets done on the third pass, so the first two ask for another; the added handler
    // must run once per pass, three times. The loop gives up after 20 rounds so a missing pass
    // fails rather than hangs.
    application->OnIdle = [&](TObject*, bool& done) { done = ++passes >= 3; };
    int id = application->AddIdleHandler([&] { ++handlerRuns; });
    application->ScheduleIdle();
    for (int i = 0; i < 20 && passes < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The application outlives this test, so both handlers are taken off again.
    application->OnIdle = nullptr;
    application->RemoveIdleHandler(id);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(handlerRuns, 3);
}

TEST(ApplicationInFront, CanBeOverridden)
{
    SetApplicationInFrontOverride([] { return true; });
    EXPECT_TRUE(IsApplicationInFront());
    SetApplicationInFrontOverride([] { return false; });
    EXPECT_FALSE(IsApplicationInFront());
    SetApplicationInFrontOverride({});
}

} // namespace
