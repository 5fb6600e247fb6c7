// Character 2 in ASPEN and DAMSON on two bound fighters: the charge and its
// strength windows, the rapid presses and the special's refills and switch,
// DAMSON's rising rush, the buffered commands, the hold throw, the rush's
// ends, the victory's masks and arrival, and the indexes past their lists.
#include <gtest/gtest.h>

#include "titles/damson/tests/fighter_pair.h"

#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c2.h"
#include "titles/damson/fighters/frame_at.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "tools/damson_data/banks.h"
#include "titles/damson/fighters/c2_pictures.h"

namespace {

constexpr uint16_t kAway = 0x2000, kToward = 0x8000, kDown = 0x4000, kUp = 0x1000;
constexpr uint16_t kPunch[3] = {0x80, 0x10, 0x04}, kKick[3] = {0x40, 0x20, 0x08};
using fightertest::faults;

struct C2 : fightertest::FighterPair<2, fgt_c2_own_init_v> {
  ~C2() override {
    charge_level = 0;
    ending_phase = 0;
  }
  // One frame of side 0's recognisers with `held` (relative; the same in
  // the plain word for up and down) and `pressed` newly pressed.
  void Hook(uint16_t held, uint16_t pressed = 0) {
    a.pad_prev_rel = a.pad_held_rel;
    a.pad_prev = a.pad_held;
    const uint16_t now = uint16_t(held | pressed);
    a.pad_pressed = pressed;
    a.pad_released = uint16_t(a.pad_prev_rel & ~now);
    a.pad_held_rel = a.pad_held = now;
    set_cur_work(&a.work);
    fgt_c2_frame_hook();
  }
  C2Area& A() { return c2_area(a); }
  bool Started(uint8_t command) { return a.work.routine1 == 6 && A().c2_command == command; }
  // Charged and let go: the toward window drawn.
  void Charged() {
    Hook(kAway);
    for (int i = 0; i < 70 && A().c2_charge_step != 2; ++i) Hook(kAway);
    Hook(0);
    ASSERT_EQ(A().c2_charge_step, 3);
    A().c2_charge_window = 15;
  }
  // Side 0 in a command move, run a frame at a time.
  void Command(uint8_t command, int8_t version = kVersionAspen) {
    Bind(a, 0, version);
    set_cur_work(&a.work);
    a.work.routine1 = 6;
    A().c2_command = command;
  }
  void Run(uint16_t new_buttons = 0) {
    set_cur_work(&a.work);
    A().c2_new_buttons = new_buttons;
    fgt_c2_command_run(0, 1, &a.work);
  }
};

TEST_F(C2, TheChargeTakesTheLevelsTimeInAspenAndSixtyInDamson) {
  for (const int8_t version : {kVersionAspen, kVersionDamson}) {
    Bind(a, 0, version);
    charge_level = 3;
    Hook(0);  // the restart
    Hook(0);
    int frames = 0;
    while (A().c2_charge_step == 1 && frames < 100) Hook(kAway), ++frames;
    EXPECT_EQ(frames, version == kVersionAspen ? 1 : 60) << int(version);
  }
}

TEST_F(C2, ThePunchesStrengthsNarrowFromTheFrameTowardIsFirstHeld) {
  struct Case {
    uint8_t strength;
    int frame;  // counted from the frame toward is first held as 1
    bool rush;
  };
  for (const Case c : {Case{2, 9, true}, Case{2, 10, false}, Case{1, 10, true}, Case{1, 11, true}, Case{1, 12, false},
                       Case{0, 13, true}, Case{0, 14, false}}) {
    Bind(a, 0, kVersionAspen);
    Charged();
    for (int f = 1; f < c.frame; ++f) Hook(kToward);
    Hook(kToward, kPunch[c.strength]);
    EXPECT_EQ(Started(0), c.rush) << "strength " << int(c.strength) << " in frame " << c.frame;
    if (c.rush) {
      EXPECT_EQ(A().c2_rush_strength, c.strength);
    }
  }
  // A punch let go toward fires it too.
  Bind(a, 0, kVersionAspen);
  Charged();
  Hook(kToward | kPunch[1]);
  EXPECT_FALSE(Started(0));
  Hook(kToward);
  EXPECT_TRUE(Started(0));
}

TEST_F(C2, FiveWeakPressesEachWithinFifteenFramesStartTheRapidPunches) {
  struct Case {
    int gap;
    bool started;
  };
  for (const Case c : {Case{15, true}, Case{16, false}}) {
    Bind(a, 0, kVersionAspen);
    Hook(0);
    for (int press = 0; press < 5; ++press) {
      if (press != 0) {
        for (int i = 1; i < c.gap; ++i) Hook(0);
      }
      EXPECT_FALSE(Started(1)) << press;
      Hook(0, kPunch[0]);
    }
    EXPECT_EQ(Started(1), c.started) << c.gap;
    // No attempt counted for it.
    EXPECT_EQ(round_state.attack_tries, 0);
  }
}

TEST_F(C2, InTheRapidPunchesAStrongPressRefillsOnlyAboveSixAndAnotherStrengthSwitchesAtTheMatchingRecord) {
  Command(1);
  while (a.work.routine2 != 2) Run();
  // Ten frames after the last extending press (the timer 15 as the move
  // began) the timer is 6: a strong press counts for nothing, a weak one
  // refills.
  for (int i = 0; i < 8; ++i) Run();
  EXPECT_EQ(A().c2_mash_timer, 6);
  Run(kPunch[2]);
  EXPECT_EQ(A().c2_mash_timer, 5);
  EXPECT_EQ(A().c2_mash_strength, 0);
  Run(kPunch[0]);
  EXPECT_EQ(A().c2_mash_timer, 15);
  // A medium press: the medium fists at the record the weak ones had reached.
  set_cur_work(&a.work);
  anim_set(kC2Rapid, 1);
  const FighterFrame* medium = FrameOf(a);
  Command(1);
  while (a.work.routine2 != 2) Run();
  while ((uint16_t(a.work.frame_attr) & 0x1FF) != 48) Run(kPunch[0]);
  Run(kPunch[1]);
  EXPECT_EQ(A().c2_mash_strength, 1);
  EXPECT_EQ(FrameOf(a), medium + 2);
  // The weak press again only refills.
  Run(kPunch[1]);
  EXPECT_EQ(A().c2_mash_strength, 1);
}

TEST_F(C2, TheRapidPunchesEndWhenTheRoundIsDecidedOrTheTimeRunsOut) {
  for (const int what : {0, 1, 2}) {
    round_state = RoundState{};
    round_end.bonus_done = 0;
    Command(1);
    while (a.work.routine2 != 2) Run();
    if (what == 0) round_state.round_result = 2;
    if (what == 1) round_state.time_over = 1;
    if (what == 2) round_end.bonus_done = 1;
    Run(kPunch[0]);
    EXPECT_EQ(a.work.routine2, 3) << what;
    EXPECT_EQ(a.work.routine1, 6);
    Run();
    EXPECT_NE(a.work.routine1, 6) << what;  // one frame later, back to neutral
  }
}

TEST_F(C2, DamsonsRisingRushNeedsDownSixtyThenUpAloneAndAKickInItsWindow) {
  struct Case {
    uint16_t up;
    uint8_t kick;
    int wait;  // frames after up before the kick
    bool started;
  };
  // The kick in the n-th frame after up: strong to the 7th, medium to the
  // 9th, weak to the 11th.
  for (const Case c : {Case{kUp, 2, 6, true}, Case{kUp, 2, 7, false}, Case{kUp, 1, 8, true}, Case{kUp, 1, 9, false},
                       Case{kUp, 0, 10, true}, Case{kUp, 0, 11, false}, Case{kUp | kToward, 0, 0, false}}) {
    Bind(a, 0, kVersionDamson);
    Hook(kDown);
    for (int i = 0; i < 60; ++i) Hook(kDown);
    Hook(0);
    A().c2_rise_window = 15;
    Hook(c.up);
    for (int i = 0; i < c.wait; ++i) Hook(c.up);
    Hook(c.up, kKick[c.kick]);
    EXPECT_EQ(Started(2), c.started) << int(c.kick) << " after " << c.wait;
  }
  // ASPEN has none.
  Bind(a, 0, kVersionAspen);
  for (int i = 0; i < 62; ++i) Hook(kDown);
  Hook(0);
  Hook(kUp, kKick[2]);
  EXPECT_FALSE(Started(2));
}

TEST_F(C2, ACommandCompletedInAHitReactionStartsThroughTheCommandCheck) {
  struct Case {
    int8_t version;
    uint8_t command;
  };
  for (const Case c : {Case{kVersionAspen, 0}, Case{kVersionAspen, 1}, Case{kVersionDamson, 2}}) {
    Bind(a, 0, c.version);
    a.work.routine1 = 7;  // a hit reaction
    set_cur_work(&a.work);
    plr_cannot_act();  // marks the reaction
    if (c.command == 0) {
      Charged();
      Hook(kToward, kPunch[1]);
    } else if (c.command == 1) {
      Hook(0);
      for (int i = 0; i < 5; ++i) Hook(0, kPunch[1]), Hook(0);
    } else {
      for (int i = 0; i < 62; ++i) Hook(kDown);
      Hook(0);
      A().c2_rise_window = 15;
      Hook(kUp, kKick[0]);
    }
    EXPECT_EQ(a.work.routine1, 7);
    EXPECT_EQ(a.cmd_index, 2 * c.command);
    // The reaction over: the buffered move starts.
    a.work.routine1 = 0;
    set_cur_work(&a.work);
    EXPECT_EQ(fgt_c2_command_check(), 1);
    EXPECT_TRUE(Started(c.command)) << int(c.command);
  }
}

TEST_F(C2, TheRushEndsAtTheLimitAndOnTheBodiesAndReboundsOffAHit) {
  enum What { kLimit, kBodies, kHit, kRise };
  for (const What what : {kLimit, kBodies, kHit}) {
    Command(0);
    A().c2_rush_strength = 1;
    Run();
    Run();
    ASSERT_EQ(a.work.routine2, 2);
    if (what == kLimit) a.wall_contact = 2;
    if (what == kBodies) game_state.push = 1;
    if (what == kHit) a.hit_stop = 2;
    Run();
    Run();
    EXPECT_EQ(a.work.routine2 == 3, what == kHit) << int(what);
    EXPECT_EQ(a.work.routine1 == 6, what == kHit) << int(what);
    game_state.push = 0;
  }
  // The rising rush goes on at the limit.
  Command(2, kVersionDamson);
  A().c2_rise_strength = 0;
  Run();
  a.wall_contact = 2;
  for (int i = 0; i < 5; ++i) Run();
  EXPECT_EQ(a.work.routine1, 6);
  EXPECT_EQ(a.work.routine2, 1);
  EXPECT_GT(a.work.x_int(), 100);
}

TEST_F(C2, TheRisingRushFallsAtItsMatchingRecordAndLands) {
  Command(2, kVersionDamson);
  A().c2_rise_strength = 2;
  int frames = 0;
  while (a.work.routine2 < 2 && frames < 200) Run(), ++frames;
  ASSERT_EQ(a.work.routine2, 2);
  EXPECT_EQ(a.work.vx, 0);
  while (a.work.routine1 == 6 && frames < 400) Run(), ++frames;
  EXPECT_EQ(a.air_state, 0);
  EXPECT_EQ(a.work.y_int(), kGroundY);
}

TEST_F(C2, TheHoldLetsGoAfter130FramesAtTheLatestAndAMashingThrowerBitesSooner) {
  a.work.routine1 = 5, a.attack_kind = 0, a.attack_is_kick = 0, a.attack_seq = 7;
  b.vitality = b.vitality_shown = 30000;
  int frames = 0, held_frames = 0;
  while (a.work.routine1 == 5 && a.work.routine3 < 2 && frames < 1000) {
    a.pad_pressed = 0;
    const bool pausing = a.hit_stop != 0;
    set_cur_work(&a.work);
    fgt_c2_attack_run(0, 1, &a.work);
    if (!pausing) ++held_frames;
    ++frames;
  }
  EXPECT_EQ(a.work.routine3, 2) << "sprung off";
  EXPECT_EQ(held_frames, 1 + 130);  // the grab, then 130 frames of the hold
  EXPECT_EQ(b.work.routine1, 7);
  // The thrower's own struggle run out on a press: the cling's frame is cut
  // short and the bite comes at once.
  for (const bool press : {false, true}) {
    Bind(a, 0, kVersionAspen);
    a.work.routine1 = 5, a.attack_kind = 0, a.attack_is_kick = 0, a.attack_seq = 7;
    set_cur_work(&a.work);
    fgt_c2_attack_run(0, 1, &a.work);  // the grab
    a.struggle = 0;
    a.pad_pressed = press ? 0x40 : 0;
    fgt_c2_attack_run(0, 1, &a.work);
    EXPECT_EQ(a.work.frame_attr & 0xFF, press ? 1 : 0) << press;
  }
}

TEST_F(C2, TheHoldPlacesThePlayerByItsListAndAnIndexPastItTakesEntryZero) {
  b.character = 7;
  a.work.routine1 = 5, a.attack_kind = 0, a.attack_is_kick = 0, a.attack_seq = 7;
  set_cur_work(&a.work);
  fgt_c2_attack_run(0, 1, &a.work);
  const HoldOffset& e = c2_hold_list(7)[0];
  EXPECT_EQ(a.work.x_int(), b.work.x_int() + e.dx);
  EXPECT_EQ(a.work.y_int(), b.work.y_int() - e.dy);
  // A frame whose hold index is past the five entries.
  static FighterFrame odd;  // frame records live in 32-bit memory
  odd = *FrameOf(a);
  odd.rest[16 - 8] = 9;
  odd.timer = 50;
  a.work.frame_ptr = reinterpret_cast<const uint8_t*>(&odd);
  a.work.frame_timer = 50;
  b.work.set_x_int(200);
  fgt_c2_attack_run(0, 1, &a.work);
  EXPECT_EQ(a.work.x_int(), 200 + e.dx);
  EXPECT_NE(faults.find("past its list"), std::string::npos);
  // The lists as given, victims 0 and 4 sharing one.
  EXPECT_EQ(c2_hold_list(0), c2_hold_list(4));
  EXPECT_EQ(c2_hold_list(2)[4].sequence, 8);
  EXPECT_EQ(c2_hold_list(10)[1].flags, 129);
}

TEST_F(C2, TheVictoryMasksReadNoWinsForTheirFirstAsWritten) {
  struct Case {
    bool bonus;
    uint8_t wins;
    uint16_t mask;
  };
  // At a win the count is 1 or 2: 0x1044 is never taken.
  for (const Case c : {Case{true, 1, 0xAAAA}, Case{false, 0, 0x1044}, Case{false, 1, 0xEFBB}, Case{false, 2, 0xEFBB}}) {
    for (uint8_t r = 0; r < 16; ++r) {
      Bind(a, 0, kVersionDamson);
      stage_state.bonus_stage = c.bonus ? 1 : 0;
      a.round_wins = c.wins;
      set_cur_work(&a.work);
      anim_set(kC2Victory, 1);
      const FighterFrame* pose1 = FrameOf(a);
      NextLowBits(r);
      fgt_d2_victory_run();
      EXPECT_EQ(FrameOf(a) == pose1, (c.mask >> r & 1) != 0) << std::hex << c.mask << std::dec << " bit " << int(r);
    }
  }
}

TEST_F(C2, TheArrivalComesOnlyInTheEndingsPhaseTwoAndTurnsThePlayerWithinEightyPixels) {
  a.round_wins = 2;
  game_state.final_stage = 1;
  set_cur_work(&a.work);
  fgt_a2_victory_run();
  EXPECT_EQ(a.work.routine3, 2);  // the pose's step skipped
  for (int i = 0; i < 3; ++i) fgt_a2_victory_run();
  EXPECT_EQ(a.work.routine3, 2);  // not before phase 2
  ending_phase = 2;
  // Every effect work taken: it tries again each frame.
  std::vector<WorkRecord*> taken;
  while (WorkRecord* w = eff_alloc()) w->active = 1, taken.push_back(w);
  fgt_a2_victory_run();
  EXPECT_EQ(a.work.routine3, 2);
  taken.back()->active = 0;
  ++effect_slots.free_count;
  fgt_a2_victory_run();
  ASSERT_EQ(a.work.routine3, 3);
  WorkRecord* e = c2_area(a).c2_arrival_effect.get();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->routine_no, 37);
  EXPECT_EQ(e->kind, 10);
  EXPECT_EQ(e->layer, 6);
  struct Case {
    int dx;
    bool same_facing;
    bool turns;
    uint8_t group_pose;  // 6 or 42 at the turn
  };
  for (const Case c : {Case{81, false, false, 0}, Case{80, false, true, 42}, Case{-80, true, true, 6}}) {
    a.work.routine3 = 3;
    e->set_x_int(a.work.x_int() + c.dx);
    e->facing = c.same_facing ? a.work.facing : uint8_t(a.work.facing ^ 1);
    const uint8_t facing = a.work.facing;
    a.work.frame_attr = int16_t(0x8000);
    fgt_a2_victory_run();
    EXPECT_EQ(a.work.routine3 == 4, c.turns) << c.dx;
    if (!c.turns) continue;
    EXPECT_EQ(a.work.facing, c.same_facing ? facing ^ 1 : facing);
    set_cur_work(&a.work);
    const FighterFrame* now = FrameOf(a);
    anim_set(c.group_pose, 0);
    EXPECT_EQ(FrameOf(a), now);
  }
}

