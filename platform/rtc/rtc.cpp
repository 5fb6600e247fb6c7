// The real-time clock on the virtual clock.
#include "console/rtc.h"

#include <ctime>

#include "console/sysparam.h"
#include "platform/kern.h"
#include "platform/rtc_host.h"
#include "platform/sysparam_host.h"

namespace pf::rtc {
namespace {

constexpr uint64_t kUsPerSecond = 1000000;
constexpr uint64_t kUsPerDay = 86400 * kUsPerSecond;
// 1969 years of 365 days (718685) plus their 477 leap days.
constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01
// 3652059 days are 9999 years of 365 days plus 2424 leap days; the last tick is one short of year
// 10000.
constexpr uint64_t kMaxTick = (uint64_t(3652059)) * kUsPerDay - 1;  // 9999-12-31 23:59:59.999999

// The UTC tick at which the virtual clock reads 0; CurrentTick adds the time run since.
uint64_t g_start = kHeadlessStart;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the very end: January and February
  // belong to the year before.
  y -= m <= 2;
  // Division rounds towards 0, so negative years are shifted first to round down: year -1 gives
  // era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Day of the March-based year: March is month 0 and February month 11. For 1 April the month is
  // 1, and (153 + 2) / 5 + 1 - 1 = 31, the days of March.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. 1970-01-01 gives era 4 and doe 135080, together 719468,
  // so the result is 0.
  return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
  // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Undoes the month formula of DaysFromCivil: day 31 gives (155 + 2) / 153 = 1, which is April.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1..12, as it indexes the table; the callers see to that first.
int DaysIn(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

// The first bad field decides the error. Year and month come before the day because DaysIn needs
// them in range.
int Validate(const ScePspDateTime& t) {
  if (t.year < 1 || t.year > 9999) return sce_err::kRtcInvalidYear;
  if (t.month < 1 || t.month > 12) return sce_err::kRtcInvalidMonth;
  if (t.day < 1 || t.day > DaysIn(t.year, t.month)) return sce_err::kRtcInvalidDay;
  if (t.hour > 23) return sce_err::kRtcInvalidHour;
  if (t.minute > 59) return sce_err::kRtcInvalidMinute;
  if (t.second > 59) return sce_err::kRtcInvalidSecond;
  if (t.microsecond >= kUsPerSecond) return sce_err::kRtcInvalidMicrosecond;
  return 0;
}

// Minutes east of UTC, with an hour more under daylight saving: 540 with the flag set makes 600
// minutes.
int64_t LocalOffsetUs() {
  int minutes = sysparam::GetInt(PSP_SYSTEMPARAM_ID_INT_TIMEZONE) +
                (sysparam::GetInt(PSP_SYSTEMPARAM_ID_INT_DAYLIGHTSAVINGS) ? 60 : 0);
  return int64_t(minutes) * 60 * int64_t(kUsPerSecond);
}

// src + delta * unit on 64 bits: past either end the tick wraps around, as
// the console's sum does.
int AddWrapping(SceUInt64* dest, const SceUInt64* src, int64_t delta, uint64_t unit) {
  // The unsigned cast makes a negative delta wrap into a subtraction, where a signed overflow
  // would be undefined. The source is read before the result is stored, so both pointers may be
  // the same.
  if (!dest || !src) return sce_err::kInvalidPointer;
  *dest = *src + uint64_t(delta) * unit;
  return 0;
}

// Works on the calendar, unlike AddWrapping. On an error *dest keeps its old value.
int AddMonths(SceUInt64* dest, const SceUInt64* src, int64_t months) {
  if (!dest || !src) return sce_err::kInvalidPointer;
  ScePspDateTime t;
  if (!TickToDateTime(*src, t)) return sce_err::kInvalidValue;
  // Months counted from year 0: January 2008 is 24096, and one more gives 24097, which splits into
  // 2008 and remainder 1, February. January of year 1 is 12, the lowest index accepted.
  int64_t m = int64_t(t.year) * 12 + (t.month - 1) + months;
  if (m < 12) {
    *dest = 0;  // before year 1: the first tick
    return 0;
  }
  if (m >= 10000 * 12) return sce_err::kInvalidValue;
  t.year = uint16_t(m / 12);
  t.month = uint16_t(m % 12 + 1);
  // A day the new month lacks is cut, not carried over: 31 January 2008 plus a month is 29
  // February. Uncut, DateTimeToTick would refuse the date.
  if (t.day > DaysIn(t.year, t.month)) t.day = uint16_t(DaysIn(t.year, t.month));
  uint64_t out;
  if (!DateTimeToTick(t, out)) return sce_err::kInvalidValue;
  *dest = out;
  return 0;
}

}  // namespace

void SetStart(uint64_t utc_tick) { g_start = utc_tick; }

void UseWallClockStart() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  g_start = uint64_t(kDaysTo1970) * kUsPerDay + uint64_t(ts.tv_sec) * kUsPerSecond + uint64_t(ts.tv_nsec) / 1000;
  time_t now = ts.tv_sec;
  struct tm local;
  localtime_r(&now, &local);
  // A negative tm_isdst means unknown and counts as no daylight saving.
  int dst = local.tm_isdst > 0 ? 1 : 0;
  sysparam::SetInt(PSP_SYSTEMPARAM_ID_INT_DAYLIGHTSAVINGS, dst);
  // tm_gmtoff already includes the daylight hour, which LocalOffsetUs adds again from the flag, so
  // it is taken out here: two hours ahead in summer is stored as 60 minutes and the flag.
  sysparam::SetInt(PSP_SYSTEMPARAM_ID_INT_TIMEZONE, int(local.tm_gmtoff / 60) - dst * 60);
}

uint64_t CurrentTick() { return g_start + kern::Now(); }

// An offset that leads below tick 0 wraps to a huge tick, which TickToDateTime refuses.
uint64_t LocalTick(uint64_t utc_tick) { return uint64_t(int64_t(utc_tick) + LocalOffsetUs()); }

// Should the conversion be refused, the zeroed struct is what comes back.
ScePspDateTime StartLocalTime() {
  ScePspDateTime t{};
  TickToDateTime(LocalTick(g_start), t);
  return t;
}

// Leaves `out` untouched when the tick lies past year 9999.
bool TickToDateTime(uint64_t tick, ScePspDateTime& out) {
  if (tick > kMaxTick) return false;
  int64_t days = int64_t(tick / kUsPerDay);
  uint64_t rest = tick % kUsPerDay;
  int64_t y;
  unsigned m, d;
  CivilFromDays(days - kDaysTo1970, y, m, d);
  out.year = uint16_t(y);
  out.month = uint16_t(m);
  out.day = uint16_t(d);
  out.hour = uint16_t(rest / (3600 * kUsPerSecond));
  out.minute = uint16_t(rest / (60 * kUsPerSecond) % 60);
  out.second = uint16_t(rest / kUsPerSecond % 60);
  out.microsecond = uint32_t(rest % kUsPerSecond);
  return true;
}

// The inverse of TickToDateTime; an invalid date is refused before `out` is written.
bool DateTimeToTick(const ScePspDateTime& t, uint64_t& out) {
  if (Validate(t) != 0) return false;
  int64_t days = DaysFromCivil(t.year, t.month, t.day) + kDaysTo1970;
  out = uint64_t(days) * kUsPerDay + ((uint64_t(t.hour) * 60 + t.minute) * 60 + t.second) * kUsPerSecond +
        t.microsecond;
  return true;
}

}  // namespace pf::rtc

