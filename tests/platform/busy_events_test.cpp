/*
 * Checks that pumping events during a busy operation keeps keyboard input from widgets: a posted
 * Escape press never reaches the counting widget, yet the asynchronous key state reports Escape as
 * down. A plain event pump afterwards delivers the next key press normally, and the key state is
 * cleared at both ends.
 */
#include "gui_application_environment.h"

#include "platform/system/busy_events.h"
#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class KeyCounter : public QWidget {
public:
    int Presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++Presses; }
};

TEST(BusyEvents, InputOnlyFeedsTheKeyStateAndIsNotDelivered)
{
    ClearKeyState();
    KeyCounter widget;
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    ProcessEventsWhileBusy();
    EXPECT_EQ(widget.Presses, 0);
    EXPECT_TRUE(AsyncKeyDown(VK_ESCAPE));
    // Once the operation is over, input reaches the windows again.
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.Presses, 1);
    ClearKeyState();
}

} // namespace
