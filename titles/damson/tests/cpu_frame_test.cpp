// The computer side's frame, decisions, fighting states and the modules of
// characters 0 and 4, on two fighters' records bound to the stand-in
// fighter and the modules' compiled-in data.
#include <gtest/gtest.h>

#include <algorithm>

#include "titles/damson/cpu/cpu_bytecode.h"
#include "titles/damson/cpu/cpu_data.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/tests/standing_fighter.h"
#include "titles/damson/tests/cpu_sides.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

using namespace cpu_code;

// Frame records the tests give the opponent (static: the records' pointers
// are 32-bit): an attack offering reaction kind 3, a crouching frame, a
// frame without a throw mark.
uint8_t g_attack_frame[24], g_crouch_frame[24], g_unthrowable_frame[24];
// Pattern masks that never pass (the count first).
uint32_t g_no_masks[1 + 512];

class CpuFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cpu_test_sides_reset();
    me().work.set_x_int(200);
    opp().work.set_x_int(230);
    opp().human = 1;
    me().work.facing = me().facing_to_opp = 1;
    opp().work.facing = opp().facing_to_opp = 0;
    me().opp_distance = 10;
    StandingFighterBind(1);
    set_cur_work(&opp().work);
    set_cur_work(&me().work);
    cpu_c0_init();
    cpu_script_restart();
    g_attack_frame[8] = 1;
    g_attack_frame[23] = 3;
    g_crouch_frame[8] = 1;
    g_crouch_frame[18] = 1;
    g_unthrowable_frame[8] = 0;
    anim_set(0, 0);
  }
  PlayerWork& me() { return player_works[0]; }
  PlayerWork& opp() { return player_works[1]; }
  void OppFrame(uint8_t* f) { opp().work.frame_ptr = f; }
};

TEST_F(CpuFrameTest, PatternTriggersCoolDownAndTheSubScriptTriggerNeedsModeZeroAndTheOpponentNear) {
  // Slot 3 in the zone (just in front of the opponent), its chance a mask of
  // none: the failed draw blocks the slot 30 frames; every cool-down counts.
  me().pattern_flag[3] = 1;
  me().zone_half_width = 40;
  me().pattern_cooldown[9] = 5;
  me().work.set_x_int(opp().work.x_int() - 20 + 10);
  opp().work.facing = 0;
  g_no_masks[0] = 512;
  side_routine_slots()[0].slots[kSlotPatternMasks] = &g_no_masks[1];
  cpu_pattern_triggers();
  EXPECT_EQ(me().pattern_cooldown[3], 30);
  EXPECT_EQ(me().pattern_cooldown[9], 4);
  cpu_pattern_triggers();
  EXPECT_EQ(me().pattern_cooldown[3], 29);
  EXPECT_EQ(me().pattern_trigger, 0);
  // The sub-script trigger: mode 0 near counts its delay; away or in mode 1
  // it is cleared.
  me().script_mode = 0;
  me().cpu_dice[1] = 3;
  cpu_sub_trigger();
  EXPECT_EQ(me().subcall_delay, 3);
  cpu_sub_trigger();
  EXPECT_EQ(me().subcall_delay, 2);
  opp().work.set_x_int(me().work.x_int() + me().half_width + 65);
  cpu_sub_trigger();
  EXPECT_EQ(me().subcall_delay, 0);
  opp().work.set_x_int(me().work.x_int() + me().half_width + 64);
  cpu_sub_trigger();
  EXPECT_EQ(me().subcall_delay, 3);
  me().script_mode = 1;
  cpu_sub_trigger();
  EXPECT_EQ(me().subcall_delay, 0);
}

TEST_F(CpuFrameTest, ReactionsArmWhileTheCandidateLastsAndSwitchOnlyForAnotherKind) {
  OppFrame(g_attack_frame);
  opp().attacking = 1;
  me().react_policy = 1;
  cpu_react_trigger();
  EXPECT_EQ(me().react_candidate, 3);
  EXPECT_EQ(me().react_armed, 1);
  cpu_react_trigger();
  EXPECT_EQ(me().react_armed, 1);
  opp().attacking = 0;
  cpu_react_trigger();
  EXPECT_EQ(me().react_armed, 0);
  // In mode 2 the same kind keeps the reaction; another switches.
  me().script_mode = 2;
  me().react_kind = 3;
  me().react_armed = 1;
  me().react_candidate = 3;
  EXPECT_EQ(cpu_react_decide(), 0);
  me().react_candidate = 4;
  EXPECT_EQ(cpu_react_decide(), 2);
  // Ending it restarts the main script and picks a new sub-script.
  me().saved_mode = 0;
  me().main_pc = 9;
  me().sub_pc = 7;
  cpu_mode_reset(1);
  EXPECT_EQ(me().script_mode, 0);
  EXPECT_EQ(me().main_pc, 1);
  EXPECT_EQ(me().sub_pc, 1);
  EXPECT_EQ(cpu_engine.redecide, 1);
}

