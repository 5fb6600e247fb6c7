/*
 * Drives the emulated machine for tests: it clears shared state, loads registers and runs tasks
 * under the scheduler with a scripted frame routine. RunScheduler copies the run's settings into
 * globals, because the frame hook takes no arguments, and TestFrame then logs and counts frames
 * until it tells the scheduler to end. The small task wrappers pass arguments in d0 and a0, as the
 * machine routines expect, so they overwrite those registers.
 */
#include "titles/cedar/tests/cedar_support.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/kern.h"
#include "shell/input/pad_step.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/controller.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/machine/tasks.h"

namespace cedartest {
namespace {

std::vector<std::string> g_log;
int g_frame = 0;
SchedulerRun g_run{0};

void TestFrame() {
  if (g_run.at_frame) g_run.at_frame(g_frame);
  g_log.push_back("frame " + std::to_string(g_frame));
  cedar_task_tick_sleepers();
  // With frames = 3, the call for frame 2 sets the state to 2; if calls still keep coming, the
  // sixth stops the run below.
  if (++g_frame >= g_run.frames) cedar_scheduler_state = 2;
  // Without a runnable task the scheduler would go on forever.
  if (g_frame > g_run.frames + 2) pf::kern::StopRun(0);
}

}  // namespace

// Leaves the log, frame count and run settings alone; RunScheduler restarts those.
void ResetMachine() {
  std::memset(cedar_image(), 0, kCedarImageBytes);
  std::memset(&cedar_io_block, 0, sizeof cedar_io_block);
  cedar_cpu = CedarCpuState{};
  cedar_tasks_reset_for_tests();
  cedar_frame_reset_for_tests();
  cedar_gfx_banks_reset_for_tests();
  cedar_gfx_stream_reset_for_tests();
  cedar_music_kind = kMusicNone;
  cedar_cd_fade_count = 0;
}

Registers ReadRegisters() {
  const CedarCpuState& c = cedar_cpu;
  return {c.d0, c.d1, c.d2, c.d3, c.d4, c.d5, c.d6, c.d7, c.a0, c.a1, c.a2, c.a3, c.a4, c.a5, c.a7, c.sr};
}

// Takes the order ReadRegisters gives: d0 to d7, a0 to a5, a7, sr. a6 is not carried, so it keeps
// its value.
void WriteRegisters(const Registers& r) {
  CedarCpuState& c = cedar_cpu;
  uint32_t* regs[15] = {&c.d0, &c.d1, &c.d2, &c.d3, &c.d4, &c.d5, &c.d6, &c.d7,
                        &c.a0, &c.a1, &c.a2, &c.a3, &c.a4, &c.a5, &c.a7};
  for (int i = 0; i < 15; ++i) *regs[i] = r[size_t(i)];
  c.sr = uint16_t(r[15]);
}

Registers DistinctRegisters(uint32_t seed) {
  Registers r{};
  // Seed 1 gives 0x01010101, 0x12121212 and so on up to 0xDEDEDEDE in a5, so a swapped register
  // shows.
  for (size_t i = 0; i < 14; ++i) r[i] = seed * 0x01010101u + uint32_t(i) * 0x11111111u;
  // a7 must point into work RAM, since code under test may push.
  r[14] = cedar_wram(0x1000);
  r[15] = 0x0000;
  return r;
}

std::vector<std::string>& Log() { return g_log; }
int Frame() { return g_frame; }

int RunScheduler(const std::vector<std::pair<int, CedarRoutine>>& tasks, const SchedulerRun& run) {
  g_log.clear();
  g_frame = 0;
  g_run = run;
  return shelltest::RunInKernel([&tasks] {
    if (g_run.before) g_run.before();
    cedar_task_semas_create();
    cedar_scheduler_frame = TestFrame;
    // Interrupt mask 7 holds while the tasks are created; 0x2000 below lowers it to 0, still in
    // supervisor mode.
    cedar_cpu.sr = 0x2700;
    cedar_cpu.ssp = cedar_cpu.a7 = cedar_image_addr(kCedarInitialSsp);
    cedar_cpu.usp = cedar_image_addr(kCedarInitialUsp);
    for (const auto& [n, entry] : tasks) Create(n, entry);
    cedar_set_sr(0x2000);
    cedar_current_thread_word = 0;
    cedar_task_scheduler();
    cedar_task_threads_end();
    if (g_run.after) g_run.after();
  });
}

void ExpectWaiting(uint32_t o, uint16_t x, uint16_t y, uint8_t variant, uint8_t flags, uint8_t size, uint32_t entry) {
  EXPECT_EQ(rd8(o + 38), 0u);
  EXPECT_EQ(rd8(o + 8), 4u);
  EXPECT_EQ(rd16(o + 2), x);
  EXPECT_EQ(rd16(o + 6), y);
  EXPECT_EQ(rd8(o + 11), variant);
  EXPECT_EQ(rd8(o + 9), flags);
  EXPECT_EQ(rd8(o + 35), size);
  EXPECT_EQ(rd32(o + 44), entry);
}

// Stacks lie 0x80 bytes apart: task 3 starts 0x180 above task 0.
void TaskStack(int n) { cedar_cpu.a7 = cedar_wram(kWrTask0Stack + 0x80 * uint32_t(n)); }

void Sleep(int frames) {
  cedar_cpu.d0 = uint32_t(frames);
  cedar_task_sleep();
}

void Wake(int n) {
  cedar_cpu.d0 = uint32_t(n);
  cedar_task_wake();
}

void Create(int n, CedarRoutine entry) {
  cedar_cpu.d0 = uint32_t(n);
  cedar_cpu.a0 = cedar_routine_addr(entry);
  cedar_task_create();
}

void Kill(int n) {
  cedar_cpu.d0 = uint32_t(n);
  cedar_task_kill();
}

void StartPadsWithActuators() {
  // Static, since the pad library is handed their addresses.
  static PadBuffer pads[2];
  static uint8_t actuators[2][4];
  pad_layer_reset();
  cedar_pad_lib_init(&pads[0], &pads[1], actuators[0], actuators[1]);
  shelltest::SamplePad(0);
  UpdatePadInput();
  cedar_pad_update();
}

std::vector<uint16_t> SoundRing() {
  std::vector<uint16_t> codes;
  // Indices are byte offsets wrapping at 32: read 30 and write 2 yield the words at 30 and 0.
  // Equal indices mean empty, and nothing is consumed.
  for (uint32_t at = rd16(cedar_wram(kWrRingRead)); at != rd16(cedar_wram(kWrRingWrite)); at = (at + 2) % 32) {
    codes.push_back(uint16_t(rd16(cedar_wram(kWrRing) + at)));
  }
  return codes;
}

}  // namespace cedartest
