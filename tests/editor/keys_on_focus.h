#pragma once
// Keys and clicks as the user makes them, for the window tests: each key is
// pressed and released on whatever widget has the focus when its turn
// comes, and what it posted is handled before the next one.

#include "platform/widgets/list_view.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

// What a key or click posted handled, and what that posted in turn (an
// entered edit selects its text after the entering).
inline void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

inline void PressOnFocus(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Key, Modifiers);
    Settle();
}

// Each character as its key; "\t" is Tab, "\r" Return, "\x1b" Escape,
// "\x7f" Delete, ">" Right and "<" Left.
inline void TypeOnFocus(const std::string& Keys)
{
    for (char c : Keys) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "typing " << Keys;
        switch (c) {
        case '\t': QTest::keyClick(focused, Qt::Key_Tab); break;
        case '\r': QTest::keyClick(focused, Qt::Key_Return); break;
        case '\x1b': QTest::keyClick(focused, Qt::Key_Escape); break;
        case '\x7f': QTest::keyClick(focused, Qt::Key_Delete); break;
        case '>': QTest::keyClick(focused, Qt::Key_Right); break;
        case '<': QTest::keyClick(focused, Qt::Key_Left); break;
        default: QTest::keyClick(focused, c); break;
        }
        Settle();
    }
}

// A click of the left button at At in Widget.
inline void ClickAt(QWidget* Widget, QPoint At)
{
    QTest::mouseClick(Widget, Qt::LeftButton, Qt::NoModifier, At);
    Settle();
}

// A press of Button at At in Widget, the window system reporting the
// button held while it is handled: for a press that starts a loop reading
// the records the test queued, which end with the release. The press
// carries no modifiers, while those held on the keyboard stay held; the
// button is up again afterwards.
inline void PressForQueuedRelease(QWidget* Widget, QPoint At, Qt::MouseButton Button = Qt::LeftButton)
{
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    QWidget elsewhere;
    QTest::mousePress(&elsewhere, Button, held);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(At), QPointF(Widget->mapToGlobal(At)), Button, Button,
                      Qt::NoModifier);
    QApplication::sendEvent(Widget, &press);
    QTest::mouseRelease(&elsewhere, Button, held);
}

// A click into the text of Field near its left end, as the user starts
// typing in it.
inline void ClickInto(TWinControl& Field)
{
    QWidget* text = Field.NativeWidget() ? Field.NativeWidget() : &Field;
    ClickAt(text, {4, text->height() / 2});
}

// A click into Field and its (first part's) whole text replaced by Keys.
inline void TypeOver(TWinControl& Field, const std::string& Keys)
{
    ClickInto(Field);
    PressOnFocus(Qt::Key_Home);
    PressOnFocus(Qt::Key_End, Qt::ShiftModifier);
    TypeOnFocus(Keys);
}

// A click on the middle of the item Index of List.
inline void ClickListItem(TCustomListView& List, int Index)
{
    const TRect r = List.Items().Item(Index)->DisplayRect(drBounds);
    QWidget* viewport = static_cast<QAbstractScrollArea*>(List.NativeWidget())->viewport();
    ClickAt(viewport, viewport->mapFrom(&List, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)));
}
