#pragma once
// TGeodesyBook: the survey book. The ordered list of field traverses, the
// counter that hands out point identifiers, and the axis orientation in
// which the book's coordinates are meant.
//
// Book order matters: a recalculation runs from a traverse to every later
// one, and surveys and additional points depend only on earlier or their own
// traverses.

#include "foundation/system_axes.h"

#include <cstdint>
#include <memory>
#include <vector>

class TFieldTraverse;

class TGeodesyBook {
public:
    TGeodesyBook();
    ~TGeodesyBook();
    TGeodesyBook(const TGeodesyBook&) = delete;
    TGeodesyBook& operator=(const TGeodesyBook&) = delete;

    std::vector<std::unique_ptr<TFieldTraverse>> FieldTraverses;
    int32_t LastId = 0;  // the last point identifier handed out
    TSystemAxes SystemAxes = saXup_Yright;
    double SystemAxesRotation = 0;  // rotation of the axes shown on the plan

    TFieldTraverse* GetFieldTraverse(int Index) const;
    int GetFieldTraverseCount() const;
    // The index of Traverse in the book; -1 when it is not there.
    int IndexOfFieldTraverse(const TFieldTraverse* Traverse) const;
    // Appends a new traverse and returns it.
    TFieldTraverse* AddFieldTraverse();
    void SetSystemAxes(TSystemAxes Axes);

    // Hands out the next point identifier.
    int32_t NextId();
};
