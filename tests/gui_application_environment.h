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
        ClearKeyState();
    }

private:
    // A button a test left held (its release taken by a loop as a record)
    // goes up as the window system reports a release: before any window,
    // here one of none of the program's.
    static void ReleaseHeldButtons()
    {
        const Qt::MouseButtons held = QGuiApplication::mouseButtons();
        if (held == Qt::NoButton)
            return;
        QWidget nowhere;
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held & button) {
                QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), button, Qt::NoButton,
                                    Qt::NoModifier);
                QSpontaneKeyEvent::setSpontaneous(&release);
                QCoreApplication::instance()->notify(&nowhere, &release);
            }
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
