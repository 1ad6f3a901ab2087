/*
 * Posting queues a TPostedMessageEvent of one registered type onto the control; sending calls the
 * control's Perform at once and returns its result.
 */
#include "platform/forms/messages.h"

#include "platform/forms/controls.h"
#include "platform/forms/posted_messages.h"

#include <QCoreApplication>

QEvent::Type PostedMessageEventType()
{
    // Registered once, so every posted message shares one event type.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool PostMessage(TControl* control, uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    if (!control)
        return false;
    QCoreApplication::postEvent(control, new TPostedMessageEvent(TMessage{msg, wParam, lParam, 0}));
    return true;
}

intptr_t SendMessage(TControl* control, uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    return control ? control->Perform(msg, wParam, lParam) : 0;
}
