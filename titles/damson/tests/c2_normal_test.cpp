// Character 2 in NORMAL on two bound fighters: the press counters' rapid
// start and the luck, the standing close strong punch played again, the
// rush's rebound off body contact, the hold's let-go and landing, the
// victory odds and the move table's marks.
#include <gtest/gtest.h>

#include "titles/damson/tests/fighter_pair.h"

#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c2.h"
#include "titles/damson/fighters/c2_normal.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/frame_at.h"
#include "titles/damson/fighters/normal_engine.h"

namespace {

constexpr uint16_t kWeakPunch = 0x80, kMediumPunch = 0x10, kStrongPunch = 0x04;
using fightertest::faults;

// The constructor binds side 1 first, then side 0, and runs one frame hook with side 0 current, so
// each test body starts with side 0's area already set up.
struct C2Normal : fightertest::FighterPair<2, fgt_c2_own_init_v> {
  C2Normal() {
    Bind(b, 1, kVersionNormal);
    Bind(a, 0, kVersionNormal);
    set_cur_work(&a.work);
    fgt_n2_frame_hook();
  }
  // The held pads move to the previous ones before the new value is written, so the hook can tell
  // a fresh press from a button kept down.
  void Hook(uint16_t held) {
    set_cur_work(&a.work);
    a.pad_prev_rel = a.pad_held_rel;
    a.pad_prev = a.pad_held;
    a.pad_held_rel = a.pad_held = held;
    fgt_n2_frame_hook();
  }
  // Only the attack runs here, not the frame hook, so a value a test writes into c2n_new_buttons
  // is the one the attack reads.
  void Run() {
    set_cur_work(&a.work);
    fgt_n2_attack_run(0, 1, &a.work);
  }
  C2nArea& A() { return c2n_area(a); }
};

TEST_F(C2Normal, TheNormalInitBindsTheEngineAndTenMediumPressesStartTheMediumSpecial) {
  EXPECT_EQ(side_routine_slots()[0].slots[kSlotAnimationTable].get(), fgt_n2_table().words[kSlotAnimationTable].get());
  for (int press = 1; press <= 10; ++press) {
    Hook(kMediumPunch);
    // The hook draws the luck on a punch press, so it is zeroed afterwards; a lucky draw could
    // otherwise start the special before the tenth press.
    A().c2n_luck = 0;
    a.opp_distance = 200;
    ASSERT_EQ(fgt_n2_stand_check(), 1);
    // Far away the medium punch is move 4; the tenth the medium special.
    EXPECT_EQ(a.attack_seq, press < 10 ? 4 : 32) << press;
    // Eight empty frames put the next press nine frames after this one, inside the window of ten.
    for (int f = 0; f < 8; ++f) Hook(0);
  }
  // Ten frames without a press clear the count.
  for (int f = 0; f < 10; ++f) Hook(0);
  EXPECT_EQ(A().c2n_mp_count, 0);
}

TEST_F(C2Normal, TheLuckIsDrawnOnPunchPressesAndItsRapidResultStandsOnlyWhileFree) {
  // 511 is planted as a marker: a frame without a punch must leave it as it is.
  A().c2n_luck = 511;
  Hook(0);
  EXPECT_EQ(A().c2n_luck, 511);
  Hook(kStrongPunch);
  // The press has just drawn a new luck, so 511 is written again; from here the two tests differ
  // in air_state alone.
  A().c2n_luck = 511;
  a.air_state = 1;
  EXPECT_EQ(fgt_n_rapid_test(kC2Normal, a), 0);
  a.air_state = 0;
  EXPECT_EQ(fgt_n_rapid_test(kC2Normal, a), 1);
}

TEST_F(C2Normal, TheCloseStrongPunchPressedOnItsMarkedFramePlaysAgainFromItsSecondRecord) {
  for (const bool again : {true, false}) {
    Bind(a, 0, kVersionNormal);
    Hook(0);
    Hook(kStrongPunch);
    a.opp_distance = 10;
    a.work.routine1 = 5;
    ASSERT_EQ(fgt_n2_stand_check(), 1);
    ASSERT_EQ(a.attack_seq, 0);
    // Loading move 0 again points side 0 at its first record, which is kept to compare with after
    // the replay.
    fgt_n_load(kC2Normal, 0);
    const FighterFrame* first = FrameOf(a);
    int frames = 0;
    while ((a.work.frame_attr & 0xFF) == 0 && frames++ < 20) Run();
    // The loop stops on a frame whose attribute has a nonzero low byte, and the press is planted
    // for exactly that frame.
    A().c2n_new_buttons = again ? kStrongPunch : 0;
    Run();
    if (again) {
      EXPECT_EQ(FrameOf(a), first + 1);
      EXPECT_EQ(a.work.routine1, 5);
    } else {
      EXPECT_NE(a.work.routine1, 5);
    }
  }
}

TEST_F(C2Normal, TheRushReboundsOffBodyContactAndEndsAtTheStageLimit) {
  for (const bool limit : {false, true}) {
    Bind(a, 0, kVersionNormal);
    set_cur_work(&a.work);
    a.work.routine1 = 5;
    a.work.routine2 = 3;
    fgt_n_start(kC2Normal, a, 36);
    // The step is set again after the start, so the run enters the rush itself whatever the start
    // left in routine2.
    a.work.routine2 = 3;
    c2n_area(a).c2n_rush_timer = 20;
    // Each pass sets one cause and clears the other: body contact, or a wall contact of facing + 1
    // (facing 0 gives 1, facing 1 gives 2).
    game_state.push = limit ? 0 : 1;
    a.wall_contact = limit ? uint8_t(a.work.facing + 1) : 0;
    Run();
    if (limit) {
      EXPECT_EQ(a.work.vx, 0);
      EXPECT_NE(a.work.routine1, 5);
    } else {
      EXPECT_EQ(a.work.routine2, 4);
      EXPECT_EQ(a.work.vx, -0x0200);
    }
  }
}

TEST_F(C2Normal, TheHoldLetsGoIntoItsOwnMoveAndLandsOnItsMarkedFrameOnTheGround) {
  set_cur_work(&a.work);
  b.work.x = 130 * 65536;
  a.work.routine1 = 5;
  fgt_n_start(kC2Normal, a, 34);
  a.work.routine2 = 0;
  Run();
  EXPECT_EQ(a.work.timer(), 130);
  // The large vitality keeps the victim alive through all the bites, so only the count of 130 can
  // end the hold.
  b.vitality = b.vitality_shown = 30000;
  int frames = 0, held = 0;
  while (a.work.routine2 == 1 && frames++ < 1000) {
    // The bites' hit pauses stop the hold's count.
    if (a.hit_stop == 0) ++held;
    Run();
  }
  EXPECT_EQ(held, 130);
  EXPECT_EQ(a.work.routine2, 2);
  // Positions are 16.16 fixed point; raising the player to pixel 90 makes the landing prove that
  // it brings the height down to 40.
  a.work.y = 90 * 65536;
  while ((a.work.frame_attr & 0xFF) == 0 && frames++ < 1300) Run();
  Run();
  EXPECT_EQ(a.work.y_int(), 40);
  EXPECT_NE(a.work.routine1, 5);
}

TEST_F(C2Normal, TheVictoryPoseOddsAre8_9And3In16AndTheFirstWinsMaskReadsNoWins) {
  struct Case {
    uint8_t bonus, wins;
    int odds;
  };
  for (const Case c : {Case{1, 1, 8}, Case{0, 0, 9}, Case{0, 1, 3}}) {
    int posed = 0;
    // Each value of the four low random bits is tried once, so posed is the exact number of
    // sixteenths that choose the pose, for example 9 with no wins.
    for (uint8_t r = 0; r < 16; ++r) {
      Bind(a, 0, kVersionNormal);
      stage_state.bonus_stage = c.bonus;
      a.round_wins = c.wins;
      NextLowBits(r);
      set_cur_work(&a.work);
      fgt_n2_victory_run();
      // The chosen frame is saved before move 60 is loaded, because the load overwrites side 0's
      // frame pointer.
      const FighterFrame* f = FrameOf(a);
      fgt_n_load(kC2Normal, 60);
      posed += f == FrameOf(a) ? 1 : 0;
    }
    EXPECT_EQ(posed, c.odds) << int(c.bonus) << " " << int(c.wins);
  }
}

TEST_F(C2Normal, TheFinalBattlesArrivalComesOnlyInTheEndingsSecondPhase) {
  a.round_wins = 2;
  game_state.final_stage = 1;
  // The phase is a global outside the fighter, so its value is kept here and put back at the end.
  const uint8_t kept = ending_phase;
  set_cur_work(&a.work);
  fgt_n2_victory_run();
  ASSERT_EQ(a.work.routine3, 2);
  ending_phase = 1;
  fgt_n2_victory_run();
  EXPECT_EQ(a.work.routine3, 2);
  ending_phase = 2;
  fgt_n2_victory_run();
  EXPECT_EQ(a.work.routine3, 3);
  ASSERT_NE(c2n_area(a).c2n_arrival_effect.get(), nullptr);
  EXPECT_EQ(c2n_area(a).c2n_arrival_effect->routine_no, 37);
  ending_phase = kept;
}

TEST_F(C2Normal, EveryRapidRecordIndexAndHoldIndexLandsInsideItsListAndEveryMoveCloses) {
  set_cur_work(&a.work);
  for (uint8_t m : {31, 32, 33}) {
    fgt_n_load(kC2Normal, m);
    // The pointer is taken before the inner loop loads other moves into side 0; it goes on naming
    // this move's records.
    const FighterFrame* f = FrameOf(a);
    const uint32_t n = fgt_sequence_length(f);
    for (uint32_t r = 0; r < n; ++r) {
      for (uint8_t to : {31, 32, 33}) {
        fgt_n_load(kC2Normal, to);
        // A switch can go from any of the three strengths to any other, so the low nine bits must
        // fit all three lists: an index of 5 needs at least 6 records.
        EXPECT_LT(uint32_t(f[r].attribute) & 0x1FF, fgt_sequence_length(FrameOf(a))) << int(m);
      }
    }
    // The cast comes before the shift because the attribute is signed: 0x8000 would otherwise
    // shift to a negative number, not 0x80.
    EXPECT_EQ(uint16_t(f[n - 1].attribute) >> 8, 0x80);
  }
  fgt_n_load(kC2Normal, 34);
  const FighterFrame* hold = FrameOf(a);
  for (uint32_t r = 0; r < fgt_sequence_length(hold); ++r) EXPECT_LT(hold[r].rest[16 - 8], kC2HoldEntries);
  for (int m = 0; m < kC2nMoves; ++m) {
    fgt_n_load(kC2Normal, uint8_t(m));
    const FighterFrame* f = FrameOf(a);
    // A closing record has its attribute's top bit set, which reads as negative in a signed 16-bit
    // value.
    EXPECT_LT(f[fgt_sequence_length(f) - 1].attribute, 0) << m;
  }
}

}  // namespace
