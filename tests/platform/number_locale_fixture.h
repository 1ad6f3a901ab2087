#pragma once
// Runs a test under a point locale ("1,234.5") and a Russian-style comma
// locale ("1 234,5" with a no-break space between the groups).

#include "platform/text/locale_format.h"

#include <gtest/gtest.h>

#include <string>

struct TNumberLocale {
    std::string Decimal;
    std::string Group;
};

class NumberLocaleTest : public ::testing::TestWithParam<TNumberLocale> {
protected:
    void SetUp() override
    {
        SetDecimalSeparatorOverride(GetParam().Decimal);
        SetGroupSeparatorOverride(GetParam().Group);
    }
    void TearDown() override
    {
        SetDecimalSeparatorOverride(std::nullopt);
        SetGroupSeparatorOverride(std::nullopt);
    }

    // Text written for the point locale, with its "." and "," replaced by
    // the separators under test.
    std::string Local(const std::string& text) const
    {
        std::string out;
        for (char c : text)
            out += c == '.' ? GetParam().Decimal : c == ',' ? GetParam().Group : std::string(1, c);
        return out;
    }
};

#define KELVO_BOTH_NUMBER_LOCALES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Locales, Suite, \
        ::testing::Values(TNumberLocale{".", ","}, TNumberLocale{",", "\u00A0"}), \
        [](const auto& info) { return info.param.Decimal == "," ? "Comma" : "Point"; })
