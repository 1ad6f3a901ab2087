#include "platform/text_case.h"

#include <gtest/gtest.h>

TEST(TextCase, UpperCasesLatinAndCyrillicLetters)
{
    struct Case {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"", ""},
        {"Root", "ROOT"},
        {"a_b-9", "A_B-9"},
        {"поле", "ПОЛЕ"},
        {"ёжик Ёлка", "ЁЖИК ЁЛКА"},
        {"ПОЛЕ №1", "ПОЛЕ №1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnsiUpperCase(c.text), c.upper) << c.text;
}
