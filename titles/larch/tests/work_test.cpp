// LARCH's work memory: the record searches of the small area, the shot pairs
// and the groups, registration's count and latch, the sound ring's two
// writers and its missing full check, the decimal digits, the aim by
// octant and fine step, and the random bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "titles/larch/core/work.h"
#include "titles/larch/tests/larch_support.h"

namespace {

class LarchWorkMemory : public larchtest::LarchTest {
 protected:
  static LarchObject& Obj(int i) { return larch_work.objects[i]; }
  static int32_t Index(const LarchObject* o) { return o == nullptr ? -1 : int32_t(o - larch_work.objects); }
  static void Busy(std::initializer_list<int> records) {
    for (int i : records) Obj(i).state = kStateActive;
  }
};

TEST_F(LarchWorkMemory, SearchesTakeTheFreeRecordsOfTheirRolesOrNone) {
  const struct {
    std::initializer_list<int> busy;
    int small, pair, triple, group, shots, scripted;
  } cases[] = {
      {{}, 0, 0, 0, 32, 24, 96},
      {{0, 3}, 1, 4, 4, 32, 24, 96},
      // Free 15 and 0 are no pair; a pair starts on an even record only.
      {{1, 2, 4, 6, 8, 10, 12, 14}, 0, -1, -1, 32, 24, 96},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13, 14, -1, 32, 24, 96},  // no triple from 14
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}, 12, 14, -1, 32, 24, 96},
      {{33, 37, 25, 96, 97}, 0, 0, 0, 40, 26, 98},
  };
  for (const auto& c : cases) {
    ResetLarchWorkForTests();
    Busy(c.busy);
    EXPECT_EQ(Index(larch_find_free_small()), c.small);
    EXPECT_EQ(Index(larch_find_free_pair()), c.pair);
    EXPECT_EQ(Index(larch_find_free_triple()), c.triple);
    EXPECT_EQ(Index(larch_find_free_group()), c.group);
    EXPECT_EQ(Index(larch_find_free_shot_pair()), c.shots);
    EXPECT_EQ(Index(larch_find_free_scripted()), c.scripted);
  }
  // All 16 small records busy: every spawn into them is skipped.
  ResetLarchWorkForTests();
  for (int i = 0; i < 16; ++i) Obj(i).state = 1;
  EXPECT_EQ(larch_find_free_small(), nullptr);
  EXPECT_EQ(larch_find_free_pair(), nullptr);
  EXPECT_EQ(larch_find_free_triple(), nullptr);
  EXPECT_EQ(larch_find_free_fan(), nullptr);
}

TEST_F(LarchWorkMemory, RegistrationCountsTheKindAndSetsTheLatchFromTheBankRequest) {
  larch_work.bank_latch = 0xF8 | 5;
  larch_work.spawn_count = 15;
  LarchObject& o = Obj(96);
  o.kind = 0x45;
  o.bank_request = 3;
  larch_register_object(o);
  EXPECT_EQ(larch_work.live_counts[0x45], 1);
  EXPECT_EQ(larch_work.bank_latch, 0xF8 | 2) << "bits 0-2 := request - 1, the others kept";
  EXPECT_EQ(larch_work.spawn_count, 0) << "counted modulo 16";
  LarchObject& g = Obj(36);
  g.kind = 0x20;
  larch_register_group(g);
  EXPECT_EQ(Obj(37).state, 1);
  EXPECT_EQ(Obj(39).state, 1);
  EXPECT_EQ(Obj(40).state, 0);
  EXPECT_EQ(larch_work.live_counts[0x20], 1);
  EXPECT_EQ(larch_work.bank_latch, 0xF8 | 2) << "no request leaves the latch";
  // Clearing zeroes the fields and the pointers.
  static const MotionProgram kProgram = {nullptr, 0};
  o.program = &kProgram;
  larch_clear_object_records(96, 1);
  EXPECT_EQ(o.kind, 0);
  EXPECT_EQ(o.program.get(), nullptr);
}

