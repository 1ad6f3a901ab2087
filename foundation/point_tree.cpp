/*
 * Gives each point tree item a rectangle built from its point by ModelPointRect.
 */
#include "foundation/point_tree.h"

#include "foundation/rect_operations.h"

void TPointTree::GetItemRect(void* Item, TModelRect& Rect) const
{
    TModelPoint point;
    GetItemPoint(Item, point);
    Rect = ModelPointRect(point);
}
