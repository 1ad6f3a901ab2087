/*
 * Converts between times and the DOS packing described in the header. Pack builds the 16-bit date
 * and time words and joins them, FileDateToDateTime splits them back with the same shifts, and
 * FileAge packs a file's change time in local time.
 */
#include "platform/files/file_dates.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr int FirstYear = 1980;
constexpr int LastYear = 2107;

std::int32_t Pack(int Year, int Month, int Day, int Hour, int Minute, int Second)
{
    // For 2024-03-15 10:30:45 the date word is 44<<9 | 3<<5 | 15 = 22639, and the time word is
    // 10<<11 | 30<<5 | 22 = 21462; the odd second is lost.
    const std::uint32_t date = std::uint32_t(Year - FirstYear) << 9 | std::uint32_t(Month) << 5 | std::uint32_t(Day);
    const std::uint32_t time = std::uint32_t(Hour) << 11 | std::uint32_t(Minute) << 5 | std::uint32_t(Second / 2);
    return static_cast<std::int32_t>(date << 16 | time);
}

} // namespace

std::int32_t DateTimeToFileDate(TDateTime DateTime)
{
    // Days outside the range are refused before they are taken apart, so
    // that no huge number reaches the calendar.
    static const TDateTime first = EncodeDate(FirstYear, 1, 1);
    static const TDateTime beyond = EncodeDate(LastYear + 1, 1, 1);
    if (!(DateTime >= first && DateTime < beyond))
        return 0;
    const TDateTimeParts p = DecodeDateTime(DateTime);
    if (p.Year > LastYear)
        return 0;
    return Pack(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
}

TDateTime FileDateToDateTime(std::int32_t FileDate)
{
    const auto packed = static_cast<std::uint32_t>(FileDate);
    const int year = FirstYear + int(packed >> 25);
    const int month = int(packed >> 21 & 15);
    const int day = int(packed >> 16 & 31);
    const int hour = int(packed >> 11 & 31);
    const int minute = int(packed >> 5 & 63);
    // Only even seconds come back, so 22 gives 44.
    const int second = int(packed & 31) * 2;
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

std::int32_t FileAge(const std::string& FileName)
{
    struct stat info {};
    if (::stat(FileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return -1;
    std::tm local{};
    // localtime_r gives the year counted from 1900 and months counted from 0, hence the
    // adjustments below.
    if (!::localtime_r(&info.st_mtime, &local))
        return -1;
    const int year = local.tm_year + 1900;
    if (year < FirstYear || year > LastYear)
        return -1;
    // A leap second counts as the last second of its minute.
    return Pack(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
}
