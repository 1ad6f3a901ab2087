/*
 * Makes the application object the program's exception barrier. notify wraps each event delivery
 * in a catch-all that reports through HandleCurrentException, and it restarts a single-shot,
 * zero-interval idle timer after input, focus, timer and call events. The idle pass runs OnIdle
 * and then the registered handlers. Calls sent or posted to one static receiver run inside the
 * same barrier, and an event filter on the whole application handles key state, input records and
 * hints.
 */
#include "platform/system/application.h"

#include "platform/system/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/forms/message_dialogs.h"
#include "platform/forms/posted_messages.h"

#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

// The pointer is set in the constructor and cleared in the destructor; Application() returns it.
TApplication*& Instance()
{
    static TApplication* instance = nullptr;
    return instance;
}

std::function<bool()>& InFrontOverride()
{
    static std::function<bool()> inFront;
    return inFront;
}

// Carries a call through notify, so that the barrier catches its errors.
class TCallEvent : public QEvent {
public:
    explicit TCallEvent(std::function<void()> call) : QEvent(Type()), Call(std::move(call)) {}
    static QEvent::Type Type()
    {
        // The type is registered on the first call only; every TCallEvent shares it.
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    std::function<void()> Call;
};

class TCallReceiver : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != TCallEvent::Type())
            return QObject::event(event);
        // The callable is moved out before it runs, so the event holds none afterwards.
        auto call = std::move(static_cast<TCallEvent*>(event)->Call);
        RunGuarded(call);
        return true;
    }
};

TCallReceiver& CallReceiver()
{
    static TCallReceiver receiver;
    return receiver;
}

bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Events after which the idle pass runs again.
bool StartsIdle(QEvent::Type type)
{
    switch (type) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Timer:
    case QEvent::MetaCall:
        return true;
    default:
        return IsInputEvent(type) || type == PostedMessageEventType() || type == TCallEvent::Type();
    }
}

} // namespace

// Sees every event before its receiver: feeds the key table, turns input
// into records while a modal input loop runs (and lets a modal window that
// comes up meanwhile take the mouse) and keeps hints off when they are
// switched off.
class TApplication::TInputFilter : public QObject {
public:
    explicit TInputFilter(TApplication& application) : App(application) {}

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        QEvent::Type type = event->type();
        // The key state is fed before the input can be swallowed as a record, so polled keys stay
        // current during a modal input loop.
        FeedKeyState(*event);
        // Returning true once CaptureInputRecord has taken the input keeps Qt from delivering it
        // to the receiver.
        if (IsInputEvent(type) && CaptureInputRecord(receiver, *event))
            return true;
        if (type == QEvent::Show && receiver->isWidgetType())
            NoteWidgetShown(static_cast<const QWidget&>(*receiver));
        if (App.Hints)
            App.Hints->Observe(receiver, *event);
        // Swallowing ToolTip events while hints are off keeps widgets from showing tooltips.
        if (type == QEvent::ToolTip && !App.ShowHint())
            return true;
        return false;
    }

private:
    TApplication& App;
};

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv), TComponent(nullptr)
{
    Instance() = this;
    Filter = new TInputFilter(*this);
    installEventFilter(Filter);
    Hints = std::make_unique<THintTracker>(*this);
    // A zero-interval single-shot timer fires after the loop has handled the pending events.
    // ScheduleIdle starts it only when it is idle, so several triggers in a row give one pass.
    IdleTimer = new QTimer;
    IdleTimer->setSingleShot(true);
    IdleTimer->setInterval(0);
    // RunGuarded keeps an exception from an idle handler inside this slot and shows it.
    QObject::connect(IdleTimer, &QTimer::timeout, [this] { RunGuarded([this] { RunIdle(); }); });
}

TApplication::~TApplication()
{
    // Forms and other owned components go while the application still runs.
    SetComponentState(csDestroying, true);
    // Owned components are deleted newest first, while the hint tracker, idle timer and filter
    // still exist.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    Hints.reset();
    delete IdleTimer;
    removeEventFilter(Filter);
    delete Filter;
    Instance() = nullptr;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The idle timer's own events are excluded; otherwise its timeout would schedule a new pass
    // each time. IdleTimer is null while the constructor runs.
    if (IdleTimer && receiver != IdleTimer && StartsIdle(event->type()))
        ScheduleIdle();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
    }
    // When a handler throws, the error is shown and the event counts as handled.
    return true;
}

void TApplication::Run()
{
    if (MainForm)
        MainForm->Show();
    // If Terminate was called before the event loop started, the loop is skipped.
    if (!IsTerminated)
        exec();
}