using namespace pf::rtc;

SceUInt32 sceRtcGetTickResolution() { return 1000000; }

int sceRtcGetCurrentTick(SceUInt64* tick) {
  if (!tick) return sce_err::kInvalidPointer;
  *tick = CurrentTick();
  return 0;
}

// The offset comes from the caller and is applied to UTC; the system's time-zone parameters play
// no part.
int sceRtcGetCurrentClock(ScePspDateTime* time, int tz_minutes) {
  if (!time) return sce_err::kInvalidPointer;
  int64_t t = int64_t(CurrentTick()) + int64_t(tz_minutes) * 60000000;
  if (t < 0 || !TickToDateTime(uint64_t(t), *time)) return sce_err::kInvalidValue;
  return 0;
}

int sceRtcGetCurrentClockLocalTime(ScePspDateTime* time) {
  if (!time) return sce_err::kInvalidPointer;
  return TickToDateTime(LocalTick(CurrentTick()), *time) ? 0 : sce_err::kInvalidValue;
}

// Any bad field gives the same kInvalidValue and leaves *tick alone; sceRtcCheckValid tells which
// field it is.
int sceRtcGetTick(const ScePspDateTime* time, SceUInt64* tick) {
  if (!time || !tick) return sce_err::kInvalidPointer;
  uint64_t t;
  if (!DateTimeToTick(*time, t)) return sce_err::kInvalidValue;
  *tick = t;
  return 0;
}

