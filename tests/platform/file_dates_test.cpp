/*
 * Tests conversion between TDateTime and the packed 32-bit DOS date and time in both directions,
 * and FileAge, which packs a file's last change in local time. Packing a time before 1980, after
 * 2107, too large or NaN gives 0. Unpacking a value that names no valid date throws EConvertError.
 * FileAge gives -1 for missing files, for folders and for times it cannot pack.
 */
#include "platform/text/date_time.h"
#include "platform/system/exceptions.h"
#include "platform/files/file_dates.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>

#include "scratch_folder.h"

namespace {

TDateTime At(int Year, int Month, int Day, int Hour, int Minute, int Second, int Millisecond = 0)
{
    return EncodeDateTime({Year, Month, Day, Hour, Minute, Second, Millisecond});
}

// Packed by hand: (year - 1980) << 25 | month << 21 | day << 16 | hour << 11
// | minute << 5 | second / 2.
TEST(FileDates, PackTheDosDateAndTime)
{
    struct TCase {
        TDateTime Time;
        std::int32_t Packed;
    };
    // Every time that cannot be packed yields 0, the same value as no date at all.
    const TCase cases[] = {
        {At(1980, 1, 1, 0, 0, 0), 0x00210000},
        // 127 << 25 sets the sign bit: 0xFF9FBF7D.
        {At(2107, 12, 31, 23, 59, 58), -6307971},
        // The odd second and the milliseconds are dropped: 7.089 s packs 6 s.
        {At(2024, 2, 29, 13, 5, 7, 89), 0x585D68A3},
        {At(1979, 12, 31, 23, 59, 59), 0},
        {At(2108, 1, 1, 0, 0, 0), 0},
        {1e300, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DateTimeToFileDate(c.Time), c.Packed) << c.Time;
}

TEST(FileDates, UnpackToTheEvenSecond)
{
    struct TCase {
        std::int32_t Packed;
        TDateTime Time;
    };
    const TCase cases[] = {
        {0x00210000, At(1980, 1, 1, 0, 0, 0)},
        {-6307971, At(2107, 12, 31, 23, 59, 58)},
        {0x585D68A3, At(2024, 2, 29, 13, 5, 6)},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(FileDateToDateTime(c.Packed), c.Time, 1e-9) << c.Packed;
}

TEST(FileDates, APackedValueOfNoDateIsRefused)
{
    // -1 sets every bit, which gives month 15 among other invalid fields.
    const std::int32_t refused[] = {
        0,                      // month 0, day 0
        0x01A10000,             // month 13
        0x005F0000,             // 31 February 1980
        0x00210000 | 24 << 11,  // 24:00
        0x00210000 | 30,        // second 60
        -1,
    };
    for (const std::int32_t packed : refused)
        EXPECT_THROW(FileDateToDateTime(packed), EConvertError) << packed;
}

class FileAgeTest : public ScratchFolderTest {
protected:
    // A file last changed at the given local time.
    std::string FileChangedAt(const std::string& Name, int Year, int Month, int Day, int Hour, int Minute, int Second)
    {
        const std::string file = Path(Name);
        std::ofstream(file) << "data";
        // A tm_isdst of -1 lets mktime decide daylight saving itself, so the result is the given
        // local wall time. The same value is used for both the access and the change time.
        std::tm local{};
        local.tm_year = Year - 1900;
        local.tm_mon = Month - 1;
        local.tm_mday = Day;
        local.tm_hour = Hour;
        local.tm_min = Minute;
        local.tm_sec = Second;
        local.tm_isdst = -1;
        const utimbuf times{std::mktime(&local), std::mktime(&local)};
        EXPECT_EQ(::utime(file.c_str(), &times), 0);
        return file;
    }
};

TEST_F(FileAgeTest, PacksTheLocalTimeOfTheLastChange)
{
    // 0x26E46B37 packs year 19 past 1980, month 7, day 4, hour 13 and minute 25, with 47 / 2 = 23
    // in the seconds field.
    EXPECT_EQ(FileAge(FileChangedAt("a.pls", 1999, 7, 4, 13, 25, 47)), 0x26E46B37);
    // 1975 is before the packable range, so FileAge gives -1, just as it does for a missing file
    // or a folder.
    EXPECT_EQ(FileAge(FileChangedAt("old.pls", 1975, 5, 1, 12, 0, 0)), -1);
    EXPECT_EQ(FileAge(Path("missing.pls")), -1);
    EXPECT_EQ(FileAge(Dir.string()), -1);
}

} // namespace
