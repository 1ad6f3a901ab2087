#pragma once
// The input queue of modal message loops (dragging, tracking, rubber
// bands): while a TInputLoopScope lives, the user's input (keys, characters,
// mouse moves, buttons, wheel, context menu) is not delivered but kept as
// message records with the window system's codes, which the loop reads
// with PeekMessage or GetMessage and hands on with DispatchMessage. Paint,
// timer and posted events keep flowing while the loop waits.
//
// With the mouse captured (SetCapture), mouse records go to the capturing
// control in its own client coordinates.

#include "platform/drawing/point_rect.h"
#include "platform/forms/messages.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class TControl;

struct TMsg {
    QPointer<QWidget> Window;  // the receiver; the focused one when empty
    uint32_t Message = 0;
    uintptr_t WParam = 0;      // keys: the virtual key; mouse: MK_ bits
                               // (wheel: the delta in the high word)
    intptr_t LParam = 0;       // mouse: client position (wheel and context
                               // menu: screen position), see MakeLParam
    uint32_t Time = 0;         // TickCount when it was made
    TPoint Pt;                 // the mouse position on the screen
    // Keys: the Qt key and modifiers it came from, and the character of a
    // WM_CHAR record (UTF-8).
    int QtKey = 0;
    Qt::KeyboardModifiers Modifiers;
    std::string Text;
};

inline constexpr uint32_t PM_NOREMOVE = 0;
inline constexpr uint32_t PM_REMOVE = 1;

// Keeps input as records while it lives; scopes nest. Records left when the
// outermost scope ends are delivered after the current event. A modal
// window that comes up while the scope lives (a question asked meanwhile,
// such as whether to save a book whose window is being closed) takes the
// mouse and its input as usual.
class TInputLoopScope {
public:
    TInputLoopScope();
    ~TInputLoopScope();
    TInputLoopScope(const TInputLoopScope&) = delete;
    TInputLoopScope& operator=(const TInputLoopScope&) = delete;

private:
    QPointer<QWidget> SavedModal;
};

// While it lives, input is delivered as usual again, for a menu or dialog
// opened from inside a loop; a loop started meanwhile keeps input as
// records as before.
class TInputLoopPause {
public:
    TInputLoopPause();
    ~TInputLoopPause();
    TInputLoopPause(const TInputLoopPause&) = delete;
    TInputLoopPause& operator=(const TInputLoopPause&) = delete;

private:
    int SavedDepth;
    int SavedDispatchDepth;
};

bool InputLoopActive();

// Appends a record to the queue (as input does while a loop runs).
void PushInputMessage(const TMsg& Msg);

// Processes the pending events, then looks for the first record for Window
// (any when null) with a code in MsgFilterMin..MsgFilterMax (any when both
// are 0); PM_REMOVE takes it out of the queue.
bool PeekMessage(TMsg& Msg, TControl* Window, uint32_t MsgFilterMin, uint32_t MsgFilterMax, uint32_t RemoveMsg);

// Processes events, waiting for them, until a record is queued.
void WaitMessage();

// Waits for the next record and takes it out.
TMsg GetMessage();

// GetMessage for a loop that may end without a record: while no record
// waits, Waiting is asked before each wait for events, and false from it
// gives up the wait (false, Msg untouched). A loop waiting for a button's
// release so ends once the window system reports the button up, whether
// or not its release became a record.
bool GetMessageWhile(TMsg& Msg, const std::function<bool()>& Waiting);

// Whether a record is waiting.
bool InputPending();

// For a key-down record that carries a character, queues its WM_CHAR record
// to be read next.
void TranslateMessage(const TMsg& Msg);

// Delivers the record to its window as the Qt event it stands for (scroll
// records go to the control's message handler); returns that handler's
// result, else 0.
intptr_t DispatchMessage(const TMsg& Msg);

// Records as a test or a program makes them: a key record (WM_KEYDOWN,
// WM_KEYUP; Text the character a WM_KEYDOWN carries for TranslateMessage),
// a character record, and a mouse record at a client point of Window.
TMsg KeyMessage(uint32_t Message, uint16_t Key, TControl* Window = nullptr, const std::string& Text = "");
TMsg CharMessage(const std::string& Text, TControl* Window = nullptr);
TMsg MouseMessage(uint32_t Message, TControl* Window, TPoint Client, uintptr_t Keys = 0);

// Mouse capture: while set, every mouse record goes to Control.
void SetCapture(TControl* Control);
void ReleaseCapture();
TControl* GetCapture();

// Called by the application's event filter for every input event: true
// when a loop runs and the event became a record.
bool CaptureInputRecord(QObject* Receiver, const QEvent& Event);

// Called by the application's event filter for every widget shown: a modal
// window that comes up while a loop runs takes the mouse from the control
// that holds it, so that the user can answer it.
void NoteWidgetShown(const QWidget& Widget);
