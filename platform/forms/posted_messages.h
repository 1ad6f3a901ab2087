#pragma once
// The Qt event that carries a posted message to its control. Qt keeps
// posted events in order and drops those of a freed receiver.

#include "platform/forms/messages.h"

#include <QEvent>

QEvent::Type PostedMessageEventType();

class TPostedMessageEvent : public QEvent {
public:
    explicit TPostedMessageEvent(const TMessage& Message) : QEvent(PostedMessageEventType()), Message(Message) {}
    TMessage Message;
};
