#pragma once
// Input for the edit tests: a form shown with a control focused, typed
// text and single keys sent to a widget the way the keyboard sends them,
// and keys queued as the window system queues them while the program is
// busy.

#include "platform/forms/forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>

#include <string>

inline void ShowWithFocus(TForm& form, TWinControl& control)
{
    form.Show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    control.SetFocus();
    QCoreApplication::processEvents();
}

inline void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
}

// Each character as its key press; Return and Escape carry their keys.
inline void TypeInto(QWidget* widget, const std::string& text)
{
    for (QChar c : QString::fromStdString(text)) {
        int key = c == '\r' ? Qt::Key_Return : c == '\x1b' ? Qt::Key_Escape : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// Keys typed while the program is still busy: the press and the release of
// each are queued now, before anything of them is handled, and when the
// event loop runs each is delivered in its turn to whatever widget has the
// focus then, as the window system delivers them. Characters as in
// TypeInto; '>' and '<' are Right and Left.
inline void QueueKeys(const std::string& keys)
{
    for (QChar c : QString::fromStdString(keys)) {
        int key = c.toUpper().unicode();
        QString text(c);
        switch (c.unicode()) {
        case '\r': key = Qt::Key_Return; break;
        case '\x1b': key = Qt::Key_Escape; break;
        case '>': key = Qt::Key_Right, text.clear(); break;
        case '<': key = Qt::Key_Left, text.clear(); break;
        default: break;
        }
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QMetaObject::invokeMethod(
                qApp,
                [type, key, text] {
                    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                                   : QApplication::activeWindow();
                    if (!target)
                        return;
                    QKeyEvent event(type, key, Qt::NoModifier, text);
                    QApplication::sendEvent(target, &event);
                },
                Qt::QueuedConnection);
    }
}
