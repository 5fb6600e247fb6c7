// ILEX's jumping guardian (type 8) over our ROM part: its release counting
// it beaten except in stage 5, where it escorts; its shot check (a shot
// within 56 pixels that does not move the way of its move byte starts a
// leap); the leap's rise and fall, which in stage 5 end where the leap
// started once the fall's speed is 0x06AF (one saved height for every
// jumper); its arenas' limits (stage 1's left edge 6681 and its leaps'
// edge 6752, the camera's stop + 224, stage 5's ledge 7576-7752 and its
// leaps' edges 7592 and 7736); the aimed leap's move by the distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/tests/enemy_fixture.h"

namespace {

using namespace ilexenemy;
namespace map = ilexmap;

// The jumper's bytes the tests look at.
constexpr uint32_t kPoseCount = 23, kArena = 34, kMove = 35, kEscort = 38, kSpeed = 28;

class IlexJumper : public ilextest::EnemyTest {
 protected:
  static void Stage(uint8_t s) { ilex_wr8(map::kStage, s); }
  // A jumper set up at x (the player at 0x80).
  static uint32_t Jumper(uint32_t x, uint32_t y = 0x0080) {
    const uint32_t h = Enemy(8, x, y);
    ilex_enemy_type_8(h);
    Put(h, kState, 1);
    return h;
  }
  static uint32_t Shot(uint32_t n) { return ilexplayer::kShotFirst + 16 + ilexplayer::kShotBytes * n; }
};

TEST_F(IlexJumper, ItsReleaseCountsItBeatenExceptInStageFiveWhereItEscorts) {
  for (uint8_t stage : {0, 1, 4, 5}) {
    Reset();
    Stage(stage);
    uint32_t taken = 0;
    ASSERT_EQ(ilex_pool_pop_enemy(&taken), 0);  // room on the stack for its slot
    const uint32_t h = Jumper(0x00C0);
    ilex_wr8(kBossesLeft, 2), ilex_wr8(kBigAlive, 1);
    Put(h, kState, 3);
    ilex_enemy_type_8(h);
    EXPECT_EQ(ilex_rd8(kBossesLeft), stage == 5 ? 2 : 1) << int(stage);
    EXPECT_EQ(ilex_rd8(kBigAlive), 0) << int(stage);
    EXPECT_EQ(Byte(h, kActive), 0) << int(stage);
  }
}

TEST_F(IlexJumper, ItsShotCheckLeapsOnlyForShotsWithin56PixelsNotMovingItsWay) {
  struct Case {
    int dx;          // the shot's x - the jumper's
    uint8_t facing;  // the shot's (1 right, 2 left)
    bool leaps;
  } cases[] = {{56, 2, true}, {-56, 2, true}, {57, 2, false}, {-57, 1, false}, {20, 1, false}, {0, 1, false}, {10, 2, true}};
  for (const Case& c : cases) {
    Reset();
    const uint32_t h = Jumper(0x0100);
    Put(h, kStep, 1), Put(h, kSub, 1), Put(h, kMove, 1);
    const uint32_t s = Shot(2);
    ilex_wr8(s - 16 + kActive, 1), ilex_wr8(s - 16 + kVisible, 1), ilex_wr8(s - 16 + kFacing, c.facing);
    ilex_wr16(s - 16 + kX, uint16_t(0x0100 + c.dx));
    JumperShotCheck(h, s);
    EXPECT_EQ(Byte(h, kStep) == 2 && Byte(h, kSub) == 0, c.leaps) << c.dx << " " << int(c.facing);
    // Unseen shots count for nothing.
    Put(h, kStep, 1);
    ilex_wr8(s - 16 + kVisible, 0);
    JumperShotCheck(h, s);
    EXPECT_EQ(Byte(h, kStep), 1);
  }
}

TEST_F(IlexJumper, InStageFiveItsLeapEndsAtItsStartOnceTheFallsSpeedIs0x06AF) {
  Stage(5);
  const uint32_t h = Jumper(7650, 0x0100);
  Put(h, kStep, 2), Put(h, kSub, 0), Put(h, kMove, 1), Put(h, kEscort, 2);
  ilex_jumper_save_slot() = 0x12345678;
  ilex_jumper_leap(h);
  EXPECT_EQ(ilex_jumper_save_slot(), 0x010000u);  // y 0x0100, no fraction
  EXPECT_EQ(ilex_rd16(h - 16 + kSpeed + 1), 0x0600);
  ASSERT_EQ(Byte(h, kSub), 1);  // within the ledge: a leap
  int highest = 0, frames = 0;
  while (Byte(h, kSub) < 5 && ++frames < 200) {
    ilex_jumper_leap(h);
    highest = std::max(highest, int(int16_t(Word(h, kY))));
  }
  EXPECT_EQ(Byte(h, kSub), 5);
  EXPECT_EQ(ilex_rd16(h - 16 + kSpeed + 1), 0x06AF);
  EXPECT_EQ(Word(h, kY), 0x0100);
  EXPECT_GT(highest, 0x0100 + 40);
  EXPECT_LT(frames, 60);
}

TEST_F(IlexJumper, ItsArenasTurnItBackAndKeepItsLeapsIn) {
  // The guard: {stage, arena mode, x, the facing it takes (0: its pose
  // script runs)}; the camera's stop at 0x0400.
  struct Guard {
    uint8_t stage, arena;
    int x;
    uint8_t facing;
  } guards[] = {{1, 0, 6680, 1}, {1, 0, 6681, 0}, {0, 0, 0x0400 + 225, 2}, {0, 0, 0x0400 + 224, 0},
                {5, 2, 7576, 1}, {5, 2, 7577, 0}, {5, 2, 7751, 0},         {5, 2, 7752, 2}};
  for (const Guard& g : guards) {
    Reset();
    Stage(g.stage);
    ilex_wr16(ilexcam::kXMax, 0x0400);
    const uint32_t h = Jumper(uint32_t(g.x));
    Put(h, kArena, g.arena), Put(h, kFacing, 0), Put(h, kPoseCount, 5);
    JumperGuard(h);
    if (g.facing != 0) {
      EXPECT_EQ(Byte(h, kFacing), g.facing) << g.x;
      EXPECT_EQ(Byte(h, kPoseCount), 64) << g.x;
    } else {
      EXPECT_EQ(Byte(h, kPoseCount), 4) << g.x;  // its pose script counts on
    }
  }
  // The leap check: {stage, x, move, leaps}.
  struct Leap {
    uint8_t stage;
    int x;
    uint8_t move;
    bool leaps;
  } leaps[] = {{1, 6752, 2, false}, {1, 6753, 2, true}, {1, 6700, 1, true}, {5, 7593, 2, true},  {5, 7736, 2, true},
               {5, 7736, 1, false}, {5, 7736, 0, false}, {5, 7592, 1, true}, {5, 7592, 2, false}, {0, 100, 2, true}};
  for (const Leap& l : leaps) {
    Reset();
    Stage(l.stage);
    const uint32_t h = Jumper(uint32_t(l.x));
    Put(h, kStep, 2), Put(h, kSub, 0), Put(h, kMove, l.move);
    JumperLeapCheck(h);
    EXPECT_EQ(Byte(h, kSub), l.leaps ? 1 : 5) << int(l.stage) << " " << l.x << " " << int(l.move);
  }
}

TEST_F(IlexJumper, AnAimedLeapsMoveGrowsWithTheDistanceOddRightwardsEvenLeftwards) {
  // {the player's x - the jumper's, the move}.
  const std::pair<int, uint8_t> cases[] = {{8, 0}, {20, 1}, {40, 3}, {120, 13}, {-8, 0}, {-20, 2}, {-120, 14}};
  for (const auto& [d, move] : cases) {
    Reset();
    const uint32_t h = Jumper(uint32_t(0x0400 - d));
    ilex_wr16(map::kPlayerX, 0x0400);
    Put(h, kStep, 2), Put(h, kSub, 7), Put(h, kMove, d > 0 ? 1 : 2);
    ilex_jumper_leap(h);
    EXPECT_EQ(Byte(h, kMove), move) << d;
    EXPECT_EQ(Byte(h, kStep), 2) << d;
  }
}

}  // namespace
