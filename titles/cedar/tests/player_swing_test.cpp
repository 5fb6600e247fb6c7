// The shots of modes 3 and 4: one swing at a time, each direction's place
// and script by form and facing, the swing following the player to its
// script's end and dealing nothing more once it hit; mode 4's refire wait,
// limit, speeds and loops, and what a blocked hit and a wall clear.
#include <gtest/gtest.h>

#include <cmath>

#include "titles/cedar/tests/shot_fixture.h"

namespace {

namespace sd = cedar_shot_data;
using namespace cedar_players;
using cedartest::Sounds;

class CedarSwing : public cedartest::Shots {
 protected:
  uint32_t Swing() const { return OfFamily(4).empty() ? 0 : OfFamily(4)[0]; }
  static uint8_t Refire() { return rd8(cedar_wram(kWrShotM4Refire)); }
  // Passes of pool F until the object is free (at most 40).
  static int PassesToFree(uint32_t o) {
    int n = 0;
    while (rd8(o + obj_state) != 0 && n < 40) {
      RunF();
      ++n;
    }
    return n;
  }
};

TEST_F(CedarSwing, OneSwingAtATimeAndNoneWithPoolFEmpty) {
  EXPECT_EQ(Fire(1, 3, 1), 0u);
  EXPECT_EQ(Heard(), (Sounds{50}));
  EXPECT_EQ(Fire(1, 3, 0), 1u);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(OfFamily(4).size(), 1u);
  EXPECT_EQ(Counter(4), 1);
  SetUp();
  while (rd8(cedar_wram(kCedarPoolFFree)) != 0) cedar_obj_alloc_f();
  EXPECT_EQ(Fire(0, 3, 1), 1u);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(Counter(4), 0);
}

TEST_F(CedarSwing, EachDirectionsPlaceAndScriptByFormAndFacing) {
  const struct {
    int form, dir;
    bool left;
    int16_t dx, dy;
    int swing;
    uint8_t code, hit_flags, motion;
  } cases[] = {
      {1, 0, true, 21, -8, 0, 0, 2, 0x64},  {1, 0, false, -21, -8, 0, 0, 2, 0xa4},
      {1, 1, true, 24, 8, 2, 3, 0, 0x64},   {2, 1, false, -24, 8, 2, 2, 0, 0xa4},
      {1, 2, false, -14, 8, 4, 1, 2, 0x94}, {1, 3, true, 18, -3, 6, 3, 0, 0x64},
      {0, 0, true, 21, -10, 1, 0, 2, 0x64}, {0, 1, false, -18, 5, 3, 2, 0, 0xa4},
      {0, 2, true, 18, 4, 5, 1, 2, 0x54},   {0, 3, false, -21, -8, 7, 2, 0, 0xa4},
  };
  for (const auto& k : cases) {
    SetUp();
    if (k.left) FaceLeft();
    SCOPED_TRACE(testing::Message() << "form " << k.form << " dir " << k.dir << (k.left ? " left" : ""));
    EXPECT_EQ(Fire(k.form, 3, k.dir), 0u);
    const uint32_t s = Swing();
    ASSERT_NE(s, 0u);
    EXPECT_EQ(SX(s) - X(), k.dx);
    EXPECT_EQ(SY(s) - W(kPlrY + 2), k.dy);
    EXPECT_EQ(rd32(s + obj_script), Addr(sd::cedar_scripts_shot_m3[k.swing]));
    EXPECT_EQ(rd8(s + obj_dir), k.code);
    EXPECT_EQ(rd8(s + obj_hit_flags), k.hit_flags);
    EXPECT_EQ(rd8(s + obj_motion), k.motion);
    EXPECT_EQ(rd8(s + obj_hp), 2);
    EXPECT_EQ(rd8(s + obj_control), 42);
  }
}

// A swing lasts its script: the frames' durations (A 14, B 19, C 5, D
// 17, E 13, F 19, G 5, H 17) and one pass a frame to load each; the
// forward swings turn their hit bit on after their first frame.
TEST_F(CedarSwing, ASwingLastsItsScriptAndTheForwardOnesTurnTheirHitOnLate) {
  const struct {
    int form, dir, frames;
  } cases[] = {{1, 0, 14}, {0, 0, 19}, {1, 1, 5}, {0, 1, 17}, {1, 2, 13}, {0, 2, 19}, {1, 3, 5}, {0, 3, 17}};
  for (const auto& k : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "form " << k.form << " dir " << k.dir);
    Fire(k.form, 3, k.dir);
    const uint32_t s = Swing();
    const bool forward = (k.dir & 1) != 0;
    // The first frame shows two passes (loaded, then counted down).
    RunF(2);
    EXPECT_EQ(rd8(s + obj_hit_flags) & 2, forward ? 0 : 2);
    RunF();
    EXPECT_EQ(rd8(s + obj_hit_flags) & 2, 2);
    // Each frame its duration and its loading pass, then the end's pass.
    const int loaded = forward ? 3 : 2;
    EXPECT_EQ(PassesToFree(s) + 3, k.frames + loaded + 1);
    EXPECT_EQ(Counter(4), 0);
  }
}

