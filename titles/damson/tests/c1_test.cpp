// Character 1's command recognisers in ASPEN and DAMSON on one bare side
// (facing-relative pads set directly): the away-charge and its strengths,
// the toward window, the rapid punches, DAMSON's rising kick and the
// buffered command of a hit reaction.
#include <gtest/gtest.h>

#include <utility>

#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

constexpr uint16_t kAway = 0x2000, kToward = 0x8000, kDown = 0x4000, kUp = 0x1000;
constexpr uint16_t kPunch[3] = {0x80, 0x10, 0x04}, kKick[3] = {0x40, 0x20, 0x08};

struct C1Commands : ::testing::Test {
  PlayerWork saved = player_works[0];
  GameState saved_game = game_state;
  RoundState saved_round = round_state;
  PlayerWork& p = player_works[0];

  C1Commands() { Side(kVersionAspen); }
  ~C1Commands() override {
    player_works[0] = saved;
    game_state = saved_game, round_state = saved_round;
    charge_level = 0;
    set_cur_work(nullptr);
  }
  void Side(int8_t version) {
    p = PlayerWork{};
    p.human = 1;
    p.work.version = version;
    p.work.routine1 = 1;
    p.vitality = p.vitality_shown = 144;
    game_state = GameState{};
    round_state = RoundState{};
    set_cur_work(&p.work);
    fgt_c1_area_init();
  }
  // One frame of the recognisers with `held` held and `pressed` newly pressed.
  void Frame(uint16_t held, uint16_t pressed = 0) {
    p.pad_prev_rel = p.pad_held_rel;
    const uint16_t now = uint16_t(held | pressed);
    p.pad_pressed = pressed;
    p.pad_released = uint16_t(p.pad_prev_rel & ~now);
    p.pad_held_rel = now;
    fgt_c1_recognisers_run();
  }
  C1Area& a() { return c1_area(p); }
  bool Started(uint8_t command) const { return p.work.routine1 == 6 && c1_area(p).c1_command == command; }
};

// Frames of away the charge needs, from the recogniser's restart.
TEST_F(C1Commands, TheChargeLevelShortensOnlyAChargeHeldAsTheRecogniserRestarts) {
  struct Case {
    int8_t version;
    uint8_t level;
    bool away_at_restart;
    int frames;
  };
  for (const Case c : {Case{kVersionAspen, 3, true, 1}, Case{kVersionAspen, 2, true, 12}, Case{kVersionAspen, 3, false, 60},
                       Case{kVersionAspen, 0, true, 60}, Case{kVersionDamson, 3, true, 60}}) {
    Side(c.version);
    charge_level = c.level;
    Frame(c.away_at_restart ? kAway : 0);  // the restart
    if (!c.away_at_restart) Frame(0);
    int frames = 0;
    while (a().c1_charge_step == 1 && frames < 100) Frame(kAway), ++frames;
    EXPECT_EQ(frames, c.frames) << int(c.version) << " level " << int(c.level);
  }
}

// Charged (step 3 with a chosen window); the frame toward is held and the
// punch arrives decide the rush and its strength.
TEST_F(C1Commands, APunchPressedOrReleasedTowardFiresTheRushWhileItsStrengthIsAllowed) {
  struct Case {
    int punch_frame;  // frames after the toward frame (0: with it)
    uint8_t strength;
    bool released;
    bool fires;
  };
  for (const Case c : {Case{0, 2, false, true}, Case{0, 0, true, true}, Case{8, 2, false, true}, Case{9, 2, false, false},
                       Case{9, 1, false, true}, Case{11, 1, false, false}, Case{11, 0, true, true},
                       Case{12, 0, false, true}, Case{13, 0, false, false}}) {
    Side(kVersionAspen);
    a().c1_charge_step = 3, a().c1_charge_window = 9;
    const int tries = round_state.attack_tries;
    // A released punch is held from before toward and let go on its frame.
    const uint16_t hold = c.released ? kPunch[c.strength] : 0;
    p.pad_held_rel = hold;
    for (int f = 0; f < c.punch_frame; ++f) Frame(kToward | hold);
    Frame(kToward, c.released ? 0 : kPunch[c.strength]);
    EXPECT_EQ(Started(0), c.fires) << c.punch_frame << " frames after toward, strength " << int(c.strength);
    if (c.fires) {
      EXPECT_EQ(a().c1_rush_strength, c.strength);
      EXPECT_EQ(round_state.attack_tries, tries + 1);
      EXPECT_EQ(a().c1_charge_step, 0);
    }
  }
}

