#pragma once
// TDateTime: a double counting days since 30.12.1899 00:00, its fraction the
// time of day, as the program's code and files hold dates. Decoding follows
// the platform convention: the date is the whole part toward zero, the time
// of day the magnitude of the fraction, rounded to the millisecond.

#include <cstdint>
#include <optional>
#include <string>

using TDateTime = double;

// The calendar parts of a TDateTime.
struct TDateTimeParts {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

// The parts of Value; a time of day that rounds up to 24:00 is the start of
// the next day.
TDateTimeParts DecodeDateTime(TDateTime value);

// The TDateTime of the given parts (a valid date of the Gregorian calendar).
TDateTime EncodeDateTime(const TDateTimeParts& parts);

// The date of Year, Month and Day at midnight; a date the Gregorian calendar
// lacks (31.02.2003, month 13, year 0) raises EConvertError.
TDateTime EncodeDate(int Year, int Month, int Day);

// The date part in the user's short date format, days and months with two
// digits and years with four: "01.02.1903" in a Russian locale.
std::string DateToStr(TDateTime value);

// The time of day of the parts as a fraction of a day: Hour 0..23, Minute and
// Second 0..59, Millisecond 0..999; any other part raises EConvertError.
TDateTime EncodeTime(int Hour, int Minute, int Second, int Millisecond);

// The weekday of Value's date: 1 Sunday, 2 Monday ... 7 Saturday.
int DayOfWeek(TDateTime Value);

// The time of day in the locale's long time format: "09:05:07" in Russian.
std::string TimeToStr(TDateTime Value);

// The locale's name of Month (1..12) as it stands alone (the nominative in
// Russian), with a capital letter: "Январь".
std::string LongMonthName(int Month);

// The locale's short name of weekday Day (1 Sunday .. 7 Saturday), with a
// capital letter: "Пн" for 2.
std::string ShortDayName(int Day);

// Replaces the locale that the names and TimeToStr come from ("ru_RU" in
// tests); nullopt restores the user's.
void SetDateLocaleOverride(std::optional<std::string> LocaleName);
