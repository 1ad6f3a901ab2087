#include "platform/integer_text.h"

#include "platform/exceptions.h"

#include <gtest/gtest.h>

TEST(StrToInt, Numbers)
{
    EXPECT_EQ(StrToInt("0"), 0);
    EXPECT_EQ(StrToInt("+17"), 17);
    EXPECT_EQ(StrToInt(" -45 "), -45);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(StrToInt("000123"), 123);
}

TEST(StrToInt, OtherTextRaises)
{
    for (const char* text : {"", " ", "-", "1.5", "12a", "2147483648", "-2147483649", "99999999999999999999", "0x10"})
        EXPECT_THROW(StrToInt(text), EConvertError) << text;
}
