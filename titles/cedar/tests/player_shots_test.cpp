// The shot table and the shots of modes 0, 7 and 1 with the type-13 shot:
// the table by form and mode, the mode-6 block, each direction's numbers,
// the spacing of a second mode-0 shot, the spread sequence with form 0's
// inverted restart, the limits and their sounds, the hits' sounds and
// counts, the wall's burst.
#include <gtest/gtest.h>

#include "titles/cedar/data/hit_fx_data.h"
#include "titles/cedar/tests/shot_fixture.h"

namespace {

namespace sd = cedar_shot_data;
using namespace cedar_players;
using cedartest::Sounds;

class CedarShots : public cedartest::Shots {};

TEST_F(CedarShots, TheTableNamesEachFormsRoutineByModeAndModeSevenIsModeZeroOfFormsOneAndTwo) {
  const CedarRoutine form0[8] = {cedar_shot_m0_fire_f0, cedar_shot_m1_fire_f0, cedar_shot_m2_fire_f0,
                                 cedar_shot_m3_fire_f0, cedar_shot_m4_fire_f0, cedar_shot_m5_fire_f0,
                                 cedar_shot_m6_fire_f0, cedar_shot_m0_fire};
  const CedarRoutine forms12[8] = {cedar_shot_m0_fire, cedar_shot_m1_fire, cedar_shot_m2_fire, cedar_shot_m3_fire,
                                   cedar_shot_m4_fire, cedar_shot_m5_fire, cedar_shot_m6_fire, cedar_shot_m0_fire};
  for (int m = 0; m < 8; ++m) {
    EXPECT_EQ(cedar_shot_mode_table[m], form0[m]) << m;
    EXPECT_EQ(cedar_shot_mode_table[8 + m], forms12[m]) << m;
    EXPECT_EQ(cedar_shot_mode_table[16 + m], forms12[m]) << m;
  }
  // Mode 7 in form 0 fires forms 1-2's mode-0 shot (1536 forward) in family 1.
  EXPECT_EQ(Fire(0, 7, 1), 0u);
  const auto shots = OfFamily(1);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(Speed(shots[0], obj_speed_x), 1536);
  EXPECT_EQ(Counter(1), 1);
}

// While a mode-6 shot is out modes 0, 3, 4, 5 and 7 fire nothing and make
// no sound (mode 3 answers 1); mode 1 is not held.
TEST_F(CedarShots, AModeSixShotOutHoldsModesZeroThreeFourFiveAndSeven) {
  for (int form : {0, 1}) {
    for (int mode : {0, 3, 4, 5, 7}) {
      SetUp();
      SetCounter(7, 1);
      SCOPED_TRACE(testing::Message() << "form " << form << " mode " << mode);
      EXPECT_EQ(Fire(form, mode, 1), mode == 3 ? 1u : 0u);
      EXPECT_TRUE(Heard().empty());
      for (uint8_t f = 1; f <= 6; ++f) EXPECT_TRUE(OfFamily(f).empty());
    }
  }
  SetUp();
  SetCounter(7, 1);
  Fire(1, 1, 0);
  EXPECT_EQ(OfFamily(2).size(), 1u);
}

struct M0Case {
  int form, dir;
  bool left;
  int16_t dx, dy, speed_x, speed_y;
  uint8_t code, life, motion, hit_flags, pattern, hitbox;
};

TEST_F(CedarShots, ModeZerosDirectionsByForm) {
  const M0Case cases[] = {
      {1, 0, false, 0, 14, 0, 1280, 0, 64, 164, 2, 1, 66},   {1, 1, false, 8, 6, 1536, 0, 2, 50, 0xa4, 3, 0, 67},
      {1, 2, false, 0, 0, 0, -1280, 1, 64, 148, 2, 1, 66},   {1, 3, false, 8, -9, 1536, 0, 2, 50, 0xa4, 3, 0, 67},
      {1, 1, true, -8, 6, -1536, 0, 3, 50, 0x64, 3, 0, 67},  {2, 3, true, -8, -9, -1536, 0, 3, 50, 0x64, 3, 0, 67},
      {0, 0, false, 0, 14, 0, 640, 0, 64, 164, 2, 1, 66},    {0, 1, false, 8, 6, 768, 0, 2, 50, 0xa4, 3, 0, 67},
      {0, 2, true, 0, 0, 0, -640, 1, 64, 148, 2, 1, 66},     {0, 3, true, -8, -9, -768, 0, 3, 50, 0x64, 3, 0, 67},
  };
  for (const M0Case& k : cases) {
    SetUp();
    if (k.left) FaceLeft();
    SCOPED_TRACE(testing::Message() << "form " << k.form << " dir " << k.dir << (k.left ? " left" : ""));
    EXPECT_EQ(Fire(k.form, 0, k.dir), 0u);
    EXPECT_EQ(Heard(), (Sounds{48}));
    const auto s = OfFamily(1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(SX(s[0]) - X(), k.dx);
    EXPECT_EQ(SY(s[0]) - W(kPlrY + 2), k.dy);
    EXPECT_EQ(Speed(s[0], obj_speed_x), k.speed_x);
    EXPECT_EQ(Speed(s[0], obj_speed_y), k.speed_y);
    EXPECT_EQ(rd8(s[0] + obj_dir), k.code);
    EXPECT_EQ(rd8(s[0] + obj_frame_timer), k.life);
    EXPECT_EQ(rd8(s[0] + obj_motion), k.motion);
    EXPECT_EQ(rd8(s[0] + obj_hit_flags), k.hit_flags);
    EXPECT_EQ(rd8(s[0] + obj_pattern), k.pattern);
    EXPECT_EQ(rd8(s[0] + obj_hitbox_kind), k.hitbox);
    EXPECT_EQ(rd8(s[0] + obj_box2_kind), k.hitbox);
    EXPECT_EQ(rd8(s[0] + obj_control), 57);
    EXPECT_EQ(rd8(s[0] + obj_hp), 1);
    // Only the level shots touch walls.
    EXPECT_EQ(rd16(s[0] + obj_contact_mode), k.speed_y == 0 ? kCedarContactSide : 0);
  }
}

// Two out: the third press plays 48 and fires nothing; with pool F empty
// the same.
TEST_F(CedarShots, ModeZerosLimitAndAnEmptyPoolPlayTheSoundAlone) {
  Fire(1, 0, 1);
  Fire(1, 0, 1);
  Heard();
  EXPECT_EQ(Fire(1, 0, 1), 0u);
  EXPECT_EQ(Heard(), (Sounds{48}));
  EXPECT_EQ(OfFamily(1).size(), 2u);
  SetUp();
  while (rd8(cedar_wram(kCedarPoolFFree)) != 0) cedar_obj_alloc_f();
  EXPECT_EQ(Fire(1, 0, 1), 0u);
  EXPECT_EQ(Heard(), (Sounds{48}));
  EXPECT_EQ(Counter(1), 0);
}

// A second shot close behind the first waits (threshold - distance) /
// divisor frames, along y after a vertical one and along x after a level
// one; far enough, or after another code, it flies at once.
TEST_F(CedarShots, ASecondModeZeroShotCloseBehindTheFirstWaits) {
  const struct {
    int form, first, second;
    int16_t move;  // the first shot moved on by this along its way
    int delay;     // -1: not held
  } cases[] = {
      {1, 0, 0, 0, 48 / 5}, {1, 0, 2, 10, (48 - 24) / 5}, {1, 1, 1, 0, 82 / 6}, {1, 1, 3, 30, 52 / 6}, {1, 1, 1, 82, -1},
      {0, 0, 0, 0, 48 / 3}, {0, 1, 1, 20, 44 / 3}, {0, 1, 1, 64, -1},    {1, 0, 0, 48, -1},
  };
  for (const auto& k : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "form " << k.form << " " << k.first << " then " << k.second << " moved " << k.move);
    Fire(k.form, 0, k.first);
    const uint32_t a = OfFamily(1)[0];
    if (k.first & 1) wr16(a + obj_x + 2, uint16_t(SX(a) + k.move));
    else wr16(a + obj_y + 2, uint16_t(SY(a) + k.move));
    Fire(k.form, 0, k.second);
    const auto s = OfFamily(1);
    ASSERT_EQ(s.size(), 2u);
    const uint32_t b = s[0] == a ? s[1] : s[0];
    EXPECT_EQ((rd8(b + obj_state) & kObjHeld) != 0, k.delay >= 0);
    EXPECT_EQ((rd8(b + obj_control) & kCtlRestart) != 0, k.delay >= 0);
    if (k.delay >= 0) {
      EXPECT_EQ(rd8(b + obj_delay), k.delay);
    }
  }
  // A held shot stays where it is until the loop wakes it, then flies.
  SetUp();
  Fire(1, 0, 1);
  Fire(1, 0, 1);
  const uint32_t b = OfFamily(1)[1];
  const int16_t x0 = SX(b);
  RunF(13);
  EXPECT_EQ(SX(b), x0);
  RunF();
  EXPECT_EQ(SX(b), x0 + 6);
}

// The spread: within 24 frames a shot in one direction walks steps 0, 1,
// 2, 3, 0; another direction or a pause of 24 starts again at 0. Form 0's
// forward and downward directions restart while shots come faster.
TEST_F(CedarShots, TheSpreadWalksItsStepsAndFormZerosRestartIsInverted) {
  const auto step_after = [&](int form, int dir, uint8_t frames_since) {
    wr8(cedar_wram(cedar_players::kWrSpreadFrames), frames_since);
    Fire(form, 1, dir);
    // Free the shot so that the limit never holds the sequence.
    for (uint32_t o : OfFamily(2)) {
      cedar_cpu.a1 = o;
      cedar_obj_free_f();
    }
    SetCounter(2, 0);
    return int(rd8(cedar_wram(cedar_players::kWrSpreadStep)));
  };
  // The next step after each shot: the one in use + 1.
  for (int form : {1, 2}) {
    SetUp();
    SCOPED_TRACE(form);
    EXPECT_EQ(step_after(form, 1, 0), 1);
    EXPECT_EQ(rd8(cedar_wram(cedar_players::kWrSpreadOn)), 255);
    EXPECT_EQ(step_after(form, 1, 5), 2);
    EXPECT_EQ(step_after(form, 1, 23), 3);
    EXPECT_EQ(step_after(form, 1, 1), 0);
    EXPECT_EQ(step_after(form, 1, 1), 1);
    EXPECT_EQ(step_after(form, 3, 1), 1) << "another direction";
    EXPECT_EQ(step_after(form, 3, 1), 2);
    EXPECT_EQ(step_after(form, 3, 24), 1) << "a pause of 24";
    EXPECT_EQ(rd8(cedar_wram(cedar_players::kWrSpreadFrames)), 0);
  }
  SetUp();
  EXPECT_EQ(step_after(0, 2, 30), 1);
  EXPECT_EQ(step_after(0, 2, 30), 2) << "slow shots go on in form 0";
  EXPECT_EQ(step_after(0, 2, 3), 1) << "fast ones restart";
  EXPECT_EQ(step_after(0, 0, 3), 1);
  EXPECT_EQ(step_after(0, 0, 3), 2) << "form 0's upward direction as forms 1-2's";
  EXPECT_EQ(step_after(0, 0, 24), 1);
}

// Each shot's offset is one of its step's pair: up and down along x
// (mirrored facing right), forward along y; speeds and lifetimes by form.
TEST_F(CedarShots, ModeOnesOffsetsSpeedsAndLifetimes) {
  const struct {
    int form, dir;
    int16_t speed_x, speed_y;
    uint8_t life, code, hitbox;
  } cases[] = {
      {1, 0, 0, 1280, 50, 0, 43},  {1, 1, 1536, 0, 50, 2, 42},  {1, 2, 0, -1280, 50, 1, 43}, {1, 3, 1536, 0, 50, 2, 42},
      {0, 0, 0, 1024, 57, 0, 43},  {0, 1, 1024, 0, 42, 2, 42},  {0, 2, 0, -768, 57, 1, 43},  {0, 3, 1024, 0, 42, 2, 42},
  };
  constexpr int kPair[4][2] = {{0, 0}, {1, 2}, {0, 3}, {1, 3}};
  for (const auto& k : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "form " << k.form << " dir " << k.dir);
    for (int step = 0; step < 4; ++step) {
      // Slow enough that form 0's forward and downward shots go on.
      wr8(cedar_wram(cedar_players::kWrSpreadFrames), k.form == 0 && k.dir != 0 ? 30 : 0);
      Fire(k.form, 1, k.dir);
      const auto s = OfFamily(2);
      ASSERT_EQ(s.size(), 1u);
      const uint32_t o = s[0];
      EXPECT_EQ(Speed(o, obj_speed_x), k.speed_x);
      EXPECT_EQ(Speed(o, obj_speed_y), k.speed_y);
      EXPECT_EQ(rd8(o + obj_frame_timer), k.life);
      EXPECT_EQ(rd8(o + obj_dir), k.code);
      EXPECT_EQ(rd8(o + obj_hitbox_kind), k.hitbox);
      const bool vertical = (k.dir & 1) == 0;
      // Facing right the vertical offsets are mirrored.
      const int offset = vertical ? -(SX(o) - X()) : SY(o) - W(kPlrY + 2);
      const int16_t* words = sd::cedar_spread_offsets[k.dir];
      EXPECT_TRUE(offset == words[kPair[step][0]] || offset == words[kPair[step][1]]) << "step " << step << ": " << offset;
      EXPECT_EQ(vertical ? SY(o) - W(kPlrY + 2) : SX(o) - X(), 0);
      cedar_cpu.a1 = o;
      cedar_obj_free_f();
      SetCounter(2, 0);
    }
  }
  // Facing left a forward shot flies at -1536 with code 3.
  SetUp();
  FaceLeft();
  Fire(1, 1, 3);
  EXPECT_EQ(Speed(OfFamily(2)[0], obj_speed_x), -1536);
  EXPECT_EQ(rd8(OfFamily(2)[0] + obj_dir), 3);
}

