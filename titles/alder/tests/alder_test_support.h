// Helpers of ALDER's tests: a console thread with the work RAM as the game
// sees it, a temporary disc with ALDER's sound files, and the queue of
// sound commands the bridge records.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "service_test.h"
#include "titles/alder/alder.h"
#include "titles/alder/board/alder_task.h"
#include "translate68k/runtime/task_thread.h"

namespace aldertest {

// The program's memory as the game entry leaves it: zeroed, a5 at the work
// RAM, the demonstration sounds on.
inline void FreshMachine() {
  std::memset(WorkRam68k, 0, kWorkRam68kSize);
  std::memset(BoardIoArea, 0, kBoardIoSize);
  cpu = CpuState{};
  cpu.a5 = WorkRamAddr(kWorkRamWindow);
  wr8(cpu.a5 + 0x82d9, 1);
}

// ---- A body run as task slot 0 of ALDER's table ------------------------------

inline std::function<void()> g_task_body;
inline int g_task_done_frame;
inline int g_frame;  // rendered frames since the task started

inline void TaskEntry() {
  g_task_body();
  g_task_done_frame = g_frame;
  alder_task_end();
}

// Runs `body` as a task of ALDER's table for up to `frames` rendered frames
// (the kernel runs on the test's thread meanwhile).
inline void RunAsTask(std::function<void()> body, int frames) {
  g_task_body = std::move(body);
  g_task_done_frame = -1;
  EXPECT_EQ(svctest::RunOnThread([&] {
              task_thread_reset();
              alder_task_table_clear();
              for (int n = 0; n < kTaskSlots; ++n) alder_task_slot(n).stack_top = WorkRamAddr(0x1c100 + 0x100 * n);
              cpu.d0 = 0;
              cpu.a0 = Addr(reinterpret_cast<const void*>(&TaskEntry));
              alder_task_create();
              for (g_frame = 0; g_frame < frames && g_task_done_frame < 0; ++g_frame) {
                alder_task_frame_tick();
                alder_task_sweep();
                sceKernelDelayThread(16000);
              }
              pf::kern::StopRun(0);
            }),
            0);
}

// ALDER's sound files on the test's disc.
inline void PutSoundFiles(const svctest::Roots& roots) {
  const std::string dir = roots.disc() + "/PSP_GAME/USRDIR/ALDER/PSX_DATA";
  std::filesystem::create_directories(dir);
  for (const char* f : {"BGM.DAT", "SE.DAT"}) {
    std::filesystem::copy_file(std::string(ALDER_SOUND_DIR) + "/" + f, dir + "/" + f);
  }
}

// Entry n of the sound-command queue: {command, d2, d3}.
struct QueuedCommand {
  uint32_t command, d2, d3;
};
inline QueuedCommand Queued(uint32_t n) {
  const uint32_t at = WorkRamAddr(0x37000) + 16 * n;
  return {rd32(at), rd32(at + 4), rd32(at + 8)};
}

}  // namespace aldertest
