// ILEX's guardians over our ROM part. The flier (type 6): its wait for the
// view (a nonzero variant six 64-frame ticks more); its swoop, straight
// from the same level (phase from 128, base 96 higher), its phase step
// from the distance over its speed (a distance below one frame's move
// leaves 0x7F00 whole: 0x7F, no division by 0); its 30 frames untouchable
// in hover mode 1; its re-entry from beyond either side of the window; its
// orb only with a free missile record; its scripts started at their first
// frame; its table bytes (the first, the generator moved on); its floor
// line; its release, which counts it beaten. The last guardian (type 13):
// the player turned to it while it lives and its release clearing
// face_target; its limits from the stopped camera and its walk between
// them; its shield, which turns aside shots within 32 but outside -9..8 of
// its height, one a call; its bolt only with a free missile record, low or
// high; its far flag outside -80..79. The segmented creature (type 12):
// its build only with 8 enemy slots free, its records' places, links and
// indexes; the head's death taking every record behind it, a middle
// segment's death costing the tail instead; a release counting a guardian
// only after the head's death; a damaged chain (a cycle, a handle outside
// the pool) walked at most nine records, within the pool.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/tests/enemy_fixture.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexenemy;
namespace map = ilexmap;
namespace rom = ilexrom;

// The flier's bytes the tests look at.
constexpr uint32_t kMode = 32, kUntouchable = 43, kReenterDir = 38, kReenterTime = 46, kReentering = 47;
constexpr uint32_t kStraight = 28, kPhase = 31, kPhaseStep = 33, kAmplitude = 35, kBaseY = 44, kHoverTime = 27;

class IlexGuardians : public ilextest::EnemyTest {
 protected:
  static void FrameCount(uint16_t n) { ilex_wr16(map::kFrameCount, n); }
  // A flier alive at (x, y) with its swoop about to aim.
  static uint32_t SwoopingFlier(uint32_t x, uint32_t y) {
    const uint32_t h = Enemy(6, x, y);
    ilex_enemy_type_6(h);  // its set-up
    Put(h, kState, 1), Put(h, kStep, 1), Put(h, kSub, 0);
    return h;
  }
};

TEST_F(IlexGuardians, AFlierStartsOnceSeenAndANonzeroVariantSixTicksLater) {
  struct Case {
    uint8_t variant;
    uint16_t x;       // the camera at 0
    int starts_after;  // frames, -1: not within 1000
  };
  const Case cases[] = {{0, 0x00C0, 1}, {1, 0x00C0, 6 * 64}, {2, 0x00C0, 6 * 64}, {0, 0x0120, -1}};
  for (const Case& c : cases) {
    Reset();
    const uint32_t h = Enemy(6, c.x, 0x0080);
    Put(h, kVariant, c.variant);
    ilex_enemy_type_6(h);
    EXPECT_EQ(Byte(h, kStep), 1);
    int frames = 0;
    for (uint16_t f = 0; frames < 1000 && Byte(h, kState) == 0; ++f) {
      FrameCount(f);
      ilex_enemy_type_6(h), ++frames;
      if (Byte(h, kState) == 0) {
        EXPECT_EQ(Byte(h, kActive), c.variant == 0 ? 0x81 : 1);
      }
    }
    // A variant's ticks come on frames whose low six bits are all 1: the
    // sixth at frame 6 x 64 - 1, the 384th call.
    EXPECT_EQ(Byte(h, kState) == 1 ? frames : -1, c.starts_after) << int(c.variant) << " " << c.x;
  }
}