// Mode 1 holds at 3 shots, the type-13 shot at 4 of its own family; each
// call plays 49; neither counts against the other.
TEST_F(CedarShots, ModeOneAndTheTypeThirteenShotKeepTheirOwnLimits) {
  for (int k = 0; k < 4; ++k) Fire(1, 1, 1);
  EXPECT_EQ(OfFamily(2).size(), 3u);
  EXPECT_EQ(Heard(), (Sounds{49, 49, 49, 49}));
  for (int k = 0; k < 5; ++k) {
    cedar_cpu.a1 = p_;
    cedar_cpu.d0 = 3;
    cedar_spawn_f13();
  }
  EXPECT_EQ(OfFamily(kShotFamily13).size(), 4u);
  EXPECT_EQ(Counter(kShotFamily13), 4);
  EXPECT_EQ(Counter(2), 3);
  EXPECT_EQ(Heard(), (Sounds{49, 49, 49, 49, 49}));
  // The type-13 shot flies as mode 1's forms 1-2 do.
  EXPECT_EQ(Speed(OfFamily(kShotFamily13)[0], obj_speed_x), 1536);
}

// A struck shot: the loop runs its one-shot routine; 54 (mode 0) or 55
// (mode 1) when blocked, 48 or 49 when its power was not spent exactly,
// none when it was; it retires the next pass, its family counted down
// once.
TEST_F(CedarShots, AStruckShotRetiresWithTheSoundOfHowItStruck) {
  const struct {
    int mode;
    uint8_t flags;
    Sounds sound;
  } cases[] = {
      {0, 0x10, {54}}, {0, 0x00, {48}}, {0, 0x20, {}}, {1, 0x10, {55}}, {1, 0x00, {49}}, {1, 0x20, {}},
  };
  for (const auto& k : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " flags " << int(k.flags));
    Fire(1, k.mode, 0);
    const uint8_t family = uint8_t(k.mode + 1);
    const uint32_t s = OfFamily(family)[0];
    Heard();
    wr8(s + obj_motion, rd8(s + obj_motion) | 8u);
    wr8(s + obj_hit_flags, k.flags);
    RunF();
    EXPECT_EQ(Heard(), k.sound);
    EXPECT_EQ(rd8(s + obj_hit_flags), 0);
    EXPECT_EQ(rd8(s + obj_state) & kObjRetiring, kObjRetiring);
    RunF();
    EXPECT_EQ(rd8(s + obj_state), 0);
    EXPECT_EQ(Counter(family), 0);
  }
}