void TApplication::Terminate()
{
    IsTerminated = true;
    quit();
}

void TApplication::ProcessMessages()
{
    processEvents();
}

void TApplication::HandleException(const std::exception& error)
{
    // EAbort and its descendants end here without a message.
    if (dynamic_cast<const EAbort*>(&error))
        return;
    try {
        if (OnException)
            OnException(this, error);
        else
            MessageDlg(error.what(), mtError, mbOK);
    } catch (...) {
        // An error while showing an error has nowhere left to go.
    }
}

void TApplication::HandleUnknownException()
{
    HandleException(Exception("Неизвестная ошибка"));
}

bool TApplication::InvokeHelp(TForm* form, uint16_t command, uint32_t data)
{
    bool callHelp = true;
    // Both handlers share the callHelp flag. The form's handler returning true ends the request
    // there.
    if (form && form->OnHelp && form->OnHelp(command, data, callHelp))
        return true;
    return OnHelp && OnHelp(command, data, callHelp);
}

void TApplication::RepaintAllForms()
{
    // Flushing posted UpdateRequest events for all receivers makes pending repaints happen now.
    sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void TApplication::SetShowHint(bool value)
{
    HintsOn = value;
    if (!value)
        CancelHint();
}

const std::string& TApplication::ShownHint() const { return Hints->Shown(); }

void TApplication::SetHint(const std::string& value)
{
    // Setting the same text again does not fire OnHint.
    if (value == LongHint)
        return;
    LongHint = value;
    if (OnHint)
        OnHint(this);
}

void TApplication::CancelHint()
{
    Hints->Cancel();
    QToolTip::hideText();
}

void TApplication::CallGuarded(std::function<void()> call)
{
    TCallEvent event(std::move(call));
    // The event lives on this stack frame and is sent synchronously, so the call has finished when
    // CallGuarded returns.
    sendEvent(&CallReceiver(), &event);
}

void TApplication::PostCall(std::function<void()> call)
{
    // Qt's queue takes ownership of the posted event and deletes it after delivery.
    postEvent(&CallReceiver(), new TCallEvent(std::move(call)));
}

void TApplication::ScheduleIdle()
{
    if (!IdleTimer->isActive())
        IdleTimer->start();
}

int TApplication::AddIdleHandler(std::function<void()> handler)
{
    IdleHandlers.emplace_back(NextIdleId, std::move(handler));
    // Ids start at 1 and only grow, so a removed id is not handed out again.
    return NextIdleId++;
}

void TApplication::RemoveIdleHandler(int id)
{
    IdleHandlers.erase(std::remove_if(IdleHandlers.begin(), IdleHandlers.end(),
                                      [id](const auto& entry) { return entry.first == id; }),
                       IdleHandlers.end());
}

void TApplication::RunIdle()
{
    // done starts true; OnIdle sets it false to ask for another pass right after this one.
    bool done = true;
    if (OnIdle)
        OnIdle(this, done);
    // A handler may remove handlers: walk a copy of the ids.
    std::vector<int> ids;
    for (const auto& entry : IdleHandlers)
        ids.push_back(entry.first);
    // Each id is looked up again before its call, so a handler removed by an earlier one is
    // skipped, and one added during the pass waits for the next pass.
    for (int id : ids) {
        auto found = std::find_if(IdleHandlers.begin(), IdleHandlers.end(),
                                  [id](const auto& entry) { return entry.first == id; });
        if (found != IdleHandlers.end()) {
            // The handler is copied first, because erasing its entry during the call would destroy
            // a callable that is still running.
            auto handler = found->second;
            handler();
        }
    }
    if (!done)
        ScheduleIdle();
}

TApplication* Application() { return Instance(); }

void HandleCurrentException()
{
    try {
        // Rethrowing lets the catch clauses below sort the current exception by type.
        throw;
    } catch (const EAbort&) {
        // The user cancelled: nothing to say.
    } catch (const std::exception& error) {
        // With no application object, standard errors go straight to a message box and unknown
        // ones are dropped.
        if (auto* application = Application())
            application->HandleException(error);
        else
            MessageDlg(error.what(), mtError, mbOK);
    } catch (...) {
        if (auto* application = Application())
            application->HandleUnknownException();
    }
}

TForm* ActiveForm()
{
    return dynamic_cast<TForm*>(QApplication::activeWindow());
}

bool IsApplicationInFront()
{
    if (const auto& inFront = InFrontOverride())
        return inFront();
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void SetApplicationInFrontOverride(std::function<bool()> inFront)
{
    InFrontOverride() = std::move(inFront);
}