// The checks on our data: the rapid punches' and the rise's record indexes
// land inside the sequences they name, every hold index inside the five
// entries of a list, and every picture the frames name is in the bank.
TEST(C2Data, TheFramesIndexesLandInsideTheirSequencesAndListsAndThePicturesInTheBank) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  const size_t bank = damson_data::FramePatterns(2).size();
  EXPECT_EQ(bank, size_t(kC2PictureFirst + kC2Pictures));
  for (const int32_t version : {int32_t(kVersionAspen), int32_t(kVersionDamson)}) {
    const auto* groups = static_cast<const Groups*>(c2_anim_table(version));
    auto first = [&](uint8_t g, uint8_t s) { return groups[g].get()[s].get(); };
    auto walk = [&](uint8_t g, uint8_t s, auto each) {
      const FighterFrame* f = first(g, s);
      // The rise's sequences hold their last record, which does not close.
      const uint32_t n = g == kC2Rise && s < 3 ? 4 : fgt_sequence_length(f);
      for (uint32_t i = 0; i < n; ++i) each(f[i]);
    };
    for (uint8_t g = 32; g < kC2Groups; ++g) {
      for (uint8_t s = 0; s < 16; ++s) {
        walk(g, s, [&](const FighterFrame& f) {
          EXPECT_LT(f.pattern, bank) << int(g) << "/" << int(s);
          EXPECT_LT(f.rest[16 - 8], kC2HoldEntries) << int(g) << "/" << int(s);
        });
      }
    }
    for (uint8_t s = 0; s < 3; ++s) {
      walk(kC2Rapid, s, [&](const FighterFrame& f) {
        const uint32_t low = uint16_t(f.attribute) & 0x1FF;
        EXPECT_EQ(low % 24, 0u);
        for (uint8_t t = 0; t < 3; ++t) EXPECT_LT(low / 24, fgt_sequence_length(first(kC2Rapid, t)));
      });
      walk(kC2Rise, s, [&](const FighterFrame& f) {
        EXPECT_LT(uint32_t(uint16_t(f.attribute)) / 16, fgt_sequence_length(first(kC2Rise, uint8_t(s + 3))));
      });
    }
  }
}

}  // namespace
