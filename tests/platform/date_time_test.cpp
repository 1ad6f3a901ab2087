/*
 * Checks the conversion between TDateTime day counts and calendar parts. Whole days are counted
 * from 30.12.1899 and the fraction is the time of day, rounded to the millisecond. The tests also
 * cover day-of-week numbering from Sunday, EncodeTime's range checks, and Russian month and day
 * names with time text under a locale override.
 */
#include "platform/text/date_time.h"
#include "platform/system/exceptions.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace {

// Milliseconds in a day; dividing a time of day in milliseconds by it gives the fraction of a
// TDateTime.
constexpr double MSecsPerDay = 86'400'000.0;

} // namespace

TEST(DateTime, DecodesDaysSince30December1899)
{
    // Each case pairs a day count with the parts DecodeDateTime must give, in the order year,
    // month, day, hour, minute, second, millisecond.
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
        // In the third case 13:05:07.089 is 47 107 089 ms. Divided by 86 400 000 that is about
        // 0.5452, which must decode back to exactly 89 ms.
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
    // 18:00 is 0.75 of a day, so 29.02.2024 at 18:00 is 45351.75.
    EXPECT_DOUBLE_EQ(EncodeDateTime({2024, 2, 29, 18, 0, 0, 0}), 45351.75);
    // This is the inverse of the decode case: day -1 (29.12.1899) with 12:00 carried as the
    // magnitude of the fraction gives -1.5.
    EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 29, 12, 0, 0, 0}), -1.5);
}

TEST(DateTime, DayOfWeekCountsFromSunday)
{
    // 30.12.1899 was a Saturday, 01.01.2000 a Saturday, 15.03.2023 a
    // Wednesday, 01.05.2005 a Sunday, 29.02.2024 a Thursday.
    const std::pair<TDateTime, int> cases[] = {{0, 7}, {36526, 7}, {45000.75, 4}, {38473, 1}, {45351, 5}};
    // DayOfWeek runs from 1 for Sunday to 7 for Saturday. The time of day in 45000.75 does not
    // move it off Wednesday, 4.
    for (const auto& [value, day] : cases)
        EXPECT_EQ(DayOfWeek(value), day) << value;
}

TEST(DateTime, EncodeTimeRefusesPartsOutOfRange)
{
    EXPECT_DOUBLE_EQ(EncodeTime(18, 0, 0, 0), 0.75);
    EXPECT_DOUBLE_EQ(EncodeTime(10, 20, 30, 700), (10 * 3600 + 20 * 60 + 30.7) / 86400);
    // Each tuple has exactly one part just past its range: hours 0 to 23, minutes and seconds 0 to
    // 59, milliseconds 0 to 999, and no part negative.
    for (const auto& [h, m, s, ms] : {std::tuple{24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0},
                                      {0, 0, 0, 1000}, {0, 0, -1, 0}})
        EXPECT_THROW(EncodeTime(h, m, s, ms), EConvertError) << h << ":" << m << ":" << s << "." << ms;
    // Year 0 is refused as well.
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
}

TEST(DateTime, RussianNamesAndTimeText)
{
    // The override holds for every later call until std::nullopt clears it. EXPECT failures do not
    // return early, so the clearing below is still reached.
    SetDateLocaleOverride("ru_RU");
    EXPECT_EQ(LongMonthName(1), "Январь");
    EXPECT_EQ(LongMonthName(5), "Май");
    EXPECT_EQ(LongMonthName(12), "Декабрь");
    EXPECT_EQ(ShortDayName(2), "Пн");
    EXPECT_EQ(ShortDayName(1), "Вс");
    // Each part is padded to two digits, giving "09:05:07".
    EXPECT_EQ(TimeToStr(45000 + (9 * 3600 + 5 * 60 + 7) / 86400.0), "09:05:07");
    SetDateLocaleOverride(std::nullopt);
}
