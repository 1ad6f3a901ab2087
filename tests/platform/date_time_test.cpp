#include "platform/date_time.h"

#include <gtest/gtest.h>

namespace {

constexpr double MSecsPerDay = 86'400'000.0;

} // namespace

TEST(DateTime, DecodesDaysSince30December1899)
{
    struct TCase {
        TDateTime value;
        TDateTimeParts parts;
    } cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0, 0}},
        // 45000 days on is 15.03.2023; 45351 days is 29.02.2024.
        {45000.0, {2023, 3, 15, 0, 0, 0, 0}},
        {45351.0 + (13 * 3600000.0 + 5 * 60000.0 + 7089.0) / MSecsPerDay, {2024, 2, 29, 13, 5, 7, 89}},
        // Before the epoch the time of day is the magnitude of the fraction.
        {-1.5, {1899, 12, 29, 12, 0, 0, 0}},
        // 23:59:59.9996 rounds to the next midnight.
        {45000.0 + 86'399'999.6 / MSecsPerDay, {2023, 3, 16, 0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        TDateTimeParts p = DecodeDateTime(c.value);
        EXPECT_EQ(p.Year, c.parts.Year) << c.value;
        EXPECT_EQ(p.Month, c.parts.Month) << c.value;
        EXPECT_EQ(p.Day, c.parts.Day) << c.value;
        EXPECT_EQ(p.Hour, c.parts.Hour) << c.value;
        EXPECT_EQ(p.Minute, c.parts.Minute) << c.value;
        EXPECT_EQ(p.Second, c.parts.Second) << c.value;
        EXPECT_EQ(p.Millisecond, c.parts.Millisecond) << c.value;
    }
}

TEST(DateTime, EncodesTheSameCount)
{
    EXPECT_DOUBLE_EQ(EncodeDateTime({2023, 3, 15, 0, 0, 0, 0}), 45000.0);
    EXPECT_DOUBLE_EQ(EncodeDateTime({2024, 2, 29, 18, 0, 0, 0}), 45351.75);
    EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 29, 12, 0, 0, 0}), -1.5);
}
