// LARCH's stage script and game flow on small fixtures: scripts of the
// test's own run by the script step on a task, the ranking insert, the continue offer's samples, the
// play-count bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shell/input/pad.h"
#include "shell/tests/support.h"
#include "titles/larch/core/work.h"
#include "titles/larch/flow/flow.h"
#include "titles/larch/objects/containers.h"
#include "titles/larch/objects/hits.h"
#include "titles/larch/objects/shield.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/stage/routines.h"
#include "titles/larch/stage/script.h"
#include "titles/larch/tests/larch_support.h"
#include "titles/larch/text/text.h"

namespace {

LarchWork& W() { return larch_work; }

StageEvent Call(uint8_t trigger, uint32_t routine) { return StageEvent{kEventCall, trigger, {0, 0}, routine, nullptr}; }
StageEvent Task(int slot, uint8_t trigger, uint32_t routine) {
  return StageEvent{uint8_t(kEventTaskFirst + slot - 1), trigger, {0, 0}, routine, nullptr};
}
StageEvent Place(uint8_t x, uint8_t trigger) {
  return StageEvent{x, trigger, {0, 0}, 0, &kLarchContainerTemplates[0]};
}
StageEvent Restart() { return StageEvent{kEventRestart, 255, {0, 0}, 0, nullptr}; }

int Scripted() {
  int n = 0;
  for (int i = kScriptedFirst; i < kScriptedFirst + kScriptedCount; ++i) n += W().objects[i].state != 0;
  return n;
}

using LarchScript = larchtest::TitleTest;

// The step: two events of one trigger in one step and in order; in
// fast-forward tasks start and routines run but nothing is placed, up to a
// restart point, which ends it; without it a restart point only moves on.
TEST_F(LarchScript, TheStepFiresEventsInOrderAndTheReplayPlacesNothing) {
  static const StageEvent kScript[] = {
      Call(3, kScrTuneN), Call(3, kScrTunei), Place(40, 3), Task(2, 4, kScrEmpty), Call(4, kScrLock), Place(50, 4),
      Restart(), Place(60, 2), Restart()};
  LarchWork& w = W();
  w.script_cursor = kScript;
  w.scroll_pos = 0x0F01;
  larchtest::RunPasses(3, [] {
    co_task_start(0, [] {
      for (;;) {
        larch_script_step();
        larchtest::Say(std::to_string(W().scroll_pos & 0xFF) + " " + char(W().player.tune));
        co_task_wait(1);
      }
    });
  });
  ASSERT_GE(larchtest::Log().size(), 2u);
  EXPECT_EQ(larchtest::Log()[1], "3 i") << "both of trigger 3, in order";
  EXPECT_EQ(Scripted(), 2) << "the containers of triggers 3 and 4";
  EXPECT_EQ(w.objects[96].x, 40);
  EXPECT_EQ(w.objects[97].x, 50);

  // A fast-forward from the start: the lock runs, the task starts, no
  // object; the restart point ends it and puts the ship back.
  larchtest::ResetAll();
  w.script_cursor = kScript;
  w.scroll_pos = 0x0F00;
  w.fast_forward = 83;
  w.restart_banner_off = 83;
  larchtest::RunPasses(2, [] {
    co_task_start(0, [] {
      larch_script_step();
      larchtest::Say(std::to_string(W().scroll_pos & 0xFF));
      for (;;) co_task_wait(1);
    });
  });
  EXPECT_EQ(larchtest::Log(), std::vector<std::string>{"255"}) << "replayed to the restart point in one step";
  EXPECT_EQ(Scripted(), 0);
  EXPECT_EQ(w.control_lock, 202);
  EXPECT_EQ(w.player.tune, 'i');
  EXPECT_EQ(w.fast_forward, 0);
  EXPECT_EQ(w.objects[kShip].state, kStateActive);
  EXPECT_EQ(w.objects[kShip].x, 112);
  EXPECT_EQ(w.script_cursor, &kScript[7]);

  // Without fast-forward a restart point only moves the cursor on.
  larchtest::ResetAll();
  w.script_cursor = &kScript[6];
  w.scroll_pos = 0x0FFE;
  larchtest::RunPasses(2, [] {
    co_task_start(0, [] {
      larch_script_step();
      for (;;) co_task_wait(1);
    });
  });
  EXPECT_EQ(w.script_cursor, &kScript[7]);
  EXPECT_EQ(w.objects[kShip].state, 0) << "the ship untouched";
}

// A script without a restart point is replayed a bounded number of steps.
TEST_F(LarchScript, AReplayWithoutARestartPointStops) {
  W().script_cursor = nullptr;  // nothing to read, nothing ends it
  W().fast_forward = 83;
  shelltest::Diagnostics diag;
  larchtest::RunPasses(2, [] {
    co_task_start(0, [] {
      larch_script_step();
      for (;;) co_task_wait(1);
    });
  });
  EXPECT_TRUE(diag.Contains("no restart point")) << diag.text();
  EXPECT_EQ(W().fast_forward, 0);
}

// The frame loop: the script every second pass, so a wait of 150 holds the
// background 300 frames.
TEST_F(LarchScript, AWaitOf150HoldsTheBackground300Frames) {
  static const StageEvent kScript[] = {Call(5, kScrWait150), Restart()};
  LarchWork& w = W();
  w.script_cursor = kScript;
  w.scroll_pos = 0x0F00;
  w.script_mode = 128;
  w.objects[kShip].state = kStateActive;
  static int frames_held = 0;
  frames_held = 0;
  larchtest::RunPasses(320, [] { co_task_start(0, [] { larch_frame_loop_enter(); }); },
                       [] {
                         if (W().script_mode == 32) ++frames_held;
                       });
  EXPECT_EQ(frames_held, 300);
  EXPECT_GT(w.scroll_pos, 0x0F01) << "and then it scrolls on";
}

// A lost ship restarts at the committed checkpoint: a later save not yet
// committed does not move it.
TEST_F(LarchScript, ALostShipRestartsAtTheLastCommittedCheckpoint) {
  static const StageEvent kScript[] = {Call(1, kScrCheckpointSave), Call(2, kScrCheckpointCommit), Restart(),
                                       Call(1, kScrCheckpointSave), Restart(), Call(255, kScrHalt), Restart()};
  LarchWork& w = W();
  w.script_cursor = kScript;
  w.scroll_pos = 0x1000;
  larchtest::RunPasses(600, [] {
    co_task_start(0, [] {
      for (;;) {
        larch_script_step();
        co_task_wait(1);
      }
    });
  });
  EXPECT_EQ(w.player.restart_event, &kScript[0]);
  EXPECT_EQ(w.player.restart_scroll, 0x1001);
  EXPECT_EQ(w.player.checkpoint_event, &kScript[3]) << "saved, not committed";
}

// Entries higher than the score keep their places; an equal one goes
// below it; the fifth drops out.
TEST_F(LarchScript, TheRankingInsertPlacesAScoreAboveAnEqualEntry) {
  auto digits = [](uint32_t v, uint8_t* d) {
    for (int k = 7; k >= 0; --k, v /= 10) d[k] = uint8_t(v % 10);
  };
  const uint32_t table[5] = {10000, 8000, 6000, 4000, 2000};
  const struct {
    uint32_t score;
    int rank;
  } cases[] = {{2000, 5}, {1999, 0}, {6000, 3}, {6001, 3}, {10000, 1}, {99999, 1}, {4001, 4}};
  for (const auto& c : cases) {
    for (int e = 0; e < 5; ++e) {
      digits(table[e], W().ranking[e]);
      W().ranking[e][8] = uint8_t(e);
    }
    uint8_t score[8];
    digits(c.score, score);
    larch_entry.rank = 0;
    uint8_t* field = larch_ranking_insert(score);
    EXPECT_EQ(larch_entry.rank, c.rank) << c.score;
    if (c.rank == 0) {
      EXPECT_EQ(field, nullptr);
      continue;
    }
    EXPECT_EQ(field, W().ranking[c.rank - 1] + 8);
    EXPECT_EQ(std::memcmp(W().ranking[c.rank - 1], score, 8), 0);
    if (c.rank < 5) {
      EXPECT_EQ(W().ranking[c.rank][8], c.rank - 1) << "the old entry one lower";
    }
    EXPECT_EQ(W().ranking[4][8], c.rank == 5 ? 4 : 3) << "the fifth pushed out";
  }
}

// The bonus: play_count / 16 targets when its low nibble is 0 (256 for a
// high nibble of 0), one every 42 frames, in the scripted records.
TEST_F(LarchScript, ThePlayCountBonusPlacesOneTargetASixteenth) {
  const struct {
    uint8_t play_count;
    int targets_in_130_frames;
  } cases[] = {{0x30, 3}, {0x31, 0}, {0x10, 1}, {0x00, 4}};  // 0x00: 256 of them, 4 in 130 frames
  for (const auto& c : cases) {
    larchtest::ResetAll();
    W().play_count = c.play_count;
    W().in_play = 128;
    static int placed;
    placed = 0;
    larchtest::RunPasses(130, [] { co_task_start(3, larch_play_count_bonus_task); },
                         [] { placed = std::max(placed, int(W().live_counts[0x10])); });
    EXPECT_EQ(placed, c.targets_in_130_frames) << int(c.play_count);
  }
}

// The continue reads the start button as each 3 frames begin, 25 times a
// digit from 9 down to 0: a press first seen at digit 0's last read
// continues, one in its last two frames after it does not.
TEST_F(LarchScript, TheContinueReadsTheStartButtonAsEach3FramesBegin) {
  const struct {
    int seen_from;  // the pass whose tick first sees the press
    bool continues;
  } cases[] = {{2, true}, {748, true}, {749, false}, {750, false}};
  for (const auto& c : cases) {
    larchtest::ResetAll();
    W().start_lives = 3;
    W().player.lives = 0;
    W().scores[0][5] = 7;
    static int from;
    from = c.seen_from;
    larchtest::RunPasses(
        760,
        [] {
          co_task_start(0, [] {
            larchtest::Say(larch_continue_offer() ? "continue" : "no");
            for (;;) co_task_wait(1);
          });
        },
        [] {
          if (larchtest::Pass() + 1 >= from) larch_pad_records[0].buttons = 0x1000;
        });
    ASSERT_EQ(larchtest::Log().size(), 1u) << c.seen_from;
    EXPECT_EQ(larchtest::Log()[0], c.continues ? "continue" : "no") << c.seen_from;
    EXPECT_EQ(W().player.lives, c.continues ? 3 : 0) << c.seen_from;
    EXPECT_EQ(W().scores[0][5], c.continues ? 0 : 7) << c.seen_from;
    larch_pad_records[0].buttons = 0;
  }
}

// The name entry left alone ends after its 200 waits of 18 frames (3600)
// with the letters entered so far: one taken, the rest blank.
TEST_F(LarchScript, TheNameEntryEndsAfter3600FramesWithTheLettersEntered) {
  W().in_play = 128;
  W().scores[0][3] = 2;  // 20000: first place
  static int ended, entry_ended;
  ended = entry_ended = 0;
  larchtest::RunPasses(
      3900,
      [] {
        co_task_start(0, [] {
          larch_ranking_entry();
          ended = larchtest::Pass();
          for (;;) co_task_wait(1);
        });
      },
      [] {
        // CROSS held for four frames early: the grid's first cell.
        larch_pad_records[0].buttons = larchtest::Pass() >= 100 && larchtest::Pass() < 104 ? 2 : 0;
        if (entry_ended == 0 && larchtest::Pass() > 1 && W().name_entry == 0) entry_ended = larchtest::Pass();
      });
  larch_pad_records[0].buttons = 0;
  EXPECT_EQ(larch_entry.rank, 1);
  EXPECT_GE(entry_ended, 3600);
  EXPECT_LE(entry_ended, 3604) << "the letter task sees the timeout within its 2 frames";
  EXPECT_GT(ended, entry_ended + 180) << "the rank's sound for 3 seconds first";
  const uint8_t* name = W().ranking[0] + 8;
  const uint8_t first = W().entry_cells[larch_grid_cell(0, 0)];
  EXPECT_NE(first, kLarchBlankCode);
  EXPECT_EQ(name[3], first);
  EXPECT_EQ(name[5], kLarchBlankCode);
  EXPECT_EQ(name[7], kLarchBlankCode);
}

// The stick's direction 8 enters the letter under the cursor and its
// direction 1 deletes the last, as the pad's two buttons; a held one
// enters once.
TEST_F(LarchScript, TheNameEntryTakesTheSticksEnterAndDelete) {
  W().in_play = 128;
  W().scores[0][3] = 2;
  larchtest::RunPasses(
      100,
      [] {
        co_task_start(0, [] {
          larch_ranking_entry();
          for (;;) co_task_wait(1);
        });
      },
      [] {
        const int p = larchtest::Pass();
        const int32_t stick = (p >= 10 && p < 20) || (p >= 50 && p < 54) || (p >= 70 && p < 74) ? 8
                              : p >= 30 && p < 34                                                ? 1
                                                                                                 : 0;
        BoardPad().stick_directions[0] = stick;
      });
  BoardPad().stick_directions[0] = 0;
  const uint8_t first = W().entry_cells[larch_grid_cell(0, 0)];
  EXPECT_EQ(W().entry_cells[larch_entry_line_cell(0)], first);
  EXPECT_EQ(W().entry_cells[larch_entry_line_cell(1)], first);
  EXPECT_EQ(W().entry_cells[larch_entry_line_cell(2)], kLarchBlankCode) << "held for 10 frames: one letter, deleted";
  EXPECT_EQ(larch_entry.letters_left, 1);
}

// The introduction's stage number: stage 10 shows two digits, 1 then 0 on
// the next row; stage 9 one.
TEST_F(LarchScript, Stage10sIntroductionShowsTwoDigits) {
  const LarchPlace& at = kLarchStageNumberPlace;
  for (const int stage : {9, 10}) {
    larchtest::ResetAll();
    static int intro;
    intro = stage;
    larchtest::RunPasses(200, [] {
      co_task_start(1, [] {
        larch_stage_intro(intro);
        for (;;) co_task_wait(1);
      });
    });
    const uint32_t first = larch_text_get(at.x[0], at.y[0], 0), second = larch_text_get(at.x[0], at.y[0] + 1, 0);
    larch_text_put(at.x[0], at.y[0], stage == 10 ? 1 : 9, 2, 0);
    EXPECT_EQ(first, larch_text_get(at.x[0], at.y[0], 0)) << stage;
    if (stage == 10) {
      larch_text_put(at.x[0], at.y[0] + 1, 0, 2, 0);
      EXPECT_EQ(second, larch_text_get(at.x[0], at.y[0] + 1, 0));
    } else {
      larch_text_put(at.x[0], at.y[0] + 1, 0, 2, 0);
      EXPECT_NE(second, larch_text_get(at.x[0], at.y[0] + 1, 0)) << "no second digit";
    }
  }
}

// The stage clear awards the boss's score after its figure, twice with
// unlockable 0 on.
TEST_F(LarchScript, TheStageClearAwardsTheBossTwiceWithUnlockable0) {
  auto value = [](const uint8_t* d) {
    uint32_t v = 0;
    for (int k = 0; k < 8; ++k) v = v * 10 + d[k];
    return v;
  };
  uint32_t awarded[2] = {};
  for (const int on : {0, 1}) {
    larchtest::ResetAll();
    Switch(42) = uint8_t(on);
    W().in_play = 128;
    W().saved_boss.score_index = 8 * 9;
    larchtest::RunPasses(600, [] { co_task_start(1, larch_stage_clear_task); });
    awarded[on] = value(W().scores[0]);
  }
  Switch(42) = 0;
  EXPECT_EQ(awarded[0], value(kLarchScores[9]));
  EXPECT_GT(awarded[0], 0u);
  EXPECT_EQ(awarded[1], 2 * awarded[0]);
}

// From its restart the attract alternates: the tour on the even cycles, the
// demonstration on the odd ones, whose lost ship resumes the attract with
// the next cycle (the ship is shot down 300 frames into each).
TEST_F(LarchScript, TheAttractAlternatesTourAndDemonstration) {
  static std::vector<std::string> phases;
  static int demo_frames;
  phases.clear();
  demo_frames = 0;
  larchtest::RunPasses(
      4200, [] { co_task_start(0, [] { larch_restart_attract(); }); },
      [] {
        const LarchWork& w = W();
        const auto* cursor = static_cast<const StageEvent*>(w.script_cursor);
        const bool demo = larch_flags.tour_showing == 0 && w.in_play == 0 && w.objects[kShip].state == kStateActive &&
                          cursor != nullptr &&
                          cursor >= kLarchDemoScript && cursor < kLarchDemoScript + larch_script_length(kLarchScripts);
        const std::string phase = larch_flags.tour_showing != 0 ? "tour" : demo ? "demonstration" : "";
        if (!phase.empty()) {
          const std::string entry = phase + " " + std::to_string(w.attract_cycle);
          if (phases.empty() || phases.back() != entry) phases.push_back(entry);
        }
        if (demo && ++demo_frames % 300 == 0) larch_ship_hit();
      });
  ASSERT_GE(phases.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(phases.begin(), phases.begin() + 4),
            (std::vector<std::string>{"tour 2", "demonstration 3", "tour 4", "demonstration 5"}));
}

// A game's end goes to the attract's first restart point (its cycle count
// back to 1, so the next cycle is the tour alone); the demonstration's end
// to the second, the next cycle of the count.
TEST_F(LarchScript, AGamesEndRestartsTheAttractAndTheDemonstrationsResumesIt) {
  const struct {
    uint8_t in_play;
    uint8_t cycle_after;
  } cases[] = {{128, 2}, {0, 6}};
  for (const auto& c : cases) {
    larchtest::ResetAll();
    W().in_play = c.in_play;
    W().attract_cycle = 5;
    larch_port.run_state = 2;
    larchtest::RunPasses(120, [] { co_task_start(0, [] { larch_game_over(); }); });
    EXPECT_EQ(W().attract_cycle, c.cycle_after) << int(c.in_play);
    EXPECT_EQ(W().in_play, 0);
    EXPECT_EQ(larch_port.run_state, c.in_play != 0 ? 0 : 2) << int(c.in_play);
  }
}

}  // namespace
