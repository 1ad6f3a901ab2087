#pragma once
// The state of keys and mouse buttons by virtual-key number, as a long
// operation polls Escape without waiting for events. The table is fed by the
// application's event filter from every key and mouse event it sees; tests
// may replace the answer.

#include <QEvent>

#include <cstdint>
#include <functional>

// Whether Key is down now or was pressed since the last question about it.
bool AsyncKeyDown(uint16_t Key);

// Whether Key is down now; asks nothing away.
bool KeyIsDown(uint16_t Key);

// Replaces the answer of AsyncKeyDown and KeyIsDown; an empty function
// restores the table.
void SetAsyncKeyStateOverride(std::function<bool(uint16_t Key)> State);

// Records a press or a release of Key.
void NoteKeyDown(uint16_t Key);
void NoteKeyUp(uint16_t Key);

// Forgets that Key was pressed since the last question about it; whether
// it is down now stays.
void ForgetKeyPress(uint16_t Key);

// Forgets every key (all up, none pressed since asked).
void ClearKeyState();

// Records what Event says about keys and mouse buttons; other events are
// ignored.
void FeedKeyState(const QEvent& Event);
