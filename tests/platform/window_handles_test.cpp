// Window handles: one id per live window, found again while the window
// lives and refused once it is gone.

#include "gui_application_environment.h"

#include "platform/forms/forms.h"
#include "platform/forms/window_handles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WindowHandles, AWindowKeepsItsIdWhileItLives)
{
    EXPECT_EQ(WindowHandle(nullptr), 0u);
    EXPECT_EQ(FindWindowByHandle(0), nullptr);

    auto first = std::make_unique<TForm>(nullptr);
    auto second = std::make_unique<TForm>(nullptr);
    const uint32_t one = WindowHandle(first.get());
    const uint32_t two = WindowHandle(second.get());
    EXPECT_NE(one, 0u);
    EXPECT_NE(one, two);
    EXPECT_EQ(WindowHandle(first.get()), one);
    EXPECT_EQ(FindWindowByHandle(one), first.get());
    EXPECT_EQ(FindWindowByHandle(two), second.get());

    first.reset();
    EXPECT_EQ(FindWindowByHandle(one), nullptr);
    EXPECT_EQ(FindWindowByHandle(two), second.get());
    // A new window gets a new id, never the freed one.
    TForm third(nullptr);
    EXPECT_NE(WindowHandle(&third), one);
}

} // namespace