TEST_F(CpuFrameTest, TheRoundSetUpTakesTheNormalHalfInTheFirstRound) {
  const struct {
    int16_t rounds;
    uint8_t wins, alt;
  } cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 1}, {2, 1, 1}};
  for (const auto& c : cases) {
    round_end.round_count = c.rounds;
    me().round_wins = c.wins;
    me().work.routine0 = 0;
    me().character = 0;
    cpu_round_setup();
    EXPECT_EQ(me().alt_pick, c.alt) << c.rounds << " " << int(c.wins);
    EXPECT_EQ(me().zone_half_width, 40);
    EXPECT_EQ(me().air_attack_height, 64);
    EXPECT_EQ(me().air_attack_floor, 120);
  }
  round_end.round_count = 0;
}

// A side knocked down past its last vitality is finished by its landing
// (the lying fall); the end of that frame's hit check is for a side still in
// play, so it is finished once, whatever its version.
TEST_F(CpuFrameTest, ASideKnockedOutByItsDownLandingIsFinishedOnce) {
  for (const int8_t version : {kVersionNormal, kVersionAspen, kVersionDamson}) {
    SetUp();
    me().work.version = version;
    me().work.routine0 = 1;
    me().vitality = me().vitality_shown = 10;
    me().damage_extra = 20;
    me().down_kind = 0;
    me().hit_from = 1;
    me().work.routine1 = 10;
    me().work.routine2 = me().work.routine3 = 0;
    for (int i = 0; i < 300 && me().work.routine0 == 1; ++i) {
      set_cur_work(&me().work);
      cpu_frame_step();
    }
    EXPECT_EQ(me().work.routine0, 2) << int(version);
    EXPECT_EQ(me().work.routine1, 1) << int(version);
    EXPECT_LT(me().vitality, 0) << int(version);
  }
}

TEST_F(CpuFrameTest, TheReactChoiceByFrameAndRequests) {
  const struct {
    uint8_t* frame;  // the side's frame (null: standing)
    uint8_t decided, jump, crouch, turned, watch_crouching;
    uint8_t choice;
    int32_t leave;
  } cases[] = {
      {g_crouch_frame, 1, 0, 0, 0, 0, 1, 1}, {g_crouch_frame, 0, 1, 0, 0, 0, 4, 1},
      {g_crouch_frame, 0, 0, 0, 0, 0, 5, 1}, {g_crouch_frame, 0, 0, 1, 0, 0, 5, 0},
      {nullptr, 1, 0, 0, 0, 0, 1, 1},        {nullptr, 0, 0, 0, 1, 0, 2, 1},
      {nullptr, 0, 0, 1, 0, 0, 3, 1},        {nullptr, 0, 0, 0, 0, 1, 3, 1},
      {nullptr, 0, 0, 0, 0, 0, 4, 0},        {nullptr, 0, 1, 0, 0, 0, 4, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.frame != nullptr) me().work.frame_ptr = c.frame;
    round_state.round_result = c.decided;
    me().jump_req = c.jump;
    me().crouch_req = c.crouch;
    me().facing_to_opp = c.turned ? 0 : 1;
    me().watch_flag = c.watch_crouching;
    if (c.watch_crouching) OppFrame(g_crouch_frame);
    EXPECT_EQ(cpu_react_choose(), c.leave) << int(c.choice);
    EXPECT_EQ(me().move_choice, c.choice);
  }
  round_state.round_result = 0;
}

TEST_F(CpuFrameTest, TheThrowCheckRefuses) {
  OppFrame(g_attack_frame);
  opp().work.set_x_int(me().work.x_int() + 20);
  EXPECT_EQ(cpu_throw_check(0), 1);
  const struct {
    const char* why;
    void (*spoil)(PlayerWork& o);
  } cases[] = {
      {"stage 14", [](PlayerWork&) { stage_state.stage = 14; }},
      {"in the air", [](PlayerWork& o) { o.air_state = 1; }},
      {"timer_b", [](PlayerWork& o) { o.timer_b = 3; }},
      {"no throw mark", [](PlayerWork& o) { o.work.frame_ptr = g_unthrowable_frame; }},
  };
  for (const auto& c : cases) {
    c.spoil(opp());
    EXPECT_EQ(cpu_throw_check(0), 0) << c.why;
    SetUp();
    OppFrame(g_attack_frame);
    opp().work.set_x_int(me().work.x_int() + 20);
  }
}

