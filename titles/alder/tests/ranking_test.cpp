// ALDER's ranking insertion and name entry at work-RAM level: the order and
// rank numbers of the ten entries, the letter panel driven by the players'
// new presses a frame at a time through the join machine's waits, the time
// limit with its default name, two players entering at once, and the
// ranking image restored from saved data.
#include "titles/alder/players/ranking.h"

#include <algorithm>
#include <string>
#include <vector>

#include "titles/alder/board/eeprom.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/tests/alder_test_support.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

namespace {

class AlderRanking : public ::testing::Test {
 protected:
  void SetUp() override {
    aldertest::FreshMachine();
    alder_factory_rankings(Mem(cpu.a5 + kRankingTable));
    wr8(cpu.a5 + kPlayer1 + kObjOwner, 0);
    wr8(cpu.a5 + kPlayer2 + kObjOwner, 1);
    wr16(cpu.a5 + kScene, 3);
  }
  static uint32_t Entry(uint32_t n) { return cpu.a5 + kRankingTable + 16 * n; }
  static uint32_t Score(uint32_t n) { return rd32be(Entry(n) + 4); }
  static std::string Name(uint32_t n) {
    std::string s;
    for (uint32_t i = 1; i <= 3; ++i) s += rd8(Entry(n) + i) < 26 ? char('A' + rd8(Entry(n) + i)) : '.';
    return s;
  }
  static std::vector<uint32_t> Ranks() {
    std::vector<uint32_t> r;
    for (uint32_t n = 0; n < 10; ++n) r.push_back(rd8(Entry(n)));
    return r;
  }
  // A player whose game ended with `score` enters the ranking (state 8).
  static void Begin(uint32_t record, uint32_t score) {
    wr8(cpu.a5 + record, 8);
    wr32(cpu.a5 + record + kScoreField, score);
    cpu.a6 = cpu.a5 + record;
    alder_name_entry_start();
  }
  // One frame of the join machine for the players in the entry, with the
  // new presses of each (bit 0 right, 1 left, 5 confirm, 6 back).
  static void Tick(uint32_t p1 = 0, uint32_t p2 = 0) {
    wr8(cpu.a5 + 0x01e1, p1);
    wr8(cpu.a5 + 0x01e0, p2);
    for (uint32_t record : {kPlayer1, kPlayer2}) {
      cpu.a6 = cpu.a5 + record;
      alder_join_wait_tick();
    }
    wr8(cpu.a5 + kFrameByte, rd8(cpu.a5 + kFrameByte) + 1);
  }
  // Presses one after another, each followed by a quiet frame.
  static void Type(const std::vector<uint32_t>& presses, bool second = false) {
    for (uint32_t p : presses) {
      Tick(second ? 0 : p, second ? p : 0);
      Tick();
    }
  }
  static bool Stored(uint32_t record) { return int16_t(rd16(cpu.a5 + record + 0x7c)) == -1; }
  static uint32_t Cell(uint32_t column, uint32_t row) { return rd16(TextCell(column, row)); }
};

constexpr uint32_t kRight = 1, kLeft = 2, kConfirm = 0x20, kBack = 0x40;

TEST_F(AlderRanking, InsertionOrdersAndRenumbers) {
  struct Case {
    uint32_t score, place;
    std::vector<uint32_t> ranks;
  };
  // The factory scores: 50000, 31000, 10000, 7000, 4200, 3000, 2000, 1000, 800, 100.
  for (const Case& k :
       {Case{0x00004200, 4, {0, 1, 2, 3, 4, 4, 5, 6, 7, 8}}, Case{0x99999999, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        Case{0x00000050, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, Case{0x00000800, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8}}}) {
    SetUp();
    wr16(cpu.a5 + kScene, 9);
    wr32(cpu.a5 + kPlayer1 + kScoreField, k.score);
    cpu.a6 = cpu.a5 + kPlayer1;
    alder_rank_insert();
    EXPECT_EQ(Score(k.place), k.score) << k.score;
    EXPECT_EQ(rd16(Entry(k.place) + 8), 7u) << k.score;  // the stage, at most 7
    EXPECT_EQ(Ranks(), k.ranks) << k.score;
    EXPECT_EQ(alder_rank_entry[0], kRankingTable + 16 * k.place) << k.score;
    for (uint32_t n = 1; n < 10; ++n) EXPECT_LE(Score(n), Score(n - 1));
  }
  // An equal score goes above the old one, which keeps its name.
  EXPECT_EQ(Name(9), "IVY");
}

TEST_F(AlderRanking, LettersAreTypedConfirmedAndStored) {
  Begin(kPlayer1, 0x00006000);  // between 7000 and 4200: fifth, rank 4
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x6a), 1);
  EXPECT_EQ(Cell(5, 2), 0x300u);         // "AAA" shown
  EXPECT_EQ(Cell(1, 2), 0x400u + 0xa0);  // the rank graphic of rank 4
  // B (right, confirm), C (right twice, confirm), then END in the third slot
  // (left from A gives the back mark, once more END).
  Type({kRight, kConfirm, kRight, kRight, kConfirm, kLeft, kLeft});
  EXPECT_FALSE(Stored(kPlayer1));
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x70), kEndMark32);
  EXPECT_EQ(Name(4), "RUE");  // the letters the entry came up with
  EXPECT_EQ(Cell(7, 2), 0x300u + alder_letter_tiles[2]);
  Type({kConfirm});
  EXPECT_EQ(Name(4), "BC.");
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1), 8);  // END in the third slot keeps the state
  EXPECT_EQ(rd8(Entry(4) + 3), kBlankLetter);
  // The game over follows: 90 frames, then the player leaves.
  for (int f = 0; f < 100; ++f) Tick();
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1), 0);
  EXPECT_EQ(rd32(cpu.a5 + kPlayer1 + kScoreField), 0u);
  EXPECT_EQ(Score(4), 0x00006000u);
}

