// HAZEL's main loop: the reset check's cases, the setting switches, the
// wireless start's clears, the stored settings' seeding and the shell's
// words.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/menus/ingame_menu.h"
#include "shell/tests/support.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/tests/task_run.h"

namespace {

// Holds a slot without ever ending, so the slot becomes free only if something kills it.
void Idle() {
  for (;;) hazel_task_wait(1);
}

// Runs `body` on a kernel's main thread with an empty task table and the
// statics cleared.
void InKernel(const std::function<void()>& body) {
  hazel_clear_static_areas();
  ASSERT_EQ(hazeltest::RunTasks(body), 0);
}

// Each case starts from cleared statics, one idle task in slot 3 and player 1's reset edge set;
// its `set` then changes only what the case is about. That is why "during a game" sets nothing.
TEST(HazelMainLoop, TheResetCheck) {
  enum Outcome { kNothing, kQuit, kRestart, kNotice };
  struct Case {
    const char* what;
    std::function<void()> set;
    Outcome outcome;
  };
  const Case cases[] = {
      {"no edge", [] { hazel_front.reset_edges[0] = 0; }, kNothing},
      {"in locked mode a reset is ignored", [] { hazel_front.locked_mode = 1; }, kNothing},
      {"while a front-end sequence runs a reset is ignored", [] { hazel_front.front_busy = 1; }, kNothing},
      {"player 2's edge alone counts", [] { hazel_front.reset_edges[0] = 0, hazel_front.reset_edges[1] = 1; },
       kRestart},
      {"at the title the title quits", [] { hazel_front.at_title = 1; }, kQuit},
      {"during a game the game restarts", [] {}, kRestart},
      {"the pause menu's restart restarts, at the title too", [] { hazel_front.at_title = 1, GameRestartMarker = 1; },
       kRestart},
      {"the options screen left for the rotated mode shows the notice first",
       [] {
         // The live options hold the mode now chosen, the working options the mode from before the
         // screen was opened. 0 to 2 gives the notice; 2 to 2, in the next case, does not.
         hazel_front.options_open = 1;
         hazel_live_options.display_mode = 2;
         hazel_working_options.display_mode = 0;
       },
       kNotice},
      {"already rotated before the options screen: no notice",
       [] {
         hazel_front.options_open = 1;
         hazel_live_options.display_mode = 2;
         hazel_working_options.display_mode = 2;
       },
       kRestart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InKernel([&] {
      hazel_task_create(3, Idle, 0);
      hazel_front.reset_edges[0] = 1;
      // Set by hand before each case, so that a marker left at 1 cannot turn the next outcome into
      // a restart.
      GameRestartMarker = 0;
      c.set();
      // Called on the main thread, where a restart request returns and can be looked at as
      // pending. No pass is run, so the tasks it creates stay unstarted in their slots.
      hazel_reset_check();
      const HazelTaskRecord& quit = hazel_tasks.slots[12];
      switch (c.outcome) {
        case kNothing:
          EXPECT_FALSE(hazel_soft_restart_pending());
          // Still in the created state: the ignored reset killed nothing. After a quit the same
          // slot is free.
          EXPECT_EQ(hazel_tasks.slots[3].state, kHazelTaskCreated);
          break;
        case kQuit:
          EXPECT_FALSE(hazel_soft_restart_pending());
          EXPECT_EQ(hazel_tasks.slots[3].state, kHazelTaskFree);
          EXPECT_TRUE(quit.entry == hazel_quit_task);
          EXPECT_EQ(hazel_front.front_busy, 1);
          break;
        case kRestart:
          EXPECT_TRUE(hazel_soft_restart_pending());
          // The marker is used up by the restart, also in the case that set it to 1.
          EXPECT_EQ(GameRestartMarker, 0);
          break;
        case kNotice:
          EXPECT_FALSE(hazel_soft_restart_pending());
          EXPECT_TRUE(quit.entry == hazel_rotate_notice_task);
          EXPECT_EQ(hazel_work.Read8(hazel_addr::kSoundQueue), 53);
          break;
      }
    });
  }
}

// The bits are active low: each unit of the flag takes 0x20 from 0xFF, so 3 gives 0xFF - 0x60 =
// 0x9F. 2 is the exception and gives the same 0xDF as 1. In 0x105 only the low part counts: 5
// gives 0xFF - 0xA0 = 0x5F.
TEST(HazelMainLoop, TheSettingSwitches) {
  struct Case {
    int32_t flag;
    uint8_t port3;
  };
  for (const Case& c : {Case{1, 0xDF}, Case{2, 0xDF}, Case{0, 0xFF}, Case{3, 0x9F}, Case{0x105, 0x5F}}) {
    // Zeroed each round, so that the 0xFF found below was written by this very update.
    hazel_work.Write8(hazel_addr::kPort4, 0);
    hazel_dip_update(c.flag);
    EXPECT_EQ(hazel_work.Read8(hazel_addr::kPort3), c.port3) << c.flag;
    EXPECT_EQ(hazel_work.Read8(hazel_addr::kPort4), 0xFF);
  }
}

TEST(HazelMainLoop, AWirelessStartClearsItsBytesAndTheCountersAndNothingElse) {
  // A nonzero fill makes both mistakes visible: a listed byte left alone stays 0xAA, and an
  // unlisted byte cleared becomes 0.
  hazel_work.Fill(0xE000, 0x300, 0xAA);
  hazel_frame_count = 77;
  hazel_registers.second_counter = 88;
  hazel_net_game_reset();
  EXPECT_EQ(hazel_frame_count, 0);
  EXPECT_EQ(hazel_registers.second_counter, 0);
  int cleared = 0;
  for (uint16_t a = 0xE000; a < 0xE300; ++a) {
    bool listed = a >= 0xE008 && a <= 0xE00F;
    for (int i = 0; i < kHazelNetResetByteCount; ++i) listed = listed || kHazelNetResetBytes[i] == a;
    EXPECT_EQ(hazel_work.Read8(a), listed ? 0 : 0xAA) << std::hex << a;
    cleared += listed;
  }
  // 8 bytes from the run 0xE008 to 0xE00F and 27 from the table. A table address that was
  // repeated, inside that run or outside the 0x300 bytes would make the count fall short.
  EXPECT_EQ(cleared, 8 + 27);
}

// The valid flag decides: with it clear the image is copied to the stored options, and with it set
// the stored options stay, whatever the image holds.
TEST(HazelMainLoop, TheStoredCopyIsSeededOnceAndLivesOn) {
  hazel_settings_area = HazelSettingsArea{};
  hazel_settings_area.image.ship_stock = 3;
  hazel_settings_defaults();
  EXPECT_EQ(hazel_settings_area.stored.ship_stock, 3);
  // From here the image says 1 and the sum is arbitrary, so a second seeding or a sum check would
  // change one of the values tested below.
  EXPECT_EQ(hazel_settings_area.stored_valid, 1);
  // Used on the next start as it is, its sum untested.
  hazel_settings_area.image.ship_stock = 1;
  hazel_settings_area.stored.sum = 0xBEEF;
  hazel_settings_defaults();
  EXPECT_EQ(hazel_settings_area.stored.ship_stock, 3);
  EXPECT_EQ(hazel_settings_area.stored.sum, 0xBEEF);
  // The static areas' clear leaves it.
  hazel_clear_static_areas();
  EXPECT_EQ(hazel_settings_area.stored.ship_stock, 3);
}

TEST(HazelMainLoop, TheShellsWords) {
  hazel_settings_area.mode_word = 5;
  hazel_settings_area.horizontal_offset = 3;
  // The shell's offset is a byte that is read as signed: -2 is stored as 254 and must reach
  // picture_y as -2.
  hazel_settings_area.vertical_offset = uint8_t(-2);
  hazel_settings_area.output_mode = 1;
  hazel_settings_from_shell();
  EXPECT_EQ(hazel_front.locked_mode, 1);
  EXPECT_EQ(hazel_render.picture_x, 3);
  EXPECT_EQ(hazel_render.picture_y, -2);
  EXPECT_EQ(hazel_front.sound_output_mode, 1);
  // The second round starts from the first one's results, so it shows that the locked mode and the
  // sound output are also switched back off, not just on.
  hazel_settings_area.mode_word = 4;
  hazel_settings_area.output_mode = 0;
  hazel_settings_from_shell();
  EXPECT_EQ(hazel_front.locked_mode, 0);
  EXPECT_EQ(hazel_front.sound_output_mode, 0);
  // The static areas' clear does not touch this area, so the test empties it itself to keep its
  // values out of later tests.
  hazel_settings_area = HazelSettingsArea{};
}

}  // namespace

namespace {

TEST(HazelMainLoop, InLockedModeTheGameStartsInDisplayMode1AndTheQuitStoresNothing) {
  shelltest::Diagnostics diag;
  InKernel([] {
    hazel_settings_area = HazelSettingsArea{};
    hazel_settings_area.stored = kHazelFactoryOptions;
    // A stored mode other than 1, so that the 1 found after the start comes from the locked mode
    // and not from the stored options.
    hazel_settings_area.stored.display_mode = 2;
    hazel_settings_area.mode_word = 5;
    // Fills 0xC000 to 0xFFFF with a nonzero byte, so that the 0 read at 0xE123 shows the start
    // cleared work memory.
    hazel_work.Fill(0xC000, 0x4000, 0x5A);
    hazel_game_start();
    EXPECT_EQ(hazel_live_options.display_mode, 1);
    EXPECT_EQ(hazel_front.at_title, 1);
    EXPECT_EQ(hazel_front.front_busy, 1);
    // Only the slot's entry is tested: no pass is run, so the task is set up but has not started.
    EXPECT_TRUE(hazel_tasks.slots[12].entry == hazel_work_reset_task);
    EXPECT_EQ(hazel_work.Read8(0xE123), 0);
    EXPECT_EQ(hazel_work.Read8(hazel_addr::kPort3), 0xDF);
    // The quit: nothing stored in locked mode (the menu program is not on
    // this disc: the game goes on from its start).
    hazel_live_options.ship_stock = 0;
    hazel_quit_now();
    EXPECT_EQ(hazel_settings_area.stored.ship_stock, 2);
    // With the menu program not found the quit call returns, and a pending restart takes the game
    // back to its start.
    EXPECT_TRUE(hazel_soft_restart_pending());
    hazel_settings_area = HazelSettingsArea{};
  });
  EXPECT_TRUE(diag.Contains("FRONTEND.PRX: not on the disc")) << diag.text();
}

}  // namespace
