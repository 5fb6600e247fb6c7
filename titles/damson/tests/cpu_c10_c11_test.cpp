// The computer modules of characters 10 and 11 on a side facing a human
// opponent, bound to the stand-in fighter: the standing starts by distance
// and throw, the held throw, the charged rush's sound and speed by level,
// the straight rushes' stops, the hops, the glides' straight drop, the
// slam and the air grab with the module record's damage code, the chain's
// one record and the win pose's draw.
#include <gtest/gtest.h>

#include <cstdlib>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/tests/cpu_module_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

namespace {

class CpuC10C11Test : public CpuModuleTest {
 protected:
  void SetUp() override { Place10(); }
  void Place10(int theirs = 230) { Place(10, cpu_c10_init, 200, theirs, 1); }
  void Place11(int theirs = 230) { Place(11, cpu_c11_init, 200, theirs, 1); }
  // The opponent in its jump at the side's height `y`: within the air
  // grab's box.
  void OpponentInTheAir(int y) {
    opp().work.set_y_int(y);
    opp().air_state = 1;
  }
};

TEST_F(CpuC10C11Test, Character10sStandingStartsByDistanceAndThrow) {
  // The punches' far sequences above 40 (medium) and 30 (heavy), the
  // kicks' near ones at 30 (medium) and 40 (heavy) or less; a near punch
  // with throw_flag holds (sequence 5 or 6, step 2).
  const struct {
    uint8_t kick, strength;
    int16_t distance;
    bool throw_flag;
    uint8_t sequence, step;
  } cases[] = {{0, 0, 30, true, 0, 1},  {0, 1, 40, false, 2, 1}, {0, 1, 41, true, 4, 1}, {0, 1, 30, true, 5, 2},
               {0, 2, 30, false, 1, 1}, {0, 2, 31, true, 3, 1},  {0, 2, 30, true, 6, 2}, {1, 0, 99, false, 0, 1},
               {1, 1, 30, false, 1, 1}, {1, 1, 31, false, 3, 1}, {1, 2, 40, true, 2, 1}, {1, 2, 41, false, 4, 1}};
  for (const auto& c : cases) {
    Place10();
    Start(0, c.kick, c.strength, c.distance, c.throw_flag);
    EXPECT_EQ(me().move_sequence, c.sequence) << int(c.kick) << int(c.strength) << " " << c.distance;
    EXPECT_EQ(me().work.routine2, c.step) << int(c.kick) << int(c.strength) << " " << c.distance;
  }
  // The held throw lasts at most 300 frames and knocks the opponent down.
  Place10();
  Start(0, 0, 1, 30, true);
  const int frames = Run(400);
  EXPECT_NE(me().work.routine1, 5);
  EXPECT_LE(frames, 300);
  EXPECT_EQ(me().facing_to_opp, me().work.facing);
}

TEST_F(CpuC10C11Test, Character10sChargedRushSoundsAndSpeedsByLevel) {
  for (uint8_t param = 0; param < 8; ++param) {
    Place10(700);
    AskSpecial(0, 0, param);
    cpu_fight_state_run();
    EXPECT_EQ(sound_requests.code, param == 7 ? 105 : 96 + param) << int(param);
    for (int i = 0; i < 60 && me().work.routine2 != 2; ++i) cpu_fight_state_run();
    ASSERT_EQ(me().work.routine2, 2);
    EXPECT_EQ(me().work.vx, 0x800 + 0x100 * param) << int(param);
    Run(200);
    EXPECT_NE(me().work.routine1, 5);
  }
}

TEST_F(CpuC10C11Test, Character10sStraightRushStopsAtItsLimitAScreenLimitOrCloserThan81) {
  const struct {
    uint8_t special, strength;
    int theirs, wall_at;  // the frame the side touches a limit; -1 never
    int travelled_min, travelled_max;
  } cases[] = {{1, 0, 700, -1, 64, 71},   {2, 1, 700, -1, 128, 135}, {1, 2, 700, -1, 192, 199},
               {2, 2, 380, -1, 100, 115},  {1, 2, 700, 4, 32, 47}};
  for (const auto& c : cases) {
    Place10(c.theirs);
    AskSpecial(c.special, c.strength);
    const int x0 = me().work.x_int();
    int travelled = -1;
    Run(300, [&](int i) {
      me().opp_distance = int16_t(std::abs(opp().work.x_int() - me().work.x_int()));
      me().wall_contact = c.wall_at >= 0 && i >= c.wall_at ? 2 : 0;
      if (travelled < 0 && me().work.routine2 == 2) travelled = me().work.x_int() - x0;
    });
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_GE(travelled, c.travelled_min) << int(c.special) << int(c.strength) << " " << c.theirs;
    EXPECT_LE(travelled, c.travelled_max) << int(c.special) << int(c.strength) << " " << c.theirs;
  }
}

TEST_F(CpuC10C11Test, Character11HopsStrengthPlusOneTimes) {
  for (uint8_t strength : {0, 1, 2}) {
    Place11(700);
    AskSpecial(0, strength);
    int hops = 0;
    uint8_t was = 0;
    Run(400, [&](int) {
      hops += was == 0 && me().air_state != 0;
      was = me().air_state;
    });
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_EQ(hops, strength + 1);
    EXPECT_EQ(me().work.y_int(), 40);
  }
}

TEST_F(CpuC10C11Test, Character11sGlidesReachTheirAttackOrDropStraightOnceTheRoundIsDecided) {
  for (uint8_t special : {1, 2}) {
    for (bool decided : {false, true}) {
      Place11(300);
      AskSpecial(special, 1);
      me().attack_pending = 1;  // as the punch action leaves it
      bool attacked = false, dropped = false;
      Run(600, [&](int) {
        const WorkRecord& w = me().work;
        if (decided && w.routine2 == 1 && w.routine3 == 1) round_state.round_result = 1;
        attacked = attacked || w.routine2 == 2;
        dropped = dropped || (w.routine2 == 1 && w.routine3 == 3 && w.vx == 0 && w.ay == 176);
      });
      round_state.round_result = 0;
      EXPECT_EQ(attacked, !decided) << int(special) << decided;
      EXPECT_EQ(dropped, decided) << int(special) << decided;
      EXPECT_NE(me().work.routine1, 5) << int(special) << decided;
      // Landed, with the request cleared: it does not glide again.
      for (int i = 0; i < 30; ++i) cpu_fight_state_run();
      EXPECT_EQ(me().attack_pending, 0);
      EXPECT_NE(me().work.routine1, 5) << int(special) << decided;
    }
  }
}

TEST_F(CpuC10C11Test, Character11SlamsNearAndGrabsFromTheAir) {
  // A medium or heavy punch with throw_flag near slams (step 2, turned to
  // decision_facing, the opponent knocked down); the air grab needs a
  // punch with throw_flag and strength above 87 pixels.
  Place11();
  Start(0, 0, 1, 30, true);
  ASSERT_EQ(me().work.routine2, 2);
  EXPECT_EQ(sound_requests.code, 70);
  Run(200);
  EXPECT_NE(me().work.routine1, 5);
  EXPECT_EQ(opp().down_kind, 1);
  EXPECT_LT(opp().vitality, 144) << "damage code 12";
  const struct {
    uint8_t kick, strength;
    bool throw_flag;
    int y;
    int32_t result;
  } cases[] = {{0, 1, true, 100, -1}, {0, 0, true, 100, 0}, {1, 1, true, 100, 0}, {0, 1, false, 100, 0},
               {0, 2, true, 87, 0},   {0, 2, true, 88, -1}};
  for (const auto& c : cases) {
    Place11();
    me().work.set_y_int(c.y);
    OpponentInTheAir(c.y);
    me().attack_is_kick = c.kick;
    me().attack_strength = c.strength;
    me().throw_flag = c.throw_flag ? 1 : 0;
    const auto jump = slot_routine<int32_t()>(side_routine_slots()[0], 18);
    EXPECT_EQ(jump(), c.result) << int(c.kick) << int(c.strength) << c.throw_flag << " " << c.y;
    if (c.result < 0) {
      EXPECT_EQ(me().work.routine1, 5);
      EXPECT_EQ(me().posture, 2);
    }
  }
}

// Both hits of character 11, the slam (through the hit) and the air grab
// (through the pending damage), deal the module record's damage code: 12
// under DAMSON's record, 14 under ASPEN's; each measured against the same
// code applied on its own on the same fixture.
TEST_F(CpuC10C11Test, Character11sSlamAndAirGrabDealTheRecordsDamageCode) {
  struct Case {
    const DamsonModuleRecord* record;
    int32_t code;
  };
  int slams[2] = {}, grabs[2] = {};
  int n = 0;
  for (const Case& c : {Case{&kModuleRecord, 12}, Case{&kAspenRecord, 14}}) {
    module_record_for_tests = c.record;
    Place11();
    const int16_t full = opp().vitality;
    plr_hit_apply(1, me().work.facing, c.code, 2, 0, 0, 46);
    const int slam = full - opp().vitality;
    Place11();
    plr_hit_apply_set(6, me().work.facing, c.code);
    const int grab = opp().damage_extra;
    ASSERT_GT(slam, 0);
    ASSERT_GT(grab, 0);

    Place11();
    Start(0, 0, 1, 30, true);
    ASSERT_EQ(me().work.routine2, 2);
    Run(200);
    EXPECT_EQ(full - opp().vitality, slam) << c.code;

    Place11();
    me().work.set_y_int(100);
    OpponentInTheAir(100);
    me().attack_is_kick = 0;
    me().attack_strength = 1;
    me().throw_flag = 1;
    ASSERT_EQ(JumpAttack(), -1);
    int taken = -1;
    Run(200, [&](int) {
      if (taken < 0 && opp().down_kind == 6) taken = opp().damage_extra;
    });
    EXPECT_EQ(taken, grab) << c.code;
    slams[n] = slam;
    grabs[n++] = grab;
  }
  module_record_for_tests = nullptr;
  EXPECT_NE(slams[0], slams[1]) << "codes 12 and 14 deal the same";
  EXPECT_NE(grabs[0], grabs[1]);
}

TEST_F(CpuC10C11Test, Character11sChainHasOneRecord) {
  // Index 0 chains into the hops after a hit; any other ends the move.
  for (uint8_t index : {0, 1, 7}) {
    Place11();
    AskSpecial(4, 0, 0, index);
    cpu_fight_state_run();
    if (index != 0) {
      EXPECT_NE(me().work.routine1, 5) << int(index);
      continue;
    }
    me().hit_landed = 1;
    cpu_fight_state_run();
    EXPECT_EQ(me().attack_is_kick, 0);
    EXPECT_EQ(me().work.routine1, 5);
  }
}

TEST_F(CpuC10C11Test, Character11sWinPoseTakesSequence1By3Or13In32) {
  // Over the generator's draws: sequence 1 for 3 of the 32 values of
  // rand8 % 32 after the first round won, for 13 otherwise.
  for (uint8_t wins : {1, 0, 2}) {
    int ones = 0, draws = 0;
    bool seen[32] = {};
    for (uint16_t state = 1; state < 2000 && draws < 32; ++state) {
      Place11();
      me().round_wins = wins;
      game_state.rand_state = state;
      const uint8_t value = rand8() % 32;
      if (seen[value]) continue;
      seen[value] = true;
      game_state.rand_state = state;
      me().work.routine3 = 0;
      cpu_c11_win_pose();
      ++draws;
      ones += me().work.frame_ptr.get() == SequenceStart(32, 1);
      EXPECT_EQ(round_state.win_pose, 1);
      EXPECT_EQ(me().work.facing, 1) << "left of the opponent";
    }
    ASSERT_EQ(draws, 32);
    EXPECT_EQ(ones, wins == 1 ? 3 : 13) << int(wins);
  }
}

}  // namespace
