#pragma once
// An R-tree over items that are points: the subclass gives each item's
// point, and the item's rectangle is the degenerate one at that point.

#include "foundation/geometry/rect_tree.h"

class TPointTree : public TRectTree {
public:
    using TRectTree::TRectTree;

protected:
    void GetItemRect(void* Item, TModelRect& Rect) const final;
    // The item's current point.
    virtual void GetItemPoint(void* Item, TModelPoint& Point) const = 0;
};
