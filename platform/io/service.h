// Small pieces the host platform's services share.
#pragma once

#include <cstdint>

namespace pf::io {

// Code that polls a service in a loop without yielding (a clock, the pad, an
// asynchronous read) would stop the virtual clock for good: nothing else
// runs and no event comes. After kFreePolls polls at one virtual time, each
// further poll delays the calling thread kPollStepUs, so such a loop sees
// time pass, as it would on the console.
inline constexpr int kFreePolls = 1000;
void PollGuard();

// Runs `reset` at the end of every run (registered once, whoever asks): a
// service's state lives for one run, as a module's does on the console.
void ResetAtRunEnd(void (*reset)());

}  // namespace pf::io
