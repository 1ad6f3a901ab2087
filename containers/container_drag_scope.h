#pragma once
// What an edit drag changes on a container while it runs: the mouse is
// captured, the cursor is fixed and what the drag draws on the window stays
// on screen. Everything is given back when the scope ends, also when the
// drag is cancelled or fails.

#include "containers/custom_container.h"
#include "platform/system/input_queue.h"

class TContainerDragScope {
public:
    TContainerDragScope(TCustomContainer& AContainer, TCursor Cursor)
        : Container(AContainer), SavedDirect(AContainer.DirectDrawing()), SavedCursor(AContainer.GetFixedCursor())
    {
        Container.SetFixedCursor(Cursor);
        Container.SetDirectDrawing(true);
        SetCapture(&Container);
    }
    ~TContainerDragScope()
    {
        ReleaseCapture();
        Container.SetDirectDrawing(SavedDirect);
        Container.SetFixedCursor(SavedCursor);
    }
    TContainerDragScope(const TContainerDragScope&) = delete;
    TContainerDragScope& operator=(const TContainerDragScope&) = delete;

private:
    TCustomContainer& Container;
    bool SavedDirect;
    TCursor SavedCursor;
};
