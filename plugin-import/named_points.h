#pragma once
// The points an import has named: every point SetNumber names while the
// object lives (TNumberObserver). The readers name every point a record of
// the file gives, so a begin point that nothing named still stands where
// its reader put it in wait for a record.

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "plugin-import/book_access.h"
#include "typelib/point_interfaces.h"

#include <unordered_map>

class TNamedPoints : public TNumberObserver {
public:
    void NumberSet(IGeoPoint* Point) override;
    // Whether SetNumber named Point since this object was made.
    bool Named(IGeoPoint* Point) const;

private:
    // Each named point's identity, held so that it stays the point's.
    std::unordered_map<IUnknown*, ComPtr<IUnknown>> FNamed;
};