// The window counts down before its test: a window of 8 leaves 7 frames.
TEST_F(C1Commands, TheTowardWindowOfEightGivesSevenFrames) {
  for (const auto& [late, fires] : {std::pair{6, true}, std::pair{7, false}}) {
    Side(kVersionAspen);
    a().c1_charge_step = 3, a().c1_charge_window = 8;
    for (int f = 0; f < late; ++f) Frame(0);
    Frame(kToward, kPunch[0]);
    EXPECT_EQ(Started(0), fires) << late;
  }
}

// Each press within its punch's window of the previous; the fourth starts
// the special, and the special counts no attempt.
TEST_F(C1Commands, TheFourthRapidPressWithinTheWindowsStartsTheSpecial) {
  struct Case {
    uint8_t strength;
    int gap;  // frames between presses
    bool fires;
  };
  for (const Case c : {Case{0, 15, true}, Case{0, 16, false}, Case{1, 12, true}, Case{1, 13, false}, Case{2, 9, true},
                       Case{2, 10, false}}) {
    Side(kVersionAspen);
    Frame(0);  // the counters' setup
    for (int press = 0; press < 4; ++press) {
      EXPECT_FALSE(Started(1));
      Frame(0, kPunch[c.strength]);
      for (int f = 1; f < c.gap && press < 3; ++f) Frame(0);
    }
    EXPECT_EQ(Started(1), c.fires) << int(c.strength) << " gap " << c.gap;
    if (c.fires) {
      EXPECT_EQ(a().c1_mash_strength, c.strength);
    }
    EXPECT_EQ(round_state.attack_tries, 0);
  }
}

// DAMSON: down charged, then up alone with a kick pressed or released; ASPEN
// has no rising kick.
TEST_F(C1Commands, DamsonsRisingKickComesFromDownThenUpAloneWithAKick) {
  struct Case {
    int8_t version;
    uint16_t up;
    bool released;
    bool fires;
  };
  for (const Case c : {Case{kVersionDamson, kUp, false, true}, Case{kVersionDamson, kUp, true, true},
                       Case{kVersionDamson, kUp | kToward, false, false}, Case{kVersionAspen, kUp, false, false}}) {
    Side(c.version);
    for (int f = 0; f < 62; ++f) Frame(kDown);
    Frame(0);  // down let go: the window opens
    if (c.released) p.pad_held_rel = kKick[1];
    Frame(c.up, c.released ? 0 : kKick[1]);
    EXPECT_EQ(Started(2), c.fires) << int(c.version) << " " << c.up;
    if (c.fires) {
      EXPECT_EQ(a().c1_rise_strength, 1);
    }
  }
}

// In a hit reaction, the charge rush and the rapid punches completed in one
// frame keep the rush; the command check starts it once the player is free.
TEST_F(C1Commands, BothCommandsCompletedInAHitReactionBufferTheRush) {
  Frame(0);
  for (int press = 0; press < 3; ++press) Frame(0, kPunch[1]), Frame(0);
  a().c1_charge_step = 3, a().c1_charge_window = 9;
  p.work.routine1 = 7;  // reacting to a hit
  Frame(kToward, kPunch[1]);
  EXPECT_EQ(p.work.routine1, 7);
  EXPECT_EQ(p.cmd_buffer_locked, 1);
  EXPECT_EQ(p.cmd_index, 0);
  EXPECT_EQ(p.cmd_strength, 1);
  EXPECT_EQ(fgt_c1_command_check(), 0);  // still reacting
  p.work.routine1 = 1;
  EXPECT_EQ(fgt_c1_command_check(), 1);
  EXPECT_TRUE(Started(0));
  EXPECT_EQ(a().c1_rush_strength, 1);
}

}  // namespace
