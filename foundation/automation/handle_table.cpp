/*
 * Hands out, forgets and finds automation ids of live model objects, kept in a hash map from id to
 * link.
 */
#include "foundation/automation/handle_table.h"

#include <limits>

OLE_HANDLE THandleTable::Add(TComObjectLink* Link)
{
    // Steps past ids still in use; at the largest id the next one is 1.
    do
        FLast = FLast > 0 && FLast < std::numeric_limits<OLE_HANDLE>::max() ? FLast + 1 : 1;
    while (FEntries.contains(FLast));
    FEntries.emplace(FLast, Link);
    return FLast;
}

void THandleTable::Remove(OLE_HANDLE Handle) { FEntries.erase(Handle); }

TComObjectLink* THandleTable::Find(OLE_HANDLE Handle) const
{
    const auto it = FEntries.find(Handle);
    return it == FEntries.end() ? nullptr : it->second;
}

THandleTable& AutomationHandles()
{
    static THandleTable table;
    return table;
}
