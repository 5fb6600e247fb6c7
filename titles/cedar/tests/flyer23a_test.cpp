// The first type-23 flyer on flyer23_fixture.h: its set-up; the perch's
// wait for the screen, its lobs and its launch; the cruise's decisions,
// passes and drops; the leap's arc and the swoop of its step 0; the
// landing and the ground actions by row; the take-offs at an edge or a
// wall; hits, the knock-back and death; the exit at 5691.
#include "titles/cedar/tests/flyer23_fixture.h"

namespace {

using namespace flyertest;

class Flyer23 : public Flyers {
 protected:
  void SetUp() override {
    Flyers::SetUp();
    f_ = Place(kPoolA, cedar_t23_init, 1500, 200);
  }
  uint32_t Run(uint32_t o) { return Flyers::Run(cedar_t23_run, o); }
  static void Landed(uint32_t o) {
    cedar_cpu.a1 = o;
    cedar_t23_land();
  }
  uint32_t f_ = 0;
};

TEST_F(Flyer23, SetUpPerchesStillFacingLeftAndCountsItself) {
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_draw);
  EXPECT_EQ(Count(cf::kFlyerType), 1u);
  EXPECT_EQ(rd8(f_ + kObjState), 1u);
  EXPECT_EQ(rd8(f_ + kObjFlags), 98u);
  EXPECT_EQ(rd8(f_ + kObjKind), 'B');
  EXPECT_EQ(rd8(f_ + kObjHits), 4u);
  EXPECT_EQ(rd8(f_ + kObjControl), 26u);
  EXPECT_EQ(rd8(f_ + kObjCollide), 135u);
  EXPECT_EQ(rd8(f_ + kObjBoxKind), 81u);
  EXPECT_EQ(rd8(f_ + kObjHitBox), 31u);
  EXPECT_EQ(rd16(f_ + kObjMotionWord), kCedarContactFall);
  EXPECT_EQ(rd8(f_ + cf::kFStun), 255u);
  EXPECT_EQ(rd16(f_ + cf::kFLife), 127u);
  EXPECT_EQ(Count69(f_), 1u);
  EXPECT_EQ(Mode(f_), 6u);
  EXPECT_EQ(rd8(f_ + cf::kFDir), 3u);
  EXPECT_EQ(Table(f_), Addr(cf::cedar_t23_slow));
  EXPECT_EQ(rd32(f_ + kObjFrames), Addr(cf::cedar_t23_gfx[1]));
  Stage(7);
  const uint32_t g = Place(kPoolA, cedar_t23_init, 1500, 200);
  EXPECT_EQ(rd32(g + kObjFrames), Addr(cf::cedar_t23_gfx[0]));
}

TEST_F(Flyer23, ThePerchWaitsForTheScreenThrowsEveryHundredAndTwelveFramesAndLaunchesAtThePlayer) {
  Camera(891, 100);  // 609 to the right of the view's left edge
  Run(f_);
  EXPECT_EQ(Phase(f_), 0u);
  Camera(892, 100);
  Run(f_);
  ASSERT_EQ(Phase(f_), 2u);
  std::vector<int> throws;
  for (int n = 1; n <= 230; ++n) {
    const int before = Shots(cf::kLobType);
    Run(f_);
    if (Shots(cf::kLobType) > before) throws.push_back(n);
  }
  EXPECT_EQ(throws, (std::vector<int>{1, 113, 225}));
  // The player within 36 on the near side: 10 frames to the launch.
  PlayerAt(1500 - 36, 150);
  EXPECT_EQ(Run(f_), cedar_resume_script_continue);
  EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23_launch));
  EXPECT_EQ(Phase(f_), 6u);
  for (int n = 1; n < 10; ++n) Run(f_);
  EXPECT_EQ(Phase(f_), 6u);
  Run(f_);
  EXPECT_EQ(Phase(f_), 8u);
  EXPECT_EQ(Vx(f_), 768);
  EXPECT_EQ(Vy(f_), 768);
  EXPECT_EQ(Ay(f_), -48);
  // The glide goes on until a shot crosses near: then it dodges in flight.
  Run(f_);
  EXPECT_EQ(Phase(f_), 8u);
  dodge_ = 1;
  r1_ = {1};
  Run(f_);
  EXPECT_EQ(Mode(f_), 0u);
  EXPECT_EQ(Phase(f_), 2u);
  EXPECT_EQ(Vx(f_), 1008);
  EXPECT_EQ(Count69(f_), 24u);
  EXPECT_EQ(Vy(f_), -768);
  EXPECT_EQ(Ay(f_), 64);
}

