#include "gui_application_environment.h"

#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class KeyState : public ::testing::Test {
protected:
    void SetUp() override { ClearKeyState(); }
    void TearDown() override { ClearKeyState(); }
};

// Key as the keyboard posts it to Window, handled before the next question.
void Post(QWidget& Window, QEvent::Type Type, Qt::Key Key)
{
    QCoreApplication::postEvent(&Window, new QKeyEvent(Type, Key, Qt::NoModifier));
    QCoreApplication::processEvents();
}

// Escape is held from its press to its release, and counts as pressed once,
// at the first question after the press, held or not.
TEST_F(KeyState, AKeyIsHeldUntilItsReleaseAndCountsAsPressedOnce)
{
    QWidget window;
    Post(window, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(KeyIsDown(VK_ESCAPE));
    EXPECT_TRUE(AsyncKeyDown(VK_ESCAPE));
    EXPECT_FALSE(AsyncKeyDown(VK_ESCAPE));
    EXPECT_TRUE(KeyIsDown(VK_ESCAPE));
    Post(window, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_FALSE(KeyIsDown(VK_ESCAPE));
    EXPECT_FALSE(AsyncKeyDown(VK_ESCAPE));
    Post(window, QEvent::KeyPress, Qt::Key_Escape);
    Post(window, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_TRUE(AsyncKeyDown(VK_ESCAPE));
}

// A key whose release the program may never see is no longer held once
// the active window changes, to another window or to none; its press still
// counts once. A mouse button held on the mouse stays held.
TEST_F(KeyState, NoKeyIsHeldOnceTheActiveWindowChanges)
{
    for (const bool toOther : {true, false}) {
        SCOPED_TRACE(toOther ? "another window" : "no window");
        QWidget first, second;
        first.show();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&first);
        Post(first, QEvent::KeyPress, Qt::Key_Escape);
        QTest::mousePress(&first, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        ASSERT_TRUE(KeyIsDown(VK_ESCAPE));
        if (toOther) {
            second.show();
            QCoreApplication::processEvents();
            QApplication::setActiveWindow(&second);
        } else {
            QApplication::setActiveWindow(nullptr);
        }
        EXPECT_FALSE(KeyIsDown(VK_ESCAPE));
        EXPECT_TRUE(AsyncKeyDown(VK_ESCAPE));
        EXPECT_TRUE(KeyIsDown(VK_LBUTTON));
        QTest::mouseRelease(&first, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        ClearKeyState();
    }
}

// Shift, Ctrl and Alt are held as the window system reports them: a press
// the program saw (a real key event, the window system not told) is a
// press but holds nothing; held on the keyboard, they are held until their
// release.
TEST_F(KeyState, ModifiersAreHeldAsTheWindowSystemReportsThem)
{
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifier Modifier;
        uint16_t VirtualKey;
    } cases[] = {{Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
                 {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL},
                 {Qt::Key_Alt, Qt::AltModifier, VK_MENU}};
    QWidget window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.VirtualKey);
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, c.Key, c.Modifier));
        QCoreApplication::processEvents();
        EXPECT_TRUE(AsyncKeyDown(c.VirtualKey));
        EXPECT_FALSE(KeyIsDown(c.VirtualKey));
        QTest::keyPress(&window, c.Key, c.Modifier);
        EXPECT_TRUE(KeyIsDown(c.VirtualKey));
        QTest::keyRelease(&window, c.Key);
        EXPECT_FALSE(KeyIsDown(c.VirtualKey));
    }
}

// Mouse buttons are held as the window system reports them, each as its
// virtual key: a press the program saw while the window system reports the
// button up (its release went elsewhere, or was seen and gone) is a press
// but holds nothing.
TEST_F(KeyState, MouseButtonsAreHeldAsTheWindowSystemReportsThem)
{
    QWidget window;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    EXPECT_TRUE(AsyncKeyDown(VK_RBUTTON));
    EXPECT_FALSE(KeyIsDown(VK_RBUTTON));
    QTest::mousePress(&window, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_TRUE(KeyIsDown(VK_RBUTTON));
    EXPECT_FALSE(KeyIsDown(VK_LBUTTON));
    QTest::mouseRelease(&window, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_FALSE(KeyIsDown(VK_RBUTTON));
}

// Whatever keys a test leaves held, the next one starts with none held. A
// key clicked with modifiers leaves them held as the window system reports
// them: the simulated release of each modifier key still carries it.
TEST_F(KeyState, ATestStartsWithNoKeyHeldWhateverTheOneBeforeLeft)
{
    const Qt::KeyboardModifiers cases[] = {Qt::ControlModifier, Qt::ShiftModifier,
                                           Qt::ControlModifier | Qt::AltModifier,
                                           Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
    QWidget window;
    for (const Qt::KeyboardModifiers modifiers : cases) {
        SCOPED_TRACE(modifiers.toInt());
        QTest::keyPress(&window, Qt::Key_Escape);
        QTest::keyClick(&window, Qt::Key_Delete, modifiers);
        ASSERT_NE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
        TFreshInputListener().OnTestStart(*::testing::UnitTest::GetInstance()->current_test_info());
        for (const uint16_t key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_ESCAPE})
            EXPECT_FALSE(KeyIsDown(key)) << key;
    }
}

TEST_F(KeyState, TestsMayReplaceTheAnswer)
{
    SetAsyncKeyStateOverride([](uint16_t key) { return key == VK_ESCAPE; });
    EXPECT_TRUE(AsyncKeyDown(VK_ESCAPE));
    EXPECT_TRUE(AsyncKeyDown(VK_ESCAPE));
    EXPECT_FALSE(AsyncKeyDown(VK_RETURN));
    SetAsyncKeyStateOverride({});
    EXPECT_FALSE(AsyncKeyDown(VK_ESCAPE));
}

TEST_F(KeyState, KeypadKeysAreTheirOwn)
{
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_5, true), VK_NUMPAD0 + 5);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_5, false), '5');
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Plus, true), VK_ADD);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_F4), VK_F4);
    EXPECT_EQ(QtKeyFromVirtualKey(VK_PRIOR), Qt::Key_PageUp);
}

} // namespace