TEST_F(CpuFrameTest, TheFightingStatesDecisionChain) {
  // A wrong facing turns first; with the round decided, the pose comes.
  me().work.routine1 = 0;
  me().work.routine2 = 1;
  me().facing_to_opp = 0;
  me().crouch_req = 1;
  me().move_flags = 2;
  cpu_fight_state_run();
  EXPECT_EQ(me().work.routine1, 3);
  EXPECT_EQ(me().work.facing, 0);
  SetUp();
  me().work.routine2 = 1;
  me().facing_to_opp = 0;
  round_state.round_result = 1;
  cpu_fight_state_run();
  EXPECT_TRUE(me().work.routine1 == 8 || me().work.routine1 == 9) << int(me().work.routine1);
  round_state.round_result = 0;
  // Neutral with a crouch wanted and an attack asked: a crouching attack.
  SetUp();
  me().work.routine2 = 1;
  me().crouch_req = 1;
  me().attack_pending = 1;
  cpu_fight_state_run();
  EXPECT_EQ(me().work.routine1, 5);
  EXPECT_EQ(me().posture, 1);
  // A landing with the jump still asked jumps again.
  SetUp();
  me().work.routine1 = 2;
  me().work.routine2 = 2;
  me().work.set_timer(7);
  me().jump_req = 1;
  cpu_fight_state_run();
  EXPECT_EQ(me().work.routine1, 2);
  EXPECT_EQ(me().work.routine2, 0);
  EXPECT_GT(me().work.vy, 0);
  // Guard kind 2: sub-state 1 on the crouching group, the crouching hold
  // the next frame.
  SetUp();
  me().guard_kind = 2;
  me().guard_req = 1;
  cpu_guard_start();
  EXPECT_EQ(me().work.routine1, 4);
  EXPECT_EQ(me().work.routine2, 1);
  cpu_fight_state_run();
  EXPECT_EQ(me().work.routine2, 2);
  // The standing turn with a walk wanted is neutral at once.
  SetUp();
  me().work.routine1 = 3;
  me().work.routine2 = 0;
  me().move_flags = 0;
  cpu_fight_state_run();
  EXPECT_EQ(me().work.routine1, 0);
}

// Runs the attack state until the side leaves it (or `frames`); the frames it
// took, with `each` called every frame.
template <typename Each>
int RunAttack(PlayerWork& p, int frames, Each&& each) {
  for (int i = 0; i < frames; ++i) {
    if (p.work.routine1 != 5) return i;
    cpu_fight_state_run();
    each(i);
  }
  return frames;
}

TEST_F(CpuFrameTest, ANormalAttackFollowsUpOnlyWhenTheTestPasses) {
  for (uint8_t repeat : {0, 1}) {
    SetUp();
    cpu_attack_start(0);
    me().attack_is_kick = 0;
    me().attack_strength = 0;
    me().repeat_flag = repeat;
    me().repeat_count = 20;
    bool restarted = false;
    const int frames = RunAttack(me(), 200, [&](int i) {
      if (i > 0 && me().work.routine1 == 5 && me().work.routine2 == 0) restarted = true;
    });
    EXPECT_EQ(restarted, repeat != 0);
    if (repeat == 0) {
      EXPECT_LT(frames, 20);
      EXPECT_EQ(me().work.routine1, 0);
    }
  }
}

TEST_F(CpuFrameTest, AChainGoesOnOnlyWhenItsRecordAndTheSituationAllow) {
  const struct {
    uint8_t index;
    int16_t distance, opp_vitality;
    bool shot, landed_before;
    int chained;  // the special it goes on into, -1 none
  } cases[] = {
      {0, 10, 100, false, false, 2},  {0, 100, 100, false, false, -1}, {1, 10, -1, false, false, -1},
      {2, 10, 100, true, false, -1},  {2, 10, 100, false, false, 0},   {3, 100, 100, false, false, -1},
      {0, 10, 100, false, true, -2},
  };
  for (const auto& c : cases) {
    SetUp();
    WorkRecord& shot = shot_works[0];
    shot.active = c.shot ? 1 : 0;
    me().shot = c.shot ? &shot : nullptr;
    me().opp_distance = c.distance;
    opp().vitality = c.opp_vitality;
    cpu_attack_start(0);
    me().special_flag = 2;
    me().attack_is_kick = 3;
    me().chain_index = c.index;
    me().hit_landed = c.landed_before ? 1 : 0;
    cpu_fight_state_run();
    EXPECT_EQ(me().hit_landed, 0);
    if (c.chained != -2) me().hit_stop = 1;  // the hit lands
    int went_on = -1;
    RunAttack(me(), 60, [&](int) {
      if (me().work.routine1 == 5 && me().attack_is_kick != 3 && went_on < 0) went_on = me().attack_is_kick;
    });
    EXPECT_EQ(went_on, c.chained < 0 ? -1 : c.chained) << int(c.index) << " " << c.distance;
    shot.active = 0;
  }
}

