#include "platform/text/text_case.h"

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

TEST(TextCase, ComparesWithoutRegardToCaseInTheAnsiOrder)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"", "", 0},
        {"ход", "ХОД", 0},
        {"Ёлка", "ёЛКА", 0},
        {"abc", "ABD", -1},
        {"ab", "AB1", -1},
        // Latin letters (up to 90) before Cyrillic ones (192 on), "Ё" (168)
        // before "А" (192), "№" (185) before the letters too.
        {"Z", "а", -1},
        {"Ёж", "Аист", -1},
        {"Я", "а", 1},
        {"№5", "А5", -1},
        // "[" (91) lies between the capitals and the small letters: the
        // comparison sees the capitals.
        {"a", "[", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiCompareText(c.a, c.b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(AnsiCompareText(c.b, c.a), -c.order) << c.b << " " << c.a;
    }
}
