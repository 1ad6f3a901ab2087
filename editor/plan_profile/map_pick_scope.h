#pragma once
// TMapPickScope: the set-up of the book window for an interactive pick on a
// view (the plan, or the host's map view), undone on every exit: the plan
// page shown (or a floating window hidden from the host view), and as asked
// node snapping, the window's snapping handlers on a host view, the view's
// mode (a vector view's editing mode, no mode on another) and the standard
// arrow as the view's fixed cursor. The view's prompt is cleared at the end.
// Without a book window (a dialog run for a host alone) only the view's own
// set-up is made.

#include "containers/container_types.h"
#include "platform/forms/components.h"
#include "platform/system/standard_cursors.h"

class TContainerModeHandler;
class TCustomContainer;
class TGeodesyBookForm;

enum TMapPickOption : unsigned {
    mpoNodeSnapping = 1,  // node snapping, and the snapping handlers on a host view
    mpoSnapHandlers = 2,  // the snapping handlers on a host view only
    mpoEditMode = 4,
    mpoArrowCursor = 8,
};

class TMapPickScope {
public:
    TMapPickScope(TGeodesyBookForm& Form, TCustomContainer& View, unsigned Options);
    TMapPickScope(TGeodesyBookForm* Form, TCustomContainer& View, unsigned Options);
    ~TMapPickScope();
    TMapPickScope(const TMapPickScope&) = delete;
    TMapPickScope& operator=(const TMapPickScope&) = delete;

private:
    TGeodesyBookForm* Form;  // nullptr: no book window
    TCustomContainer& View;
    unsigned Options;
    bool OnHost;
    bool SavedSnapToNodes;
    TCursor SavedCursor;
    TContainerModeHandler* SavedMode = nullptr;
    TTrackingPosEvent SavedTracking;
    TTrackedPosEvent SavedTracked;
    TNotifyEvent SavedAfterPaint;
};
