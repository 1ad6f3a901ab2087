/*
 * Checks that Utf8ToWide and WideToUtf8 convert text both ways, and that malformed input on either
 * side becomes U+FFFD replacement characters.
 */
#include "platform/text/wide_string.h"

#include <gtest/gtest.h>

TEST(WideString, ConvertsBothWays)
{
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"Point", u"Point"},
        {"Геодезический журнал", u"Геодезический журнал"},
        {"12°30'", u"12°30'"},
        {"\xF0\x9F\x93\x90", u"\U0001F4D0"},  // outside the basic plane: a surrogate pair
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(WideToUtf8(c.utf16), c.utf8) << c.utf8;
    }
    // A code point beyond U+FFFF takes two UTF-16 units.
    EXPECT_EQ(Utf8ToWide("\xF0\x9F\x93\x90").size(), 2u);
}

TEST(WideString, MalformedInputBecomesReplacementCharacters)
{
    EXPECT_EQ(Utf8ToWide("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(Utf8ToWide("\xD0"), u"\uFFFD");  // a sequence cut short
    const char16_t lone[] = {u'a', char16_t(0xD800), u'b', 0};
    // A lone high surrogate has no code point, so it becomes U+FFFD, which UTF-8 encodes as EF BF
    // BD.
    EXPECT_EQ(WideToUtf8(lone), "a\xEF\xBF\xBD" "b");
}