TEST_F(IlexGuardians, AFlierLevelWithThePlayerSwoopsOnTheStraightPath) {
  const uint32_t h = SwoopingFlier(0x0080 - 100, 0x0080);
  ilex_enemy_type_6(h);
  EXPECT_EQ(Byte(h, kStraight), 1);
  EXPECT_EQ(Byte(h, kSub), 2);
  EXPECT_EQ(Byte(h, kPhase), 128);
  EXPECT_EQ(Byte(h, kAmplitude), 96);
  EXPECT_EQ(Word(h, kBaseY), 0x0080 + 96);
  EXPECT_EQ(Byte(h, kFacing), 1);  // left of him: towards him
  // The pass at its speed to within 16 of where he stood, then the arc's
  // second half: level with him at first, rising back to the base.
  int frames = 0;
  while (Byte(h, kSub) == 2 && frames < 200) ilex_enemy_type_6(h), ++frames;
  ASSERT_EQ(Byte(h, kSub), 1);
  EXPECT_GT(Word(h, kX), 0x0080 - 17);
  ilex_enemy_type_6(h);
  EXPECT_NEAR(Word(h, kY), 0x0080, 2);
  while (Byte(h, kStep) == 1 && frames < 1000) ilex_enemy_type_6(h), ++frames;
  EXPECT_EQ(Byte(h, kStep), 0);
  EXPECT_EQ(Byte(h, kSub), 1);  // back to the hover
  EXPECT_GT(Word(h, kY), 0x0080 + 80);
}

TEST_F(IlexGuardians, TheArcsPhaseStepIsTheDistanceOverTheSpeedAndAZeroQuotientLeaves0x7F) {
  // Rank row 0's speed is 1.5 pixels a frame (0x0180).
  struct Case {
    int dx, dy;  // from the player to the flier (above him)
    uint8_t step;
  };
  const Case cases[] = {
      {0, 60, 0x7F},     // straight above: 0 / 0x0180 is 0, 0x7F00 kept
      {1, 60, 0x7F},     // 1 pixel (0x0100) is still below one frame's move
      {-2, 60, 0x7F},    // 0x0200 / 0x0180 = 1: 0x7F00 whole
      {-3, 60, 0x3F},    // 0x0300 / 0x0180 = 2: 0x3F80
      {40, 60, 4},       // 0x2800 / 0x0180 = 26: 0x04E2
      {-100, 60, 1},     // 0x6400 / 0x0180 = 66: 0x01EC
  };
  for (const Case& c : cases) {
    Reset();
    const uint32_t h = SwoopingFlier(uint32_t(0x0080 + c.dx), uint32_t(0x0080 + c.dy));
    ilex_enemy_type_6(h);
    EXPECT_EQ(Byte(h, kSub), 1) << c.dx;
    EXPECT_EQ(Byte(h, kPhase), 0);
    EXPECT_EQ(Byte(h, kPhaseStep), c.step) << c.dx;
  }
}

TEST_F(IlexGuardians, HoverModeOneKeepsTheFlierUntouchableForThirtyFrames) {
  const uint32_t h = Enemy(6);
  ilex_enemy_type_6(h);
  Put(h, kState, 1), Put(h, kStep, 0), Put(h, kSub, 3);
  Put(h, kHoverTime, 200), Put(h, kUntouchable, 30), Put(h, kMode, 1);
  ilex_wr8(rom::kFlierModeTimes, 0);  // not read in mode 1
  int untouchable = 0;
  while (Byte(h, kMode) == 1 && untouchable < 100) {
    ilex_enemy_type_6(h);
    if (Byte(h, kActive) == 0x81) ++untouchable;
  }
  // Thirty frames of mode 1, the thirtieth ending vulnerable again.
  EXPECT_EQ(untouchable, 29);
  EXPECT_EQ(Byte(h, kMode), 2);
  EXPECT_EQ(Byte(h, kActive), 1);
  ilex_enemy_type_6(h);
  EXPECT_EQ(Byte(h, kMode), 0);
  EXPECT_EQ(Byte(h, kUntouchable), 30);
  EXPECT_EQ(Byte(h, kActive), 1);
}