int sceRtcSetTick(ScePspDateTime* time, const SceUInt64* tick) {
  if (!time || !tick) return sce_err::kInvalidPointer;
  return TickToDateTime(*tick, *time) ? 0 : sce_err::kInvalidValue;
}

int sceRtcConvertUtcToLocalTime(const SceUInt64* utc, SceUInt64* local) {
  if (!utc || !local) return sce_err::kInvalidPointer;
  *local = LocalTick(*utc);
  return 0;
}

// Uses the offset in force now, not one belonging to the date converted.
int sceRtcConvertLocalTimeToUTC(const SceUInt64* local, SceUInt64* utc) {
  if (!utc || !local) return sce_err::kInvalidPointer;
  *utc = uint64_t(int64_t(*local) - LocalOffsetUs());
  return 0;
}

int sceRtcCheckValid(const ScePspDateTime* time) {
  if (!time) return sce_err::kInvalidPointer;
  return Validate(*time);
}

// A tick is one microsecond, hence the same unit as sceRtcTickAddMicroseconds.
int sceRtcTickAddTicks(SceUInt64* dest, const SceUInt64* src, SceInt64 ticks) {
  return AddWrapping(dest, src, ticks, 1);
}
int sceRtcTickAddMicroseconds(SceUInt64* dest, const SceUInt64* src, SceInt64 us) {
  return AddWrapping(dest, src, us, 1);
}
int sceRtcTickAddSeconds(SceUInt64* dest, const SceUInt64* src, SceInt64 seconds) {
  return AddWrapping(dest, src, seconds, kUsPerSecond);
}
int sceRtcTickAddMinutes(SceUInt64* dest, const SceUInt64* src, SceInt64 minutes) {
  return AddWrapping(dest, src, minutes, 60 * kUsPerSecond);
}
int sceRtcTickAddHours(SceUInt64* dest, const SceUInt64* src, int hours) {
  return AddWrapping(dest, src, hours, 3600 * kUsPerSecond);
}
int sceRtcTickAddDays(SceUInt64* dest, const SceUInt64* src, int days) {
  return AddWrapping(dest, src, days, kUsPerDay);
}
int sceRtcTickAddWeeks(SceUInt64* dest, const SceUInt64* src, int weeks) {
  return AddWrapping(dest, src, weeks, 7 * kUsPerDay);
}
int sceRtcTickAddMonths(SceUInt64* dest, const SceUInt64* src, int months) {
  return AddMonths(dest, src, months);
}
// Widened before the multiplication, so a large year count cannot overflow an int. 29 February
// 2008 plus a year lands on 28 February 2009.
int sceRtcTickAddYears(SceUInt64* dest, const SceUInt64* src, int years) {
  return AddMonths(dest, src, int64_t(years) * 12);
}

int sceRtcCompareTick(const SceUInt64* a, const SceUInt64* b) {
  if (!a || !b) return sce_err::kInvalidPointer;
  return *a < *b ? -1 : *a > *b ? 1 : 0;
}

int sceRtcIsLeapYear(int year) { return Leap(year) ? 1 : 0; }

// No upper limit on the year here, unlike Validate.
int sceRtcGetDaysInMonth(int year, int month) {
  if (year < 1 || month < 1 || month > 12) return sce_err::kInvalidValue;
  return DaysIn(year, month);
}

// Out-of-range dates are not refused but carried over, the console's way:
// the year is taken unsigned, month 0 counts as August, months past
// December go on from it in a repeating 31/31/30/31/30-day pattern, and
// days count on from the month's first (day 0 is the day before it).
int sceRtcGetDayOfWeek(int year, int month, int day) {
  int64_t extra = 0;
  uint32_t m = uint32_t(month);
  if (m == 0) m = 8;
  if (m > 12) {
    static constexpr int kPattern[5] = {31, 31, 30, 31, 30};
    // Month 573 lies 561 past December: 112 rounds of 153 days and one month of 31 make 17167
    // days, counted from 1 December.
    const uint64_t rest = m - 12;
    extra = int64_t(rest / 5) * (31 * 3 + 30 * 2);
    for (uint64_t i = 0; i < rest % 5; ++i) extra += kPattern[i];
    m = 12;
  }
  const int64_t days = DaysFromCivil(int64_t(uint32_t(year)), m, 1) + (day - 1) + extra;
  // The remainder can be as low as -6, so 11 (4 for the Thursday, 7 to stay positive) is added:
  // day -1 gives 10 % 7 = 3, a Wednesday.
  return int(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
}
