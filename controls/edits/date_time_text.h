#pragma once
// The texts of the date and time edits and the calendar arithmetic they
// need: dates as dd-mm-yyyy and times of day as hh:mm, hh:mm:ss or
// hh:mm:ss.t, read back leniently (a part that is no number reads as 0 or
// 1, a number out of range is held at its limit), so reading never fails.

#include "platform/text/date_time.h"

#include <string>

// How much of the time of day is shown: hours and minutes; plus seconds;
// plus tenths of a second.
enum TTimeViewStyle : uint8_t { dtHourMin, dtHourMinSec, dtHourMinSecMil };

// The time of day of Value as "hh:mm", "hh:mm:ss" or "hh:mm:ss.t" (the tenth
// truncated).
std::string FormatTimeText(TTimeViewStyle View, TDateTime Value);

// The time of day in Text, hour before the first ":", minute, second before
// a "." and one digit of tenths after it; 00:00 when Text holds no ":".
TDateTime ParseTimeText(const std::string& Text);

// The date of Value as "dd-mm-yyyy".
std::string FormatDateText(TDateTime Value);

// The date in Text, "day-month-year": a day month and year held in range
// and in the month; a text with one "-" gives that day of December 1899,
// one with none or with year 0 gives 30-12-1899.
TDateTime ParseDateText(const std::string& Text);

// Whether Year has a 29 February.
bool IsLeapYearInt(int Year);

// Day held within Month (1..12) of Year.
int ClampDay(int Day, int Month, int Year);

// X less its floor: the time of day of a value, also before 30-12-1899.
long double FracFloor(long double X);
