#pragma once
// Input for the edit tests: a form shown with a control focused, typed
// text and single keys sent to a widget the way the keyboard sends them.

#include "platform/forms/forms.h"

#include <QApplication>
#include <QKeyEvent>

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
