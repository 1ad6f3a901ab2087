#pragma once
// The least record source the dataset calculator reads: an open or closed
// set of records with named fields, walked from the first record to the
// end. A source tells its observers when it is destroyed, so that a
// calculator never keeps a dangling link.

#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "platform/text/date_time.h"

// The class of a field, which decides the kind of value it gives.
enum class TFieldClass { Integer, String, LargeInt, Float, BCD, Boolean, DateTime, Other };

class TRecordField {
public:
    virtual ~TRecordField() = default;

    virtual std::string FieldName() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual TFieldClass FieldClass() const = 0;
    // False for calculated, lookup and other fields that hold no stored data.
    virtual bool IsDataField() const = 0;

    // The current record's value; a value that cannot be read so raises.
    virtual std::int32_t AsInteger() const = 0;
    virtual double AsFloat() const = 0; // a text converts with the user's decimal separator
    virtual bool AsBoolean() const = 0;
    virtual TDateTime AsDateTime() const = 0;
    virtual std::string AsString() const = 0;
};

class TRecordSource {
public:
    TRecordSource() = default;
    TRecordSource(const TRecordSource&) = delete;
    TRecordSource& operator=(const TRecordSource&) = delete;
    virtual ~TRecordSource();

    virtual bool Active() const = 0;
    virtual std::int32_t RecordCount() const = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual std::int32_t FieldCount() const = 0;
    virtual TRecordField* Field(std::int32_t Index) const = 0;

    // The field of that name, letter case ignored; null when there is none.
    TRecordField* FindField(const std::string& Name) const;

    using TFreeNotification = std::list<std::function<void()>>::iterator;
    // Calls Notify when the source is destroyed; the handle removes it.
    TFreeNotification AddFreeNotification(std::function<void()> Notify);
    void RemoveFreeNotification(TFreeNotification Handle);

private:
    std::list<std::function<void()>> freeNotifications_;
};
