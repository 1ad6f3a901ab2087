/*
 * Implements name lookup and destruction callbacks for every record source.
 */
#include "controls/calculator/record_source.h"

#include "platform/text/text_case.h"

TRecordSource::~TRecordSource()
{
    // The list is moved out before the callbacks run, so each registered callback is called once.
    auto notifications = std::move(freeNotifications_);
    for (auto& notify : notifications)
        notify();
}

TRecordField* TRecordSource::FindField(const std::string& Name) const
{
    const std::string wanted = AnsiUpperCase(Name);
    // Linear search comparing ANSI upper-cased names, so the first field in index order wins.
    for (std::int32_t i = 0; i < FieldCount(); ++i)
        if (AnsiUpperCase(Field(i)->FieldName()) == wanted)
            return Field(i);
    return nullptr;
}

TRecordSource::TFreeNotification TRecordSource::AddFreeNotification(std::function<void()> Notify)
{
    return freeNotifications_.insert(freeNotifications_.end(), std::move(Notify));
}

void TRecordSource::RemoveFreeNotification(TFreeNotification Handle)
{
    freeNotifications_.erase(Handle);
}
