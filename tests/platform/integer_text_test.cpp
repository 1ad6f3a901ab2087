/*
 * Checks StrToInt on decimal text. A sign, surrounding spaces and leading zeros are allowed, and
 * the value must fit a 32-bit int. Any other text raises EConvertError, or yields the default
 * under StrToIntDef.
 */
#include "platform/text/integer_text.h"

#include "platform/system/exceptions.h"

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

TEST(StrToInt, DefaultForOtherText)
{
    EXPECT_EQ(StrToIntDef(" 07", 1), 7);
    for (const char* text : {"", "ab", "1.5", "2147483648"})
        EXPECT_EQ(StrToIntDef(text, -3), -3) << text;
}