TEST_F(AlderRanking, LettersWrapAndBackMovesToThePreviousSlot) {
  Begin(kPlayer1, 0x00006000);
  Type({kLeft});
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x70), kBackMark);
  Type({kRight});
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x70), 0);
  // Back in the first slot does nothing; in the second it returns.
  Type({kBack});
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x61), 0);
  Type({kRight, kRight, kConfirm});  // from the back mark: A, B
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x61), 2);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x71), 1);
  Type({kBack});
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x61), 0);
  EXPECT_EQ(Cell(7, 2), 0x368u);  // the slot left is blanked
  // END in the first slot (B, A, back, END) stores a blank name at once.
  Type({kLeft, kLeft, kLeft, kConfirm});
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1), 0);
  EXPECT_EQ(rd8(Entry(4) + 1), kBlankLetter);
  EXPECT_EQ(rd8(Entry(4) + 2), kBlankLetter);
  EXPECT_EQ(rd8(Entry(4) + 3), kBlankLetter);
}

// A player who does nothing gets "AAA" after 1800 frames, which the name
// check turns into the default name of the entry's rank.
TEST_F(AlderRanking, TheTimeLimitKeepsTheLettersAndAAAGivesTheDefaultName) {
  Begin(kPlayer1, 0x00006000);
  for (int f = 1; f < 1800; ++f) Tick();
  EXPECT_FALSE(Stored(kPlayer1));
  EXPECT_EQ(Name(4), "RUE");  // the letters the entry came up with
  Tick();
  EXPECT_EQ(rd8(Entry(4)), 4);
  EXPECT_EQ(Name(4), "ASH");  // the default name of rank 4
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x74), 32);
  // The names the check turns away: "SEX" at rank 0.
  wr8(Entry(0), 0);
  for (uint32_t i = 0; i < 3; ++i) wr8(Entry(0) + 1 + i, std::vector<uint8_t>{18, 4, 23}[i]);
  cpu.a0 = Entry(0);
  alder_name_check();
  EXPECT_EQ(Name(0), "ALD");
  wr8(Entry(0) + 3, 24);  // "SEY" stays
  cpu.a0 = Entry(0);
  alder_name_check();
  EXPECT_EQ(rd8(Entry(0) + 3), 24);
}

// Two players enter at once, each in their own panel and entry: with
// different scores (the second above the first) and with equal scores.
TEST_F(AlderRanking, TwoPlayersEnteringAtOnceKeepTheirOwnEntries) {
  for (bool equal : {false, true}) {
    SetUp();
    Begin(kPlayer1, 0x00007500);
    Begin(kPlayer2, equal ? 0x00007500 : 0x00008000);
    EXPECT_EQ(Score(3), equal ? 0x7500u : 0x8000u);
    EXPECT_EQ(Score(4), 0x7500u);
    EXPECT_EQ(Cell(36, 2), 0x300u);
    // Player 1 types B then END, player 2 C then END, in the same frames.
    const std::vector<uint32_t> p1 = {kRight, kConfirm, kLeft, kLeft, kConfirm, 0};
    const std::vector<uint32_t> p2 = {kRight, kRight, kConfirm, kLeft, kLeft, kConfirm};
    EXPECT_EQ(Cell(1, 2), 0x400u + alder_rank_tiles[3]);
    for (size_t i = 0; i < p1.size(); ++i) {
      Tick(p1[i], p2[i]);
      // Player 1's graphic follows the entry the other's score pushed down.
      if (i == 0) {
        EXPECT_EQ(Cell(1, 2), 0x400u + alder_rank_tiles[equal ? 3 : 4]) << equal;
      }
      Tick();
    }
    std::vector<std::string> names = {Name(3), Name(4)};
    if (!equal) {
      EXPECT_EQ(names, (std::vector<std::string>{"C..", "B.."})) << equal;
    } else {
      std::sort(names.begin(), names.end());
      EXPECT_EQ(names, (std::vector<std::string>{"B..", "C.."})) << equal;
    }
    EXPECT_EQ(Name(5), "ELM");
  }
}

// Saved rankings reach the work RAM with rank numbers 0-9 and letter codes
// 0-33, whatever the saved bytes were.
TEST_F(AlderRanking, RestoredEntriesAreClampedToTheTables) {
  alder_factory_rankings(alder_ranking_buffer);
  alder_ranking_buffer[0] = 50;
  alder_ranking_buffer[1] = 200;
  alder_ranking_buffer[2] = 34;
  alder_ranking_buffer[3] = 33;
  alder_ranking_buffer[16 * 9] = 255;
  alder_eeprom_load();
  EXPECT_EQ(rd8(Entry(0)), 9);
  EXPECT_EQ(rd8(Entry(0) + 1), 33);
  EXPECT_EQ(rd8(Entry(0) + 2), 33);
  EXPECT_EQ(rd8(Entry(0) + 3), 33);
  EXPECT_EQ(rd8(Entry(9)), 9);
  EXPECT_EQ(rd8(Entry(1) + 1), 4);  // "ERR" untouched
  EXPECT_EQ(rd32(cpu.a5 + 0x108), 0x00050000u);
}

}  // namespace
