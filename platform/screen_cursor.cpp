/*
 * Pushes an application-wide override cursor for a scope's life; Shown makes the destructor pop
 * only a cursor that the constructor pushed.
 */
#include "platform/screen_cursor.h"

#include "platform/cursor_table.h"

#include <QGuiApplication>

TScreenCursorScope::TScreenCursorScope(TCursor Cursor)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(CursorById(Cursor));
    Shown = true;
}

TScreenCursorScope::~TScreenCursorScope()
{
    if (Shown)
        QGuiApplication::restoreOverrideCursor();
}