TEST_F(LarchWorkMemory, TheShipsExplosionDropsPlayedCodesNotPushedOnesAndTheRingWrapsUnchecked) {
  larch_sound_ring_reset();
  EXPECT_EQ(larch_work.ring.slots[0], 0);
  EXPECT_EQ(larch_work.ring.slots[1], 63);
  EXPECT_EQ(larch_work.ring.write, 2);
  Obj(kShip).state = kStateExploding;
  larch_sound_play(11);
  EXPECT_EQ(larch_work.ring.write, 2) << "dropped while the ship explodes";
  larch_sound_push(12);
  EXPECT_EQ(larch_work.ring.slots[2], 12);
  Obj(kShip).state = kStateActive;
  larch_sound_play(13);
  EXPECT_EQ(larch_work.ring.slots[3], 13);
  // Sixteen more writes come round over the unread ones.
  for (int k = 0; k < 16; ++k) larch_sound_push(uint8_t(20 + k));
  EXPECT_EQ(larch_work.ring.write, 4);
  EXPECT_EQ(larch_work.ring.slots[3], 35);
  EXPECT_EQ(larch_work.ring.read, 0);
}

TEST_F(LarchWorkMemory, EightDigitSumsLoseTheLastCarryAndComparisonsSayWhichIsHigher) {
  const struct {
    uint8_t a[8], b[8], sum[8];
    int compare;
  } cases[] = {
      {{9, 9, 9, 9, 9, 9, 9, 9}, {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {{0, 0, 0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 9, 9, 5}, {0, 0, 0, 1, 3, 3, 4, 0}, 0},
      {{0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 2, 0, 0, 0}, 1},
      {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 1, 0}, 2},
  };
  for (const auto& c : cases) {
    uint8_t a[8], b[8];
    std::memcpy(a, c.a, 8);
    std::memcpy(b, c.b, 8);
    EXPECT_EQ(larch_bcd_compare8(a, b), c.compare);
    larch_bcd_add8(a + 7, b + 7);
    EXPECT_EQ(std::memcmp(a, c.sum, 8), 0);
  }
}

TEST_F(LarchWorkMemory, TheAimTakesTheOctantAndTheFineStep) {
  const struct {
    uint8_t ship_x, ship_y, obj_x, obj_y, dir;
  } cases[] = {
      {100, 200, 100, 100, 0},   // straight up
      {116, 180, 100, 100, 1},   // up, a little right: 16 within 3 x 10
      {200, 100, 100, 100, 8},   // right
      {140, 130, 100, 100, 5},   // up right, the horizontal larger: 30 within 7 x 5
      {100, 20, 100, 100, 16},   // down
      {20, 100, 100, 100, 24},   // left
      {60, 140, 100, 100, 28},   // up left, the diagonal
      {80, 20, 100, 100, 17},    // down, a little left
      {100, 100, 100, 100, 0},   // on the object
  };
  for (const auto& c : cases) {
    Obj(kShip).x = c.ship_x, Obj(kShip).y = c.ship_y;
    LarchObject& o = Obj(0);
    o.x = c.obj_x, o.y = c.obj_y;
    EXPECT_EQ(larch_aim_at_player(o), c.dir) << int(c.ship_x) << "," << int(c.ship_y);
    EXPECT_EQ(o.aim_dir, c.dir);
  }
}

TEST_F(LarchWorkMemory, TheRandomBytesAddTheirPredecessorsAndOddSteps) {
  larch_work.controls_now = 4;
  larch_random_step();
  const uint8_t want[8] = {5, 8, 13, 20, 31, 44, 61, 80};
  EXPECT_EQ(std::memcmp(larch_work.random, want, 8), 0);
  larch_random_step();
  EXPECT_EQ(larch_work.random[0], 10);
  EXPECT_EQ(larch_work.random[1], 21);
}

}  // namespace
