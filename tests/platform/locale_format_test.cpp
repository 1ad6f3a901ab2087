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
