// The real-time clock: driven by the virtual clock from a fixed start, and
// its calendar arithmetic.
#include <gtest/gtest.h>

#include "console/display.h"
#include "console/kernel.h"
#include "console/rtc.h"
#include "console/sysparam.h"
#include "platform/rtc_host.h"
#include "platform/sysparam_host.h"
#include "service_test.h"

namespace {

using svctest::RunOnThread;

// Checks nothing, so the tests can also build dates that do not exist, such as 29 February 2007.
ScePspDateTime Dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
  return ScePspDateTime{uint16_t(y), uint16_t(mo), uint16_t(d), uint16_t(h), uint16_t(mi), uint16_t(s), uint32_t(us)};
}

bool Same(const ScePspDateTime& a, const ScePspDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second && a.microsecond == b.microsecond;
}

TEST(Rtc, LocalTimeAdvancesWithVerticalBlanksFromTheFixedStart) {
  RunOnThread([] {
    ScePspDateTime t;
    ASSERT_EQ(sceRtcGetCurrentClockLocalTime(&t), 0);
    // Local time equals the UTC start here, so the run begins with no zone offset; the table in
    // the next test ties kHeadlessStart to the same 9:00.
    EXPECT_TRUE(Same(t, Dt(2008, 4, 1, 9, 0, 0)));
    SceUInt64 start;
    sceRtcGetCurrentTick(&start);
    EXPECT_EQ(start, pf::rtc::kHeadlessStart);
    // A blank comes every 1001/60000 s, so 600 of them take 10010000 us. That is 10 s and the
    // 10000 us expected below.
    for (int i = 0; i < 600; ++i) sceDisplayWaitVblankStart();  // 10.01 s
    sceRtcGetCurrentClockLocalTime(&t);
    EXPECT_TRUE(Same(t, Dt(2008, 4, 1, 9, 0, 10, 10000)));
    SceUInt64 now;
    sceRtcGetCurrentTick(&now);
    EXPECT_EQ(now - start, 10010000u);
    // Local time follows the time-zone parameters.
    pf::sysparam::SetInt(PSP_SYSTEMPARAM_ID_INT_TIMEZONE, 9 * 60);
    pf::sysparam::SetInt(PSP_SYSTEMPARAM_ID_INT_DAYLIGHTSAVINGS, 1);
    sceRtcGetCurrentClockLocalTime(&t);
    // 9:00 UTC plus 540 minutes of zone and 60 of daylight saving.
    EXPECT_EQ(t.hour, 19);
    // Counts from UTC whatever the zone parameters just set: 9:00 less an hour is 8.
    sceRtcGetCurrentClock(&t, -60);
    EXPECT_EQ(t.hour, 8);
  });
}

TEST(Rtc, DatesAndTicksConvertBothWays) {
  struct Case {
    ScePspDateTime dt;
    SceUInt64 tick;
  };
  // The ends of the conversion's arithmetic: tick 0, the 719162 days up to 1970, the headless
  // start, and the last microsecond of a leap day in a century year that divides by 400.
  for (const Case& c : {Case{Dt(1, 1, 1), 0}, Case{Dt(1970, 1, 1), 62135596800000000ull},
                        Case{Dt(2008, 4, 1, 9), pf::rtc::kHeadlessStart},
                        Case{Dt(2000, 2, 29, 23, 59, 59, 999999), 63087465599999999ull}}) {
    // Starts at 1 so that the row expecting 0 fails if nothing is written.
    SceUInt64 tick = 1;
    EXPECT_EQ(sceRtcGetTick(&c.dt, &tick), 0);
    EXPECT_EQ(tick, c.tick);
    ScePspDateTime back{};
    EXPECT_EQ(sceRtcSetTick(&back, &c.tick), 0);
    EXPECT_TRUE(Same(back, c.dt)) << back.year << "-" << back.month << "-" << back.day;
  }
  // 2007 is no leap year. The check names the faulty field, while the conversion answers with the
  // general error.
  ScePspDateTime bad = Dt(2007, 2, 29);
  SceUInt64 tick;
  EXPECT_EQ(sceRtcCheckValid(&bad), sce_err::kRtcInvalidDay);
  EXPECT_EQ(sceRtcGetTick(&bad, &tick), sce_err::kInvalidValue);
  bad = Dt(2007, 13, 1);
  EXPECT_EQ(sceRtcCheckValid(&bad), sce_err::kRtcInvalidMonth);
}

TEST(Rtc, ArithmeticAndTheCalendar) {
  // The last day of a long month in a leap year, where adding a month and adding 30 days come out
  // differently.
  ScePspDateTime jan31 = Dt(2008, 1, 31, 12);
  SceUInt64 t, out;
  sceRtcGetTick(&jan31, &t);
  ScePspDateTime r;
  EXPECT_EQ(sceRtcTickAddMonths(&out, &t, 1), 0);
  sceRtcSetTick(&r, &out);
  EXPECT_TRUE(Same(r, Dt(2008, 2, 29, 12)));  // the day is cut to the month
  // A fixed length of 30 days: 29 lead to 29 February, one more to 1 March.
  EXPECT_EQ(sceRtcTickAddDays(&out, &t, 30), 0);
  sceRtcSetTick(&r, &out);
  EXPECT_TRUE(Same(r, Dt(2008, 3, 1, 12)));
  EXPECT_EQ(sceRtcTickAddYears(&out, &t, -1), 0);
  sceRtcSetTick(&r, &out);
  EXPECT_TRUE(Same(r, Dt(2007, 1, 31, 12)));
  SceUInt64 zero = 0;
  EXPECT_EQ(sceRtcCompareTick(&zero, &t), -1);
  EXPECT_EQ(sceRtcGetDayOfWeek(2008, 4, 1), 2);  // a Tuesday
  // This date lies 719162 days before 1970, so it exercises the negative remainder: -3 + 11 = 8,
  // and 8 % 7 = 1.
  EXPECT_EQ(sceRtcGetDayOfWeek(1, 1, 1), 1);     // a Monday
  EXPECT_EQ(sceRtcGetDaysInMonth(2000, 2), 29);
  // 1900 divides by 100 but not by 400, so it has no leap day, unlike 2000 above.
  EXPECT_EQ(sceRtcGetDaysInMonth(1900, 2), 28);
  EXPECT_EQ(sceRtcIsLeapYear(2008), 1);
}

