// The disc drive's side for the host and tests.
//
// The drive holds a disc and is ready (state PRESENT | INITED | READY) unless
// a test scripts otherwise. Scripts apply to the next activation, or at once
// when given while the drive is ready.
#pragma once

namespace pf::umd {

// The drive reports "present, initialising" for the next `polls` state
// checks, then becomes ready and wakes the threads that wait for it. Each
// sceUmdGetDriveStat is a check, and so is every 10 ms of virtual time a
// thread spends waiting for a state, so a waiter alone still sees the drive
// come up.
void ScriptNotReady(int polls);

// The next `count` sceUmdActivate calls fail with `error`.
void ScriptActivateFailures(int count, int error);

// Takes the disc out (or puts it back): the state becomes NOT_PRESENT.
void SetDiscPresent(bool present);

// Whether disc files can be opened now.
bool DiscReady();

// Back to a ready drive with no scripts (also done at the end of each run).
void Reset();

// Interval at which a waiting thread checks the drive again.
inline constexpr unsigned kWaitCheckUs = 10000;

}  // namespace pf::umd
