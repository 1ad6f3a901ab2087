#include "platform/text_case.h"

#include <gtest/gtest.h>

TEST(TextCase, ChangesTheCaseOfLatinAndCyrillicLetters)
{
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Root", "ROOT", "root"},
        {"a_b-9", "A_B-9", "a_b-9"},
        {"@Az[`z{", "@AZ[`Z{", "@az[`z{"},  // the neighbours of the Latin letters stay
        {"поле", "ПОЛЕ", "поле"},
        {"ёжик Ёлка", "ЁЖИК ЁЛКА", "ёжик ёлка"},
        {"ПОЛЕ №1", "ПОЛЕ №1", "поле №1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiUpperCase(c.text), c.upper) << c.text;
        EXPECT_EQ(AnsiLowerCase(c.text), c.lower) << c.text;
    }
}
