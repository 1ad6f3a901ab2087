#pragma once
// Progress of long operations. An operation opens a progress level with a
// maximum and a caption, sets its position as it goes and closes the level;
// levels nest, and only the outermost one is shown. The facility draws
// nothing: the window that shows progress installs the hooks below and is
// told about the start, the positions worth showing and the end.
//
// A position is shown only when it has advanced by a granule (the maximum
// divided by the step count given at the start) since the last shown one,
// or when 100 ms have passed; at most every 100 ms the idle hook runs, so
// the window can keep the screen alive during a loop that never returns to
// the event loop.

#include <cstdint>
#include <functional>
#include <string>

struct TProgressHooks {
    // The outermost operation begins. AbortEnabled tells whether the user
    // may interrupt it (this facility offers no interrupting: always false).
    std::function<void(int32_t Max, const std::string& Caption, bool AbortEnabled)> OnBegin;
    // The outermost operation ends.
    std::function<void()> OnEnd;
    // A position to show.
    std::function<void(int32_t Position)> OnPosition;
    // Called from SetProgress at most once per 100 ms.
    std::function<void()> OnIdle;
};

// The hooks in force; empty hooks are not called.
TProgressHooks& ProgressHooks();

// Opens a progress level. At the outermost level: a negative Max counts as
// 0, the position starts at 0, and the granule is Max div Steps (Steps 0:
// every position is shown; Steps 1 or negative: every advance by one).
void BeginProgress(int32_t Max, const std::string& Caption, int32_t Steps);

// Closes one level; nothing when none is open.
void EndProgress();

// Sets the position of the outermost operation, clamped into 0 .. Max;
// positions of nested levels are ignored.
void SetProgress(int32_t Position);