TEST_F(IlexGuardians, AFlierBeyondTheWindowMovesBackInForAShortTimeThenRestartsItsHover) {
  struct Case {
    int16_t x, y;
    uint8_t direction;
    int dx, dy;  // the way it moves back in
  };
  // The camera at (0, 100): the window -32..288 across, 100..356 up (the
  // floor line out of play); the player far off (no approach).
  const Case cases[] = {{-40, 0x80 + 100, 0, 1, 0}, {300, 0x80 + 100, 1, -1, 0}, {0x80, 96, 2, 0, 1}, {0x80, 370, 3, 0, -1}};
  for (const Case& c : cases) {
    Reset();
    ilex_wr16(map::kScrollY, 100);
    ilex_wr16(map::kPlayerX, 0x0400);
    const uint32_t h = Enemy(6, uint16_t(c.x), uint16_t(c.y));
    ilex_enemy_type_6(h);
    Put(h, kState, 1), Put(h, kStep, 0), Put(h, kSub, 3), Put(h, kHoverTime, 250);
    FrameCount(2);
    ilex_enemy_type_6(h);
    EXPECT_EQ(Byte(h, kReentering), 1);
    EXPECT_EQ(Byte(h, kReenterDir), c.direction);
    const uint8_t time = ilex_rd8(rom::kFlierReentryTimes + 2);
    EXPECT_EQ(Byte(h, kReenterTime), time - 1);
    int frames = 1;
    while (Byte(h, kReentering) == 1 && frames < 100) ilex_enemy_type_6(h), ++frames;
    EXPECT_EQ(frames, time);
    EXPECT_EQ(Byte(h, kStep), 0);
    EXPECT_EQ(Byte(h, kSub), 1);  // the hover from its start
    // 1.5 pixels a frame for all but the last frame, besides the hover's
    // drift of a quarter pixel a frame to the right.
    const double moved = c.dx != 0 ? int16_t(Word(h, kX)) - c.x - 0.25 * time : int16_t(Word(h, kY)) - c.y;
    EXPECT_NEAR(moved * (c.dx + c.dy), 1.5 * (time - 1), 1.0) << int(c.direction);
  }
}

TEST_F(IlexGuardians, TheFliersOrbNeedsAFreeMissileRecord) {
  const uint32_t h = Enemy(6, 0x00C0, 0x00C0);
  ilex_wr8(kMissileFree, 0);
  FlierFire(h);
  EXPECT_EQ(ilex_rd8(kMissileFree), 0);
  Reset();
  const uint32_t g = Enemy(6, 0x00C0, 0x00C0);
  const uint8_t free = ilex_rd8(kMissileFree);
  ASSERT_GT(free, 0);
  FlierFire(g);
  EXPECT_EQ(ilex_rd8(kMissileFree), free - 1);
}

TEST_F(IlexGuardians, ScriptsStartAtTheirFirstFrameAndTableBytesAreTheirTablesFirst) {
  const uint32_t h = Enemy(6);
  Put(h, kAnimTimer, 5);
  SetScriptAndFrame(rom::kFlierInFromLeft, h);
  EXPECT_EQ(Word(h, kAnimFrame), rom::kFlierInFromLeft);
  EXPECT_EQ(Word(h, kAnimPtr), rom::kFlierInFromLeft);
  EXPECT_EQ(Byte(h, kAnimTimer), 0);
  // Whatever the generator gives, the table's first byte; the generator
  // moves on each time.
  for (uint32_t table : {rom::kFlierModeTimes, rom::kFlierFireTimes, rom::kFlierApproachTimes}) {
    const uint16_t before = ilex_rd16(0x006E);
    EXPECT_EQ(FlierTableByte(table), ilex_rd8(table));
    EXPECT_NE(ilex_rd16(0x006E), before);
    EXPECT_EQ(FlierTableByte(table), ilex_rd8(table));
  }
}

