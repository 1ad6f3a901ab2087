/*
 * Checks conversion between windows-1251 bytes and UTF-8 both ways: a Russian phrase, single
 * characters of the code page, every byte value, and the question mark put in for characters the
 * code page lacks or for broken UTF-8.
 */
#include "platform/text/ansi_codec.h"

#include <gtest/gtest.h>

TEST(AnsiCodec, RussianTextRoundTrips)
{
    // "Ход 1" in windows-1251: C5 EE E4 20 31.
    const std::string ansi = "\xD5\xEE\xE4 1";
    EXPECT_EQ(AnsiToUtf8(ansi), "Ход 1");
    EXPECT_EQ(Utf8ToAnsi("Ход 1"), ansi);
}

TEST(AnsiCodec, SpecialCharactersOfTheCodePage)
{
    struct Case { const char* ansi; const char* utf8; };
    const Case cases[] = {
        {"\xB0", "°"}, {"\xA8", "Ё"}, {"\xB8", "ё"}, {"\xB9", "№"},
        {"\x88", "€"}, {"\x96", "–"}, {"\xAB", "«"}, {"\xBB", "»"},
        {"\xC0", "А"}, {"\xFF", "я"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
    }
}

TEST(AnsiCodec, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // Byte 0 is left out; the other 255 byte values must all come back unchanged after going to
    // UTF-8 and back.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(AnsiCodec, MissingCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToAnsi("a\xE4\xB8\xAD" "b"), "a?b");     // a CJK character
    EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80"), "?");        // an emoji
    EXPECT_EQ(Utf8ToAnsi("x\xC3"), "x?");                  // truncated sequence
    EXPECT_EQ(Utf8ToAnsi("\xFF" "z"), "?z");               // invalid lead byte
}
