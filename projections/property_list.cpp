/*
 * Keeps owned rows with an optional virtual tail: FRows holds the rows already made, and
 * FDemandCount more follow that DemandRow makes with FMaker on first access and keeps in FMade by
 * index. Items routes indices past FRows to DemandRow. SetCount and AddRowsOnDemand first move the
 * tail rows that stay into FRows with KeepDemandRowsBelow, which also drops the old maker.
 */
#include "projections/property_list.h"

#include "platform/system/exceptions.h"

#include <algorithm>

std::unique_ptr<TProperty> TPropertyList::NewRow(int Index) const
{
    std::unique_ptr<TProperty> row = RowClass ? RowClass(Owner) : std::make_unique<TProperty>(Owner);
    row->Index = Index;
    return row;
}

void TPropertyList::KeepDemandRowsBelow(int N)
{
    // Clamping keeps DemandRow from being asked for an index past the tail.
    N = std::min(N, Count());
    while (static_cast<int>(FRows.size()) < N) {
        const int index = static_cast<int>(FRows.size());
        DemandRow(index);
        FRows.push_back(std::move(FMade.at(index)));
        FMade.erase(index);
        // Each moved row leaves the tail, so Count() holds steady while FRows grows.
        --FDemandCount;
    }
    FDemandCount = 0;
    FMaker = nullptr;
    FMade.clear();
}

void TPropertyList::SetCount(int N)
{
    if (N < 0)
        N = 0;
    if (FDemandCount > 0)
        KeepDemandRowsBelow(N);
    if (N < Count()) {
        FRows.resize(N);
        return;
    }
    FRows.reserve(N);
    while (Count() < N)
        FRows.push_back(NewRow(Count()));
}

void TPropertyList::AddRowsOnDemand(int N, TPropertyRowMaker Maker)
{
    if (FDemandCount > 0)
        KeepDemandRowsBelow(Count());
    if (N <= 0)
        return;
    FDemandCount = N;
    FMaker = std::move(Maker);
}

TProperty& TPropertyList::DemandRow(int I) const
{
    std::unique_ptr<TProperty>& row = FMade[I];
    if (!row) {
        row = NewRow(I);
        FMaker(*row);
    }
    return *row;
}

TProperty& TPropertyList::Items(int I)
{
    if (I < 0 || I >= Count())
        RaiseListIndexError(I);
    if (I >= static_cast<int>(FRows.size()))
        return DemandRow(I);
    return *FRows[I];
}

const TProperty& TPropertyList::Items(int I) const
{
    if (I < 0 || I >= Count())
        RaiseListIndexError(I);
    if (I >= static_cast<int>(FRows.size()))
        return DemandRow(I);
    return *FRows[I];
}