TEST_F(Flyer23, EveryOtherDecisionIsALeapElseTheTablesChooseLeapOrShot) {
  struct Case {
    uint8_t leap_toggle;
    std::deque<uint8_t> r7;
    uint8_t mode, toggle_after;
    int volleys, straights;
  } const cases[] = {
      {0, {}, 4, 1, 0, 0},      // the first decision leaps
      {1, {1}, 4, 1, 0, 0},     // mode-4 choice 1
      {1, {0, 0}, 0, 0, 0, 1},  // choice 0, fire choice 1: the straight shot
      {1, {0, 1}, 0, 0, 3, 0},  // fire choice 0: the volley
  };
  for (const Case& k : cases) {
    SetUp();
    Put(f_, 0, 0, 50);
    wr16(f_ + cf::kFLife, 1);
    wr8(f_ + cf::kFLeap, k.leap_toggle);
    r7_ = k.r7;
    Run(f_);
    EXPECT_EQ(Mode(f_), k.mode) << int(k.leap_toggle) << " " << k.r7.size();
    EXPECT_EQ(rd8(f_ + cf::kFLeap), k.toggle_after);
    EXPECT_EQ(Shots(cf::kVolleyType), k.volleys);
    EXPECT_EQ(Shots(cf::kStraightType), k.straights);
    if (k.mode == 0) {
      EXPECT_EQ(Phase(f_), 10u);
      EXPECT_EQ(Count69(f_), 15u);
      EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23_fire));
      // The pose held 15 frames, then a new decision time and the cruise.
      r7_ = {2};
      for (int n = 0; n < 15; ++n) Run(f_);
      EXPECT_EQ(Phase(f_), 0u);
      EXPECT_EQ(rd16(f_ + cf::kFLife), 128u);
    }
  }
}

TEST_F(Flyer23, TheCruisePassesTowardThePlayerOrDropsAndTheDropIsLimited) {
  Put(f_, 0, 0, 1);
  wr8(f_ + cf::kFFire, 1);
  r7_ = {1};
  r1_ = {2};
  Run(f_);
  EXPECT_EQ(Phase(f_), 8u);
  EXPECT_EQ(Count69(f_), 80u);
  EXPECT_EQ(Vx(f_), -608);  // toward the player on the left
  EXPECT_EQ(rd8(f_ + cf::kFFire), 0u);
  for (int n = 0; n < 80; ++n) Run(f_);
  EXPECT_EQ(Phase(f_), 0u);
  EXPECT_EQ(Count69(f_), 96u);
  EXPECT_EQ(Vx(f_), 0);

  Put(f_, 0, 0, 1);
  Run(f_);  // +74 clear: a drop
  EXPECT_EQ(Phase(f_), 6u);
  EXPECT_EQ(rd8(f_ + cf::kFDir), 2u);
  EXPECT_EQ(Ay(f_), -128);
  EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23_drop));
  wr16(f_ + kObjSpeedY, uint16_t(-2000));
  Run(f_);
  EXPECT_EQ(Vy(f_), -1792);
  wr16(f_ + kObjY + 2, 155);  // below the screen's bottom + 56: it climbs away
  Run(f_);
  EXPECT_EQ(Phase(f_), 2u);
  EXPECT_EQ(rd8(f_ + cf::kFDir), 0u);
  EXPECT_EQ(Vy(f_), 1008);
  EXPECT_EQ(Ay(f_), 0);
  EXPECT_EQ(Count69(f_), 15u);
}

