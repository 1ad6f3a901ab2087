#pragma once
// TPopupWindow: a top-most window that drops down from a control (a
// calendar under a date edit, a list under a combo). It is never activated,
// by showing or by a click, so its owner control keeps the focus and gets
// the keys (and hands on what the popup needs).
//
// It is closed by cancel mode: a mouse press outside the popup, its owner
// and the members of its popup group; the owner's focus moving to a window
// outside that group; the application losing the front. Cancel mode calls
// OnCancelMode, or hides the popup when there is none.

#include "platform/forms/controls.h"

#include <QPointer>

#include <vector>

class TPopupWindow : public TWinControl {
public:
    explicit TPopupWindow(TComponent* AOwner);
    ~TPopupWindow() override;

    // The control that keeps the focus while the popup is shown.
    TWinControl* OwnerControl() const { return Owned; }
    void SetOwnerControl(TWinControl* Control) { Owned = Control; }

    // Windows that count as part of the popup for cancel mode.
    void AddToPopupGroup(QWidget* Widget);
    void RemoveFromPopupGroup(QWidget* Widget);

    // Shows the popup with its top-left corner at the screen point (X, Y)
    // without taking the focus. With the system's menu animation on, it
    // slides in downwards (SlideUp false) or upwards for 200 ms, with a
    // drop shadow.
    void ShowAt(int X, int Y, bool SlideUp = false);

    // Closes the popup as cancel mode does.
    void CancelMode();

    TNotifyEvent OnCancelMode;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool HandleEvent(QEvent* Event) override;

private:
    // Whether Widget is the popup, its owner or a member of its group, or
    // lies inside one of them.
    bool InGroup(const QWidget* Widget) const;
    // A modal window lets the mouse through only to the windows that stand
    // over it: the popup stands over the window of its owner, so that it
    // answers also inside a modal dialog.
    void StandOverOwnerWindow();
    void WatchForCancelMode(QObject* Watched, QEvent* Event);

    QPointer<TWinControl> Owned;
    std::vector<QPointer<QWidget>> Group;
};
