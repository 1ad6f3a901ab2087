#pragma once
// TDateTime: a double counting days since 30.12.1899 00:00, its fraction the
// time of day, as the program's code and files hold dates. Decoding follows
// the platform convention: the date is the whole part toward zero, the time
// of day the magnitude of the fraction, rounded to the millisecond.

#include <cstdint>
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