TEST_F(IlexGuardians, TheFloorLineHoldsAFlierAbove71LessTheCamerasHeight) {
  struct Case {
    int16_t scroll_y, y, after;
  };
  const Case cases[] = {{0, 60, 71}, {0, 80, 80}, {46, 20, 25}, {47, 10, 10}, {-10, 70, 81}};
  for (const Case& c : cases) {
    const uint32_t h = Enemy(6, 0x0080, uint16_t(c.y));
    ilex_wr16(map::kScrollY, uint16_t(c.scroll_y));
    FlierFloorLine(h);
    EXPECT_EQ(int16_t(Word(h, kY)), c.after) << c.scroll_y << " " << c.y;
  }
}

TEST_F(IlexGuardians, AFliersReleaseCountsItBeaten) {
  uint32_t taken = 0;
  ASSERT_EQ(ilex_pool_pop_enemy(&taken), 0);  // room on the stack for its slot
  const uint32_t h = Enemy(6);
  ilex_enemy_type_6(h);
  ilex_wr8(kBossesLeft, 2), ilex_wr8(kBigAlive, 1);
  Put(h, kState, 3);
  ilex_enemy_type_6(h);
  EXPECT_EQ(ilex_rd8(kBossesLeft), 1);
  EXPECT_EQ(ilex_rd8(kBigAlive), 0);
  EXPECT_EQ(Byte(h, kActive), 0);
}

// ---- Type 13 ----

namespace pl = ilexplayer;
constexpr uint32_t kLeftLimit = 27, kRightLimit = 35, kFar = 39, kSide = 40, kAimUp = 34, kPattern = 29;

// A last guardian set up and seen with the camera at `scroll_x`.
uint32_t LastGuardian(uint16_t scroll_x, uint16_t x) {
  SelectRomBank(4);  // as the enemies' walk leaves it
  ilex_wr16(map::kScrollX, scroll_x);
  const uint32_t h = ilextest::FreshEnemy(13, x, 0x0080);
  ilex_enemy_type_13(h);
  ilex_enemy_type_13(h);
  return h;
}

TEST_F(IlexGuardians, WhileTheLastGuardianLivesThePlayerTurnsToItAndItsReleaseEndsThat) {
  uint32_t taken = 0;
  ASSERT_EQ(ilex_pool_pop_enemy(&taken), 0);  // room on the stack for its slot
  ilextest::PlayerAt(0x0080, 0x0080);
  const uint32_t h = LastGuardian(0, 0x00C0);
  EXPECT_EQ(ilex_rd8(pl::kFaceTarget), 1);
  EXPECT_EQ(ilex_rd16(pl::kTargetHandle), h);
  EXPECT_EQ(Byte(h, kState), 1);
  EXPECT_EQ(Word(h, kLeftLimit), 96);
  EXPECT_EQ(Word(h, kRightLimit), 224);
  // It right of him, then left of him: he faces it each time.
  for (uint16_t x : {uint16_t(0x00C0), uint16_t(0x0040)}) {
    PutWord(h, kX, x);
    EXPECT_EQ(ilex_player_face_target(pl::kHandle), 1);
    EXPECT_EQ(ilex_rd8(pl::kRecord + pl::kFacingSide), x > 0x0080 ? 1 : 2);
  }
  ilex_wr8(kBossesLeft, 1);
  Put(h, kState, 3);
  ilex_enemy_type_13(h);
  EXPECT_EQ(ilex_rd8(pl::kFaceTarget), 0);
  EXPECT_EQ(ilex_player_face_target(pl::kHandle), 0);
  EXPECT_EQ(ilex_rd8(kBossesLeft), 0);
}

