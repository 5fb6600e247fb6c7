// ALDER's boss weapon shots and pattern shots (list D kinds 26 and 28-32)
// at work-RAM level.
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

int32_t X(uint32_t obj) { return kit::Px(obj); }
int32_t Y(uint32_t obj) { return kit::Py(obj); }
uint32_t Live(uint32_t obj) { return rd8(obj + kObjActive); }
uint32_t Link(uint32_t to) { return alder_link_of(to); }
// Players out of play: shots fly through them.
void NoPlayers() {
  for (uint32_t p = 0; p < 2; ++p) wr8(kit::Record(p), 4);
}
std::vector<uint32_t> Shots(uint32_t kind, uint32_t sub_kind) {
  std::vector<uint32_t> v;
  for (uint32_t s : World::Live(kListD, kind))
    if (rd8(s + kObjSubKind) == sub_kind) v.push_back(s);
  return v;
}

// ---- Kind 26: boss weapon family --------------------------------------------------------------------

TEST(AlderBossWeapons, TheEmitterLeavesItsGlowAndFlashOnTime) {
  World w;
  NoPlayers();
  const uint32_t holder = World::A(0, 0, 200, 100);
  const uint32_t emitter = World::D(26, 0, 0, 0);
  wr16(emitter + 0x2a, 1);
  wr16(emitter + 0x28, 20);
  wr16(emitter + kObjLink, Link(holder));
  World::Frames(2);
  EXPECT_EQ(X(emitter), 200 + 1 - 20);
  EXPECT_EQ(Y(emitter), 100 + 20 - 60);
  ASSERT_EQ(Shots(26, 4).size(), 1u);
  EXPECT_EQ(alder_link_resolve(rd16(Shots(26, 4)[0] + kObjLink)), emitter);
  // The flash comes 16 frames into its life, 32 pixels left and 1 lower.
  EXPECT_EQ(World::FramesUntil([] { return !Shots(26, 2).empty(); }, 30), 15);
  const uint32_t flash = Shots(26, 2)[0];
  EXPECT_EQ(X(flash), X(emitter) - 32);
  EXPECT_EQ(Y(flash), Y(emitter) + 1);
  EXPECT_EQ(rd8(flash + kObjActive), 0x83u);
  // The emitter lives 15 + 1 + 41 frames in its run, the flash 44 in its.
  EXPECT_EQ(World::FramesUntil([&] { return Live(emitter) == 0; }, 100), 42);
  EXPECT_EQ(World::FramesUntil([&] { return Live(flash) == 0; }, 100), 3);
}

// The flash hurts for 44 frames after its set-up (33 in its first look,
// 11 in its second): a player beside it is touched in each but the frame
// that changes its look (every frame here is one that tests contacts).
TEST(AlderBossWeapons, TheFlashHurtsForItsLife) {
  World w;
  const uint32_t flash = World::D(26, 2, 200, 150, 0x83);
  World::Player(1, 400, 40);
  const uint32_t player = World::Player(0, 200, 150);
  int touched = 0, hurting = 0;
  for (int frame = 0; frame < 60; ++frame) {
    wr32(player + kObjState, 2);
    alder_game_natives.frame_counter = 0;  // the next frame is odd
    const uint32_t state = Live(flash) != 0 ? rd8(flash + kObjState) : 0;
    hurting += state == 2 || state == 4;
    World::Frames(1);
    touched += rd8(player + kObjState) == 4;
  }
  EXPECT_EQ(Live(flash), 0u);
  EXPECT_EQ(touched, 43);
  EXPECT_EQ(hurting, 44);
}

TEST(AlderBossWeapons, AStreamPieceGoesWhenItPassesTheLimitWord) {
  World w;
  NoPlayers();
  wr16(cpu.a5 + kStageProgress, 1000);
  const uint32_t piece = World::D(26, 12, 40, 100, 0x83);
  EXPECT_EQ(World::FramesUntil([&] { return Live(piece) == 0; }, 20), 5);  // x wraps below 0 in its fourth frame
}

TEST(AlderBossWeapons, TheSprayFiresEverySecondFrameAndTurns) {
  World w;
  NoPlayers();
  const uint32_t holder = World::A(0, 0, 300, 150);
  const uint32_t spray = World::D(26, 14, 0, 0, 0x83);
  wr16(spray + kObjLink, Link(holder));
  World::Frames(9);
  const std::vector<uint32_t> bullets = Shots(11, 13);
  ASSERT_EQ(bullets.size(), 4u);
  EXPECT_EQ(rd8(spray + kObjDirection), 4u);
  static constexpr uint8_t kFirst[4] = {28, 24, 20, 26};
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(rd8(bullets[i] + kObjDirection), kFirst[i]);
  EXPECT_EQ(World::FramesUntil([&] { return Live(spray) == 0; }, 40), 26);
}

// ---- Kind 28: swooping missile ---------------------------------------------------------------------

