// The player records: the update with the slots' button assignment, the
// level system and its tables, a blow's damage and impact, and the tests of
// the round-end walks.
#include <gtest/gtest.h>

#include <vector>

#include "titles/birch/tests/birch_test_support.h"
#include "translate68k/board/board_input.h"

namespace {

using namespace birch;
using namespace birch::pl;
using namespace birchtest;

// Pad words read through the pointers that Board() stores in board_input. A held button is a 0
// bit, so 0xFFFF means nothing is pressed and the tests write the complement of the buttons they
// want. They live at namespace scope because the stored pointers outlast the function that sets
// them.
uint16_t g_pads[3];

void Board() {
  FreshBoard();
  birch_obj_pools_init();
  for (uint32_t i = 0; i < 3; ++i) {
    g_pads[i] = 0xFFFF;
    board_input.words[i] = &g_pads[i];
    birch_player_raw_prev[i] = 0;
    wr8(PlayerRecord(i) + kObjType, i);
    wr16(PlayerRecord(i) + kPlVitality, 80);
    wr8(PlayerRecord(i) + 2, 8);  // parked: the modules do nothing
  }
}

// A destructor runs on each way out of a test, so the input layer is reset even after an early
// return. Declare it before calling Board().
struct PadsReset {
  ~PadsReset() { board_input_reset(); }
};

TEST(BirchPlayers, TheUpdateRunsTheSlotsInPlayAndSkipsAnEmptyOne) {
  PadsReset reset;
  Board();
  wr8(PlayerRecord(0), 1);
  wr8(PlayerRecord(2), 1);
  // The words are 0x0102, 0x1112 and 0x2122, a different one for each slot, so a record that got
  // its neighbour's input would show.
  for (uint32_t i = 0; i < 3; ++i) wr16(A5(kPlayerInputs + 2 * i), 0x0102 + 0x1010 * i);
  birch_players_update();
  EXPECT_EQ(rd16(PlayerRecord(0) + kInput), 0x0102);
  EXPECT_EQ(rd16(PlayerRecord(1) + kInput), 0);
  EXPECT_EQ(rd16(PlayerRecord(2) + kInput), 0x2122);
  // Skipping a slot also leaves its input word alone: it is neither cleared nor rewritten.
  EXPECT_EQ(rd16(A5(kPlayerInputs + 2)), 0x1112);
}

TEST(BirchPlayers, TheButtonAssignment) {
  PadsReset reset;
  constexpr uint16_t kSquare = 0x0080, kCross = 0x0040, kL = 0x0004;
  // The first three fields go to the game kind, the slot state and the game-cleared flag, which
  // together decide whether the assignment runs at all. The last two are the input word expected
  // after each pass.
  struct Case {
    uint8_t kind, panel, ending;
    uint16_t held;   // logical buttons held on both passes
    uint16_t word;   // the input word before each pass
    uint16_t first, second;
  };
  // Where the assignment runs it replaces the bits of mask 0x7070 and keeps the rest. With 0x8A05
  // and the square button, the first pass adds 0x0010 to give 0x8A15. The second pass with the
  // button still held adds 0x1010, giving 0x9A15. Where it does not run, 0x7171 comes back whole.
  const Case cases[] = {
      {1, 4, 0, kSquare, 0x0000, 0x0010, 0x1010},
      {1, 4, 0, kCross, 0x0000, 0x0020, 0x2020},
      {1, 4, 0, kL, 0x0000, 0x0040, 0x4040},  // with L on special in this slot's row
      {1, 4, 0, 0, 0x7171, 0x0101, 0x0101},   // the word's own action bits go
      {1, 4, 0, kSquare, 0x8A05, 0x8A15, 0x9A15},
      {2, 4, 0, kSquare, 0x0000, 0x0010, 0x1010},  // a credited game
      {0, 4, 0, kSquare, 0x7171, 0x7171, 0x7171},  // the attract demonstration
      {3, 4, 0, kSquare, 0x7171, 0x7171, 0x7171},  // the credit wait
      {1, 3, 0, kSquare, 0x7171, 0x7171, 0x7171},  // not playing
      {1, 4, 1, kSquare, 0x7171, 0x7171, 0x7171},  // the ending
  };
  for (const Case& c : cases) {
    Board();
    // This table is a global outside the board's memory, so the loop puts the entry back to 0 at
    // its end. The checks between are EXPECTs, which do not return, so the restore is reached.
    BirchButtonAssignTable[0][0] = 3;
    const uint32_t p = PlayerRecord(0);
    wr8(p, 1);
    wr8(p + kPlSlotState, c.panel);
    wr8(A5(kGameKind), c.kind);
    wr8(A5(kGameCleared), c.ending);
    g_pads[0] = uint16_t(~c.held);
    uint16_t seen[2];
    for (uint16_t& s : seen) {
      // The routine rewrites the word in place, so it is set again before each pass; otherwise the
      // second pass would start from the first one's result.
      wr16(A5(kPlayerInputs), c.word);
      cpu.a0 = p;
      cpu.a1 = A5(kPlayerInputs);
      birch_player_run();
      s = uint16_t(rd16(A5(kPlayerInputs)));
    }
    EXPECT_EQ(seen[0], c.first) << std::hex << c.held << " " << c.word;
    EXPECT_EQ(seen[1], c.second) << std::hex << c.held << " " << c.word;
    EXPECT_EQ(rd16(p + kInput), c.second);
    BirchButtonAssignTable[0][0] = 0;
  }
}

TEST(BirchPlayers, LookAndPowerFollowTheLevel) {
  struct Case {
    uint8_t character, from, to;
    uint8_t look, power;
    bool look_loaded, power_loaded;
  };
  const Case cases[] = {
      {1, 0, 1, 0, 1, false, true},  // the power class changes, not the look
      {0, 0, 1, 0, 0, false, false}, // nothing but the level
      {0, 7, 8, 2, 2, true, false},  {2, 13, 14, 3, 4, false, true},
      {1, 14, 15, 4, 4, true, false},
  };
  for (const Case& c : cases) {
    Board();
    const uint32_t p = PlayerRecord(0);
    wr8(p + kCharacter, c.character);
    wr8(p + kBodyPalette, 2);
    wr8(p + kPalette2, 5);
    wr8(p + kPlLevel, c.from);
    // 255 is no class, so the first call has to set both fields and load both palettes. Only then
    // can the second call show which change of level loads what.
    wr8(p + kLook, 255);
    wr8(p + kPower, 255);
    cpu.a0 = p;
    birch_player_by_character();
    // Palettes 2 and 5 marked, to see which the level change loads again.
    const uint32_t palettes = BirchImageAddr(kPalette);
    // A palette is 32 bytes, so these are the second colours of palettes 2 and 5, at offsets 66
    // and 162. 0xF000 has only the brightness nibble set, so a load that brings in a colour
    // changes the word.
    wr16(palettes + 2 * 32 + 2, 0xF000);
    wr16(palettes + 5 * 32 + 2, 0xF000);
    wr8(p + kPlLevel, c.to);
    birch_player_by_character();
    EXPECT_EQ(rd8(p + kLook), c.look);
    EXPECT_EQ(rd8(p + kPower), c.power);
    EXPECT_EQ(rd16(palettes + 2 * 32 + 2) != 0xF000, c.look_loaded) << int(c.character) << " " << int(c.to);
    EXPECT_EQ(rd16(palettes + 5 * 32 + 2) != 0xF000, c.power_loaded) << int(c.character) << " " << int(c.to);
    // A palette load keeps the brightness nibble.
    EXPECT_EQ(rd16(palettes + 5 * 32 + 2) & 0xF000, 0xF000u);
    // The record keeps the addresses of its rows, chosen by character and power class rather than
    // by level: character 0 at level 8 points at row 2. The blow routines depend on these three
    // addresses.
    EXPECT_EQ(rd32(p + kHitThresholds), Addr(BirchHitThresholdTable[c.character][c.power].data()));
    EXPECT_EQ(rd32(p + kDamageRow), Addr(BirchAttackDamageTable[c.character][c.power].data()));
    EXPECT_EQ(rd32(p + kImpactRow), Addr(BirchAttackImpactTable[c.character][c.power].data()));
  }
}

TEST(BirchPlayers, ARestartLoadsLookAndPowerAgain) {
  Board();
  const uint32_t p = PlayerRecord(0);
  wr8(p + kCharacter, 2);
  wr8(p + kPlLevel, 9);
  // Look and power already hold what level 9 gives character 2. A routine that merely compared
  // them would load nothing, so the palette check below proves that a restart forces the load.
  wr8(p + kLook, 2);
  wr8(p + kPower, 2);
  wr8(p + kPalette2, 6);
  cpu.a0 = p;
  birch_player_restart();
  EXPECT_EQ(rd8(p + kLook), 2);
  EXPECT_EQ(rd8(p + kPower), 2);
  EXPECT_EQ(rd32(p + kHitThresholds), Addr(BirchHitThresholdTable[2][2].data()));
  EXPECT_EQ(rd16(BirchImageAddr(kPalette) + 6 * 32 + 2), BirchPowerPaletteTable[2][2][1]);
}

TEST(BirchPlayers, TheLevelTablesAsGiven) {
  const uint8_t look1[16] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4};
  const uint8_t power2[16] = {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4};
  for (uint32_t i = 0; i < 16; ++i) {
    EXPECT_EQ(BirchLevelLookTable[1][i], look1[i]);
    EXPECT_EQ(BirchLevelPowerTable[2][i], power2[i]);
  }
  const uint8_t thresholds[3][5][3] = {{{7, 9, 12}, {11, 15, 18}, {18, 22, 25}, {26, 30, 33}, {35, 39, 42}},
                                       {{11, 13, 15}, {13, 16, 20}, {18, 19, 25}, {26, 30, 33}, {35, 39, 42}},
                                       {{16, 18, 20}, {20, 22, 24}, {25, 27, 29}, {31, 33, 35}, {38, 40, 42}}};
  for (uint32_t c = 0; c < 3; ++c)
    for (uint32_t k = 0; k < 5; ++k) {
      for (uint32_t t = 0; t < 3; ++t) EXPECT_EQ(BirchHitThresholdTable[c][k][t], thresholds[c][k][t]);
      EXPECT_EQ(BirchHitThresholdTable[c][k][3], 0);
    }
  const uint8_t damage0[6] = {4, 6, 8, 12, 12, 18}, damage4[6] = {4, 10, 12, 24, 20, 28};
  const uint8_t impact0[6] = {1, 1, 20, 14, 3, 10}, impact4[6] = {6, 6, 28, 22, 12, 20};
  for (uint32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(BirchAttackDamageTable[0][0][i], damage0[i]);
    EXPECT_EQ(BirchAttackDamageTable[0][4][i], damage4[i]);
    EXPECT_EQ(BirchAttackImpactTable[0][0][i], impact0[i]);
    EXPECT_EQ(BirchAttackImpactTable[0][4][i], impact4[i]);
  }
  EXPECT_EQ(BirchLookPaletteTable[0][0][1], 0x0FEB);
  EXPECT_EQ(BirchPowerPaletteTable[0][0][2], 0x0DFF);
  // The level-up scores: row 0, the start of row 1, row 8 at level 8, rows
  // 14 and 15.
  const uint32_t row0[16] = {0x12000,  0x30000,  0x53000,  0x80000,  0x110000, 0x143000, 0x179000, 0x218000,
                             0x259000, 0x302000, 0x347000, 0x394000, 0x442000, 0x491000, 0x541000, 0x9999999};
  // The table is flat, sixteen entries to a row, so row r, column c is entry 16 * r + c. Row 14
  // has 0 at entry 237 and its first checked score at entry 238, its own column 14.
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(kBirchLevelUpScoreTable[i], row0[i]);
  EXPECT_EQ(kBirchLevelUpScoreTable[16 + 1], 0x18000u);
  EXPECT_EQ(kBirchLevelUpScoreTable[16 + 3], 0x68000u);
  EXPECT_EQ(kBirchLevelUpScoreTable[16 * 8 + 8], 0x41000u);
  EXPECT_EQ(kBirchLevelUpScoreTable[16 * 14 + 13], 0u);
  EXPECT_EQ(kBirchLevelUpScoreTable[16 * 14 + 14], 0x50000u);
  for (uint32_t i = 0; i < 15; ++i) EXPECT_EQ(kBirchLevelUpScoreTable[16 * 15 + i], 0u);
  for (uint32_t r = 0; r < 16; ++r) EXPECT_EQ(kBirchLevelUpScoreTable[16 * r + 15], 0x9999999u);
}

