// Character 1 in NORMAL on two bound fighters: the luck, the press
// counters' rapid-punch start, the charge by level, the charge rush's
// cancel of a ground attack, the rapid special's strength switch (and one
// whose record index lies past its list), the victory odds and the move
// table's marks.
#include <gtest/gtest.h>

#include "titles/damson/tests/fighter_pair.h"

#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_normal.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/frame_at.h"
#include "titles/damson/fighters/normal_engine.h"

namespace {

constexpr uint16_t kWeakPunch = 0x80, kMediumPunch = 0x10, kStrongPunch = 0x04, kWeakKick = 0x40, kMediumKick = 0x20;
constexpr uint16_t kAway = 0x2000, kToward = 0x8000;
using fightertest::faults;

struct C1Normal : fightertest::FighterPair<1, fgt_c1_own_init_v> {
  C1Normal() {
    Bind(b, 1, kVersionNormal);
    Bind(a, 0, kVersionNormal);
    set_cur_work(&a.work);
    fgt_n1_frame_hook();
  }
  // One frame of side 0's hook with these relative buttons held (the raw
  // ones the same).
  void Hook(uint16_t held) {
    set_cur_work(&a.work);
    a.pad_prev_rel = a.pad_held_rel;
    a.pad_prev = a.pad_held;
    a.pad_held_rel = a.pad_held = held;
    fgt_n1_frame_hook();
  }
  C1nArea& A() { return c1n_area(a); }
};

TEST_F(C1Normal, TheNormalInitBindsTheMoveEngineAndTheFirstHookSetsTheAreaUp) {
  EXPECT_EQ(side_routine_slots()[0].slots[kSlotAnimationTable].get(), fgt_n1_table().words[kSlotAnimationTable].get());
  EXPECT_EQ(A().c1n_ready, 1);
  EXPECT_EQ(A().c1n_charge_timer, 60);
  // Each window starts at 1, so the set-up's own frame reloads it.
  EXPECT_EQ(A().c1n_lp_window, 15);
  EXPECT_EQ(A().c1n_lp_count, 0);
}

TEST_F(C1Normal, TheLuckGivesTheRapidSpecialOnAnyPunchAndTheRushWithoutACharge) {
  struct Case {
    uint16_t luck, press;
    uint8_t move;
  };
  // 511: the weak special whatever the punch; 255: a punch change the rush
  // of its strength; a kick neither.
  const Case cases[] = {{511, kStrongPunch, 26}, {511, kMediumPunch, 26}, {255, kWeakPunch, 29},
                        {255, kStrongPunch, 31}, {300, kWeakPunch, 0},     {511, kWeakKick, 8}};
  for (const Case& c : cases) {
    Bind(a, 0, kVersionNormal);
    Hook(0);
    Hook(c.press);
    A().c1n_luck = c.luck;
    a.opp_distance = 200;
    EXPECT_EQ(fgt_n1_stand_check(), 1);
    EXPECT_EQ(a.attack_seq, c.move) << c.luck << " " << c.press;
  }
}

TEST_F(C1Normal, EightWeakPressesWithinTheirWindowsStartTheRapidSpecial) {
  round_state.attack_tries = 0;
  for (int press = 1; press <= 8; ++press) {
    Hook(kWeakPunch);
    A().c1n_luck = 0;
    EXPECT_EQ(A().c1n_lp_count, press);
    a.opp_distance = 200;
    EXPECT_EQ(fgt_n1_stand_check(), 1);
    EXPECT_EQ(a.attack_seq, press < 8 ? 0 : 26) << press;
    for (int f = 0; f < 13; ++f) Hook(0);
  }
  // A window of 15 frames run out clears the count.
  for (int f = 0; f < 15; ++f) Hook(0);
  EXPECT_EQ(A().c1n_lp_count, 0);
}

TEST_F(C1Normal, AStrongPunchTowardBesideTheOpponentHoldsByItsRecordsOwnBox) {
  // The record writes its box: a side whose throw box was left empty holds
  // at 30 pixels (move 32); at 150 it punches (move 2).
  for (const int dx : {30, 150}) {
    Bind(b, 1, kVersionNormal);
    Bind(a, 0, kVersionNormal);
    b.work.set_x_int(100 + dx);
    a.opp_distance = int16_t(dx);
    a.throw_x = a.throw_y = a.throw_w = a.throw_h = 0;
    Hook(0);
    Hook(uint16_t(kToward | kStrongPunch));
    A().c1n_luck = 0;
    EXPECT_EQ(fgt_n1_stand_check(), 1);
    EXPECT_EQ(a.attack_seq, dx == 30 ? 32 : 2) << dx;
  }
}

TEST_F(C1Normal, TheChargeTimeGoesByTheLevelAndTheRushOpensAfterAwayThenToward) {
  for (uint8_t level = 0; level < 4; ++level) {
    charge_level = level;
    static constexpr uint8_t kTimes[4] = {60, 35, 12, 1};
    Bind(a, 0, kVersionNormal);
    Hook(0);
    int frames = 0;
    while (A().c1n_charge_step == 0 && frames < 100) Hook(kAway), ++frames;
    EXPECT_EQ(frames, kTimes[level]) << int(level);
  }
  charge_level = 0;
  Hook(0);
  EXPECT_EQ(A().c1n_charge_step, 2);
  Hook(kToward);
  EXPECT_EQ(A().c1n_strengths, 3);
  // The strong rush for 8 frames, then one strength less every 4.
  for (int f = 0; f < 8; ++f) Hook(kToward);
  EXPECT_EQ(A().c1n_strengths, 2);
}

TEST_F(C1Normal, TheRushCancelsAGroundAttackInItsFirstFiveRunningFramesOnly) {
  for (int frame = 1; frame <= 6; ++frame) {
    Bind(a, 0, kVersionNormal);
    Hook(kMediumKick);
    a.opp_distance = 200;
    ASSERT_EQ(fgt_n1_stand_check(), 1);
    const uint8_t attack = a.attack_seq;
    for (int f = 1; f < frame; ++f) {
      Hook(0);
      fgt_n1_attack_run(0, 1, &a.work);
    }
    Hook(kWeakPunch);
    A().c1n_strengths = 3;
    fgt_n1_attack_run(0, 1, &a.work);
    EXPECT_EQ(a.attack_seq, frame <= 5 ? 29 : attack) << frame;
  }
}

TEST_F(C1Normal, ASwitchOfStrengthContinuesAtTheRecordItsFrameNamesAndOnePastItsListStartsItsFirst) {
  struct Case {
    uint16_t attr;
    uint32_t record;
    bool past;
  };
  for (const Case c : {Case{3, 3, false}, Case{0x1FF, 0, true}}) {
    Bind(a, 0, kVersionNormal);
    faults.clear();
    set_cur_work(&a.work);
    fgt_n_start(kC1Normal, a, 26);
    a.work.routine2 = 1;
    A().c1n_mash_timer = 15;
    a.work.frame_attr = int16_t(c.attr);
    A().c1n_new_buttons = kMediumPunch;
    a.air_state = 0;
    fgt_n1_attack_run(0, 1, &a.work);
    EXPECT_EQ(a.attack_seq, 27);
    const FighterFrame* now = FrameOf(a);
    fgt_n_load(kC1Normal, 27);
    EXPECT_EQ(now, FrameOf(a) + c.record);
    EXPECT_EQ(A().c1n_mash_timer, 15);
    // The report is once a run, shared with ASPEN's switch (C1Moves).
    EXPECT_TRUE(c.past || faults.empty());
    // The same strength again only refills the timer, and a medium press
    // only while more than 5 frames remain.
    for (const uint8_t left : {6, 5}) {
      a.work.frame_attr = 2;
      A().c1n_mash_timer = left;
      fgt_n1_attack_run(0, 1, &a.work);
      EXPECT_EQ(a.attack_seq, 27);
      EXPECT_EQ(A().c1n_mash_timer, left == 6 ? 15 : 4);
    }
  }
}

TEST_F(C1Normal, TheVictoryPoseOddsAre12_3And13In16) {
  struct Case {
    uint8_t bonus, wins;
    int odds;
  };
  for (const Case c : {Case{1, 1, 12}, Case{0, 1, 3}, Case{0, 2, 13}}) {
    int posed = 0;
    for (uint8_t r = 0; r < 16; ++r) {
      Bind(a, 0, kVersionNormal);
      stage_state.bonus_stage = c.bonus;
      a.round_wins = c.wins;
      NextLowBits(r);
      set_cur_work(&a.work);
      fgt_n1_victory_run();
      const FighterFrame* f = FrameOf(a);
      fgt_n_load(kC1Normal, 68);
      posed += f == FrameOf(a) ? 1 : 0;
    }
    EXPECT_EQ(posed, c.odds) << int(c.bonus) << " " << int(c.wins);
  }
}

TEST_F(C1Normal, EveryRapidRecordIndexLandsInsideEachRapidListAndEveryMoveCloses) {
  set_cur_work(&a.work);
  for (uint8_t m : {26, 27, 28}) {
    fgt_n_load(kC1Normal, m);
    const FighterFrame* f = FrameOf(a);
    const uint32_t n = fgt_sequence_length(f);
    for (uint32_t r = 0; r < n; ++r) {
      for (uint8_t to : {26, 27, 28}) {
        fgt_n_load(kC1Normal, to);
        EXPECT_LT(uint32_t(f[r].attribute) & 0x1FF, fgt_sequence_length(FrameOf(a))) << int(m);
      }
    }
    // The first pass ends on a frame of high byte 0x80.
    EXPECT_EQ(uint16_t(f[n - 1].attribute) >> 8, 0x80);
  }
  for (int m = 0; m < kC1nMoves; ++m) {
    fgt_n_load(kC1Normal, uint8_t(m));
    const FighterFrame* f = FrameOf(a);
    EXPECT_LT(f[fgt_sequence_length(f) - 1].attribute, 0) << m;
  }
}

}  // namespace
