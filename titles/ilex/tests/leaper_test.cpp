// ILEX's leaper (type 9) over our ROM part: it rises out of its mound only
// while seen with the player within 32 on both axes; its fall speed stops
// growing once its high word is below -3; its turn to the player only
// when he is 64 or more away; its arc's speed (half the distance / 21, the
// remainder's fraction from the table, negated to the left) and the arc
// itself, 43 frames that come down at its base height a little short of
// where the player stood.
#include <gtest/gtest.h>

#include <string>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/tests/enemy_fixture.h"

namespace {

using namespace ilexenemy;
namespace map = ilexmap;

constexpr uint32_t kSpeedField = 26, kArcSpeedField = 42, kBaseYField = 40;

class IlexLeaper : public ilextest::EnemyTest {
 protected:
  static uint32_t Speed(uint32_t h) { return uint32_t(Word(h, kSpeedField)) << 16 | Word(h, kSpeedField + 2); }
  static void SetSpeed(uint32_t h, uint32_t v) {
    PutWord(h, kSpeedField, uint16_t(v >> 16));
    PutWord(h, kSpeedField + 2, uint16_t(v));
  }
  static uint32_t ArcSpeed(uint32_t h) { return uint32_t(Byte(h, kArcSpeedField)) << 16 | Word(h, kArcSpeedField + 1); }
};

TEST_F(IlexLeaper, RisesOutOfItsMoundOnlyWhileSeenWithThePlayerWithin32OnBothAxes) {
  struct Case {
    int dx, dy;
    bool visible;
    uint8_t state;
  };
  for (const Case c : {Case{32, 32, true, 1}, Case{-32, -32, true, 1}, Case{33, 0, true, 0}, Case{0, -33, true, 0},
                       Case{0, 0, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    Reset();
    const uint32_t h = Enemy(9);
    ilex_enemy_type_9(h);  // set up: hidden, kind 0
    EXPECT_EQ(Byte(h, kKind), 0);
    Put(h, kVisible, c.visible ? 1 : 0);
    ilex_wr16(map::kPlayerX, uint16_t(0x00C0 + c.dx));
    ilex_wr16(map::kPlayerY, uint16_t(0x0080 + c.dy));
    ilex_enemy_type_9(h);
    EXPECT_EQ(Byte(h, kState), c.state);
  }
}

TEST_F(IlexLeaper, ItsFallSpeedStopsGrowingOnceItsHighWordIsBelowMinusThree) {
  struct Case {
    uint32_t before, after;
  };
  for (const Case c : {Case{0x00010000, 0x0000D5EA}, Case{0xFFFD0000, 0xFFFCD5EA}, Case{0xFFFCD5EA, 0xFFFCD5EA},
                       Case{0xFFFC0000, 0xFFFC0000}}) {
    const uint32_t h = Enemy(9);
    SetSpeed(h, c.before);
    Type9Gravity(h);
    EXPECT_EQ(Speed(h), c.after) << std::hex << c.before;
  }
}

TEST_F(IlexLeaper, TurnsToThePlayerOnlyWhenHeIs64OrMoreAway) {
  struct Case {
    int dx;  // the leaper from the player
    uint8_t index;
  };
  for (const Case c : {Case{63, 4}, Case{64, 3}, Case{-64, 4}, Case{-65, 1}}) {
    const uint32_t h = Enemy(9, uint16_t(0x0100 + c.dx));
    ilex_wr16(map::kPlayerX, 0x0100);
    Put(h, kFacing, 4);
    Type9FaceCheck(h);
    EXPECT_EQ(Byte(h, kFacing), c.index) << c.dx;
  }
}

TEST_F(IlexLeaper, LeapsOnAnArcWhoseLengthIsTheDistanceToThePlayer) {
  struct Case {
    int dx;  // the player from the leaper
    uint32_t speed;
  };
  // 100: 50 / 21 = 2 remainder 8; the fraction of 8 / 21 is 97.
  for (const Case c : {Case{100, 0x000261}, Case{-100, 0xFFFD9F}, Case{0, 0}, Case{41, 0x0000F3}}) {
    SCOPED_TRACE(c.dx);
    Reset();
    const uint32_t h = Enemy(9, 0x0100, 0x00C0);
    ilex_wr16(map::kPlayerX, uint16_t(0x0100 + c.dx));
    Put(h, kState, 1), Put(h, kStep, 2), Put(h, kSub, 0);
    ilex_type9_arc(h);
    EXPECT_EQ(ArcSpeed(h), c.speed);
    EXPECT_EQ(Word(h, kBaseYField), 0x00C0);
    int highest = 0, frames = 0;
    while (Byte(h, kSub) < 3 && frames < 100) {
      ilex_type9_arc(h);
      highest = std::max(highest, int(Word(h, kY)) - 0x00C0);
      ++frames;
    }
    // 21 moves rising, the turn (its angle step made, no move), 20 falling,
    // the landing: 41 moves of the 42 the speed was reckoned for, so the
    // arc comes down a little short of the player (kept).
    EXPECT_EQ(frames, 43);
    EXPECT_EQ(Word(h, kY), 0x00C0);
    const int32_t per_frame = int32_t(c.speed << 8) >> 8;
    EXPECT_EQ(int16_t(Word(h, kX) - 0x0100), (41 * per_frame) >> 8);
    EXPECT_NEAR(int16_t(Word(h, kX) - 0x0100), c.dx, 3);
    EXPECT_GE(highest, 78);
  }
}

}  // namespace
