#pragma once
// An ordered list of parameter rows that owns them. A projection fills it
// by growing it with SetCount and initialising the new last rows; a list
// filled again keeps its rows, with whatever fields the initialisers leave.
// A list may end in rows made on demand: a projection with millions of rows
// (the anamorphous grid's vectors) gives a maker instead of the rows, and
// each row is made, initialised and kept when it is first asked for.

#include "projections/property.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// Makes the rows of a list; the plain TProperty when none is set.
using TPropertyRowClass = std::function<std::unique_ptr<TProperty>(TPropertyListOwner* Owner)>;
// Initialises a row made on demand: Row is a fresh row of the list's class
// whose Index says which one it is.
using TPropertyRowMaker = std::function<void(TProperty& Row)>;

class TPropertyList {
public:
    TPropertyListOwner* Owner = nullptr;
    TPropertyRowClass RowClass;

    // Rows made already and rows to be made on demand.
    int Count() const { return static_cast<int>(FRows.size()) + FDemandCount; }
    // Creates rows at the end (Index = position) or frees them from the end
    // until there are N; N below 0 counts as 0. Rows on demand that stay in
    // the list are made first.
    void SetCount(int N);
    // Grows the list by N rows that Maker initialises on demand, each the
    // first time Items asks for it. Rows on demand already at the end are
    // made first.
    void AddRowsOnDemand(int N, TPropertyRowMaker Maker);
    // Row I (raises EListError outside the list).
    TProperty& Items(int I);
    const TProperty& Items(int I) const;

private:
    std::unique_ptr<TProperty> NewRow(int Index) const;
    // Row I of the rows on demand, made and kept on first use.
    TProperty& DemandRow(int I) const;
    // Moves the rows on demand below N into FRows, made where they are not
    // yet, and drops the others.
    void KeepDemandRowsBelow(int N);

    std::vector<std::unique_ptr<TProperty>> FRows;
    // The rows on demand follow FRows: FDemandCount of them, made by
    // FMaker, those made so far kept by their index.
    int FDemandCount = 0;
    TPropertyRowMaker FMaker;
    mutable std::unordered_map<int, std::unique_ptr<TProperty>> FMade;
};
