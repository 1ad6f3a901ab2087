/*
 * Geometry helpers for item views: where a scroll area's viewport starts in a control's client
 * coordinates, and which sides of an area a point lies beyond.
 */
#include "platform/item_view_geometry.h"

QPoint ViewportOrigin(const TWinControl& control, const QAbstractScrollArea& view)
{
    TPoint offset = control.ClientOffset();
    return view.pos() - QPoint(offset.X, offset.Y) + view.viewport()->pos();
}

THitTests OutsideHitTests(QPoint p, QSize size)
{
    THitTests result = 0;
    if (p.y() < 0)
        result |= htAbove;
    if (p.y() >= size.height())
        result |= htBelow;
    if (p.x() < 0)
        result |= htToLeft;
    if (p.x() >= size.width())
        result |= htToRight;
    return result;
}
