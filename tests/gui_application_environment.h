#pragma once
// Gives a test program the program's application object (TApplication, a
// QApplication with the exception barrier, key table and input filter)
// that cursors, pixmaps, fonts, windows and the clipboard need. Include it in any
// test file of the program; the application lives from before the first
// test to after the last. Every test starts with all keys and buttons up and
// no queued input, whatever the test before it pressed or left queued.

#include "platform/system/application.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <memory>

class TFreshInputListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        TMsg msg;
        while (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        ReleaseHeldButtons();
        ReleaseHeldModifiers();
        ClearKeyState();
    }

private:
    // A button a test left held (its release taken by a loop as a record)
    // goes up as the window system reports a release.
    static void ReleaseHeldButtons()
    {
        const Qt::MouseButtons held = QGuiApplication::mouseButtons();
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held & button) {
                QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), button, Qt::NoButton,
                                    Qt::NoModifier);
                Report(release);
            }
    }

    // A modifier the window system still reports held goes up as the
    // release of its key is reported, each release carrying the modifiers
    // still held after it. A key clicked with Ctrl leaves Ctrl held so: the
    // simulated release of Ctrl reports Ctrl among the modifiers, and the
    // program asks the window system, not its key table, for Shift, Ctrl
    // and Alt.
    static void ReleaseHeldModifiers()
    {
        const struct {
            Qt::KeyboardModifier Modifier;
            Qt::Key Key;
        } modifierKeys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                            {Qt::ControlModifier, Qt::Key_Control},
                            {Qt::AltModifier, Qt::Key_Alt},
                            {Qt::MetaModifier, Qt::Key_Meta}};
        Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
        for (const auto& k : modifierKeys)
            if (held & k.Modifier) {
                held &= ~k.Modifier;
                QKeyEvent release(QEvent::KeyRelease, k.Key, held);
                Report(release);
            }
    }

    // Event as the window system reports it: before any window, here one
    // of none of the program's.
    static void Report(QInputEvent& Event)
    {
        QWidget nowhere;
        QSpontaneKeyEvent::setSpontaneous(&Event);
        QCoreApplication::instance()->notify(&nowhere, &Event);
    }
};

class TGuiApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        app_ = std::make_unique<TApplication>(argc_, argv_);
        testing::UnitTest::GetInstance()->listeners().Append(new TFreshInputListener);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<TApplication> app_;
};

inline const testing::Environment* const GuiApplicationEnvironment =
    testing::AddGlobalTestEnvironment(new TGuiApplicationEnvironment);
