/*
 * Checks TEditMask, a mask written as "pattern;save;blank". It converts between the edit text a
 * user sees and the text read back, and tells which characters each position accepts. It finds
 * where a required position is still blank and reports its fields. FormatMaskText applies a mask
 * to plain data. The TextOf and EditTextOf helpers wrap the UTF-32 API in UTF-8 so rows can be
 * written as literals, and every table row must hold in both directions.
 */
#include "platform/widgets/edit_mask.h"

#include <gtest/gtest.h>

namespace {

std::string TextOf(const std::string& mask, const std::string& editText)
{
    // A fresh TEditMask is built on each call, so nothing carries over from one row to the next.
    return ToUtf8(TEditMask(mask).TextOf(ToUtf32(editText)));
}

std::string EditTextOf(const std::string& mask, const std::string& text)
{
    return ToUtf8(TEditMask(mask).EditTextOf(ToUtf32(text)));
}

struct MaskRow {
    const char* Mask;
    const char* EditText;  // as shown
    const char* Text;      // as read back
};

// Read back: data without trailing blanks (leading with '!'), blanks as
// spaces, literals kept only with save 1.
const MaskRow MaskRows[] = {
    {"(000)000;0;_", "(123)456", "123456"},
    {"(000)000;1;_", "(123)456", "(123)456"},
    {"(000)000;1;_", "(12_)___", "(12 )   "},
    {"000-000;1;*", "***-***", "   -   "},
    {"000-000;0;*", "***-***", ""},
    {"000-000;0;*", "1*3-***", "1 3"},
    {"!999;0;_", "_12", "12"},
    {"!999;1;_", "__7", "  7"},
    {"00\\-00;0;_", "12-34", "1234"},
    {">LL<ll;0;_", "ABcd", "ABcd"},
};

TEST(EditMask, TextReadBackAndWrittenBack)
{
    for (const auto& row : MaskRows) {
        SCOPED_TRACE(std::string(row.Mask) + " " + row.EditText);
        EXPECT_EQ(TextOf(row.Mask, row.EditText), row.Text);
        // The reverse direction must rebuild the shown text exactly: blanks come back as the
        // mask's blank character, and literals are put back even when save is 0, so "123456" under
        // "(000)000;0;_" gives "(123)456".
        EXPECT_EQ(EditTextOf(row.Mask, row.Text), row.EditText);
    }
}

TEST(EditMask, RequiredAgainstOptionalDigits)
{
    TEditMask required("00;1;_"), optional("99;1;_");
    EXPECT_FALSE(required.Accepts(0, U' '));
    EXPECT_TRUE(optional.Accepts(0, U' '));
    EXPECT_FALSE(optional.Accepts(0, U'a'));
    // Index 1 is the first required position holding the blank. The optional mask reports npos
    // because a blank digit there is allowed.
    EXPECT_EQ(required.FirstMissing(U"1_"), 1u);
    EXPECT_EQ(optional.FirstMissing(U"1_"), std::u32string::npos);
    TEditMask sign("#;1;_");
    EXPECT_TRUE(sign.Accepts(0, U'-'));
    EXPECT_TRUE(sign.Accepts(0, U'+'));
    EXPECT_FALSE(sign.Accepts(0, U'x'));
}

TEST(EditMask, ShortTextsFillWithBlanks)
{
    // With save 0 or 1 alike, the literal '/' comes from the mask and the two missing digits show
    // as the blank '_'.
    EXPECT_EQ(EditTextOf("00/00;0;_", "12"), "12/__");
    EXPECT_EQ(EditTextOf("00/00;1;_", "12"), "12/__");
    // Padded fills the missing tail with the blank character, which here is '0', so the seconds
    // and tenths appear as zeros.
    EXPECT_EQ(ToUtf8(TEditMask("99\\:99\\:99\\.9;0;0").Padded(U"12:30")), "12:30:00.0");
}

TEST(EditMask, LettersAndCase)
{
    TEditMask mask(">L<l");
    EXPECT_EQ(mask.Convert(0, U'ж'), U'Ж');
    EXPECT_EQ(mask.Convert(1, U'Q'), U'q');
    EXPECT_TRUE(mask.Accepts(0, U'Ж'));
    EXPECT_FALSE(mask.Accepts(0, U'5'));
    EXPECT_TRUE(TEditMask("A").Accepts(0, U'5'));
    EXPECT_TRUE(TEditMask("C").Accepts(0, U'%'));
}

TEST(EditMask, FieldsOfTheMask)
{
    TEditMask plain("000");
    // A mask with no fields defaults to saving literals and to the blank '_'.
    EXPECT_TRUE(plain.SaveLiterals());
    EXPECT_EQ(plain.Blank(), U'_');
    TEditMask escaped("0\\;0;0;*");
    // The escaped ';' is a literal position of the pattern, not a field separator, so the pattern
    // has three positions and the fields after it still set save 0 and blank '*'.
    EXPECT_EQ(escaped.Length(), 3u);
    EXPECT_TRUE(escaped.IsLiteral(1));
    EXPECT_FALSE(escaped.SaveLiterals());
    EXPECT_EQ(escaped.Blank(), U'*');
}

TEST(EditMask, DateAndTimeEditMasks)
{
    TEditMask date("99\\-99\\-9999;0;0");
    TEditMask time("99\\:99\\:99\\.9;0;0");
    TEditMask both("99\\-99\\-9999\\ 99\\:99\\:99\\.9;0;0");
    EXPECT_EQ(date.Length(), 10u);
    EXPECT_EQ(time.Length(), 10u);
    EXPECT_EQ(both.Length(), 21u);
    EXPECT_EQ(ToUtf8(both.EmptyText()), "00-00-0000 00:00:00.0");
    EXPECT_TRUE(both.IsLiteral(10));
    EXPECT_EQ(both.NextInput(10), 11u);
    EXPECT_FALSE(date.SaveLiterals());
    EXPECT_EQ(date.FirstMissing(U"01-01-2000"), std::u32string::npos);
}

TEST(EditMask, FormatMaskText)
{
    EXPECT_EQ(FormatMaskText("(000)000-0000;0;_", "5551234567"), "(555)123-4567");
    EXPECT_EQ(FormatMaskText("00-00;1;_", "12"), "12-  ");
    EXPECT_EQ(FormatMaskText("000;0;_", "7"), "7  ");
    EXPECT_EQ(FormatMaskText("", "free text"), "free text");
}

} // namespace
