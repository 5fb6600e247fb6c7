// What DAMSON's tests on a small disc share: the data files' name table
// bound over a disc of the test's own, the program areas registered, every
// program-data load noted, and game tasks run under a main loop's
// schedules.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "portlayer/psx_files.h"
#include "shell/tests/support.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace damsontest {

// The works put on the effect layers' lists since the last reset.
inline int ListedEffects() {
  int n = 0;
  for (uint8_t c : draw_lists.effect_counts) n += c;
  return n;
}

// An effect work of `routine` taken from the pool, fresh and active.
inline WorkRecord* MakeEffect(uint8_t routine, uint8_t type = 0) {
  WorkRecord* w = eff_alloc();
  *w = WorkRecord{};
  w->draw_kind = kDrawEffect;
  w->active = 1;
  w->routine_no = routine;
  w->kind = type;
  return w;
}

// The game's records as a fresh start leaves them.
inline void ResetGameRecords() {
  const uint16_t layer_mask = game_state.layer_mask;
  game_state = GameState{};
  game_state.layer_mask = layer_mask;
  stage_state = StageState{};
  round_state = RoundState{};
  round_end = RoundEndRecord{};
  game_settings = GameSettings{};
  stage_work_clear();
}

// Runs `body` in game task 0 for `frames` frames; script[f] is side 0's new
// presses on frame f, and `before` (when given) is told each frame's number
// after the script's presses are set and before the frame runs. True when the body returned within them.
inline bool RunFrames(std::function<void()> body, int frames, std::map<int, uint16_t> script,
                      const std::function<void(int)>& before = {}) {
  static std::function<void()> current;
  static bool finished;
  current = std::move(body);
  finished = false;
  EXPECT_EQ(shelltest::RunInKernel([&] {
              gtask_init();
              gtask_start(0, [] {
                current();
                finished = true;
                gtask_wait(100000);
              });
              for (int f = 0; f < frames && !finished; ++f) {
                const auto at = script.find(f);
                pad_states[0].pressed = at != script.end() ? at->second : 0;
                pad_states[1].pressed = 0;
                if (before) before(f);
                gtask_schedule();
              }
              gtask_kill_all();
            }),
            0);
  pad_states[0].pressed = 0;
  return finished;
}

inline const std::string kDataRoot = "PSP_GAME/USRDIR/KVX/PSX_DATA/";

class DiscFixture : public ::testing::Test {
 protected:
  DiscFixture() {
    psx_files_bind(&kPsxDataNameTable);
    shelltest::RunInKernel([] { program_memory_register(); });
    SetProgramDataObserver([](int32_t n) { Loaded().push_back(n); });
    Loaded().clear();
    ResetGameRecords();
  }
  ~DiscFixture() override {
    SetProgramDataObserver(nullptr);
    psx_files_bind(nullptr);
  }
  static std::vector<int32_t>& Loaded() {
    static std::vector<int32_t> v;
    return v;
  }
  // Runs `entry` as game task 0 for `schedules` frames of the main loop
  // (`after` is told each frame's number, from 1, at its end), then ends
  // the tasks.
  static void RunTask(GameTaskEntry entry, int schedules, const std::function<void(int)>& after = {}) {
    EXPECT_EQ(shelltest::RunInKernel([&] {
                gtask_init();
                gtask_start(0, entry);
                for (int frame = 1; frame <= schedules; ++frame) {
                  gtask_schedule();
                  // A frame's time: a task whose file read blocked goes on.
                  sceKernelDelayThread(16683);
                  if (after) after(frame);
                }
                gtask_kill_all();
              }),
              0);
  }
  shelltest::TempDisc disc_;
};

}  // namespace damsontest
