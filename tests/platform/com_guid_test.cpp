/*
 * Tests the GUID type and its text forms. The in-memory layout must match Windows, and
 * GUIDToString writes braced upper-case hex. StringToGUID and ParseGUID read that text back,
 * GuidLiteral does the same at compile time, and GUIDs hash and compare by value. Malformed text
 * gets an empty result from ParseGUID, and StringToGUID throws EOleSysError with CO_E_CLASSSTRING.
 */
#include "platform/com/guid.h"

#include "platform/com/dispatch.h"
#include "platform/com/ole_errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unordered_set>

TEST(ComGuid, KeepsTheWindowsByteLayout)
{
    // IDispatch's identifier as it lies in memory on Windows (Data1, Data2
    // and Data3 little-endian, Data4 as written).
    const unsigned char expected[16] = {0x00, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    EXPECT_EQ(std::memcmp(&IDispatch::Iid, expected, 16), 0);

    GUID g;
    const unsigned char bytes[16] = {0x18, 0xF1, 0x7F, 0x77, 0x0B, 0x17, 0xD7, 0x11,
                                     0xA1, 0x3A, 0x00, 0x50, 0xBF, 0x5A, 0x90, 0x3A};
    // Filling the bytes with memcpy checks that GUIDToString reads the fields in that same layout.
    std::memcpy(&g, bytes, 16);
    EXPECT_EQ(GUIDToString(g), "{777FF118-170B-11D7-A13A-0050BF5A903A}");
}

TEST(ComGuid, TextRoundTrip)
{
    const char* texts[] = {
        "{777FF118-170B-11D7-A13A-0050BF5A903A}",
        "{00000000-0000-0000-0000-000000000000}",
        "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}",
        "{00020400-0000-0000-C000-000000000046}",
    };
    for (const char* text : texts)
        EXPECT_EQ(GUIDToString(StringToGUID(text)), text);

    // Lower-case hex is accepted on input, and output is written in upper case.
    const GUID g = StringToGUID("{7770400d-170b-11d7-a13a-0050bf5a903a}");
    EXPECT_EQ(g.Data1, 0x7770400Du);
    EXPECT_EQ(g.Data2, 0x170B);
    EXPECT_EQ(g.Data3, 0x11D7);
    EXPECT_EQ(g.Data4[0], 0xA1);
    EXPECT_EQ(g.Data4[7], 0x3A);
    EXPECT_EQ(GUIDToString(g), "{7770400D-170B-11D7-A13A-0050BF5A903A}");
}

TEST(ComGuid, LiteralAgreesWithTheParser)
{
    constexpr GUID literal = GuidLiteral("{77781000-170B-11D7-A13A-0050BF5A903A}");
    // The static_assert shows that the literal is parsed at compile time.
    static_assert(literal.Data1 == 0x77781000u);
    EXPECT_EQ(literal, StringToGUID("{77781000-170B-11D7-A13A-0050BF5A903A}"));
    EXPECT_FALSE(literal == GUID_NULL);
}

TEST(ComGuid, MalformedTextIsRefused)
{
    const char* texts[] = {
        "",
        "777FF118-170B-11D7-A13A-0050BF5A903A",     // no braces
        "{777FF118-170B-11D7-A13A-0050BF5A903A",    // no closing brace
        "{777FF118-170B-11D7-A13A-0050BF5A903A}x",  // trailing text
        "{777FF118-170B-11D7-A13A0-050BF5A903A}",   // dash misplaced
        "{777FF118 170B-11D7-A13A-0050BF5A903A}",   // blank for a dash
        "{777FF11G-170B-11D7-A13A-0050BF5A903A}",   // not a hex digit
        "{777FF118-170B-11D7-A13A-0050BF5A903}",    // one digit short
        " {777FF118-170B-11D7-A13A-0050BF5A903A}",  // leading blank
        "{+77FF118-170B-11D7-A13A-0050BF5A903A}",   // sign
    };
    for (const char* text : texts) {
        // Each case breaks one part of the strict form: braces, 8-4-4-4-12 hex digits, and nothing
        // before or after.
        EXPECT_FALSE(ParseGUID(text).has_value()) << text;
        try {
            StringToGUID(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const EOleSysError& e) {
            EXPECT_EQ(e.ErrorCode, CO_E_CLASSSTRING);
            EXPECT_EQ(e.Message, "Invalid class string");
        }
    }
}

TEST(ComGuid, HashesAndComparesByValue)
{
    std::unordered_set<GUID> set;
    set.insert(StringToGUID("{777FF118-170B-11D7-A13A-0050BF5A903A}"));
    // The same GUID in lower case lands on the first entry, and the last digit changed gives a
    // second one, so the size is 2.
    set.insert(StringToGUID("{777ff118-170b-11d7-a13a-0050bf5a903a}"));
    set.insert(StringToGUID("{777FF118-170B-11D7-A13A-0050BF5A903B}"));
    EXPECT_EQ(set.size(), 2u);
}
