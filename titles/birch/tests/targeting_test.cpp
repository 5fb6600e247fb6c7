// The object library's target choice: the coin and nearest-player choices,
// the player tests, the approach offsets, the reaction and action tables,
// the hit records posted to the players' rings and the entry at a screen
// edge.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birchtest;

uint32_t Object() { return A5(kPoolA); }

// Players by status byte, each at (x, z).
struct Pl {
  uint8_t status;
  int32_t x, z;
};
void Board(const std::vector<Pl>& players, uint32_t tick = 0) {
  FreshBoard();
  birch_obj_pools_init();
  for (uint32_t i = 0; i < players.size(); ++i) {
    const uint32_t p = PlayerRecord(i);
    wr8(p + kStatus, players[i].status);
    wr16(p + kXi, uint32_t(players[i].x));
    wr16(p + kZi, uint32_t(players[i].z));
  }
  wr8(A5(kGameFrameCounter), tick);
}
uint32_t Index(uint32_t record) { return (record - PlayerRecord(0)) / kPlayerBytes; }

// The random index whose next byte has this low nibble.
void NextRandomNibble(uint32_t nibble) {
  for (uint32_t i = 0; i < 256; ++i)
    if ((birch_random_table()[(i + 1) & 255] & 15) == nibble) {
      birch_sys.random_index = uint8_t(i);
      return;
    }
  FAIL() << nibble;
}

TEST(BirchTargets, TheCoinChoiceAndItsRange) {
  struct Case {
    std::vector<Pl> players;
    uint32_t tick, chosen;
  };
  const Pl in{1, 200, 40}, out{0, 200, 40};
  const Case cases[] = {
      {{in, out, in}, 2, 0}, {{in, out, in}, 3, 2},  // players 1 and 3
      {{out, in, out}, 3, 1}, {{out, out, out}, 1, 0},
      {{in, in, in}, 1, 0},  {{in, in, in}, 2, 1},   {{in, in, in}, 3, 2},
  };
  for (const Case& c : cases) {
    Board(c.players, c.tick);
    wr16(Object() + kXi, 210);
    cpu.a0 = Object();
    cpu.d0 = 10;
    birch_target_in_x_range();
    EXPECT_EQ(Index(cpu.a6), c.chosen) << c.tick;
    EXPECT_EQ(cpu.d0, 0u);  // 10 to the right: just out of range
  }
  wr16(Object() + kXi, 209);
  cpu.d0 = 10;
  birch_target_in_x_range();
  EXPECT_EQ(cpu.d0, 1u);
}

TEST(BirchTargets, TheNearestPlayer) {
  struct Case {
    std::vector<Pl> players;
    uint32_t chosen;
  };
  const Case cases[] = {
      {{{1, 110, 50}, {1, 90, 50}}, 0},                // the same distance: the lower number
      {{{1, 130, 50}, {1, 90, 52}}, 1},
      {{{3, 100, 50}, {0, 0, 0}, {0, 0, 0}}, 0},        // alone: no test
      {{{2, 100, 50}, {1, 400, 50}}, 1},               // present but out of play
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1},           // nobody: player 2
      {{{1, 300, 50}, {1, 101, 50}, {1, 99, 50}}, 1},   // three: ties to the lower
      {{{1, 300, 50}, {1, 200, 50}, {2, 100, 50}}, 1},  // player 3 out: of 1 and 2
      {{{2, 100, 50}, {1, 300, 50}, {1, 200, 50}}, 2},  // player 1 out: of 2 and 3
  };
  for (const Case& c : cases) {
    Board(c.players);
    wr16(Object() + kXi, 100);
    wr16(Object() + kZi, 50);
    cpu.a0 = Object();
    birch_pick_nearest_player();
    EXPECT_EQ(Index(cpu.a6), c.chosen);
    EXPECT_EQ(cpu.d0, c.chosen);
  }
}

