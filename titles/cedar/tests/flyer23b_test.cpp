// The second type-23 flyer on flyer23_fixture.h: its set-up; the perch's
// screen test and watch; the cruise's pass ending on an even draw; the
// decision with the swoop lock and the take-off below the player; the
// swoop's arc by distance; stun and death; the vanishing past x 1160; the
// ground mode's wall test at 28.
#include "titles/cedar/tests/flyer23_fixture.h"

namespace {

using namespace flyertest;

class Flyer23b : public Flyers {
 protected:
  void SetUp() override {
    Flyers::SetUp();
    Stage(7);
    Camera(200, 100);
    PlayerAt(300, 150);
    Set8(kWrT23bSwoopBusy, 0);
    f_ = Place(kPoolA, cedar_t23b_init, 500, 200);
  }
  uint32_t Run(uint32_t o) { return Flyers::Run(cedar_t23b_frame, o); }
  // A hit of a shot: damage only while bit 2 is on, as the shot test gives.
  static void Shot(uint32_t o) {
    const uint8_t flags = rd8(o + kObjCollide);
    if (flags & 4) {
      wr8(o + kObjHits, rd8(o + kObjHits) - 1u);
      wr8(o + kObjCollide, flags | 0x10);
    }
    cedar_cpu.a1 = o;
    cedar_t23b_on_hit();
  }
  uint32_t f_ = 0;
};

TEST_F(Flyer23b, SetUpPerchesWithThreeHitPoints) {
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_draw);
  EXPECT_EQ(Count(cf::kFlyerType), 1u);
  EXPECT_EQ(rd8(f_ + kObjHits), 3u);
  EXPECT_EQ(rd8(f_ + kObjControl), 0x1au);
  EXPECT_EQ(rd8(f_ + kObjCollide), 0x87u);
  EXPECT_EQ(rd32(f_ + kObjScript), Addr(cf::cedar_script_t23b_perch));
  EXPECT_EQ(rd32(f_ + kObjFrames), Addr(cf::cedar_frames_t23));
  EXPECT_EQ(Mode(f_), 6u);
  EXPECT_EQ(rd16(f_ + cf::kFLife), 127u);
  EXPECT_EQ(rd8(f_ + cf::kFStun), 255u);
}

TEST_F(Flyer23b, ThePerchWaitsForTheScreenAndWatchesForAShotOrThePlayerWithin80) {
  Camera(500 - 385, 100);
  Run(f_);
  EXPECT_EQ(Phase(f_), 0u);
  Camera(500 - 384, 100);
  Run(f_);
  ASSERT_EQ(Phase(f_), 2u);
  EXPECT_EQ(Run(f_), cedar_resume_script_continue);  // count out: the perch's 16
  EXPECT_EQ(Phase(f_), 4u);
  EXPECT_EQ(Shots(cf::kLobType), 0);  // no lob in this variant
  // The player within 80 on the far side too: it looks, then flies off.
  PlayerAt(580, 150);
  EXPECT_EQ(Run(f_), cedar_resume_script_continue);
  EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23b_look));
  EXPECT_EQ(Phase(f_), 6u);
  for (int n = 0; n < 9; ++n) Run(f_);
  Run(f_);
  EXPECT_EQ(Phase(f_), 8u);
  EXPECT_EQ(Vx(f_), 768);
  EXPECT_EQ(Vy(f_), 768);
  EXPECT_EQ(Ay(f_), -48);
  // A shot crossing near a perched one takes it off at once.
  SetUp();
  Put(f_, 6, 2, 50);
  dodge_ = 1;
  r7_ = {0, 1};
  Run(f_);
  EXPECT_EQ(Mode(f_), 0u);
  EXPECT_EQ(Phase(f_), 2u);
  EXPECT_EQ(rd8(f_ + cf::kFDir), 0u);
  EXPECT_EQ(Count69(f_), 12u);
}

TEST_F(Flyer23b, AnEvenDrawEndsTheCruisesPassAndItsCountWraps) {
  Put(f_, 0, 0, 1);
  wr8(f_ + cf::kFFire, 1);
  r7_ = {2};
  EXPECT_EQ(Run(f_), 0u);
  EXPECT_EQ(Count69(f_), 0u);
  EXPECT_EQ(rd8(f_ + cf::kFFire), 1u);
  Run(f_);
  EXPECT_EQ(Count69(f_), 255u);
  // An odd one passes toward the player.
  Put(f_, 0, 0, 1);
  r7_ = {1};
  r1_ = {1};
  Run(f_);
  EXPECT_EQ(Phase(f_), 8u);
  EXPECT_EQ(Count69(f_), 96u);
  EXPECT_EQ(Vx(f_), -608);
}

