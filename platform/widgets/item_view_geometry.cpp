/*
 * Maps a Qt scroll area's viewport into the owning control's client coordinates. The viewport
 * origin is the view's position plus its viewport's position, less the control's client offset.
 * The mouse router adds that origin to each event before calling the control's mouse steps. The
 * outside hit test flags each side of the viewport that a point lies beyond.
 */
#include "platform/widgets/item_view_geometry.h"

#include "platform/system/input_conversion.h"

#include <QMouseEvent>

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
    // Edges are half-open: a y equal to the height already counts as below, and likewise an x
    // equal to the width counts as to the right.
    if (p.y() >= size.height())
        result |= htBelow;
    if (p.x() < 0)
        result |= htToLeft;
    if (p.x() >= size.width())
        result |= htToRight;
    return result;
}

void RouteViewportMouse(TWinControl& control, const QAbstractScrollArea& view, QMouseEvent& event)
{
    const QPoint p = event.position().toPoint() + ViewportOrigin(control, view);
    const TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    TMouseButton button;
    switch (event.type()) {
    case QEvent::MouseMove: control.MouseMove(shift, p.x(), p.y()); break;
    case QEvent::MouseButtonPress:
        if (MouseButtonOf(event.button(), button))
            control.MouseDown(button, shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonRelease:
        if (MouseButtonOf(event.button(), button))
            control.MouseUp(button, shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonDblClick:
        // A double click becomes a press marked ssDouble. DblClick follows even when the button
        // has no TMouseButton counterpart.
        if (MouseButtonOf(event.button(), button))
            control.MouseDown(button, shift | ssDouble, p.x(), p.y());
        control.DblClick();
        break;
    default: break;
    }
}