TEST(BirchTargets, PlayerTestsBAndC) {
  struct Case {
    Routine test;
    int32_t dx, dz;
    uint32_t d0;
    uint8_t facing;
    int16_t approach;  // after
  };
  const Case cases[] = {
      {birch_pick_player_b, -16, 0, 1, 0x20, 30},  // left of it: facing left, offset made positive
      {birch_pick_player_b, 15, 8, 1, 0, -30},
      {birch_pick_player_b, 16, 0, 0, 0x55, -30},
      {birch_pick_player_b, 0, -8, 0, 0x55, -30},
      {birch_pick_player_c, -16, -7, 1, 0x55, -30},  // test C leaves the offsets and facing
  };
  for (const Case& c : cases) {
    Board({{0, 0, 0}, {1, 200 + c.dx, 60 + c.dz}});
    const uint32_t o = Object();
    wr16(o + kXi, 200);
    wr16(o + kZi, 60);
    wr8(o + kFacing, 0x55);
    wr16(o + kApproachDx, uint32_t(-30));
    wr16(o + kApproachDx2, 12);
    cpu.a0 = o;
    cpu.d1 = 16;
    c.test();
    EXPECT_EQ(cpu.d0, c.d0) << c.dx << "," << c.dz;
    EXPECT_EQ(rd8(o + kFacing), c.facing) << c.dx;
    EXPECT_EQ(sx16(rd16(o + kApproachDx)), c.approach) << c.dx;
    EXPECT_EQ(sx16(rd16(o + kApproachDx2)), c.approach > 0 ? -12 : 12) << c.dx;
    if (c.d0 == 1) {
      EXPECT_EQ(rd16(o + kTarget), BirchHandleOf(PlayerRecord(1)));
      EXPECT_EQ(rd8(o + kTargetIndex), 1);
    }
  }
  // Test B aims at its approach point: 30 right of a player facing right.
  Board({{1, 170, 60}});
  const uint32_t o = Object();
  wr16(o + kXi, 184);
  wr16(o + kZi, 60);
  wr16(o + kApproachDx, 30);
  cpu.a0 = o;
  cpu.d1 = 16;
  birch_pick_player_b();
  EXPECT_EQ(rd8(o + kDirection), 8);
  EXPECT_EQ(rd8(o + kDirectionSaved), 8);
}

TEST(BirchTargets, TheReactionTableAndItsRows) {
  const std::string rows = "AABCDEFGHIJKKLHMNKIAABOAPQAAAAAAAHAI";
  const std::map<char, std::string> patterns = {
      {'A', "0201010100102101"}, {'B', "0111112201111122"}, {'H', "1111220000000000"},
      {'K', "0000000000000000"}, {'N', "0023223112322322"}, {'Q', "0000001111111111"},
  };
  for (uint32_t r = 0; r < 36; ++r) {
    const auto p = patterns.find(rows[r]);
    if (p == patterns.end()) continue;
    for (uint32_t c = 0; c < 16; ++c) EXPECT_EQ(BirchReactionTable[r][c], p->second[c] - '0') << r << " " << c;
  }
  // Cells by the random nibble: row 16 (N) of a non-carrier of type 16,
  // and the rows past the carriers' read as no reaction.
  struct Case {
    uint8_t type, carrier;
    uint32_t nibble, d0;
    int16_t approach, depth;
  };
  const Case cases[] = {
      {16, 0, 0, 0, 10, 6},  {16, 0, 2, 1, -10, 6}, {16, 0, 3, 1, 10, -6},
      {1, 1, 1, 1, -10, 6},  // carriers of type 1: row 20 (A)
      {17, 1, 1, 0, 10, 6},  {30, 1, 6, 0, 10, 6}, {40, 0, 1, 0, 10, 6},
  };
  for (const Case& c : cases) {
    Board({});
    const uint32_t o = Object();
    wr8(o + kType, c.type);
    wr8(o + kCarrier, c.carrier);
    wr16(o + kApproachDx, 10);
    wr16(o + kApproachDx2, 20);
    wr16(o + kWork174, 6);
    NextRandomNibble(c.nibble);
    cpu.a0 = o;
    birch_obj_random_reaction();
    EXPECT_EQ(cpu.d0, c.d0) << int(c.type) << " " << c.nibble;
    EXPECT_EQ(sx16(rd16(o + kApproachDx)), c.approach) << int(c.type);
    EXPECT_EQ(sx16(rd16(o + kWork174)), c.depth) << int(c.type);
  }
}

