/*
 * A frameless popup that floats over its owner's window without taking focus. It closes itself in
 * cancel mode when the user clicks outside the popup, its owner and its group, when focus leaves
 * the owner for something outside the group, or when the application is deactivated. It watches
 * for these events through an application-wide event filter installed in the constructor and
 * removed in the destructor. Key events that reach the popup are forwarded to the owner, which
 * keeps the focus.
 */
#include "platform/forms/popup_window.h"

#include "platform/system/application.h"
#include "platform/drawing/system_metrics.h"
#include "platform/forms/transient_window.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>

#include <algorithm>

TPopupWindow::TPopupWindow(TComponent* owner) : TWinControl(owner)
{
    // A window of the tool-tip kind is never activated by the window
    // system, neither when shown nor when clicked.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Null when the owner is not a TWinControl; focus-out watching and key forwarding then do
    // nothing.
    Owned = dynamic_cast<TWinControl*>(owner);
    qApp->installEventFilter(this);
}

TPopupWindow::~TPopupWindow()
{
    qApp->removeEventFilter(this);
}

void TPopupWindow::AddToPopupGroup(QWidget* widget)
{
    Group.emplace_back(widget);
}

void TPopupWindow::RemoveFromPopupGroup(QWidget* widget)
{
    // Every entry pointing at widget is removed.
    Group.erase(std::remove(Group.begin(), Group.end(), QPointer<QWidget>(widget)), Group.end());
}

bool TPopupWindow::InGroup(const QWidget* widget) const
{
    // A root counts when it is the widget or one of its ancestors; null roots, such as freed group
    // members, never match.
    auto contains = [widget](const QWidget* root) { return root && (root == widget || root->isAncestorOf(widget)); };
    if (!widget)
        return false;
    if (contains(this) || contains(Owned.data()))
        return true;
    return std::any_of(Group.begin(), Group.end(), [&](const QPointer<QWidget>& member) { return contains(member); });
}

void TPopupWindow::StandOverOwnerWindow()
{
    QWidget* top = Owned ? Owned->window() : nullptr;
    // Without an owner window, or when the popup is that window itself, there is nothing to stand
    // over.
    if (!top || top == this)
        return;
    StandOver(*this, *top);
}

void TPopupWindow::ShowAt(int x, int y, bool slideUp)
{
    StandOverOwnerWindow();
    move(x, y);
    // Without menu animation, any shadow from an earlier show is removed and the window simply
    // appears.
    if (!MenuAnimation()) {
        setGraphicsEffect(nullptr);
        QWidget::show();
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(6);
    shadow->setOffset(2, 2);
    setGraphicsEffect(shadow);
    QRect end(x, y, width(), height());
    // The window starts at zero height and grows to full size over 200 ms. It begins at the bottom
    // edge when sliding up and at the top edge otherwise: shown at (100, 50) with height 80 and
    // sliding up, it starts at (100, 130) with height 0.
    QRect start = slideUp ? QRect(x, y + height(), width(), 0) : QRect(x, y, width(), 0);
    setGeometry(start);
    QWidget::show();
    auto* slide = new QPropertyAnimation(this, "geometry", this);
    slide->setDuration(200);
    slide->setStartValue(start);
    slide->setEndValue(end);
    // The animation is parented to the popup and deletes itself when it finishes.
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TPopupWindow::CancelMode()
{
    if (!isVisible())
        return;
    // The handler is copied first, so the call runs intact even if it reassigns OnCancelMode;
    // without a handler the popup just hides.
    TNotifyEvent handler = OnCancelMode;
    if (handler)
        handler(this);
    else
        Hide();
}

bool TPopupWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The popup's own events, and every event while it is hidden, are not watched.
    if (watched == this || !isVisible())
        return TWinControl::eventFilter(watched, event);
    RunGuarded([&] { WatchForCancelMode(watched, event); });
    return TWinControl::eventFilter(watched, event);
}

void TPopupWindow::WatchForCancelMode(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !InGroup(widget))
            CancelMode();
        break;
    }
    case QEvent::FocusOut: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only focus leaving the owner or one of its children matters; the popup is cancelled when
        // the new focus is nowhere or outside the group.
        if (widget && Owned && (widget == Owned || Owned->isAncestorOf(widget))) {
            QWidget* next = QApplication::focusWidget();
            if (!next || !InGroup(next))
                CancelMode();
        }
        break;
    }
    case QEvent::ApplicationDeactivate: CancelMode(); break;
    default: break;
    }
}

bool TPopupWindow::HandleEvent(QEvent* event)
{
    // Keys belong to the owner, which keeps the focus.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && Owned) {
        // The key event goes to the owner's native widget when it has one, and returning true
        // keeps the popup from handling it too.
        QWidget* target = Owned->NativeWidget() ? Owned->NativeWidget() : Owned.data();
        QApplication::sendEvent(target, event);
        return true;
    }
    return TWinControl::HandleEvent(event);
}
