#include "platform/system/screen_cursor.h"

#include "platform/system/cursor_table.h"

#include <QGuiApplication>

namespace {

// The screen cursor, and whether it is shown as the application's one
// override cursor: exactly one is pushed while a cursor other than
// crDefault is set, so setting and resetting always stay balanced.
struct TScreenCursorState {
    TCursor Cursor = crDefault;
    bool Pushed = false;
};

TScreenCursorState& State()
{
    static TScreenCursorState state;
    return state;
}

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TCursor GetScreenCursor()
{
    return State().Cursor;
}

void SetScreenCursor(TCursor Cursor)
{
    TScreenCursorState& s = State();
    s.Cursor = Cursor;
    if (Cursor == crDefault || !HasGuiApplication()) {
        if (s.Pushed && HasGuiApplication())
            QGuiApplication::restoreOverrideCursor();
        s.Pushed = false;
        return;
    }
    if (s.Pushed)
        QGuiApplication::changeOverrideCursor(CursorById(Cursor));
    else
        QGuiApplication::setOverrideCursor(CursorById(Cursor));
    s.Pushed = true;
}

TScreenCursorScope::TScreenCursorScope(TCursor Cursor) : Saved(GetScreenCursor())
{
    SetScreenCursor(Cursor);
}

TScreenCursorScope::~TScreenCursorScope()
{
    SetScreenCursor(Saved);
}