TEST(BirchPlayers, ABlowsDamageAndImpact) {
  Board();
  const uint32_t attacker = PlayerRecord(0), enemy = A5(kPoolA);
  wr8(attacker + kCharacter, 0);
  wr8(attacker + kPlLevel, 15);  // power class 4
  cpu.a0 = attacker;
  birch_player_by_character();
  wr8(attacker + kPlAction, 0x23);  // attack id 3 (of 32)
  // A value other than 0 shows that impact adds up, 5 + 22 = 27, while damage is simply written.
  // Attack id 3 is the low five bits of 0x23.
  wr8(enemy + obj::kImpact, 5);
  cpu.a2 = enemy;
  birch_hit_apply_attack();
  EXPECT_EQ(cpu.d0, 24u);
  EXPECT_EQ(rd8(enemy + obj::kDamage), 24);
  EXPECT_EQ(rd8(enemy + obj::kImpact), 5 + 22);
  // The sixteen-entry form: the second half while riding, the damage kept
  // by the attacker.
  wr8(attacker + 92, 1);
  wr8(attacker + kPlAction, 0x11);  // 1 + 16 = 17
  // The two forms take their records in different registers: the first has the attacker in a0 and
  // the enemy in a2, this one the attacker in a4 and the enemy in a0.
  cpu.a4 = attacker;
  cpu.a0 = enemy;
  birch_hit_apply_attack16();
  EXPECT_EQ(cpu.d0, BirchAttackDamageTable[0][4][17]);
  EXPECT_EQ(rd8(attacker + obj::kDamage), BirchAttackDamageTable[0][4][17]);
  EXPECT_EQ(rd8(enemy + obj::kImpact), 27 + BirchAttackImpactTable[0][4][17]);
  // A record whose rows were never set deals nothing.
  cpu.a0 = A5(kPoolA + kObjectBytes);
  cpu.a2 = enemy;
  birch_hit_apply_attack();
  EXPECT_EQ(cpu.d0, 0u);
}

