// Real-time clock: ticks are microseconds since 0001-01-01 00:00:00.
//
// Our declarations, with the call names, records and results the modules use.
// The clock runs on the kernel's virtual clock; where it starts is the host's
// choice (platform/rtc_host.h).
#pragma once

#include <cstddef>

#include "console/errors.h"
#include "console/types.h"

// The console's date-time record (16 bytes).
struct ScePspDateTime {
  uint16_t year;
  uint16_t month;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint32_t microsecond;
};
static_assert(sizeof(ScePspDateTime) == 16);
static_assert(offsetof(ScePspDateTime, microsecond) == 12);

namespace sce_err {
// sceRtcCheckValid results: which field is out of range.
inline constexpr int32_t kRtcInvalidYear = -1;
inline constexpr int32_t kRtcInvalidMonth = -2;
inline constexpr int32_t kRtcInvalidDay = -3;
inline constexpr int32_t kRtcInvalidHour = -4;
inline constexpr int32_t kRtcInvalidMinute = -5;
inline constexpr int32_t kRtcInvalidSecond = -6;
inline constexpr int32_t kRtcInvalidMicrosecond = -7;
}  // namespace sce_err

SceUInt32 sceRtcGetTickResolution();  // ticks per second: 1,000,000
int sceRtcGetCurrentTick(SceUInt64* tick);                     // UTC
int sceRtcGetCurrentClock(ScePspDateTime* time, int tz_minutes);
int sceRtcGetCurrentClockLocalTime(ScePspDateTime* time);

int sceRtcGetTick(const ScePspDateTime* time, SceUInt64* tick);
int sceRtcSetTick(ScePspDateTime* time, const SceUInt64* tick);
int sceRtcConvertUtcToLocalTime(const SceUInt64* utc, SceUInt64* local);
int sceRtcConvertLocalTimeToUTC(const SceUInt64* local, SceUInt64* utc);
int sceRtcCheckValid(const ScePspDateTime* time);  // 0 or the first bad field

int sceRtcTickAddTicks(SceUInt64* dest, const SceUInt64* src, SceInt64 ticks);
int sceRtcTickAddMicroseconds(SceUInt64* dest, const SceUInt64* src, SceInt64 us);
int sceRtcTickAddSeconds(SceUInt64* dest, const SceUInt64* src, SceInt64 seconds);
int sceRtcTickAddMinutes(SceUInt64* dest, const SceUInt64* src, SceInt64 minutes);
int sceRtcTickAddHours(SceUInt64* dest, const SceUInt64* src, int hours);
int sceRtcTickAddDays(SceUInt64* dest, const SceUInt64* src, int days);
int sceRtcTickAddWeeks(SceUInt64* dest, const SceUInt64* src, int weeks);
int sceRtcTickAddMonths(SceUInt64* dest, const SceUInt64* src, int months);
int sceRtcTickAddYears(SceUInt64* dest, const SceUInt64* src, int years);
int sceRtcCompareTick(const SceUInt64* a, const SceUInt64* b);  // -1, 0, 1

int sceRtcIsLeapYear(int year);                          // 1 or 0
int sceRtcGetDaysInMonth(int year, int month);           // or kInvalidValue
int sceRtcGetDayOfWeek(int year, int month, int day);    // 0 Sunday .. 6 Saturday