// It follows the player's copied place; struck, it deals nothing more
// (power 0, hit bit off), plays 55 unless its power was spent exactly,
// and still follows him to its script's end.
TEST_F(CedarSwing, AStruckSwingFollowsThePlayerToItsEndAndDealsNothingMore) {
  const struct {
    uint8_t flags;
    Sounds sound;
  } cases[] = {{0x10, {55}}, {0x00, {55}}, {0x20, {}}};
  for (const auto& k : cases) {
    SetUp();
    SCOPED_TRACE(int(k.flags));
    Fire(1, 3, 0);
    const uint32_t s = Swing();
    RunF();
    Heard();
    const int16_t x0 = SX(s), y0 = SY(s);
    wr16(cedar_wram(kWrPlayerX), rd16(cedar_wram(kWrPlayerX)) + 10u);
    wr16(cedar_wram(kWrPlayerY), rd16(cedar_wram(kWrPlayerY)) - 5u);
    wr8(s + obj_motion, rd8(s + obj_motion) | 8u);
    wr8(s + obj_hit_flags, rd8(s + obj_hit_flags) | k.flags);
    RunF();
    EXPECT_EQ(Heard(), k.sound);
    EXPECT_EQ(rd8(s + obj_hp), 0);
    EXPECT_EQ(rd8(s + obj_hit_flags) & 0x32, 0);
    // Moved with the player (the first frame's script moves none).
    EXPECT_EQ(SX(s), x0 + 10);
    EXPECT_EQ(SY(s), y0 - 5);
    EXPECT_EQ(rd8(s + obj_state), kObjActive);
    EXPECT_EQ(PassesToFree(s) + 2, 14 + 2 + 1);
  }
}

TEST_F(CedarSwing, ModeFourWaitsItsRefireAndHoldsTwoShots) {
  for (int form : {1, 0}) {
    SetUp();
    SCOPED_TRACE(form);
    EXPECT_EQ(Fire(form, 4, 1), 0u);
    EXPECT_EQ(Refire(), form == 0 ? 45 : 30);
    EXPECT_EQ(Heard(), (Sounds{50}));
    Fire(form, 4, 1);
    EXPECT_EQ(OfFamily(5).size(), 1u) << "refused while the wait runs";
    EXPECT_EQ(Heard(), (Sounds{50}));
    wr8(cedar_wram(kWrShotM4Refire), 0);
    Fire(form, 4, 0);
    wr8(cedar_wram(kWrShotM4Refire), 0);
    Fire(form, 4, 0);
    EXPECT_EQ(OfFamily(5).size(), 2u);
    EXPECT_EQ(Counter(5), 2);
    EXPECT_EQ(Refire(), 0) << "the refused shot sets no wait";
  }
}

