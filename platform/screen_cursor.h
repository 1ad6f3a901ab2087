#pragma once
// The cursor shown over every window of the program, as a long operation
// sets it (the hourglass) and restores it when it ends.

#include "platform/standard_cursors.h"

// Shows Cursor over all windows while the scope lives; the previous cursor
// comes back when it ends, also when an exception passes. Without a GUI
// application nothing is shown.
class TScreenCursorScope {
public:
    explicit TScreenCursorScope(TCursor Cursor);
    ~TScreenCursorScope();
    TScreenCursorScope(const TScreenCursorScope&) = delete;
    TScreenCursorScope& operator=(const TScreenCursorScope&) = delete;

private:
    bool Shown = false;
};