// A level shot that meets a wall bursts: its family down at once, 54 or
// 55, the effect's pictures; the burst then runs out.
TEST_F(CedarShots, AWallBurstsALevelShot) {
  for (int mode : {0, 1}) {
    SetUp();
    SCOPED_TRACE(mode);
    Wall();
    Fire(1, mode, 1);
    const uint8_t family = uint8_t(mode + 1);
    const uint32_t s = OfFamily(family)[0];
    Heard();
    ASSERT_LT(PassesWhileOut(s), 20);
    EXPECT_EQ(rd32(s + obj_frames), Addr(cedar_hit_fx::cedar_frames_hit_effect));
    EXPECT_EQ(Counter(family), 0);
    EXPECT_EQ(rd8(s + obj_family), 0);
    EXPECT_EQ(Heard(), (Sounds{uint16_t(mode == 0 ? 54 : 55)}));
    RunF(12);
    EXPECT_EQ(rd8(s + obj_state), 0) << "the burst ran out";
    EXPECT_EQ(Counter(family), 0);
  }
}

}  // namespace

namespace {

// The stand-in collision tests tell a shot of the loop how it struck: its
// one-shot routine then plays the sound of it.
TEST_F(CedarShots, TheCollisionTestsTellTheShotHowItStruck) {
  const struct {
    int mode;
    bool damage;
    uint8_t target_hp;
    uint8_t hp_after, shot_hp_after;
    bool hits_on;
    Sounds sound;
  } cases[] = {
      {0, true, 3, 2, 0, false, {48}}, {0, true, 1, 0, 0, false, {}}, {0, false, 3, 3, 1, false, {54}},
      {1, true, 3, 2, 0, false, {49}}, {1, false, 3, 3, 1, false, {55}},
      // The swing's power 2 outlasts a 1-point target: it keeps hitting.
      {3, true, 1, 0, 1, true, {55}},
  };
  for (const auto& k : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << (k.damage ? " damage" : " blocked") << " hp "
                                    << int(k.target_hp));
    Fire(1, k.mode, 0);
    const uint32_t s = OfFamily(uint8_t(k.mode + 1))[0];
    wr8(s + obj_hit_flags, rd8(s + obj_hit_flags) | 2u);
    cedar_obj_alloc_a();
    const uint32_t o = cedar_cpu.a0;
    wr8(o + obj_state, kObjActive);
    wr8(o + kObjVisible, 1);
    wr8(o + kObjHitBox, 34);
    wr8(o + obj_hp, k.target_hp);
    wr16(o + obj_x + 2, uint16_t(SX(s)));
    wr16(o + obj_y + 2, uint16_t(SY(s)));
    Heard();
    cedar_cpu.a1 = o;
    k.damage ? cedar_obj_damage_by_shots() : cedar_obj_hit_by_shots();
    EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
    EXPECT_EQ(rd8(o + obj_hp), k.hp_after);
    EXPECT_EQ(rd8(s + obj_hp), k.shot_hp_after);
    EXPECT_EQ((rd8(s + obj_hit_flags) & 2) != 0, k.hits_on);
    RunF();
    EXPECT_EQ(Heard(), k.sound);
  }
}

}  // namespace