uint32_t Missile(uint32_t launcher) {
  const uint32_t m = World::D(28, 0, 0, 0);
  wr16(m + kObjLink, Link(launcher));
  wr16(m + 0x34, alder_short_address(kPlayer1));
  wr16(m + 0x54, 10);
  wr8(m + 0x21, 8);
  wr8(m + kObjDirection, 24);
  return m;
}

TEST(AlderSwoopingMissile, HeldThenRunsAndSwoopsOnceLeftOf160) {
  World w;
  World::Player(0, 80, 200);
  World::Player(1, 80, 40);
  const uint32_t launcher = World::A(0, 0, 330, 100);
  const uint32_t m = Missile(launcher);
  World::Frames(2);
  EXPECT_EQ(X(m), 330 - 24);
  EXPECT_EQ(Y(m), 110);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(m + kObjSubState) == 4; }, 20), 7);
  // It runs left, well past its target's x + 32, and swoops once left of 160.
  World::FramesUntil([&] { return rd8(m + kObjSubState) == 6; }, 100);
  EXPECT_LT(X(m), 160);
  EXPECT_GE(X(m), 160 - 5);
  EXPECT_EQ(rd8(m + 0x53), 1u);  // the target lies below: it turns toward it
  EXPECT_EQ(World::FramesUntil([&] { return rd8(m + kObjSubState) == 8; }, 100), 4 * 15 + 1);
}

TEST(AlderSwoopingMissile, ALauncherThatDiesWhileHoldingBurstsIt) {
  World w;
  const uint32_t launcher = World::A(0, 0, 330, 100);
  const uint32_t m = Missile(launcher);
  World::Frames(3);
  wr8(launcher + kObjState, 4);
  World::Frames(1);
  EXPECT_EQ(rd8(m + kObjState), 4u);
  EXPECT_EQ(World::FramesUntil([&] { return Live(m) == 0; }, 20), 11);  // a burst of 9 frames
}

// ---- Kinds 29 and 30 ------------------------------------------------------------------------------

TEST(AlderShortLivedShot, LivesExactly59FramesEvenOffTheScreen) {
  World w;
  NoPlayers();
  const uint32_t shot = World::D(29, 0, 40, 100);
  kit::SetTable(shot, alder_step_table32(0x400));
  wr8(shot + kObjDirection, 24);
  World::Frames(1);
  EXPECT_EQ(rd8(shot + kObjActive), 0x83u);
  // 59 frames of flight, then freed in the next.
  World::Frames(59);
  EXPECT_EQ(rd8(shot + kObjState), 4u);
  EXPECT_LT(X(shot), -200);
  World::Frames(1);
  EXPECT_EQ(Live(shot), 0u);
}

TEST(AlderLobbedShot, RisesSlowsFallsAndBursts) {
  World w;
  NoPlayers();
  cpu.a6 = World::A(0, 0, 0, 0);
  alder_spawn_d30();
  const uint32_t shot = cpu.a4;
  EXPECT_EQ(rd8(shot + kObjKind), 30u);
  EXPECT_EQ(rd8(shot + kObjPriority), 34u);
  kit::Place(shot, 300, 150);
  World::Frames(2);
  EXPECT_EQ(X(shot), 300 - 4);
  EXPECT_EQ(Y(shot), 150 - 4);
  int32_t top = Y(shot);
  for (int i = 0; i < 70; ++i) {
    World::Frames(1);
    top = std::min(top, Y(shot));
  }
  EXPECT_GT(Y(shot), top);  // falling again
  wr32(shot + kObjState, 4);
  EXPECT_EQ(World::FramesUntil([&] { return Live(shot) == 0; }, 20), 12);  // a burst of 10 frames
}

// ---- Kind 31: pattern shots ------------------------------------------------------------------------

uint32_t Trio(uint32_t direction) {
  const uint32_t leader = World::D(31, 0, 200, 120, 0x83);
  wr8(leader + 0x50, 0);
  wr8(leader + kObjPriority, 48);
  kit::SetTable(leader, alder_step_table32(0x10));
  wr8(leader + kObjDirection, direction);
  return leader;
}
// The trio's orbit widens lap by lap (its step grows with its period); on
// the slowest table it stays on the screen for the laps a test follows.
void SmallOrbit() {
  for (uint32_t s : World::Live(kListD, 31)) kit::SetTable(s, alder_step_table32(0x10));
}

TEST(AlderPatternShots, TheTriosPeriodStaysAt15AfterEightLaps) {
  World w;
  NoPlayers();
  const uint32_t leader = Trio(16);
  World::Frames(1);
  std::vector<uint32_t> trio = World::Live(kListD, 31);
  ASSERT_EQ(trio.size(), 3u);
  SmallOrbit();
  World::Frames(32 * 64 + 100);
  for (uint32_t s : trio) {
    EXPECT_EQ(rd8(s + 0x57), 7u);
    EXPECT_EQ(rd8(s + 0x55), 15u);
  }
  World::Frames(32 * 15);
  EXPECT_EQ(rd8(leader + 0x55), 15u);
  // The three keep their places on one circle about the travelling centre.
  const int32_t cx = (X(trio[0]) + X(trio[1]) + X(trio[2])) / 3;
  for (uint32_t s : trio) EXPECT_NEAR(X(s), cx, 20);
}

