// The core's tests run the program's core (objects/, flow/, sound/) with
// these neighbours in place of the stand-ins: every routine of
// neighbours.h (and the program routines objects.h names) adds its name to
// a log and runs the test's hook for it, if any.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace coretest {

// The calls since the last Reset, in order.
std::vector<std::string>& Calls();
// The calls whose names are in `names`, in order.
std::vector<std::string> CallsOf(const std::vector<std::string>& names);
// What the named routine does besides being logged (a hook set again
// replaces the last).
void Hook(const std::string& name, std::function<void()> hook);
// Logs a call of the named routine and runs its hook.
void Called(const char* name);
// No calls, no hooks; the machine as at module start.
void Reset();

}  // namespace coretest