TEST_F(CpuFrameTest, Character4sKickThrowLandsBeforeItEndsAndCharacter0NeverLeaps) {
  for (uint8_t character : {4, 0}) {
    SetUp();
    me().character = character;
    if (character == 4) cpu_c4_init();
    cpu_attack_start(3);
    me().attack_is_kick = 1;
    me().move_sequence = 1;
    int highest = 40;
    bool landed_before_end = false;
    RunAttack(me(), 300, [&](int) {
      highest = std::max<int>(highest, me().work.y_int());
      if (highest > 40 && me().work.y_int() == 40) landed_before_end = true;
    });
    EXPECT_EQ(me().work.routine1, 0) << int(character);
    if (character == 4) {
      EXPECT_GT(highest, 40);
      EXPECT_TRUE(landed_before_end);
    } else {
      EXPECT_EQ(highest, 40);
    }
  }
}

TEST_F(CpuFrameTest, TheSlamAndHeldThrowPatterns) {
  // The slam: both hit stops 12 on the active frame, then neutral at the end.
  cpu_attack_start(3);
  anim_set(42, 0);
  const CpuSlamThrow slam = {0, 13, 2, 20, 30, false, false, 0};
  bool stopped = false;
  for (int i = 0; i < 60 && me().work.routine1 == 5; ++i) {
    cpu_throw_slam(slam);
    stopped = stopped || (me().hit_stop == 12 && opp().hit_stop == 12);
  }
  EXPECT_TRUE(stopped);
  EXPECT_EQ(me().work.routine1, 0);
  // The held throw: the hold runs out, the opponent is knocked down.
  SetUp();
  cpu_attack_start(3);
  anim_set(0, 0);  // a frame without an active mark
  const CpuHeldThrow held = {35, 12, 1, 20, 13, 2, 20, 30, 46};
  int frames = 0;
  for (; frames < 200 && me().work.routine1 == 5; ++frames) cpu_throw_held(held);
  EXPECT_EQ(me().work.routine1, 0);
  EXPECT_LE(frames, 20);
  EXPECT_EQ(opp().work.routine1, 7);
  EXPECT_EQ(opp().hit_kind_in, 8);
}

TEST_F(CpuFrameTest, LightAndMediumKicksTakeTheFarSequenceAboveZero) {
  const struct {
    uint8_t kick, strength;
    int16_t distance;
    uint8_t sequence;
  } cases[] = {{1, 0, 0, 0}, {1, 0, 1, 1}, {1, 1, 1, 3}, {1, 2, 40, 4}, {1, 2, 41, 5},
               {0, 0, 25, 0}, {0, 0, 26, 1}, {0, 2, 42, 5}};
  for (const auto& c : cases) {
    me().attack_is_kick = c.kick;
    me().attack_strength = c.strength;
    me().opp_distance = c.distance;
    EXPECT_EQ(cpu_normal_sequence(kCpuC04PunchThresholds, kCpuC04KickThresholds), c.sequence)
        << int(c.kick) << " " << int(c.strength) << " " << c.distance;
  }
}

TEST_F(CpuFrameTest, TheProjectileEntriesAreSharedAndTheLastInitWins) {
  shot_routine_set(0, [] {});
  shot_routine_set(5, [] {});
  const uint32_t before0 = Scratch().shot_routines[0].raw(), before5 = Scratch().shot_routines[5].raw();
  set_cur_work(&opp().work);
  opp().character = 4;
  cpu_c4_init();  // side 1's module 4: entry 5 only
  EXPECT_EQ(Scratch().shot_routines[0].raw(), before0);
  EXPECT_NE(Scratch().shot_routines[5].raw(), before5);
  set_cur_work(&me().work);
  cpu_c0_init();
  EXPECT_NE(Scratch().shot_routines[0].raw(), before0);
}

}  // namespace
