/*
 * Tests that TScreenCursorScope sets the application's override cursor while it lives. A nested
 * scope shows its own cursor and gives back the outer one when it ends, and the cursor is cleared
 * even when an exception leaves the scope.
 */
#include "platform/system/screen_cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <stdexcept>

#include "gui_application_environment.h"

namespace {

TEST(ScreenCursor, ShownWhileTheScopeLivesAlsoWhenAnExceptionPasses)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        const TScreenCursorScope busy(crHourGlass);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const TScreenCursorScope inner(crCross);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Destroying the scope during unwinding must clear the override, or every later test would
    // start with a busy cursor.
    try {
        const TScreenCursorScope busy(crHourGlass);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
