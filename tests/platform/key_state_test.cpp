#include "gui_application_environment.h"

#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class KeyState : public ::testing::Test {
protected:
    void SetUp() override { ClearKeyState(); }
    void TearDown() override { ClearKeyState(); }
};

TEST_F(KeyState, DownNowOrPressedSinceLastAsked)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    FeedKeyState(press);
    EXPECT_TRUE(KeyIsDown(VK_ESCAPE));
    FeedKeyState(release);
    EXPECT_FALSE(KeyIsDown(VK_ESCAPE));
    // Released already, but pressed since the last question: asked once.
    EXPECT_TRUE(AsyncKeyDown(VK_ESCAPE));
    EXPECT_FALSE(AsyncKeyDown(VK_ESCAPE));
}

TEST_F(KeyState, MouseButtonsHaveTheirVirtualKeys)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    FeedKeyState(press);
    EXPECT_TRUE(KeyIsDown(VK_RBUTTON));
    EXPECT_FALSE(KeyIsDown(VK_LBUTTON));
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