TEST_F(IlexGuardians, TheLastGuardianWalksBetweenItsLimitsTurningAtEach) {
  const uint32_t h = LastGuardian(0x0100, 0x0100 + 200);
  Put(h, kFacing, 0);  // walking right
  Put(h, kPattern, 0), PutWord(h, 30, 0x7FFF);  // no firing pose
  Put(h, kStep, 1), PutWord(h, 43, 1000);
  // To the right limit, where it turns, then to the left one.
  for (uint8_t turned_to : {1, 0}) {
    int frames = 0;
    while (Byte(h, kFacing) != turned_to && frames < 400) ilex_enemy_type_13(h), ++frames;
    EXPECT_EQ(Word(h, kX), 0x0100 + (turned_to == 1 ? 224 : 96));
    EXPECT_LT(frames, 400);
  }
}

TEST_F(IlexGuardians, TheShieldTurnsAsideShotsAboveOrBelowItsMouthOnly) {
  struct Case {
    int dx, dy;  // of the shot from the guardian
    bool deflected;
  };
  const Case cases[] = {{0, 0, false},  {10, 9, false},   {-10, -8, false}, {0, 20, true},  {0, -20, true},
                        {32, 10, true}, {33, 20, false},  {0, 33, false},   {-32, -32, true}};
  for (const Case& c : cases) {
    Reset();
    const uint32_t h = LastGuardian(0, 0x00C0);
    const uint32_t s = ilextest::ShotInFlight(1, 0, uint32_t(0x00C0 + c.dx), uint32_t(0x0080 + c.dy));
    ilex_type13_shield_test(h);
    EXPECT_EQ(Byte(s, kState) == 2 && Byte(s, kStep) == 1, c.deflected) << c.dx << " " << c.dy;
    EXPECT_EQ(Byte(s, kActive), c.deflected ? 2 : 1);
  }
  // One shot a call; another type's record is left alone.
  Reset();
  const uint32_t h = LastGuardian(0, 0x00C0);
  const uint32_t a = ilextest::ShotInFlight(0, 0, 0x00C0, 0x0080 + 20), b = ilextest::ShotInFlight(1, 0, 0x00C0, 0x0080 - 20);
  ilex_type13_shield_test(h);
  EXPECT_EQ(Byte(a, kState), 2);
  EXPECT_EQ(Byte(b, kState), 1);
  Put(h, kType, 12);
  ilex_type13_shield_test(h);
  EXPECT_EQ(Byte(b, kState), 1);
}

TEST_F(IlexGuardians, TheLastGuardiansBoltNeedsAFreeMissileAndFliesLowOrHigh) {
  const uint32_t h = LastGuardian(0, 0x00C0);
  for (uint8_t up : {0, 1}) {
    const uint8_t free = ilex_rd8(kMissileFree);
    const uint32_t m = ilex_rd16(ilex_rd16(kIlexMissilePool.pointer));  // the stack's top
    Put(h, kAimUp, up);
    GuardianFire(h);
    ASSERT_EQ(ilex_rd8(kMissileFree), free - 1);
    EXPECT_EQ(Byte(m, kType), 10);
    EXPECT_EQ(Byte(m, kFacing), Byte(h, kSide));
    EXPECT_EQ(int16_t(Word(m, kY)), 0x0080 + (up != 0 ? 12 : -5));
  }
  ilex_wr8(kMissileFree, 0);
  GuardianFire(h);
  EXPECT_EQ(ilex_rd8(kMissileFree), 0);
}

TEST_F(IlexGuardians, TheLastGuardianIsFarOutsideEightyLeftAndSeventyNineRight) {
  const uint32_t h = LastGuardian(0, 0x00C0);
  for (const auto& [dx, far] : {std::pair{-81, 1}, {-80, 0}, {0, 0}, {79, 0}, {80, 1}}) {
    PutWord(h, kX, uint16_t(0x0080 + dx));
    GuardianFarFlag(h);
    EXPECT_EQ(Byte(h, kFar), far) << dx;
  }
}

// ---- Type 12 ----

constexpr uint32_t kIndex = 43, kParent = 44, kChild = 46, kArrived = 35, kMoveTime = 26;

