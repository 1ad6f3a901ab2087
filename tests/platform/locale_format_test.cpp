/*
 * Tests the locale format settings. Each getter returns the system value until an override is set,
 * and setting std::nullopt restores that value. The date cases check that TryStrToDate reads short
 * dates in the order and with the separator of the current ShortDateFormat override. The cases
 * also check that it rejects impossible dates, a wrong separator, missing fields and trailing
 * text, and that it leaves the output untouched when it fails.
 */
#include "platform/text/locale_format.h"
#include "platform/text/date_time.h"

#include <gtest/gtest.h>

TEST(LocaleFormat, OverrideReplacesAndRestoresTheSeparator)
{
    const std::string system = DecimalSeparator();
    EXPECT_FALSE(system.empty());
    SetDecimalSeparatorOverride(",");
    EXPECT_EQ(DecimalSeparator(), ",");
    SetDecimalSeparatorOverride(std::nullopt);
    EXPECT_EQ(DecimalSeparator(), system);
}

TEST(LocaleFormat, GroupAndCurrencyOverridesReplaceAndRestore)
{
    const std::string group = GroupSeparator();
    const TCurrencyFormat currency = CurrencyFormat();
    SetGroupSeparatorOverride("\u00A0");
    SetCurrencyFormatOverride(TCurrencyFormat{"₽", false, true, 2});
    EXPECT_EQ(GroupSeparator(), "\u00A0");
    EXPECT_EQ(CurrencyFormat().Symbol, "₽");
    SetGroupSeparatorOverride(std::nullopt);
    SetCurrencyFormatOverride(std::nullopt);
    EXPECT_EQ(GroupSeparator(), group);
    EXPECT_EQ(CurrencyFormat().Symbol, currency.Symbol);
    EXPECT_EQ(CurrencyFormat().Decimals, currency.Decimals);
}

TEST(ShortDates, ReadInTheLocalesOrderAndSeparator)
{
    struct TCase {
        TShortDateFormat Format;
        const char* Text;
        TDateTimeParts Expected;  // Year 0: no date
    };
    const TCase cases[] = {
        {{"DMY", '.'}, "25.03.2024", {2024, 3, 25}},  {{"DMY", '.'}, " 1.2.99 ", {1999, 2, 1}},
        {{"DMY", '.'}, "1.2.07", {2007, 2, 1}},       {{"MDY", '/'}, "03/25/2024", {2024, 3, 25}},
        {{"YMD", '-'}, "2024-02-29", {2024, 2, 29}},  {{"YMD", '-'}, "2023-02-29", {0}},
        {{"DMY", '.'}, "2024-03-25", {0}},            {{"DMY", '.'}, "32.01.2024", {0}},
        {{"DMY", '.'}, "25.13.2024", {0}},            {{"DMY", '.'}, "25.03", {0}},
        {{"DMY", '.'}, "25.03.2024x", {0}},           {{"DMY", '.'}, "", {0}},
    };
    for (const TCase& c : cases) {
        SetShortDateFormatOverride(c.Format);
        // -1 marks the value as untouched: a failed read must not write to it.
        double value = -1;
        const bool read = TryStrToDate(c.Text, value);
        EXPECT_EQ(read, c.Expected.Year != 0) << c.Text;
        if (c.Expected.Year != 0)
            EXPECT_EQ(value, EncodeDateTime(c.Expected)) << c.Text;
        else
            EXPECT_EQ(value, -1) << c.Text;
    }
    SetShortDateFormatOverride(std::nullopt);
    // After the restore, the system format still has a three-letter order.
    EXPECT_EQ(ShortDateFormat().Order.size(), 3u);
}
