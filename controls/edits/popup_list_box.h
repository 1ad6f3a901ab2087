#pragma once
// TPopupListBox: the borderless list that a complex edit drops down in
// combo mode. It never takes the focus (the edit keeps it and hands it the
// paging keys); the highlight follows the mouse without a button held, and
// releasing the left button accepts the row under it.

#include "platform/widgets/list_box.h"

class TPopupListBox : public TListBox {
public:
    explicit TPopupListBox(TComponent* AOwner);

    // Highlights the row under the point (window coordinates); past the
    // last row nothing is highlighted.
    void FollowMouse(int X, int Y);

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
};