// A head in a slot taken from the stack, set up.
uint32_t SerpentHead(uint32_t x = 0x00C0, uint32_t y = 0x0080) {
  uint32_t h = 0;
  EXPECT_EQ(ilex_pool_pop_enemy(&h), 0);
  ilex_fill(h - 16, kRecordBytes, 0);
  ilex_wr8(h - 16 + kActive, 1), ilex_wr8(h - 16 + kVisible, 1), ilex_wr8(h - 16 + kType, 12);
  ilex_wr16(h - 16 + kX, x), ilex_wr16(h - 16 + kY, y);
  SelectRomBank(4);
  ilex_enemy_type_12(h);
  return h;
}
std::vector<uint32_t> Chain(uint32_t head) {
  std::vector<uint32_t> chain;
  for (uint32_t h = head; h != 0 && chain.size() < 12; h = ilex_rd16(h - 16 + kChild)) chain.push_back(h);
  return chain;
}
// The head built and every record set up.
std::vector<uint32_t> Serpent() {
  const uint32_t head = SerpentHead();
  ilex_enemy_type_12(head);  // the build
  ilex_enemy_type_12(head);  // the indexes
  const std::vector<uint32_t> chain = Chain(head);
  for (uint32_t h : chain) {
    if (h != head) ilex_enemy_type_12(h);
  }
  return chain;
}

TEST_F(IlexGuardians, TheSerpentsHeadBuildsItsBodyOnlyWithEightSlotsFree) {
  const uint32_t head = SerpentHead();
  std::vector<uint32_t> taken;
  while (ilex_rd8(kIlexEnemyPool.count) > 7) {
    uint32_t h = 0;
    ilex_pool_pop_enemy(&h);
    taken.push_back(h);
  }
  for (int f = 0; f < 3; ++f) ilex_enemy_type_12(head);
  EXPECT_EQ(Byte(head, kStep), 1);
  EXPECT_EQ(Word(head, kChild), 0);
  ilex_pool_push_enemy(taken.back());
  ilex_enemy_type_12(head);
  EXPECT_EQ(Byte(head, kStep), 2);
  EXPECT_EQ(ilex_rd8(kIlexEnemyPool.count), 0);
  ilex_enemy_type_12(head);
  EXPECT_EQ(Byte(head, kState), 1);
  const std::vector<uint32_t> chain = Chain(head);
  ASSERT_EQ(chain.size(), 9u);
  // The places: +20 and -3 from the head, +14 each, the tail +12 and +2.
  int x = 0x00C0, y = 0x0080;
  for (size_t k = 0; k < chain.size(); ++k) {
    if (k > 0) {
      x += k == 1 ? 20 : k == 8 ? 12 : 14;
      y += k == 1 ? -3 : k == 8 ? 2 : 0;
      EXPECT_EQ(Word(chain[k], kParent), chain[k - 1]);
      EXPECT_EQ(Byte(chain[k], kVariant), k == 8 ? 2 : 1);
      EXPECT_EQ(Byte(chain[k], kType), 12);
    }
    EXPECT_EQ(Word(chain[k], kX), x) << k;
    EXPECT_EQ(Word(chain[k], kY), y) << k;
    EXPECT_EQ(Byte(chain[k], kIndex), 8 - k);
  }
  EXPECT_EQ(Word(chain[8], kChild), 0);
}

