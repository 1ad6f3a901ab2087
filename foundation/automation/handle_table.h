#pragma once
// The Handle of a model object seen through automation: a 32-bit id from a
// table of live model objects, never an address. An id stays the same while
// its object lives and is not given out again soon after it dies, so a stale
// id from a client is refused rather than taken for another object.

#include "typelib/ole_handle.h"

#include <cstddef>
#include <unordered_map>

class TComObjectLink;

class THandleTable {
public:
    // LastIssued: the id counted from (ids start at LastIssued + 1).
    explicit THandleTable(OLE_HANDLE LastIssued = 0) : FLast(LastIssued) {}

    // A new id for Link: positive, not in use, counting upward and wrapping
    // to 1 after the largest 32-bit integer.
    OLE_HANDLE Add(TComObjectLink* Link);
    // Forgets Handle; an unknown id is ignored.
    void Remove(OLE_HANDLE Handle);
    // The link Handle names; null for 0 and for ids that name no live object.
    TComObjectLink* Find(OLE_HANDLE Handle) const;
    size_t Count() const { return FEntries.size(); }

private:
    std::unordered_map<OLE_HANDLE, TComObjectLink*> FEntries;
    OLE_HANDLE FLast;
};

// The program's one table (all automation runs on the user-interface thread).
THandleTable& AutomationHandles();
