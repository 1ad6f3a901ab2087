/*
 * Checks that Trim strips blanks and control characters from both ends, and TrimLeft only from the
 * left.
 */
#include "platform/text/trim.h"

#include <gtest/gtest.h>

TEST(Trim, RemovesBlanksAndControlCharactersAtTheEnds)
{
    EXPECT_EQ(Trim(" \t12 30\r\n"), "12 30");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim(" 12°30' "), "12°30'");  // UTF-8 bytes stay
    EXPECT_EQ(TrimLeft("  - 12 "), "- 12 ");
}