TEST(AlderPatternShots, ATrioWithTwoSlotsIsALeaderAndOneFollower) {
  World w;
  NoPlayers();
  std::vector<uint32_t> filler;
  while (rd8(cpu.a5 + kListD.free_count) > 2) filler.push_back(World::D(15, 0, 0, 0));
  for (uint32_t f : filler) wr8(f + kObjActive, 0);  // taken, never run
  const uint32_t leader = Trio(16);
  World::Frames(1);
  const std::vector<uint32_t> two = World::Live(kListD, 31);
  ASSERT_EQ(two.size(), 2u);
  SmallOrbit();
  World::Frames(200);
  EXPECT_EQ((rd8(two[0] + kObjDirection) - rd8(two[1] + kObjDirection)) & 31, (10u - 20u) & 31);
  EXPECT_EQ(Live(leader), 0x81u);
}

TEST(AlderPatternShots, ABurstingShotLeavesEightCurvingShotsUnlessItsFirerIsGone) {
  for (bool firer_dies : {false, true}) {
    World w;
    NoPlayers();
    const uint32_t firer = World::A(0, 0, 250, 50);
    const uint32_t shot = World::D(31, 1, 250, 100);
    wr16(shot + kObjLink, Link(firer));
    kit::SetTable(shot, alder_step_table32(0x100));
    World::Frames(5);
    if (firer_dies) wr8(firer + kObjState, 4);
    World::FramesUntil([&] { return rd8(shot + kObjState) == 4; }, 100);
    World::Frames(1);
    EXPECT_EQ(Shots(31, 2).size(), firer_dies ? 0u : 8u) << firer_dies;
  }
}

// Curving shots spiral out: they speed up every 18 frames and turn ever
// more slowly.
TEST(AlderPatternShots, CurvingShotsSpeedUpAndTurnMoreSlowly) {
  World w;
  NoPlayers();
  const uint32_t shot = World::D(31, 2, 240, 128);
  World::Frames(1);
  std::vector<int> turns;
  uint32_t direction = rd8(shot + kObjDirection);
  for (int frame = 1; frame <= 60; ++frame) {
    World::Frames(1);
    if (rd8(shot + kObjDirection) != direction) turns.push_back(frame);
    direction = rd8(shot + kObjDirection);
  }
  // Turns 5 frames apart in speed stage 0, 7 in stage 1 (from frame 18), 9
  // in stage 2 (from frame 36).
  EXPECT_EQ(turns, (std::vector<int>{5, 10, 15, 20, 27, 34, 41, 50, 59}));
  EXPECT_EQ(rd8(shot + 0x51), 3u);
}

TEST(AlderPatternShots, TheBombWarns40FramesBeforeItBursts) {
  World w;
  NoPlayers();
  wr8(kit::Record(0), 14);
  World::Level(0);
  const uint32_t firer = World::A(0, 0, 250, 50);
  const uint32_t bomb = World::D(31, 3, 250, 100);
  wr16(bomb + kObjLink, Link(firer));
  wr8(bomb + kObjDirection, 2);
  World::FramesUntil([&] { return rd8(bomb + kObjSubState) == 4; }, 100);
  EXPECT_EQ(alder_link_resolve(rd16(bomb + 0x4e)), kit::Record(0));
  wr8(kit::Record(0), 4);  // chosen; now out of its way
  const uint32_t warning = alder_shot_script(31, 4) + 4;
  const int warned = World::FramesUntil([&] { return rd32(bomb + kObjScript) == warning; }, 300);
  EXPECT_EQ(warned, 240 - 40);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(bomb + kObjState) == 4; }, 100), 40);
}

// ---- Kind 32: rising darter -------------------------------------------------------------------------

TEST(AlderDarter, DartsAtAPlayersHeightOrLeftFromTheTop) {
  {
    World w;
    World::Player(0, 80, 230);
    World::Player(1, 90, 230);
    const uint32_t darter = World::D(32, 4, 300, 200, 0x83);
    World::FramesUntil([&] { return rd8(darter + kObjSubState) == 4; }, 200);
    EXPECT_LE(Y(darter), 48);
    const int32_t x = X(darter);
    World::Frames(2);
    EXPECT_EQ(X(darter), x - 10);
  }
  {
    World w;
    World::Player(0, 400, 150);
    World::Player(1, 410, 150);
    const uint32_t darter = World::D(32, 4, 300, 200, 0x83);
    World::FramesUntil([&] { return rd8(darter + kObjSubState) == 4; }, 200);
    EXPECT_NEAR(Y(darter), 150, 8);
    const int32_t x = X(darter);
    World::Frames(2);
    EXPECT_EQ(X(darter), x + 10);
  }
}

}  // namespace
