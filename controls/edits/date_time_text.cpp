/*
 * Converts TDateTime values to and from the edit texts. Formatting splits the value with
 * DecodeDateTime and pads each part. Parsing cuts the text at each separator with TakeBefore,
 * clamps every part with EnsureRangeInt and rebuilds the value with EncodeTime or EncodeDate.
 * ParseDateText uses ClampDay to keep the day inside its month before encoding.
 */
#include "controls/edits/date_time_text.h"

#include "controls/edits/numeric_edit.h"
#include "platform/system/exceptions.h"
#include "platform/text/integer_text.h"

#include <QString>

#include <cmath>

namespace {

std::string TwoDigits(int value)
{
    // Pads to at least two digits with zeros, so 7 becomes "07"; a value of three digits passes
    // unpadded.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')).toStdString();
}

// The characters of Text before Separator (all of it when there is none),
// removed from Text together with the separator.
std::string TakeBefore(std::string& text, char separator)
{
    const size_t at = text.find(separator);
    std::string head = text.substr(0, at);
    // With no separator, at is npos: head takes the whole text and the whole text is erased,
    // leaving it empty.
    text.erase(0, at == std::string::npos ? text.size() : at + 1);
    return head;
}

} // namespace

std::string FormatTimeText(TTimeViewStyle view, TDateTime value)
{
    const TDateTimeParts parts = DecodeDateTime(value);
    std::string text = TwoDigits(parts.Hour) + ":" + TwoDigits(parts.Minute);
    if (view != dtHourMin)
        text += ":" + TwoDigits(parts.Second);
    if (view == dtHourMinSecMil)
        text += "." + std::to_string(parts.Millisecond / 100);
    return text;
}

TDateTime ParseTimeText(const std::string& source)
{
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    std::string text = source;
    if (text.find(':') == std::string::npos)
        return 0;
    hour = EnsureRangeInt(StrToIntDef(TakeBefore(text, ':'), 0), 0, 23);
    if (text.find(':') == std::string::npos) {
        minute = EnsureRangeInt(StrToIntDef(text, 0), 0, 59);
    } else {
        minute = EnsureRangeInt(StrToIntDef(TakeBefore(text, ':'), 0), 0, 59);
        // The test comes before TakeBefore removes the ".", so it records whether tenths follow:
        // "10:20:30.45" gives second 30 and only the digit 4, that is 400 ms.
        const bool tenths = text.find('.') != std::string::npos;
        second = EnsureRangeInt(StrToIntDef(TakeBefore(text, '.'), 0), 0, 59);
        if (tenths)
            millisecond = EnsureRangeInt(StrToIntDef(text.substr(0, 1), 0), 0, 9) * 100;
    }
    return EncodeTime(hour, minute, second, millisecond);
}

std::string FormatDateText(TDateTime value)
{
    const TDateTimeParts parts = DecodeDateTime(value);
    return TwoDigits(parts.Day) + "-" + TwoDigits(parts.Month) + "-" +
           QStringLiteral("%1").arg(parts.Year, 4, 10, QLatin1Char('0')).toStdString();
}

TDateTime ParseDateText(const std::string& source)
{
    // These defaults are the date of day zero, kept whole when the text holds no "-"; with one "-"
    // only the day changes.
    int day = 30, month = 12, year = 1899;
    std::string text = source;
    if (text.find('-') != std::string::npos) {
        day = EnsureRangeInt(StrToIntDef(TakeBefore(text, '-'), 1), 1, 31);
        if (text.find('-') != std::string::npos) {
            month = EnsureRangeInt(StrToIntDef(TakeBefore(text, '-'), 1), 1, 12);
            year = EnsureRangeInt(StrToIntDef(text, 0), 0, 9999);
            // The day is clamped once month and year are known: "31-02-2023" gives 28.
            day = ClampDay(day, month, year);
        }
    }
    try {
        return EncodeDate(year, month, day);
    } catch (const EConvertError&) {
        // Year 0 has no date: the text reads as the first day of the count.
        return 0;
    }
}

bool IsLeapYearInt(int year)
{
    // 1900 is not a leap year, 2000 is.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int ClampDay(int day, int month, int year)
{
    // February is listed with 29 so the table needs no year, and the next test drops 29 to 28
    // outside leap years; Month must be 1..12 because it indexes the table.
    static constexpr int MonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    day = EnsureRangeInt(day, 1, MonthDays[month - 1]);
    if (month == 2 && day == 29 && !IsLeapYearInt(year))
        day = 28;
    return day;
}

long double FracFloor(long double x)
{
    // For -1.25 the floor is -2, giving 0.75, where a plain fractional part would give -0.25.
    return x - std::floor(x);
}