TEST_F(IlexGuardians, TheHeadsDeathTakesEveryRecordBehindItAndCountsTheGuardian) {
  const std::vector<uint32_t> chain = Serpent();
  ASSERT_EQ(chain.size(), 9u);
  ilex_wr8(kBossesLeft, 2), ilex_wr8(kBigAlive, 1);
  EnemyKilled(chain[0]);
  ilex_enemy_type_12(chain[0]);
  EXPECT_EQ(Byte(chain[0], kState), 2);
  EXPECT_EQ(Byte(chain[0], kStep), 1);
  for (size_t k = 1; k < 9; ++k) {
    EXPECT_EQ(Byte(chain[k], kState), 2) << k;
    EXPECT_EQ(Byte(chain[k], kStep), 4) << k;
    EXPECT_EQ(Byte(chain[k], kActive), 2) << k;  // no longer hit
  }
  // The head's steps count it; a segment's (4-6) free its slot only.
  for (int f = 0; f < 400; ++f) {
    for (uint32_t h : chain) {
      if (Byte(h, kActive) != 0) ilex_enemy_type_12(h);
    }
  }
  for (uint32_t h : chain) EXPECT_EQ(Byte(h, kActive), 0);
  EXPECT_EQ(ilex_rd8(kBossesLeft), 1);
  EXPECT_EQ(ilex_rd8(kBigAlive), 0);
  EXPECT_EQ(ilex_rd8(kIlexEnemyPool.count), 40);  // all nine slots back
}

TEST_F(IlexGuardians, AMiddleSegmentsDeathCostsTheTailAndCountsNoGuardian) {
  const std::vector<uint32_t> chain = Serpent();
  ilex_wr8(kBossesLeft, 1), ilex_wr8(kBigAlive, 1);
  EnemyKilled(chain[4]);
  ilex_enemy_type_12(chain[4]);
  EXPECT_EQ(Byte(chain[4], kState), 1);
  EXPECT_EQ(Byte(chain[4], kActive), 1);
  EXPECT_EQ(Byte(chain[8], kState), 2);
  EXPECT_EQ(Byte(chain[8], kStep), 4);
  EXPECT_EQ(Word(chain[7], kChild), 0);  // the new tail
  EXPECT_EQ(Byte(chain[7], kIndex), 0);
  for (int f = 0; f < 200 && Byte(chain[8], kActive) != 0; ++f) ilex_enemy_type_12(chain[8]);
  EXPECT_EQ(Byte(chain[8], kActive), 0);
  EXPECT_EQ(ilex_rd8(kBossesLeft), 1);
  EXPECT_EQ(ilex_rd8(kBigAlive), 1);
  // The tail's own death: the one in front of it becomes the tail.
  EnemyKilled(chain[7]);
  ilex_enemy_type_12(chain[7]);
  EXPECT_EQ(Byte(chain[7], kStep), 4);
  EXPECT_EQ(Word(chain[6], kChild), 0);
  EXPECT_EQ(Chain(chain[0]).size(), 7u);
}

TEST_F(IlexGuardians, ADamagedChainIsWalkedAtMostNineRecordsWithinThePool) {
  for (uint16_t damage : {uint16_t(0), uint16_t(1)}) {
    Reset();
    const std::vector<uint32_t> chain = Serpent();
    // A cycle from the tail back to the head, or a handle past the pool.
    PutWord(chain[8], kChild, damage == 0 ? uint16_t(chain[1]) : uint16_t(0x1480));
    const uint16_t outside = ilex_rd16(0x1480 - 16 + kState);
    EnemyKilled(chain[0]);
    ilex_enemy_type_12(chain[0]);
    for (size_t k = 1; k < 9; ++k) EXPECT_EQ(Byte(chain[k], kStep), 4) << k;
    EXPECT_EQ(Byte(chain[1], kActive), damage == 0 ? 3 : 2);  // the ninth record visited once more, at most
    EXPECT_EQ(ilex_rd16(0x1480 - 16 + kState), outside);
    // The arrival marks too.
    Put(chain[0], kState, 1), Put(chain[0], kStep, 0), Put(chain[0], kSub, 1), Put(chain[0], kMoveTime, 1);
    PutWord(chain[0], 24, rom::kSerpentEntry + 8);  // the entry list's end
    ilex_enemy_type_12(chain[0]);
    EXPECT_EQ(Byte(chain[0], kSub), 2);
    for (uint32_t h : chain) EXPECT_EQ(Byte(h, kArrived), 1);
  }
}

}  // namespace

