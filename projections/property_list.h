#pragma once
// An ordered list of parameter rows that owns them. A projection fills it
// by growing it with SetCount and initialising the new last rows; a list
// filled again keeps its rows, with whatever fields the initialisers leave.

#include "projections/property.h"

#include <functional>
#include <memory>
#include <vector>

// Makes the rows of a list; the plain TProperty when none is set.
using TPropertyRowClass = std::function<std::unique_ptr<TProperty>(TPropertyListOwner* Owner)>;

class TPropertyList {
public:
    TPropertyListOwner* Owner = nullptr;
    TPropertyRowClass RowClass;

    int Count() const { return static_cast<int>(FRows.size()); }
    // Creates rows at the end (Index = position) or frees them from the end
    // until there are N; N below 0 counts as 0.
    void SetCount(int N);
    // Row I (raises EListError outside the list).
    TProperty& Items(int I);
    const TProperty& Items(int I) const;

private:
    std::vector<std::unique_ptr<TProperty>> FRows;
};
