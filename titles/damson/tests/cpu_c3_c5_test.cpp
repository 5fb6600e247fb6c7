// The computer modules of characters 3 and 5 on a side facing a human
// opponent, bound to the stand-in fighter: the standing starts by distance
// and throw, the jumping kick, the air throws' limits, the chain's halved
// records, the near/far choice and its repeats, the ground throw, the jump
// attack's bounce, the spin's loop count, the charged strike's count and
// the init's attached work.
#include <algorithm>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c5.h"
#include "titles/damson/tests/cpu_module_fixture.h"

namespace {

class CpuC3C5Test : public CpuModuleTest {
 protected:
  ~CpuC3C5Test() override { module_record_for_tests = nullptr; }
  void SetUp() override { Place3(200, 230, 1); }
  void Place3(int mine, int theirs, uint8_t facing) { Place(3, cpu_c3_init, mine, theirs, facing); }
  void Place5(int mine, int theirs, uint8_t facing) { Place(5, cpu_c5_init, mine, theirs, facing); }
  // In the air, the opponent beside it 6 pixels higher.
  void BothInTheAir(int height, bool falling) {
    InTheAir(height, falling);
    opp().air_state = 1;
    // 6 above the side: within both air throws' boxes.
    opp().work.set_y_int(46 + height);
  }
};

TEST_F(CpuC3C5Test, Character3sStandingStartsByDistanceAndThrow) {
  // The opponent 30 pixels away: the throws reach it. The medium kick with
  // throw_flag is the jumping kick without a throw test; the heavy kick's
  // with throw_flag goes by distance alone.
  const StartCase cases[] = {
      {0, 0, 10, true, 0, 1},  {0, 1, 39, false, 2, 1}, {0, 1, 40, false, 3, 1}, {0, 1, 30, true, 6, 1},
      {0, 2, 60, false, 4, 1}, {0, 2, 61, false, 5, 1}, {1, 0, 10, true, 0, 1},  {1, 1, 37, false, 1, 1},
      {1, 1, 38, false, 2, 1}, {1, 1, 300, true, 5, 1}, {1, 2, 70, true, 6, 1},  {1, 2, 71, true, 4, 1},
      {1, 2, 39, false, 3, 1},
  };
  for (const StartCase& c : cases) {
    SetUp();
    ExpectStart(c);
  }
  // The heavy punch's throw faces away (decision_facing reversed) and slams.
  SetUp();
  Place3(230, 200, 0);
  Start(0, 0, 2, 30, true);
  EXPECT_EQ(me().move_sequence, 7);
  EXPECT_EQ(me().work.facing, 1);
  bool both_stopped = false;
  Run(200, [&](int) { both_stopped = both_stopped || (me().hit_stop == 12 && opp().hit_stop == 12); });
  EXPECT_TRUE(both_stopped);
  EXPECT_EQ(me().work.routine1, 0);
}

TEST_F(CpuC3C5Test, Character3sJumpingKickEndsSevenFramesAfterLanding) {
  opp().work.set_x_int(600);
  Start(0, 1, 1, 300, true);
  ASSERT_EQ(me().move_sequence, 5);
  int landed_at = -1, highest = 40;
  const int frames = Run(300, [&](int i) {
    highest = std::max<int>(highest, me().work.y_int());
    if (landed_at < 0 && me().air_state == 0) landed_at = i;
  });
  EXPECT_GT(highest, 60);
  ASSERT_GE(landed_at, 0);
  EXPECT_EQ(frames - 1 - landed_at, 7);
  EXPECT_EQ(me().air_state, 0);
}

TEST_F(CpuC3C5Test, Character3sAirThrowNeedsStrengthAndHeight) {
  // 48 above the ground falling, 32 rising, a medium or heavy attack.
  const struct {
    int height;
    bool falling;
    uint8_t kick, strength;
    bool throw_flag;
    int32_t result;
  } cases[] = {
      {48, true, 0, 1, true, -1}, {47, true, 0, 1, true, 0},  {32, false, 0, 2, true, -1}, {31, false, 0, 2, true, 0},
      {80, true, 0, 0, true, 0},  {80, true, 1, 2, true, -1}, {80, true, 1, 0, true, 0},   {80, true, 0, 2, false, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    BothInTheAir(c.height, c.falling);
    me().attack_is_kick = c.kick;
    me().attack_strength = c.strength;
    me().throw_flag = c.throw_flag ? 1 : 0;
    EXPECT_EQ(JumpAttack(), c.result) << c.height << " " << c.falling << " " << int(c.kick) << " " << int(c.strength);
    EXPECT_EQ(me().work.routine1 == 5, c.result < 0);
  }
  // A thrown opponent: the side lands and the throw ends on the ground.
  for (uint8_t kick : {0, 1}) {
    SetUp();
    BothInTheAir(60, true);
    me().attack_is_kick = kick;
    me().attack_strength = 2;
    me().throw_flag = 1;
    ASSERT_EQ(JumpAttack(), -1);
    Run(300);
    EXPECT_NE(me().work.routine1, 5) << int(kick);
    EXPECT_EQ(me().work.y_int(), 40) << int(kick);
    EXPECT_EQ(opp().hit_from, kick != 0 ? 0 : 1) << int(kick);
  }
}

TEST_F(CpuC3C5Test, Character3sChainGoesOnIntoItsHalvedNext) {
  // Record 0 chains from near only, and not while a projectile flies;
  // records 1 and 2 from both (their next 1 and 0 halve to special 0).
  const struct {
    uint8_t index;
    int16_t distance;
    bool shot;
    int next;  // -1 none
  } cases[] = {{0, 61, false, 0}, {0, 62, false, -1}, {0, 61, true, -1}, {1, 41, false, 0},
               {2, 10, true, 0},  {3, 10, false, -1}};
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(ChainAfterHit(c.index, c.distance, c.shot, 2, 3), c.index >= 3 ? -2 : c.next)
        << int(c.index) << " " << c.distance << " " << c.shot;
  }
}

TEST_F(CpuC3C5Test, Character3sProjectileAndStrikeRunTheirCourse) {
  // The projectile leaves on the wind-up's active frame as routine 3; the
  // strike leaps and lands.
  for (uint8_t strength : {0, 2}) {
    SetUp();
    AskSpecial(0, strength);
    bool shot = false;
    uint8_t draw_kind = 0;
    const int frames = Run(200, [&](int) {
      if (shot || me().shot.get() == nullptr || me().shot->routine_no != 3) return;
      shot = true;
      draw_kind = me().shot->draw_kind;
    });
    EXPECT_TRUE(shot) << int(strength);
    // Still a work of the shot pool, so the shot drawer draws it in flight.
    EXPECT_EQ(draw_kind, kDrawShot) << int(strength);
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_GE(frames, 12) << "the fighters' wait";
    SetUp();
    opp().work.set_x_int(600);
    AskSpecial(1, strength);
    int highest = 40;
    Run(300, [&](int) { highest = std::max<int>(highest, me().work.y_int()); });
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_GT(highest, 60) << int(strength);
    EXPECT_EQ(me().work.y_int(), 40);
    EXPECT_EQ(me().air_state, 0);
  }
}

TEST_F(CpuC3C5Test, Character5sNearFarChoiceIsUnsignedAndTakenByAttack) {
  const struct {
    uint8_t kind, kick, strength;
    int16_t distance;
    uint8_t sequence;
  } cases[] = {
      {0, 0, 0, 20, 0}, {0, 0, 0, 21, 1}, {0, 1, 0, 35, 0}, {0, 1, 0, 36, 1}, {0, 0, 1, 35, 2}, {0, 0, 1, 36, 3},
      {0, 0, 2, 40, 4}, {0, 0, 2, 41, 5}, {0, 1, 1, 40, 2}, {0, 1, 1, 41, 4}, {0, 1, 2, 40, 5}, {0, 1, 2, 41, 7},
      {1, 0, 2, 5, 2},  {1, 1, 1, 90, 1},
      // A negative distance is far above every threshold.
      {0, 0, 2, -1, 5},
  };
  for (const auto& c : cases) {
    Place5(200, 230, 1);
    Start(c.kind, c.kick, c.strength, c.distance);
    EXPECT_EQ(me().move_sequence, c.sequence) << int(c.kind) << " " << int(c.kick) << " " << int(c.strength) << " "
                                              << c.distance;
    EXPECT_EQ(me().work.routine2, 1);
  }
}

TEST_F(CpuC3C5Test, Character5sLightPunchRepeatsWithANewChoiceAndTheHeavyPunchNever) {
  // The follow-up passes three times (level 31); the light punch starts
  // again each time with the distance of then, the heavy one never.
  for (uint8_t strength : {0, 2}) {
    Place5(200, 230, 1);
    me().repeat_flag = 1;
    me().repeat_count = 3;
    Start(0, 0, strength, 10);
    me().opp_distance = 30;  // far for the light punch, near for the heavy
    const int frames = Run(300);
    EXPECT_NE(me().work.routine1, 5);
    if (strength == 0) {
      EXPECT_EQ(me().repeat_count, 0);
      EXPECT_EQ(me().move_sequence, 1) << "the far sequence on the repeat";
      EXPECT_GT(frames, 20);
    } else {
      EXPECT_EQ(me().repeat_count, 3);
      EXPECT_EQ(me().move_sequence, 4);
      EXPECT_LE(frames, 14);
    }
  }
}

TEST_F(CpuC3C5Test, Character5sPunchThrowsBelow36) {
  const struct {
    uint8_t strength;
    int16_t distance;
    uint8_t step, sequence;
  } cases[] = {{1, 35, 2, 6}, {2, 35, 2, 7}, {1, 36, 1, 3}, {0, 10, 1, 0}};
  for (const auto& c : cases) {
    Place5(200, 230, 1);
    Start(0, 0, c.strength, c.distance, true);
    EXPECT_EQ(me().work.routine2, c.step) << int(c.strength) << " " << c.distance;
    EXPECT_EQ(me().move_sequence, c.sequence) << int(c.strength) << " " << c.distance;
  }
  Place5(200, 230, 1);
  Start(0, 0, 2, 30, true);
  Run(200);
  EXPECT_EQ(me().work.routine1, 0);
  EXPECT_EQ(opp().down_kind, 6);
}

TEST_F(CpuC3C5Test, Character5sJumpAttackThatHitBouncesOffAndAMissLands) {
  // The medium kick's variant runs in the attack state; after a hit it
  // bounces (0x400 one way by the old speed, the edge and the facing).
  const struct {
    bool hit;
    int16_t vx;
    uint8_t facing;
    int x;
    int16_t bounce_vx;  // 0: it lands
  } cases[] = {{false, 0x200, 1, 200, 0},   {true, 0x200, 1, 200, 0x400}, {true, -0x200, 1, 200, -0x400},
               {true, 0, 1, 200, 0x400},     {true, 0, 0, 200, -0x400},    {true, -0x200, 0, 10, 0x400}};
  for (const auto& c : cases) {
    Place5(c.x, c.x + 30, c.facing);
    BothInTheAir(50, true);
    me().work.vx = c.vx;
    me().attack_is_kick = 1;
    me().attack_strength = 1;
    me().variant_flag = 1;
    ASSERT_EQ(JumpAttack(), -1);
    ASSERT_EQ(me().work.routine1, 5);
    if (c.hit) me().hit_stop = 3;
    bool bounced = false;
    for (int i = 0; i < 200 && me().work.routine1 == 5; ++i) {
      cpu_fight_state_run();
      if (me().work.routine1 == 2 && me().work.routine2 == 1) {
        bounced = true;
        EXPECT_EQ(me().work.vx, c.bounce_vx) << c.vx << " " << int(c.facing) << " " << c.x;
        EXPECT_EQ(me().air_attack_delay, 35);
        break;
      }
    }
    EXPECT_EQ(bounced, c.hit) << c.vx << " " << int(c.facing);
    if (!c.hit) {
      EXPECT_EQ(me().work.y_int(), 40);
    }
  }
}

// A jump attack that missed, falling: DAMSON's steps its animation on every
// frame, the last one's too (its frame count runs on); ASPEN's leaves the
// last frame as it is until the landing.
TEST_F(CpuC3C5Test, Character5sMissedJumpAttackHoldsItsLastFrameByTheRecord) {
  for (const DamsonModuleRecord* record : {&kModuleRecord, &kAspenRecord}) {
    Place5(200, 230, 1);
    module_record_for_tests = record;
    BothInTheAir(120, true);
    me().attack_is_kick = 1;
    me().attack_strength = 1;
    me().variant_flag = 1;
    ASSERT_EQ(JumpAttack(), -1);
    bool held = false, stepped_past = false;
    for (int i = 0; i < 300 && me().work.routine1 == 5; ++i) {
      const bool last = me().work.frame_attr < 0;
      const void* frame = me().work.frame_ptr.get();
      const auto timer = me().work.frame_timer;
      cpu_fight_state_run();
      if (last && me().work.routine1 == 5) {
        const bool untouched = me().work.frame_ptr.get() == frame && me().work.frame_timer == timer;
        (untouched ? held : stepped_past) = true;
      }
    }
    const bool aspen = record == &kAspenRecord;
    EXPECT_NE(me().work.routine1, 5) << record->module_name << ": landed";
    EXPECT_EQ(held, aspen) << record->module_name;
    EXPECT_EQ(stepped_past, !aspen) << record->module_name;
  }
}

TEST_F(CpuC3C5Test, Character5sSpinHoldsItsLoopCountAtTheSlowestSpeed) {
  for (uint8_t strength : {0, 1, 2}) {
    Place5(200, 600, 1);
    AskSpecial(0, strength);
    int slowest = 0;
    bool airborne = false;
    Run(600, [&](int) {
      slowest += me().work.routine2 == 4 ? 1 : 0;
      airborne = airborne || me().air_state != 0;
    });
    const int loops[3] = {4, 8, 20};
    EXPECT_EQ(slowest, loops[strength]) << int(strength);
    EXPECT_TRUE(airborne);
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_EQ(me().work.y_int(), 40);
  }
}

TEST_F(CpuC3C5Test, Character5sChargedStrikeEndsItsCount15FramesAfterItsMarkedFrame) {
  // Its count is loaded on the strike's marked frame: 15 frames on, the
  // second sequence; a decided round goes to it at once.
  for (bool decided : {false, true}) {
    Place5(200, 600, 1);
    AskSpecial(1, 0);
    round_state.round_result = decided ? 1 : 0;
    // The frame that loads the count is the one that begins on the mark.
    int marked_at = -1, second_at = -1;
    bool begins_marked = false;
    Run(400, [&](int i) {
      if (marked_at < 0 && begins_marked) marked_at = i;
      if (second_at < 0 && me().work.routine2 == 2) second_at = i;
      begins_marked = (me().work.frame_attr & 0xFF) != 0 && me().work.routine2 == 1;
    });
    EXPECT_NE(me().work.routine1, 5);
    if (decided) {
      EXPECT_EQ(second_at, 1);
    } else {
      ASSERT_GE(marked_at, 0);
      EXPECT_EQ(second_at - marked_at, 15);
    }
  }
}

TEST_F(CpuC3C5Test, Character5sInitAttachesASmallWorkWhenOneIsFree) {
  Place5(200, 230, 1);
  WorkRecord* a = me().work.attached[0].get();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->palette, 24);
  EXPECT_EQ(a->owner.get(), &me().work);
  EXPECT_EQ(me().saved_palette, me().work.palette);
  EXPECT_EQ(Scratch().shot_routines[6].raw(), pf::RoutineRef<void()>(fgt_d5_shot_dispatch).raw());
  // With every small work in use it goes without.
  Place5(200, 230, 1);
  me().work.attached[0] = nullptr;
  while (SmallWork* s = small_alloc()) s->active = 1;
  cpu_c5_init();
  EXPECT_EQ(me().work.attached[0].get(), nullptr);
}

}  // namespace
