#include "platform/forms/transient_window.h"

#include <QWidget>
#include <QWindow>

void StandOver(QWidget& Window, QWidget& Owner)
{
    // Both need their native windows before one can be told of the other.
    Window.winId();
    Owner.winId();
    if (QWindow* window = Window.windowHandle())
        window->setTransientParent(Owner.windowHandle());
}