TEST(BirchPlayers, TheRoundEndWalkTests) {
  // Each walk answers 0 once the players it waits for have their byte set, and 1 while one is
  // missing or nobody is in play. Status 1 and 3 are waited for, 0 and 2 are not. In the second
  // case all have started but slot 2 is not done, hence 0 and 1.
  struct Case {
    uint8_t status[3], started[3], done[3];
    uint32_t flag220, flag221;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 1, 1},  // nobody in play
      {{1, 0, 3}, {1, 0, 1}, {1, 0, 0}, 0, 1},
      {{1, 0, 3}, {1, 0, 1}, {1, 0, 1}, 0, 0},
      {{1, 2, 1}, {1, 0, 1}, {1, 0, 1}, 0, 0},  // present but out of play: not waited for
      {{1, 1, 0}, {0, 1, 0}, {0, 1, 0}, 1, 1},
  };
  for (const Case& c : cases) {
    Board();
    for (uint32_t i = 0; i < 3; ++i) {
      wr8(PlayerRecord(i), c.status[i]);
      wr8(PlayerRecord(i) + kRoundEndActive, c.started[i]);
      wr8(PlayerRecord(i) + kRoundEndDone, c.done[i]);
    }
    birch_all_players_flag220();
    EXPECT_EQ(cpu.d0, c.flag220);
    birch_all_players_flag();
    EXPECT_EQ(cpu.d0, c.flag221);
  }
}

}  // namespace
