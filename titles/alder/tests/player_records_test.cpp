// The player records at work-RAM level: score additions with their display,
// the high score and the extra life, the order in which the players'
// objects are queued for drawing, and the player-shot list's free stack.
#include <cstring>
#include <vector>

#include "titles/alder/objects/object_library.h"
#include "titles/alder/players/player_records.h"
#include "titles/alder/tests/alder_test_support.h"
#include "titles/alder/text/texts.h"

namespace {

uint16_t Cell(uint32_t column, uint32_t row) { return rd16(TextCell(column, row)); }

void Machine() {
  aldertest::FreshMachine();
  wr16(cpu.a5 + kGameState, 3);
  for (uint32_t i = 0; i < 6; ++i) wr32(cpu.a5 + 0x831c + 4 * i, 0x99999999);
}

TEST(AlderPlayerRecords, ScoresAddInBcdAndStopAtTheirMost) {
  struct Case {
    uint32_t score, points, result;
  };
  const Case cases[] = {
      {0x50, 0x50, 0x100},            // a carry between digit pairs
      {0x99999999, 0x1, 0x99999999},  // at most eight nines
      {0x99999000, 0x2000, 0x99999999},
      {0x12345678, 0x11111111, 0x23456789},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Machine();
    wr32(cpu.a5 + kPlayer2 + 0x1e8, c.score);
    cpu.d1 = c.points;
    const uint32_t a6 = cpu.a6 = cpu.a5 + 0x26a8;
    alder_add_score_p2();
    EXPECT_EQ(rd32(cpu.a5 + kPlayer2 + 0x1e8), c.result);
    EXPECT_EQ(rd32(cpu.a5 + kPlayer2 + 0x1ec), c.points);
    EXPECT_EQ(cpu.a6, a6);
  }
  // 100 drawn in the second player's place, (38, 3); the high score follows.
  Machine();
  wr32(cpu.a5 + kPlayer2 + 0x1e8, 0x50);
  cpu.d1 = 0x50;
  alder_add_score_p2();
  EXPECT_EQ(Cell(43, 3), 0x31);
  EXPECT_EQ(Cell(44, 3), 0x30);
  EXPECT_EQ(Cell(45, 3), 0x30);
  EXPECT_EQ(rd16(TextCell(45, 3) + 2), 1);
  EXPECT_EQ(rd32(cpu.a5 + 0x108), 0x100u);
  EXPECT_EQ(Cell(25, 3), 0x31);
}

TEST(AlderPlayerRecords, AnEqualHighScoreIsRedrawnAndExtendsAreChecked) {
  Machine();
  wr32(cpu.a5 + 0x108, 0x300);
  wr32(cpu.a5 + kPlayer1 + 0x1e8, 0x200);
  PutTextCell(TextCell(25, 3), 0x55, 0);
  cpu.d1 = 0x100;
  alder_add_score_p1();
  EXPECT_EQ(Cell(25, 3), 0x33);  // 300 at (20, 3), drawn again
  EXPECT_EQ(Cell(7, 3), 0x33);   // the first player's at (2, 3)
  // Below the high score nothing is copied.
  cpu.d1 = 0;
  wr32(cpu.a5 + 0x108, 0x900);
  alder_add_score_p1();
  EXPECT_EQ(rd32(cpu.a5 + 0x108), 0x900u);
  // Passing the next extend grants a life.
  wr32(cpu.a5 + 0x831c, 0x400000);
  wr32(cpu.a5 + 0x8320, 0x800000);
  wr32(cpu.a5 + 0x8324, 0x90000000);
  cpu.d1 = 0x400000;
  alder_add_score_p1();
  EXPECT_EQ(rd8(cpu.a5 + 0x75f8), 1);
  EXPECT_EQ(rd32(cpu.a5 + 0x831c), 0x800000u);
}

// The objects queued, in bucket order, as work-RAM offsets.
std::vector<uint32_t> Queued(uint32_t bucket) {
  std::vector<uint32_t> v;
  const uint32_t b = WorkRamAddr(kDrawBuckets + 256 * bucket);
  for (uint32_t i = 1; i <= rd16(b); ++i) v.push_back(alder_object_at(rd16(b + 2 * i)) - cpu.a5);
  return v;
}

TEST(AlderPlayerRecords, PlayersObjectsAreQueuedInTheirOrder) {
  Machine();
  alder_draw_buckets_clear();
  // Every object of both records visible, in draw bucket 5; the first
  // player's attached object 3 hidden.
  const uint32_t parts[] = {kPlayerHead,          kPlayerShip,          kPlayerAttached1,
                            kPlayerAttached2,     kPlayerAttached2 + 0x70, kPlayerAttached2 + 0xe0,
                            kPlayerAttached2 + 0x150, kPlayerAttached2 + 0x1c0, kPlayerAttached7,
                            kPlayerAttached8};
  for (uint32_t record : {kPlayer1, kPlayer2})
    for (uint32_t part : parts) {
      wr8(cpu.a5 + record + part + 0x01, 1);
      wr8(cpu.a5 + record + part + 0x11, 5);
    }
  wr8(cpu.a5 + kPlayer1 + kPlayerAttached2 + 0x70 + 0x01, 0);
  alder_draw_players();
  std::vector<uint32_t> want;
  for (uint32_t part : {kPlayerHead, kPlayerAttached1, kPlayerAttached8, kPlayerShip, kPlayerAttached7})
    for (uint32_t record : {kPlayer1, kPlayer2}) want.push_back(record + part);
  for (uint32_t record : {kPlayer1, kPlayer2})
    for (uint32_t k = 0; k < 5; ++k)
      if (record != kPlayer1 || k != 1) want.push_back(record + kPlayerAttached2 + 0x70 * k);
  EXPECT_EQ(Queued(5), want);
  // From game state 6 on nothing is queued.
  alder_draw_buckets_clear();
  wr16(cpu.a5 + kGameState, 6);
  alder_draw_players();
  EXPECT_TRUE(Queued(5).empty());
}

TEST(AlderPlayerRecords, AFreedShotSlotIsTakenAgain) {
  Machine();
  alder_object_lists_reset();
  alder_obj_alloc_e();
  ASSERT_NE(cpu.result, 0);
  const uint32_t slot = cpu.a4;
  wr32(slot, 0x01010101);
  cpu.a6 = slot;
  alder_obj_free_e();
  EXPECT_EQ(rd32(slot), 0u);
  alder_obj_alloc_e();
  EXPECT_EQ(cpu.a4, slot);
  // With no free slot a4 stays and the result is 0.
  wr8(cpu.a5 + 0x2bc, 0);
  cpu.a4 = 0x1234;
  alder_obj_alloc_e();
  EXPECT_EQ(cpu.result, 0);
  EXPECT_EQ(cpu.a4, 0x1234u);
}

}  // namespace