// Additions of a fixed length are sums on 64 bits, wrapping at either end;
// months and years go by the calendar, and before year 1 give tick 0.
TEST(Rtc, TickAdditionsGiveTheConsolesSums) {
  // The odd 445 us show whether an addition keeps the time below the second.
  constexpr SceUInt64 kEpochPlus445 = 62135596800000445ull;  // 1970-01-01 00:00:00.000445
  struct Case {
    const char* what;
    // One signature for the whole table. The functions that take an int count are wrapped in
    // lambdas without captures, which convert to this pointer type.
    int (*add)(SceUInt64*, const SceUInt64*, SceInt64);
    SceUInt64 from;
    SceInt64 amount;
    SceUInt64 want;
  };
  // Two rows traced: 2000 months back from January 1970 is index 23640 - 2000 = 21640, May 1803.
  // 2000 years back is index -360, below the 12 of January in year 1, hence tick 0. The wrapping
  // day row starts one tick short of 2^64, so it ends one short of a day.
  const Case cases[] = {
      {"ticks back to 0", sceRtcTickAddTicks, kEpochPlus445, -SceInt64(kEpochPlus445), 0},
      {"ticks doubled", sceRtcTickAddTicks, kEpochPlus445, SceInt64(kEpochPlus445), 124271193600000890ull},
      {"ticks below 0 wrap", sceRtcTickAddTicks, 0, -1, ~SceUInt64{0}},
      {"microseconds", sceRtcTickAddMicroseconds, kEpochPlus445, -2000, 62135596799998445ull},
      {"seconds", sceRtcTickAddSeconds, kEpochPlus445, -2000, 62135594800000445ull},
      {"minutes", sceRtcTickAddMinutes, kEpochPlus445, 2000, 62135716800000445ull},
      {"hours", [](SceUInt64* d, const SceUInt64* s, SceInt64 n) { return sceRtcTickAddHours(d, s, int(n)); },
       kEpochPlus445, -2000, 62128396800000445ull},
      {"weeks", [](SceUInt64* d, const SceUInt64* s, SceInt64 n) { return sceRtcTickAddWeeks(d, s, int(n)); },
       kEpochPlus445, 2000, 63345196800000445ull},
      {"days past the end wrap", [](SceUInt64* d, const SceUInt64* s, SceInt64 n) { return sceRtcTickAddDays(d, s, int(n)); },
       ~SceUInt64{0}, 1, 86400000000ull - 1},
      {"months back", [](SceUInt64* d, const SceUInt64* s, SceInt64 n) { return sceRtcTickAddMonths(d, s, int(n)); },
       kEpochPlus445, -2000, 56875910400000445ull},
      {"months on", [](SceUInt64* d, const SceUInt64* s, SceInt64 n) { return sceRtcTickAddMonths(d, s, int(n)); },
       kEpochPlus445, 2000, 67395110400000445ull},
      {"years before year 1", [](SceUInt64* d, const SceUInt64* s, SceInt64 n) { return sceRtcTickAddYears(d, s, int(n)); },
       kEpochPlus445, -2000, 0},
      {"years on", [](SceUInt64* d, const SceUInt64* s, SceInt64 n) { return sceRtcTickAddYears(d, s, int(n)); },
       kEpochPlus445, 2000, 125249500800000445ull},
  };
  for (const Case& c : cases) {
    // Preset to 1, a value no row wants, so a function that stores nothing is caught.
    SceUInt64 out = 1;
    EXPECT_EQ(c.add(&out, &c.from, c.amount), 0) << c.what;
    EXPECT_EQ(out, c.want) << c.what;
  }
}

// Out-of-range months and days are carried over as the console does
// (0 = Sunday).
TEST(Rtc, DayOfWeekCarriesOutOfRangeMonthsAndDaysOver) {
  struct Case {
    int year, month, day;
    int want;
  };
  // Month 0 of 2000 stands for August and day 0 for the day before its first, so {2000, 0, 0} is
  // 31 July, a Monday. Day 2458 of January lies 2457 days, exactly 351 weeks, past the 1st, and so
  // falls on the same Saturday.
  const Case cases[] = {
      {2010, 4, 27, 2},    {166970016, 1024, 0, 3}, {2000, 0, 0, 1},      {2000, 1, 0, 5},
      {2000, 573, 0, 0},   {2000, 1, 2458, 6},      {2000, 4587, 2458, 0}, {2001, 0, 0, 2},
      {2001, 1, 0, 0},     {2001, 573, 0, 1},       {2001, 1, 2458, 1},    {2001, 4587, 2458, 1},
  };
  for (const Case& c : cases) {
    // The message gives the date as passed in, before any carrying over, so a failing row can be
    // found in the table.
    EXPECT_EQ(sceRtcGetDayOfWeek(c.year, c.month, c.day), c.want) << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