TEST_F(CedarSwing, ModeFoursSpeedsPlacesAndLoops) {
  const struct {
    int form, dir;
    bool left;
    int16_t speed_x, speed_y, dx, dy;
    const uint8_t* script;
    uint8_t code;
  } cases[] = {
      {1, 0, false, 0, 1280, 0, 8, sd::shot_m4_vertical, 0},
      {0, 0, true, 0, 1280, 0, 8, sd::shot_m4_vertical, 0},
      {1, 2, false, 0, -1280, 0, 8, sd::shot_m4_vertical, 1},
      {0, 2, false, 0, -768, 0, 8, sd::shot_m4_vertical, 1},
      {1, 1, false, 1254, 249, 4, 18, sd::shot_m4_forward_a, 2},
      {2, 1, true, -1254, 249, -4, 18, sd::shot_m4_forward_a, 3},
      {0, 1, false, 627, 124, 4, 18, sd::shot_m4_forward_a, 2},
      {0, 3, true, -627, 124, -4, 0, sd::shot_m4_forward_b, 3},
  };
  for (const auto& k : cases) {
    SetUp();
    if (k.left) FaceLeft();
    SCOPED_TRACE(testing::Message() << "form " << k.form << " dir " << k.dir << (k.left ? " left" : ""));
    Fire(k.form, 4, k.dir);
    const uint32_t s = OfFamily(5)[0];
    EXPECT_EQ(Speed(s, obj_speed_x), k.speed_x);
    EXPECT_EQ(Speed(s, obj_speed_y), k.speed_y);
    EXPECT_EQ(SX(s) - X(), k.dx);
    EXPECT_EQ(SY(s) - W(kPlrY + 2), k.dy);
    EXPECT_EQ(rd32(s + obj_script), Addr(k.script));
    EXPECT_EQ(rd8(s + obj_dir), k.code);
    EXPECT_EQ(rd8(s + obj_motion), (k.dir & 1) ? (k.left ? 0x64 : 0xa4) : 100);
  }
  // The forward speeds lie on the direction vectors' circles.
  for (int g = 0; g < 2; ++g) {
    const auto& e = sd::cedar_shot_m4_dirs[g][1];
    EXPECT_NEAR(std::hypot(e.speed_x, e.speed_y), sd::kM4VectorLength[g], 2.0) << g;
  }
  // Each loop shows patterns 0-7 a frame each and starts again; the
  // vertical loop's eighth frame has no hit box.
  SetUp();
  Fire(1, 4, 0);
  const uint32_t s = OfFamily(5)[0];
  // A frame of duration 1 shows for two passes: loaded, then counted down.
  for (int pass = 0; pass < 20; ++pass) {
    RunF();
    EXPECT_EQ(rd8(s + obj_pattern), (pass / 2) % 8) << pass;
    EXPECT_EQ(rd8(s + obj_hitbox_kind), (pass / 2) % 8 == 7 ? 0 : 61) << pass;
  }
}

// A blocked hit retires the shot and clears the wait (54); one that
// damaged lets it fly on with its power back (50, or silent when the
// power was spent exactly); a wall bursts it and clears the wait.
TEST_F(CedarSwing, ABlockedHitOrAWallClearsTheRefireWait) {
  const struct {
    uint8_t flags;
    Sounds sound;
    bool retires;
  } cases[] = {{0x10, {54}, true}, {0x00, {50}, false}, {0x20, {}, false}};
  for (const auto& k : cases) {
    SetUp();
    SCOPED_TRACE(int(k.flags));
    Fire(1, 4, 0);
    const uint32_t s = OfFamily(5)[0];
    Heard();
    wr8(s + obj_hp, 0);
    wr8(s + obj_hit_flags, k.flags);
    wr8(s + obj_motion, rd8(s + obj_motion) | 8u);
    RunF();
    EXPECT_EQ(Heard(), k.sound);
    EXPECT_EQ(Refire(), k.retires ? 0 : 30);
    EXPECT_EQ((rd8(s + obj_state) & kObjRetiring) != 0, k.retires);
    if (!k.retires) {
      EXPECT_EQ(rd8(s + obj_hp), 1);
      EXPECT_EQ(rd8(s + obj_hit_flags) & 0x22, 2);
    }
    RunF();
    EXPECT_EQ(Counter(5), k.retires ? 0 : 1);
  }
  SetUp();
  Wall();
  Fire(1, 4, 1);
  const uint32_t s = OfFamily(5)[0];
  Heard();
  ASSERT_LT(PassesWhileOut(s), 20);
  EXPECT_EQ(Heard(), (Sounds{54}));
  EXPECT_EQ(Refire(), 0);
  EXPECT_EQ(Counter(5), 0);
}

}  // namespace
