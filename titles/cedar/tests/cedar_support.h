// Helpers of CEDAR's native-layer tests: the machine back at its start,
// the registers as a list, and tasks run by the real scheduler on kernel
// threads with a frame of the test's own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "titles/cedar/machine/machine.h"

namespace cedartest {

// The image, the registers, the I/O area, the task tables and threads
// and the frame state as at module start.
void ResetMachine();

// d0-d7, a0-a5, a7 and sr in one list, and a set of values for them that
// tells every register apart.
using Registers = std::array<uint32_t, 16>;
Registers ReadRegisters();
void WriteRegisters(const Registers& r);
Registers DistinctRegisters(uint32_t seed);

// A run of the scheduler: tasks (0-7) start at their routines; the frame
// counts, ticks the sleepers and ends the pass after `frames` frames. The
// log holds the lines the tasks and frames add.
struct SchedulerRun {
  explicit SchedulerRun(int f) : frames(f) {}
  int frames;
  std::function<void(int frame)> at_frame;  // before the tick
  std::function<void()> before;             // in the kernel run, before the tasks
  std::function<void()> after;              // and after them
};
std::vector<std::string>& Log();
int Frame();  // the frame under way, from 0
// Runs inside a kernel run: the semaphores, the machine as cedar_main
// leaves it before the scheduler, the tasks created, the scheduler run.
// The kernel run's status.
int RunScheduler(const std::vector<std::pair<int, CedarRoutine>>& tasks, const SchedulerRun& run);
// The object a placement left waiting to enter: +38 0, +8 4, the position,
// +11, +9, +35 and the entry routine at +44.
void ExpectWaiting(uint32_t o, uint16_t x, uint16_t y, uint8_t variant, uint8_t flags, uint8_t size, uint32_t entry);
// Inside a task: its own stack (a7), as a task sets it at its start.
void TaskStack(int n);
// Both pads sampled with their actuators ready, as the console's library
// starts them, so that motor commands are taken (cedar_pad_lib_stop ends
// it).
void StartPadsWithActuators();
// The sound ring's codes from its read place to its write place.
std::vector<uint16_t> SoundRing();
// Task calls with their arguments.
void Sleep(int frames);
void Wake(int n);
void Create(int n, CedarRoutine entry);
void Kill(int n);

}  // namespace cedartest
