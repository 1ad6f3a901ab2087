#include "platform/locale_format.h"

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