TEST_F(Flyer23, TheLeapsArcGoesByTheDistanceAndItsSwoopEndsAtOnce) {
  struct Case {
    int16_t player_x;
    int16_t vx;
    uint16_t time;
    int16_t target;
  } const cases[] = {
      {1500 - 200, -896, 57, 166},  // beyond 80: 896 for 200 x 256 / 896 frames, 16 above him
      {1500 + 60, 512, 30, 150},    // within: 30 frames at 60 x 256 / 30
  };
  for (const Case& k : cases) {
    PlayerAt(k.player_x, 150);
    Put(f_, 4, 2, 0);
    Run(f_);
    EXPECT_EQ(Phase(f_), 4u);
    EXPECT_EQ(Vx(f_), k.vx);
    EXPECT_EQ(rd16(f_ + cf::kFArcTime), k.time);
    EXPECT_EQ(S16(f_ + cf::kFTargetY), k.target);
    EXPECT_EQ(rd16(f_ + cf::kFCurve), cf::LeapCurve(k.target - 200, k.time));
    for (int n = 1; n < k.time; ++n) Run(f_);
    EXPECT_EQ(Y(f_), k.target + (cf::LeapCurve(k.target - 200, k.time) / 256));
    r7_ = {1, 4};
    Run(f_);
    EXPECT_EQ(Phase(f_), 6u);
    EXPECT_EQ(Count69(f_), 28u);
    EXPECT_EQ(rd16(f_ + cf::kFCurve), 24u);
    EXPECT_EQ(Vy(f_), 0);
    wr16(f_ + kObjY + 2, 200);
  }
  // 896 away the arc takes 256 frames, whose square is 0 in 16 bits: a
  // flat arc onto the target, not a division by zero.
  PlayerAt(1500 - 896, 150);
  Put(f_, 4, 2, 0);
  Run(f_);
  EXPECT_EQ(rd16(f_ + cf::kFArcTime), 256u);
  EXPECT_EQ(rd16(f_ + cf::kFCurve), 0u);
  Run(f_);
  EXPECT_EQ(Y(f_), 166);
  wr16(f_ + kObjY + 2, 200);
  // Step 0's swoop starts at -768, which read unsigned ends it on its first
  // pass; it rests 4 frames and aims.
  PlayerAt(1700, 150);
  Put(f_, 4, 0, 0);
  wr8(f_ + cf::kFSwoop, 1);
  r7_ = {0};
  Run(f_);
  EXPECT_EQ(Phase(f_), 10u);
  EXPECT_EQ(Vx(f_), 1280);
  EXPECT_EQ(Vy(f_), -768);
  EXPECT_EQ(Ay(f_), 32);
  Run(f_);
  EXPECT_EQ(Phase(f_), 12u);
  EXPECT_EQ(Vx(f_), 0);
  for (int n = 0; n < 3; ++n) Run(f_);
  EXPECT_EQ(Phase(f_), 12u);
  Run(f_);
  EXPECT_EQ(Phase(f_), 2u);
  // Without the toggle it aims at once and sets it.
  Put(f_, 4, 0, 0);
  wr8(f_ + cf::kFSwoop, 0);
  Run(f_);
  EXPECT_EQ(Phase(f_), 2u);
  EXPECT_EQ(rd8(f_ + cf::kFSwoop), 1u);
}

