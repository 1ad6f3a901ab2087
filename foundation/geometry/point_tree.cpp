/*
 * Turns each item's subclass-given point into its degenerate rectangle for the tree.
 */
#include "foundation/geometry/point_tree.h"

#include "foundation/geometry/rect_operations.h"

void TPointTree::GetItemRect(void* Item, TModelRect& Rect) const
{
    TModelPoint point;
    GetItemPoint(Item, point);
    Rect = ModelPointRect(point);
}
