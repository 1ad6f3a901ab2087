#pragma once
// The base of the geometry automation objects that may stand for an owner's
// record: the object holds a copy of the record, the owner's Tag (which of
// its records this copy is) and OnChange, the write-back. Each change made
// through a member is stored first and then passed to OnChange with the
// whole record and the tag, so the owner applies it to its own record; the
// object never reads the owner's record again. When OnChange raises, the
// member fails and the object keeps the new value.
//
// An object made by its class factory holds the zero record, tag 0 and no
// write-back, and is a plain value.

#include "platform/com/auto_object.h"

#include <cstdint>
#include <functional>
#include <utility>

// The write-back of a geometry object: Rec is the record after the change.
template <class TRecord>
using TGeometryChangeEvent = std::function<void(const TRecord& Rec, int32_t Tag)>;

template <class I, class TRecord>
class TGeometryValueObject : public TAutoObject<I> {
public:
    TGeometryValueObject() = default;
    TGeometryValueObject(const TRecord& Rec, int32_t Tag, TGeometryChangeEvent<TRecord> OnChange)
        : FRecord(Rec), FTag(Tag), FOnChange(std::move(OnChange))
    {
    }

protected:
    // The record, for changes that come from elsewhere than a member.
    TRecord& Record() { return FRecord; }

    // One reading member: Read (the record) inside the failure convention.
    template <class F>
    HRESULT ReadRecord(F&& Read)
    {
        return this->SafeCall([&] { Read(FRecord); });
    }

    // One changing member: Change (the record), then DoChange.
    template <class F>
    HRESULT ChangeRecord(F&& Change)
    {
        return this->SafeCall([&] {
            Change(FRecord);
            DoChange();
        });
    }

    // Calls OnChange (the record, Tag) when it is assigned.
    void DoChange()
    {
        if (FOnChange)
            FOnChange(FRecord, FTag);
    }

private:
    TRecord FRecord{};
    int32_t FTag = 0;
    TGeometryChangeEvent<TRecord> FOnChange;
};
