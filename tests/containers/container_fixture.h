#pragma once
// A shown container of a given client size and synthetic mouse input for
// the container tests.

#include "gui_application_environment.h"

#include "containers/custom_container.h"
#include "platform/drawing/screen_image.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

// Shows Container at Width x Height and waits until the window is exposed.
inline void ShowContainer(TCustomContainer& Container, int Width, int Height)
{
    Container.SetClientSize(Width, Height);
    Container.Show();
    for (int i = 0; i < 100 && !Container.windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents();
}

// Sends a press or release of Button at client point (X, Y).
inline void SendMouse(QWidget& Widget, QEvent::Type Type, Qt::MouseButton Button, int X, int Y)
{
    const QPointF at(QPoint(X, Y) + ClientAreaOrigin(&Widget));
    const Qt::MouseButtons held = Type == QEvent::MouseButtonPress ? Qt::MouseButtons(Button) : Qt::NoButton;
    QMouseEvent event(Type, at, Widget.mapToGlobal(at), Button, held, Qt::NoModifier);
    QApplication::sendEvent(&Widget, &event);
}
