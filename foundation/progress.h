#pragma once
// Progress of long operations. An operation opens a progress level with a
// maximum and a caption, sets or steps its position as it goes and closes
// the level; levels nest, and only the outermost one is shown, except that
// a sub-range of the outer operation can carry the operation nested
// directly inside it. The facility draws nothing: the window that shows
// progress installs the hooks below and is told about the start, the
// positions worth showing and the end.
//
// A position is shown only when it has advanced by a granule (the maximum
// divided by the step count given at the start) since the last shown one,
// or when 100 ms have passed; at most every 100 ms the idle hook runs and
// pending window events are processed, so the screen stays alive during a
// loop that never returns to the event loop. At every shown position the
// forms repaint and, while interrupting is enabled, Escape is polled: the
// user is asked, and an agreed interrupt raises EProgressAbortCur from the
// SetProgress or StepProgress call that polled it. Only an Escape pressed
// after the outermost level opened (or held down) counts.
//
// Callers close their levels in their own cleanup (EndProgress in a
// catch-all or a scope guard), so that the cursor and the window are
// restored when an operation fails or is interrupted.

#include "platform/system/exceptions.h"

#include <cstdint>
#include <functional>
#include <string>

struct TProgressHooks {
    // The outermost operation begins.
    std::function<void(int32_t Max, const std::string& Caption, bool AbortEnabled)> OnBegin;
    // The outermost operation ends.
    std::function<void()> OnEnd;
    // A position to show.
    std::function<void(int32_t Position)> OnPosition;
    // A slot for the window; the facility never calls it.
    std::function<void(const std::string& Caption)> OnCaption;
    // An interrupt was requested; may raise to end the operation.
    std::function<void()> OnAbortQuery;
    // Interrupting was switched on or off.
    std::function<void(bool Enabled)> OnAbortEnabledChange;
    // Called from SetProgress at most once per 100 ms.
    std::function<void()> OnIdle;
};

// The hooks in force; empty hooks are not called. OnAbortQuery starts as
// DefaultProgressAbortQuery.
TProgressHooks& ProgressHooks();

// An operation was interrupted by the user ("Операция прервана").
class EProgressAbort : public Exception {
public:
    EProgressAbort();
};

// Interrupts the current operation.
class EProgressAbortCur : public EProgressAbort {};

// Interrupts every operation.
class EProgressAbortAll : public EProgressAbort {};

// Opens a progress level. At the outermost level: a negative Max counts as
// 0, the position starts at 0, the granule is Max div Steps (Steps 0: every
// position is shown; Steps 1 or negative: every advance by one) and the
// hourglass is shown. Directly inside a sub-range, Max is the inner scale.
// The caption is kept at every level.
void BeginProgress(int32_t Max, const std::string& Caption, int32_t Steps);

// Closes one level; nothing when none is open. Closing the level nested in
// a sub-range shows the sub-range's end; closing the outermost one puts
// back the cursor and calls OnEnd.
void EndProgress();

// Sets the position of the outermost operation (clamped into 0 .. Max) or,
// inside a sub-range, of the operation nested in it (clamped into its own
// 0 .. Max and mapped onto the sub-range). Positions of other levels are
// ignored. May raise what OnAbortQuery raises.
void SetProgress(int32_t Position);

// Advances the position by Delta, as SetProgress.
void StepProgress(int32_t Delta);

// Maps the operation nested next onto the outer positions From .. To
// (To at least From), and moves to From. Only at the outermost level and
// without a sub-range already active.
void BeginProgressRange(int32_t From, int32_t To);

// Ends the sub-range and moves to its end.
void EndProgressRange();

// Allows or forbids interrupting by Escape.
void SetProgressAbortEnabled(bool Enabled);
bool GetProgressAbortEnabled();

// Marks an interrupt request, acted on at the next shown position; only
// while interrupting is allowed.
void RequestProgressAbort();

// Asks the user whether to interrupt (ShowProgressAbortForm): "&Прервать"
// raises EProgressAbortCur, "&Прервать все" EProgressAbortAll; "&Нет"
// returns and the operation goes on.
void DefaultProgressAbortQuery();
