/*
 * Remembers every point SetNumber names, keyed by its IUnknown identity, so any interface to it
 * matches.
 */
#include "plugin-import/named_points.h"

void TNamedPoints::NumberSet(IGeoPoint* Point)
{
    ComPtr<IUnknown> identity = QueryAs<IUnknown>(Point);
    IUnknown* key = identity.Get();
    // A point named twice keeps its first entry.
    FNamed.try_emplace(key, std::move(identity));
}

bool TNamedPoints::Named(IGeoPoint* Point) const
{
    const ComPtr<IUnknown> identity = QueryAs<IUnknown>(Point);
    return FNamed.contains(identity.Get());
}
