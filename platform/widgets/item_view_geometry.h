#pragma once
// Geometry shared by the controls built on a Qt item view (list view, tree
// view, string grid): where the view's viewport lies in the control's
// client coordinates, the hit-test answers for points outside it, and the
// mouse on the rows handed to the control's mouse steps.

#include "platform/forms/controls.h"
#include "platform/widgets/list_view.h"

#include <QAbstractScrollArea>

class QMouseEvent;

// The client coordinates of View's viewport's top-left corner in Control.
QPoint ViewportOrigin(const TWinControl& Control, const QAbstractScrollArea& View);

// htAbove, htBelow, htToLeft, htToRight for a point P in viewport
// coordinates outside a viewport of Size; 0 inside it.
THitTests OutsideHitTests(QPoint P, QSize Size);

// Hands a mouse event on View's viewport, after the view has handled it,
// to Control's mouse steps in client coordinates: moves, presses, releases
// and double clicks (a press with ssDouble, then DblClick).
void RouteViewportMouse(TWinControl& Control, const QAbstractScrollArea& View, QMouseEvent& Event);
