#pragma once
// The cursor shown over every window of the program, as a long operation
// sets it (the hourglass) and puts the earlier one back when it ends.

#include "platform/system/standard_cursors.h"

// The cursor set for all windows; crDefault when each window shows its own.
TCursor GetScreenCursor();

// Shows Cursor over all windows; crDefault gives each window its own cursor
// back. Without a GUI application the value is only kept.
void SetScreenCursor(TCursor Cursor);

// Shows Cursor over all windows while the scope lives; the previous screen
// cursor comes back when it ends, also when an exception passes.
class TScreenCursorScope {
public:
    explicit TScreenCursorScope(TCursor Cursor);
    ~TScreenCursorScope();
    TScreenCursorScope(const TScreenCursorScope&) = delete;
    TScreenCursorScope& operator=(const TScreenCursorScope&) = delete;

private:
    TCursor Saved;
};
