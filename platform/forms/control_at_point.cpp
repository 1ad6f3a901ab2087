/*
 * Maps a screen point to the program's control beneath it.
 */
#include "platform/forms/control_at_point.h"

#include "platform/forms/controls.h"

#include <QApplication>

TControl* FindVCLWindow(TPoint Screen)
{
    return FindControl(QApplication::widgetAt(QPoint(Screen.X, Screen.Y)));
}
