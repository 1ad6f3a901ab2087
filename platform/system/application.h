#pragma once
// TApplication: the one application object, over QApplication.
//
// It is the exception barrier of the program: every exception that leaves
// an event handler, a timer, a queued call or a modal loop is caught in
// notify and shown by HandleException as an error box with its text (EAbort
// and its descendants silently); Qt never sees one. It also runs the idle
// pass (OnIdle and the action updates) from a zero-timer once the pending
// events are processed, feeds the key-state table, turns user input into
// records while a modal input loop runs, and switches hints.

#include "platform/forms/components.h"
#include "platform/drawing/system_metrics.h"
#include "platform/forms/hints.h"
#include "platform/system/html_help.h"

#include <QApplication>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TForm;

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public QApplication, public TComponent {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    bool notify(QObject* Receiver, QEvent* Event) override;

    // Makes a form owned by the application; the first one made becomes the
    // main form.
    template <class T>
    T* CreateForm()
    {
        auto* form = new T(this);
        form->FinishLoading();
        if (!MainForm)
            MainForm = form;
        return form;
    }

    TForm* MainForm = nullptr;

    // Shows the main form and processes events until it is closed or
    // Terminate is called.
    void Run();
    void Terminate();
    bool Terminated() const { return IsTerminated; }

    // Processes the pending events and returns.
    void ProcessMessages();

    // Shows the error of E (the standard error box with its text), or hands
    // it to OnException when set; EAbort is silent.
    void HandleException(const std::exception& E);
    void HandleUnknownException();

    // Paints at once what every window has pending.
    void RepaintAllForms();

    bool ShowHint() const { return HintsOn; }
    void SetShowHint(bool Value);
    // Hides a hint that is shown now.
    void CancelHint();
    // Milliseconds before a hint shows, before the next one shows after a
    // hint was up, and before a shown hint hides; the system's values to
    // begin with.
    int HintPause = ::HintPause();
    int HintShortPause = ::HintShortPause();
    int HintHidePause = ::HintHidePause();
    // Asked before each hint shows; may change its text and place or
    // refuse it.
    TShowHintEvent OnShowHint;
    // The text of the hint shown now; empty when none.
    const std::string& ShownHint() const;
    // The long part of the hint of the control under the mouse (or of its
    // nearest parent with a hint), for a status line; OnHint fires when it
    // changes.
    const std::string& Hint() const { return LongHint; }
    void SetHint(const std::string& Value);
    TNotifyEvent OnHint;

    // Runs Call now (CallGuarded) or after the current event (PostCall)
    // behind the exception barrier.
    void CallGuarded(std::function<void()> Call);
    void PostCall(std::function<void()> Call);

    // Schedules an idle pass after the pending events.
    void ScheduleIdle();

    // Things done in every idle pass after OnIdle (the action updates); each
    // registration returns an id to remove it with.
    int AddIdleHandler(std::function<void()> Handler);
    void RemoveIdleHandler(int Id);

    TIdleEvent OnIdle;
    TExceptionEvent OnException;

    // The program's compiled help file (.chm) as a full path; set at
    // start-up, empty until then.
    std::string HelpFile;

    // The program's name as the user sees it.
    std::string Title;

    // Asks for help: Form's OnHelp first (when Form has one), then, unless
    // that dealt with the request, OnHelp; true when one of them did. F1
    // asks for HELP_CONTEXT with Data 0 on the form that has the key.
    bool InvokeHelp(TForm* Form, uint16_t Command, uint32_t Data);
    THelpEvent OnHelp;

private:
    void RunIdle();

    class TInputFilter;
    TInputFilter* Filter = nullptr;
    std::unique_ptr<THintTracker> Hints;
    std::string LongHint;
    class QTimer* IdleTimer = nullptr;
    std::vector<std::pair<int, std::function<void()>>> IdleHandlers;
    int NextIdleId = 1;
    bool HintsOn = true;
    bool IsTerminated = false;
};

// Shows the exception now being handled as the barrier does (error box,
// EAbort silent); call it only inside a catch block. Code that Qt calls
// back (signals, event overrides) catches there, so that no exception
// unwinds through Qt's own frames.
void HandleCurrentException();

// Runs Call, handling what it raises with HandleCurrentException.
template <class F>
void RunGuarded(F&& Call)
{
    try {
        Call();
    } catch (...) {
        HandleCurrentException();
    }
}

// The application object; nullptr before it is made.
TApplication* Application();

// The form that is active now (the window with the focus), or nullptr.
TForm* ActiveForm();

// Whether a window of this program is in front of the user's desktop.
bool IsApplicationInFront();

// Replaces the answer of IsApplicationInFront; an empty function restores it.
void SetApplicationInFrontOverride(std::function<bool()> InFront);