TEST_F(Flyer23, TheZigzagAlternatesStillAndSlowerFramesThenFliesOn) {
  PlayerAt(1700, 150);
  Put(f_, 4, 6, 1);
  wr8(f_ + cf::kFDir, 1);
  wr16(f_ + kObjSpeedX, 1280);
  Run(f_);  // the rise's end
  EXPECT_EQ(Phase(f_), 8u);
  EXPECT_EQ(S16(f_ + cf::kFCurve), 256);
  EXPECT_EQ(Ay(f_), 128);
  Run(f_);
  EXPECT_EQ(Vx(f_), 0);
  EXPECT_EQ(Ay(f_), 0);
  Run(f_);
  EXPECT_EQ(Vx(f_), 1024);
  EXPECT_EQ(Ay(f_), 128);
  for (int n = 0; n < 7; ++n) Run(f_);
  r7_ = {0};
  Run(f_);
  EXPECT_EQ(Mode(f_), 0u);
  EXPECT_EQ(Phase(f_), 0u);
  EXPECT_EQ(Count69(f_), 96u);
  EXPECT_EQ(Vx(f_), 0);
}

TEST_F(Flyer23, ALandingWalksAndTheGroundActionsGoByRow) {
  Put(f_, 0, 6, 0);
  cedar_cpu.a1 = f_;
  cedar_t23_land();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
  EXPECT_EQ(Mode(f_), 2u);
  EXPECT_EQ(Count69(f_), 63u);
  EXPECT_EQ(Vx(f_), 208);
  EXPECT_EQ(rd16(f_ + kObjMotionWord), kCedarContactWalkRight);
  EXPECT_EQ(rd32(f_ + kObjScript), Addr(cf::cedar_script_t23_walk));
  EXPECT_EQ(rd8(f_ + kObjFlags) & 3u, 1u);
  EXPECT_EQ(S16(f_ + cf::kFAnchor), 1500);

  struct Case {
    uint8_t row, column;
    uint8_t phase, mode;
    uint32_t script;
  } const cases[] = {
      {0, 5, 2, 2, Addr(cf::cedar_script_t23_hover)},   // hover
      {1, 0, 6, 2, Addr(cf::cedar_script_t23_fire)},    // fire
      {1, 2, 8, 2, Addr(cf::cedar_script_t23_charge)},  // charge
      {1, 5, 2, 0, Addr(cf::cedar_script_t23_flight)},  // take off
  };
  for (const Case& k : cases) {
    Put(f_, 2, 0, 1);
    wr8(f_ + cf::kFActionRow, k.row);
    r7_ = {k.column, 1, 1};
    Run(f_);
    EXPECT_EQ(Mode(f_), k.mode) << int(k.row) << "/" << int(k.column);
    EXPECT_EQ(Phase(f_), k.phase) << int(k.row) << "/" << int(k.column);
    EXPECT_EQ(ScriptNow(), k.script);
    EXPECT_EQ(rd8(f_ + cf::kFActionRow), (k.row + 1) & 3);
  }
  EXPECT_EQ(Vy(f_), 1008);  // the take-off: up, fast
  EXPECT_EQ(Ay(f_), 128);
  EXPECT_EQ(rd8(f_ + kObjFlags) & 3u, 2u);
  EXPECT_EQ(rd16(f_ + kObjMotionWord), kCedarContactFall);
}

TEST_F(Flyer23, AnEdgeOrAWallTwentyFourAheadMakesItTakeOff) {
  PlayerAt(1000, 150);
  struct Case {
    uint16_t walked_off;
    bool wall;
    int16_t vx;
    uint8_t mode;
    int16_t probed;
  } const cases[] = {
      {0, false, 208, 2, 1524 & 1023}, {0, true, 208, 0, 1524 & 1023}, {0, true, -208, 0, 1476 & 1023}, {300, false, 208, 0, 0}};
  for (const Case& k : cases) {
    Landed(f_);
    wr16(f_ + kObjSpeedX, uint16_t(k.vx));
    wr16(f_ + cf::kFWalkedOff, k.walked_off);
    wall_ = k.wall;
    probed_x_ = 0;
    Run(f_);
    EXPECT_EQ(Mode(f_), k.mode) << k.vx << " " << k.wall;
    EXPECT_EQ(probed_x_, k.probed);
    EXPECT_EQ(rd16(f_ + cf::kFWalkedOff), 0u);
  }
}

