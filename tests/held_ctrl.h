#pragma once
// Ctrl held down while a THeldCtrl lives: pressed and released by real key
// events on a widget, so that the window system reports it held meanwhile,
// as the program asks it for Shift, Ctrl and Alt. The test program links
// Qt6::Test.

#include <QPointer>
#include <QTest>
#include <QWidget>

class THeldCtrl {
public:
    explicit THeldCtrl(QWidget* Widget) : Widget(Widget) { QTest::keyPress(Widget, Qt::Key_Control, Qt::ControlModifier); }
    ~THeldCtrl()
    {
        if (Widget)
            QTest::keyRelease(Widget, Qt::Key_Control);
    }
    THeldCtrl(const THeldCtrl&) = delete;
    THeldCtrl& operator=(const THeldCtrl&) = delete;

private:
    QPointer<QWidget> Widget;
};