TEST(BirchTargets, AReactionThatSwitchesPlayers) {
  struct Case {
    uint8_t from;
    std::vector<Pl> players;
    uint32_t tick, d0, to;
  };
  const Pl in{1, 0, 0}, out{0, 0, 0};
  const Case cases[] = {
      {1, {out, in, out}, 0, 0, 1},  // nobody else: nothing changes
      {1, {in, in, out}, 0, 1, 0},   {0, {in, in, in}, 0, 1, 1}, {0, {in, in, in}, 1, 1, 2},
      {1, {in, in, in}, 0, 1, 2},    {1, {in, in, in}, 1, 1, 0}, {2, {in, in, in}, 0, 1, 1},
      {2, {in, in, in}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    Board(c.players, c.tick);
    const uint32_t o = Object();
    wr8(o + kType, 7);  // pattern G: cell 4 switches
    wr8(o + kTargetIndex, c.from);
    NextRandomNibble(4);
    cpu.a0 = o;
    birch_obj_random_reaction();
    EXPECT_EQ(cpu.d0, c.d0);
    EXPECT_EQ(rd8(o + kTargetIndex), c.to) << int(c.from) << " " << c.tick;
  }
}

TEST(BirchTargets, TheActionTablesAndTheirRowMap) {
  const uint8_t counts[8][3][4] = {
      {{4, 6, 10, 12}, {5, 7, 11, 9}, {6, 8, 12, 6}},  {{4, 6, 10, 12}, {6, 9, 9, 8}, {8, 12, 8, 4}},
      {{2, 6, 12, 12}, {6, 10, 14, 2}, {12, 18, 2, 0}}, {{0, 4, 8, 20}, {3, 9, 20, 0}, {8, 24, 0, 0}},
      {{0, 0, 8, 24}, {0, 8, 24, 0}, {4, 28, 0, 0}},   {{0, 0, 20, 12}, {0, 4, 0, 28}, {4, 0, 0, 28}},
      {{4, 0, 0, 28}, {0, 6, 16, 10}, {0, 16, 10, 6}}, {{0, 0, 0, 32}, {0, 8, 24, 0}, {32, 0, 0, 0}},
  };
  for (uint32_t k = 0; k < 8; ++k)
    for (uint32_t r = 0; r < 3; ++r) {
      uint32_t seen[4] = {};
      for (uint32_t c = 0; c < 32; ++c) {
        ++seen[BirchActionTables[k][r][c] / 2];
        if (c > 0) {
          EXPECT_LE(BirchActionTables[k][r][c - 1], BirchActionTables[k][r][c]);
        }
      }
      for (uint32_t a = 0; a < 4; ++a) EXPECT_EQ(seen[a], counts[k][r][a]) << k << " " << r;
    }
  // Table 7: row 0 (action row 0) always 6, row 2 (action row 5) always 0,
  // plus 8 x variant.
  struct Case {
    uint8_t action_row, variant;
    uint32_t d1;
  };
  for (const Case& c : {Case{0, 0, 6}, Case{5, 2, 16}, Case{11, 1, 14}, Case{3, 0, 99}}) {
    Board({});
    const uint32_t o = Object();
    wr8(o + kActionRow, c.action_row);
    wr8(o + kVariant, c.variant);
    cpu.a0 = o;
    birch_ai_pick_action_t7();
    if (c.d1 != 99) {
      EXPECT_EQ(cpu.d1, c.d1) << int(c.action_row);
    } else {
      EXPECT_TRUE(cpu.d1 == 2 || cpu.d1 == 4);  // row 1: 8 twos, 24 fours
    }
  }
}

TEST(BirchTargets, HitRecordsGoIntoThePlayersRing) {
  Board({{1, 0, 0}});
  const uint32_t p = PlayerRecord(0), ring = A5(4504);
  wr16(p + kPlHitRing, BirchHandleOf(ring));
  wr8(p + kPoolId, 0);
  wr16(ring - 4, 120);
  const uint32_t e = Object();
  wr16(e + kPartner, BirchHandleOf(p));
  wr16(e + kVitalityMax, 48);
  wr16(e + kVitality, 20);
  wr16(e + kVitalityShown, 28);
  cpu.a0 = e;
  birch_obj_post_hit();
  EXPECT_EQ(rd16(ring + 120), BirchHandleOf(e));
  EXPECT_EQ(rd16(ring + 122), 48);
  EXPECT_EQ(rd16(ring + 124), 20);
  EXPECT_EQ(rd16(ring + 126), 28);
  EXPECT_EQ(rd16(ring - 4), 0);
  // The player's own post of the enemy it hit; none while the banner is up
  // or for a partner of another pool.
  wr16(p + kPartner, BirchHandleOf(e));
  cpu.a0 = p;
  birch_obj_post_hit2();
  EXPECT_EQ(rd16(ring), BirchHandleOf(e));
  EXPECT_EQ(rd16(ring - 4), 8);
  wr8(A5(kBanner), 1);
  birch_obj_post_hit2();
  cpu.a0 = e;
  birch_obj_post_hit();
  wr8(A5(kBanner), 0);
  wr16(p + kPartner, BirchHandleOf(A5(kPoolC)));
  cpu.a0 = p;
  birch_obj_post_hit2();
  EXPECT_EQ(rd16(ring - 4), 8);
}

TEST(BirchTargets, EnteringAtTheScreenEdge) {
  struct Case {
    std::vector<Pl> players;
    uint8_t facing_of_chosen;
    uint8_t type;
    uint32_t z;
    int32_t x;
    uint32_t direction;
  };
  const Case cases[] = {
      {{{1, 400, 30}, {1, 400, 40}, {1, 400, 50}}, 0, 3, 30, 268, 8},      // all alike: player 1
      {{{1, 500, 30}, {1, 320, 40}, {0, 300, 50}}, 0x20, 3, 40, 716, 24},  // nearest an edge
      {{{0, 0, 30}, {0, 0, 40}}, 0, 6, 30, 268, 0},                        // nobody; type 6 walks up
  };
  for (const Case& c : cases) {
    Board(c.players);
    wr16(A5(kCameraX), 300);
    for (uint32_t i = 0; i < 3; ++i) wr8(PlayerRecord(i) + kFacing, c.facing_of_chosen);
    const uint32_t o = Object();
    wr8(o + kType, c.type);
    cpu.a0 = o;
    birch_enter_offscreen();
    EXPECT_EQ(rd16(o + kZi), c.z);
    EXPECT_EQ(sx16(rd16(o + kXi)), c.x);
    EXPECT_EQ(rd8(o + kDirection), c.direction);
    EXPECT_EQ(rd8(o + kFacing), c.facing_of_chosen);
  }
}

TEST(BirchTargets, TheNearerRideObject) {
  Board({});
  const uint32_t o = Object(), r0 = A5(kAuxObjects), r1 = r0 + kObjectBytes;
  wr16(o + kXi, 100);
  cpu.a0 = o;
  birch_pick_nearer_aux();
  EXPECT_EQ(cpu.d0, 0u);
  for (uint32_t r : {r0, r1}) {
    wr8(r + kStatus, 1);
    wr8(r + kVisible, 1);
  }
  wr16(r0 + kXi, 150);
  wr16(r1 + kXi, 60);
  birch_pick_nearer_aux();
  EXPECT_EQ(cpu.a1, r1);
  wr8(r1 + kVariant, 1);  // ridden
  birch_pick_nearer_aux();
  EXPECT_EQ(cpu.a1, r0);
  EXPECT_EQ(cpu.d0, 1u);
}

}  // namespace
