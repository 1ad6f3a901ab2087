/*
 * Converts TDateTime doubles to and from calendar parts, using QDate day counts from 30.12.1899.
 * It also formats dates, times, month names and weekday names. The date layout comes from
 * ShortDateFormat. The names and times come from the system locale, or from the locale named
 * through SetDateLocaleOverride, which DateLocale consults on every call.
 */
#include "platform/text/date_time.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>

#include "platform/system/exceptions.h"
#include "platform/text/locale_format.h"

namespace {

constexpr std::int64_t MSecsPerDay = 86'400'000;

QDate Epoch()
{
    return QDate(1899, 12, 30);
}

std::optional<std::string>& LocaleOverride()
{
    static std::optional<std::string> name;
    return name;
}

QLocale DateLocale()
{
    return LocaleOverride() ? QLocale(QString::fromStdString(*LocaleOverride())) : QLocale::system();
}

std::string Capitalised(QString text)
{
    // Only the first character is raised: "январь" becomes "Январь".
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text.toStdString();
}

} // namespace

TDateTimeParts DecodeDateTime(TDateTime value)
{
    double days = std::trunc(value);
    // The date is the whole part toward zero and the time is the fraction's magnitude. So -1.25
    // decodes as day -1, 29.12.1899, with 21600000 ms, 06:00.
    auto msecs = static_cast<std::int64_t>(std::llround(std::fabs(value - days) * MSecsPerDay));
    auto dayNumber = static_cast<qint64>(days);
    // A time that rounds to 86400000 ms, such as 0.9999999999, becomes 00:00 of the next day.
    if (msecs >= MSecsPerDay) {
        msecs -= MSecsPerDay;
        ++dayNumber;
    }
    QDate date = Epoch().addDays(dayNumber);
    TDateTimeParts parts;
    parts.Year = date.year();
    parts.Month = date.month();
    parts.Day = date.day();
    parts.Hour = static_cast<int>(msecs / 3'600'000);
    parts.Minute = static_cast<int>(msecs / 60'000 % 60);
    parts.Second = static_cast<int>(msecs / 1000 % 60);
    parts.Millisecond = static_cast<int>(msecs % 1000);
    return parts;
}

TDateTime EncodeDateTime(const TDateTimeParts& parts)
{
    double days = static_cast<double>(Epoch().daysTo(QDate(parts.Year, parts.Month, parts.Day)));
    double time = (((parts.Hour * 60.0 + parts.Minute) * 60.0 + parts.Second) * 1000.0 + parts.Millisecond)
        / MSecsPerDay;
    // Before the epoch the time of day still counts forward from midnight,
    // so it is stored as the magnitude of the fraction.
    return days < 0 ? days - time : days + time;
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    // QDate::isValid rejects dates such as 31.02 or month 13, and the year check limits years to
    // 1..9999.
    if (Year < 1 || Year > 9999 || !QDate::isValid(Year, Month, Day))
        throw EConvertError("Недопустимый аргумент при кодировании даты");
    return static_cast<double>(Epoch().daysTo(QDate(Year, Month, Day)));
}

std::string DateToStr(TDateTime value)
{
    const TDateTimeParts parts = DecodeDateTime(value);
    const TShortDateFormat format = ShortDateFormat();
    std::string text;
    for (char part : format.Order) {
        if (!text.empty())
            text += format.Separator;
        // Any Order character other than 'D' or 'M' is taken as the year.
        const int number = part == 'D' ? parts.Day : (part == 'M' ? parts.Month : parts.Year);
        // The number is zero-padded to its width: day 1 gives "01", year 903 gives "0903".
        text += QStringLiteral("%1").arg(number, part == 'Y' ? 4 : 2, 10, QLatin1Char('0')).toStdString();
    }
    return text;
}

TDateTime EncodeTime(int Hour, int Minute, int Second, int Millisecond)
{
    if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59 || Millisecond < 0 ||
        Millisecond > 999)
        throw EConvertError("Недопустимый аргумент при кодировании времени");
    // 12:00:00.000 gives 43200000 / 86400000 = 0.5.
    return (((Hour * 60.0 + Minute) * 60.0 + Second) * 1000.0 + Millisecond) / MSecsPerDay;
}

// Qt counts Monday as 1 through Sunday as 7, so % 7 + 1 turns Sunday into 1, Monday into 2 and
// Saturday into 7. The epoch, day 0, is a Saturday, so DayOfWeek(0) is 7.
int DayOfWeek(TDateTime Value)
{
    // Qt counts Monday as 1 and Sunday as 7.
    return Epoch().addDays(static_cast<qint64>(std::trunc(Value))).dayOfWeek() % 7 + 1;
}

std::string TimeToStr(TDateTime Value)
{
    const TDateTimeParts parts = DecodeDateTime(Value);
    const QLocale locale = DateLocale();
    // The long format may end in a time zone, which a time of day lacks.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // The 't' is removed, and trimmed() below drops the blank left behind.
    format.remove(QLatin1Char('t'));
    const QTime time(parts.Hour, parts.Minute, parts.Second, parts.Millisecond);
    return locale.toString(time, format.trimmed()).toStdString();
}

std::string LongMonthName(int Month)
{
    return Capitalised(DateLocale().standaloneMonthName(Month, QLocale::LongFormat));
}

// (Day + 5) % 7 + 1 turns Day 1 (Sunday) into Qt's 7, and Day 2 (Monday) into Qt's 1.
std::string ShortDayName(int Day)
{
    // Qt's days run from Monday (1) to Sunday (7).
    return Capitalised(DateLocale().dayName((Day + 5) % 7 + 1, QLocale::ShortFormat));
}

void SetDateLocaleOverride(std::optional<std::string> LocaleName)
{
    LocaleOverride() = std::move(LocaleName);
}
