// The real-time clock's side for the host.
//
// The clock is the kernel's virtual clock plus a start tick. Headless runs
// start at kHeadlessStart (2008-04-01 09:00:00 UTC), so they are repeatable;
// a run with a window starts at the wall date. Local time is UTC plus the
// time-zone and daylight-saving system parameters (0 and 0 unless the host
// sets them).
#pragma once

#include <cstdint>

#include "console/rtc.h"

namespace pf::rtc {

// Ticks (microseconds since 0001-01-01) of 2008-04-01 09:00:00.
inline constexpr uint64_t kHeadlessStart = 63342637200000000ull;

// The tick (UTC) at virtual time 0.
void SetStart(uint64_t utc_tick);
// The wall date now; also sets the time-zone parameters from the host's.
void UseWallClockStart();
uint64_t CurrentTick();    // UTC tick now
uint64_t LocalTick(uint64_t utc_tick);

// The run's start as a local date-time (file dates on the disc and stick).
ScePspDateTime StartLocalTime();

// Calendar arithmetic shared with the other services.
bool TickToDateTime(uint64_t tick, ScePspDateTime& out);
bool DateTimeToTick(const ScePspDateTime& dt, uint64_t& out);

}  // namespace pf::rtc