TEST_F(Flyer23b, OneFlyerSwoopsAtATimeAnotherShootsAndOneBelowThePlayerTakesOff) {
  const uint32_t g = Place(kPoolA, cedar_t23b_init, 520, 200);
  for (uint32_t o : {f_, g}) {
    Put(o, 0, 0, 50);
    wr16(o + cf::kFLife, 1);
  }
  Run(f_);
  EXPECT_EQ(Mode(f_), 4u);
  EXPECT_EQ(W8(kWrT23bSwoopBusy), 1u);
  EXPECT_EQ(rd8(f_ + cf::kFLeap), 1u);
  Run(g);
  EXPECT_EQ(Mode(g), 0u);
  EXPECT_EQ(Phase(g), 10u);
  EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23b_shoot));
  EXPECT_EQ(Shots(cf::kVolleyType) + Shots(cf::kStraightType), 0);
  // With +75 set the choice may fire first: shoot-or-fire 0, kind 1.
  Put(g, 0, 0, 50);
  wr16(g + cf::kFLife, 1);
  wr8(g + cf::kFLeap, 1);
  r7_ = {0, 0};
  Run(g);
  EXPECT_EQ(Shots(cf::kStraightType), 1);
  EXPECT_EQ(Phase(g), 10u);
  // The swoop's flutter ends it and lifts the lock.
  Put(f_, 4, 8, 1);
  Run(f_);
  EXPECT_EQ(Mode(f_), 0u);
  EXPECT_EQ(W8(kWrT23bSwoopBusy), 0u);
  // Below the player, with the lock free, it takes off instead.
  Put(g, 0, 0, 50);
  wr16(g + cf::kFLife, 1);
  wr16(g + kObjY + 2, 149);
  Run(g);
  EXPECT_EQ(Mode(g), 0u);
  EXPECT_EQ(Phase(g), 2u);
  EXPECT_EQ(Vy(g), 1008);
  EXPECT_EQ(W8(kWrT23bSwoopBusy), 0u);
}

TEST_F(Flyer23b, TheSwoopsArcGoesByTheDistance) {
  struct Case {
    int16_t player_x;
    int16_t vx;
    uint16_t time;
    int16_t target;
  } const cases[] = {
      {500 + 60, 512, 30, 162},    // 60 away: 30 frames at 512, 12 above him
      {500 - 200, -896, 57, 178},  // 200 away: 57 frames at 896, 28 above
  };
  for (const Case& k : cases) {
    PlayerAt(k.player_x, 150);
    Put(f_, 4, 2, 0);
    Run(f_);
    EXPECT_EQ(Phase(f_), 4u);
    EXPECT_EQ(Vx(f_), k.vx);
    EXPECT_EQ(rd16(f_ + cf::kFArcTime), k.time);
    EXPECT_EQ(S16(f_ + cf::kFTargetY), k.target);
    EXPECT_EQ(Count69(f_), 32u);
  }
  // Its choice: with +89 set and the lunge byte 1 a lunge; +89 flips
  // either way.
  Put(f_, 4, 0, 0);
  wr8(f_ + cf::kFSwoop, 1);
  r7_ = {2};  // lunge byte 0
  Run(f_);
  EXPECT_EQ(Phase(f_), 2u);
  EXPECT_EQ(rd8(f_ + cf::kFSwoop), 0u);
  Put(f_, 4, 0, 0);
  wr8(f_ + cf::kFSwoop, 1);
  r7_ = {0};
  Run(f_);
  EXPECT_EQ(Phase(f_), 10u);
  EXPECT_EQ(Vy(f_), -768);
}

TEST_F(Flyer23b, AStunnedFlyerTakesNoDamageAndItsThirdDamagingHitKillsIt) {
  Put(f_, 0, 2, 100);
  Shot(f_);
  EXPECT_EQ(rd8(f_ + kObjHits), 2u);
  EXPECT_EQ(rd8(f_ + cf::kFStun), 9u);
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_script_t23b_hurt));
  Shot(f_);  // stunned: no damage
  EXPECT_EQ(rd8(f_ + kObjHits), 2u);
  for (int n = 0; n < 8; ++n) Run(f_);
  EXPECT_EQ(rd8(f_ + kObjCollide) & 4u, 0u);
  EXPECT_EQ(Run(f_), cedar_resume_script_continue);
  EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23b_fly));
  EXPECT_EQ(rd8(f_ + kObjCollide) & 5u, 4u);  // damage on, contact bit off
  Shot(f_);
  for (int n = 0; n < 9; ++n) Run(f_);
  Set8(kWrT23bSwoopBusy, 1);
  Shot(f_);
  EXPECT_EQ(rd8(f_ + kObjHits), 0u);
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_script_t23b_vanish));
  EXPECT_EQ(scores_, std::vector<uint16_t>{12});
  EXPECT_EQ(W8(kWrT23bSwoopBusy), 0u);
  EXPECT_TRUE(Sounded(106));
}

TEST_F(Flyer23b, PassingX1160MakesEveryFlyerVanishOnItsNextFrameUnscored) {
  const uint32_t g = Place(kPoolA, cedar_t23b_init, 900, 200);
  Put(g, 0, 0, 50);
  PlayerAt(1160, 150);
  Run(f_);
  EXPECT_NE(ScriptNow(), Addr(cf::cedar_script_t23b_vanish));
  PlayerAt(1161, 150);
  Set8(kWrT23bSwoopBusy, 1);
  for (uint32_t o : {f_, g}) {
    EXPECT_EQ(Run(o), cedar_resume_script_continue);
    EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23b_vanish));
    EXPECT_EQ(rd8(o + kObjControl) & (kCtlMain | kCtlRetireAtEnd), uint32_t(kCtlRetireAtEnd));
  }
  EXPECT_EQ(W8(kWrT23bSwoopBusy), 0u);
  EXPECT_TRUE(scores_.empty());
}

TEST_F(Flyer23b, OnTheGroundAWall28AheadMakesItTakeOff) {
  PlayerAt(900, 150);
  cedar_cpu.a1 = f_;
  cedar_t23b_on_contact();
  EXPECT_EQ(Mode(f_), 2u);
  EXPECT_EQ(rd32(f_ + kObjScript), Addr(cf::cedar_script_t23b_walk));
  wall_ = true;
  r7_ = {0, 0};
  Run(f_);
  EXPECT_EQ(probed_x_, 528);
  EXPECT_EQ(Mode(f_), 0u);
  EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23b_fly));
}

}  // namespace
