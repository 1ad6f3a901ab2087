#include "platform/system/busy_events.h"

#include "platform/system/input_queue.h"

#include <QApplication>

void ProcessEventsWhileBusy()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // A loop that already keeps input as records keeps this input too.
    if (InputLoopActive()) {
        QCoreApplication::processEvents();
        return;
    }
    // The application's filter has fed the key state from every input
    // event before it became a record; the records themselves are dropped.
    const TInputLoopScope keepInput;
    TMsg record;
    while (PeekMessage(record, nullptr, 0, 0, PM_REMOVE)) {
    }
}
