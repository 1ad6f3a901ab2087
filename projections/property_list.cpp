#include "projections/property_list.h"

#include "platform/exceptions.h"

void TPropertyList::SetCount(int N)
{
    if (N < 0)
        N = 0;
    if (N < Count()) {
        FRows.resize(N);
        return;
    }
    FRows.reserve(N);
    while (Count() < N) {
        std::unique_ptr<TProperty> row = RowClass ? RowClass(Owner) : std::make_unique<TProperty>(Owner);
        row->Index = Count();
        FRows.push_back(std::move(row));
    }
}

TProperty& TPropertyList::Items(int I)
{
    if (I < 0 || I >= Count())
        RaiseListIndexError(I);
    return *FRows[I];
}

const TProperty& TPropertyList::Items(int I) const
{
    if (I < 0 || I >= Count())
        RaiseListIndexError(I);
    return *FRows[I];
}
