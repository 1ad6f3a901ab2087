#pragma once
// The state of keys and mouse buttons by virtual-key number, as code asks
// it outside the event that changed it (a drop asking for Ctrl, a long
// operation polling Escape). Shift, Ctrl, Alt and the mouse buttons are
// read from the window system as they are now, so a release the program
// never saw (it went into a loop's records, or to a window that could not
// take it) leaves nothing held. The other keys come from a table fed by the
// application's event filter from every key event it sees; a key counts as
// held only while its release can still be seen, so the table forgets the
// held keys whenever the active window changes (a dialog closed by the
// press, another program brought to front). Whether a key or a button was
// pressed since asked comes from the table too. Tests may replace the
// answer.

#include <QEvent>

#include <cstdint>
#include <functional>

// Whether Key is held now; asks nothing away.
bool KeyIsDown(uint16_t Key);

// Whether Key was pressed since the last question about it; asks it away.
// A key held from before does not count, so a long operation that polls
// Escape with it is interrupted only by a press made while it runs.
bool AsyncKeyDown(uint16_t Key);

// Replaces the answer of AsyncKeyDown and KeyIsDown; an empty function
// restores the table.
void SetAsyncKeyStateOverride(std::function<bool(uint16_t Key)> State);

// Records a press or a release of Key in the table (for Shift, Ctrl, Alt
// and the mouse buttons only whether they were pressed since asked: held
// they are as the window system says).
void NoteKeyDown(uint16_t Key);
void NoteKeyUp(uint16_t Key);

// Forgets that Key was pressed since the last question about it; whether
// it is held stays.
void ForgetKeyPress(uint16_t Key);

// Forgets every key (all up, none pressed since asked).
void ClearKeyState();

// Records what Event says about keys and mouse buttons: their presses and
// releases, and a change of the active window, after which no key counts as
// held. Other events are ignored.
void FeedKeyState(const QEvent& Event);
