/*
 * Raises and activates the active window, or else the application object's main form; with
 * neither, nothing happens.
 */
#include "platform/system/foreground.h"

#include "platform/system/application.h"
#include "platform/forms/forms.h"

#include <QApplication>
#include <QWidget>

void BringApplicationToFront()
{
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr && Application() != nullptr)
        window = Application()->MainForm;
    if (window == nullptr)
        return;
    window->raise();
    window->activateWindow();
}
