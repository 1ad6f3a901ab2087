#pragma once
// Runs a test under each decimal separator the user's locale may have.

#include "platform/text/locale_format.h"

#include <gtest/gtest.h>

#include <string>

class DecimalSeparatorTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { SetDecimalSeparatorOverride(GetParam()); }
    void TearDown() override { SetDecimalSeparatorOverride(std::nullopt); }

    // Text with every "." replaced by the separator under test.
    std::string Local(std::string text) const
    {
        for (auto at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1))
            text.replace(at, 1, GetParam());
        return text;
    }
    bool CommaLocale() const { return GetParam() == ","; }
};

#define KELVO_BOTH_SEPARATORS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Separators, Suite, ::testing::Values(",", "."), \
                             [](const auto& info) { return info.param == "," ? "Comma" : "Point"; })