TEST_F(Flyer23, HitsStunItOnTheGroundItIsKnockedBackAndItsDeathScores) {
  PlayerAt(1700, 150);
  Landed(f_);
  Run(f_);
  wr16(f_ + kObjSpeedX, 208);
  wr8(f_ + kObjHits, 3);
  wr8(f_ + kObjCollide, rd8(f_ + kObjCollide) | 0x30);
  cedar_cpu.a1 = f_;
  cedar_t23_on_hit();
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script_continue);
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_script_t23_hurt));
  EXPECT_TRUE(Sounded(103));
  EXPECT_EQ(rd8(f_ + kObjCollide) & 0x34u, 0u);
  EXPECT_EQ(Vx(f_), 360);  // facing right (the player on the right)
  EXPECT_EQ(rd8(f_ + cf::kFStun), 12u);
  for (int n = 0; n < 8; ++n) Run(f_);
  EXPECT_EQ(Vx(f_), 360);
  Run(f_);  // count 3: the knock-back stops
  EXPECT_EQ(Vx(f_), 0);
  for (int n = 0; n < 2; ++n) Run(f_);
  EXPECT_EQ(Run(f_), cedar_resume_script_continue);  // 0: the old speed, damage back on
  EXPECT_EQ(Vx(f_), 208);
  EXPECT_EQ(rd8(f_ + kObjCollide) & 4u, 4u);
  EXPECT_EQ(rd8(f_ + cf::kFStun), 255u);

  // In the air no knock-back: a stun of 9.
  Put(f_, 0, 0, 50);
  wr16(f_ + kObjSpeedX, 608);
  wr8(f_ + kObjCollide, rd8(f_ + kObjCollide) | 0x10);
  cedar_cpu.a1 = f_;
  cedar_t23_on_hit();
  EXPECT_EQ(Vx(f_), 608);
  EXPECT_EQ(rd8(f_ + cf::kFStun), 9u);

  // A hit without damage does nothing.
  cedar_cpu.a1 = f_;
  cedar_t23_on_hit();
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);

  for (bool unlocked : {false, true}) {
    cedartest::g_unlocked = unlocked;
    scores_.clear();
    wr8(f_ + kObjHits, 0);
    wr8(f_ + kObjCollide, 0x97);
    cedar_cpu.a1 = f_;
    cedar_t23_on_hit();
    EXPECT_EQ(scores_, std::vector<uint16_t>(unlocked ? 2 : 1, 12));
    EXPECT_TRUE(Sounded(106));
    EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_script_t23_death));
    EXPECT_EQ(rd8(f_ + kObjControl) & (kCtlMain | kCtlRetireAtEnd), uint32_t(kCtlRetireAtEnd));
    EXPECT_EQ(rd8(f_ + kObjCollide), 0x97u & 0x78u & ~0x30u);
  }
}

TEST_F(Flyer23, PastX5691ItLeavesUnscoredWhateverTheModeLeft) {
  Put(f_, 0, 10, 1);  // the fire pose's end would start the flight script
  Player(5691, 150);
  Copy();
  EXPECT_EQ(Run(f_), cedar_resume_script_continue);
  EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23_death));
  EXPECT_TRUE(scores_.empty());
  EXPECT_TRUE(Sounded(106));
  EXPECT_EQ(rd8(f_ + kObjControl) & kCtlRetireAtEnd, uint32_t(kCtlRetireAtEnd));
  SetUp();
  Put(f_, 0, 10, 1);
  PlayerAt(5690, 150);
  Run(f_);
  EXPECT_EQ(ScriptNow(), Addr(cf::cedar_script_t23_flight));
}

}  // namespace
