#pragma once
// File dates packed the DOS way, in 32 bits of local time, as file lists and
// caches keep them:
//
//   bits 25-31  year - 1980 (1980..2107)
//   bits 21-24  month       bits 16-20  day
//   bits 11-15  hour        bits 5-10   minute      bits 0-4  second / 2
//
// The packed value is handed about as a signed 32-bit integer, so dates
// from 2044 on are negative numbers.

#include "platform/text/date_time.h"

#include <cstdint>
#include <string>

// The packed form of DateTime, its odd second and milliseconds dropped; 0
// for a time outside 1980..2107 (or not a number).
std::int32_t DateTimeToFileDate(TDateTime DateTime);

// The time FileDate packs; a packed value that names no valid date and time
// (month 0 or 13, hour 24, second 60...) raises EConvertError.
TDateTime FileDateToDateTime(std::int32_t FileDate);

// The packed local time of the last change of the file FileName; -1 when
// there is no such file (a folder is none) or its time lies outside
// 1980..2107.
std::int32_t FileAge(const std::string& FileName);
