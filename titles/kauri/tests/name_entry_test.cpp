// KAURI's ranking and name entry: the rank a score takes and the entries
// its insert moves, the letters shot into the name (three end it, ']' rubs
// out, '~' ends it, neither is stored), the clock's seconds, the soldier's
// and the sight's bounds, a taken letter's flash, and the end's ranking,
// fanfare, wait and copy into the settings image.
#include <gtest/gtest.h>

#include <set>

#include "portlayer/text_planes.h"
#include "titles/kauri/flow/name_entry.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/tests/play_support.h"

namespace {

using namespace kauriplay;
using namespace kname;

constexpr uint32_t kRanking = kram::kRanking;

class KauriNameEntryTest : public KauriPlay {
 protected:
  void SetUp() override {
    KauriPlay::SetUp();
    // Seven entries 0x070000 down to 0x010000, named "E1." ... "E7.".
    for (uint32_t e = 0; e < 7; ++e) {
      const uint32_t at = kRanking + 13 * e;
      arcade_byte(at) = uint8_t(7 - e);
      arcade_byte(at + 1) = arcade_byte(at + 2) = 0;
      for (uint32_t k = 3; k < 13; ++k) arcade_byte(at + k) = '.';
      arcade_byte(at + 3) = 'E';
      arcade_byte(at + 4) = uint8_t('1' + e);
    }
    for (uint32_t k = 91; k < 130; ++k) arcade_byte(kRanking + k) = uint8_t(k);
    arcade_byte(kram::kSubMode) = 9;
  }
  static void Score(uint8_t a, uint8_t b, uint8_t c) {
    arcade_byte(kram::kScore1) = a, arcade_byte(kram::kScore1 + 1) = b, arcade_byte(kram::kScore1 + 2) = c;
  }
  static uint8_t Rank() { return arcade_byte(kram::kRank); }
  static std::string Name() { return std::string(kauri_name_entry.name, kauri_name_entry.name + 10); }
  // A fresh entry, its inputs cleared.
  static void Start() {
    for (uint32_t i = 0; i < 6; ++i) arcade_byte(kram::kHistory1 + i) = 0;
    kauri_name_entry_start();
  }
  // n frames of the entry with `bits` held (right, left, down, up).
  static void Hold(uint8_t bits, int n) {
    for (int k = 0; k < n; ++k) {
      Input(bits);
      ++arcade_byte(kram::kFrameCounter);
      kauri_name_entry_step();
    }
    Input(0);
  }
  // One press of cross (fire) or circle (rub out), then frames until the
  // shots have landed.
  static void Press(uint16_t game_bit, int after = 60) {
    kauri_pads.players[0].pressed = game_bit;
    ++arcade_byte(kram::kFrameCounter);
    kauri_name_entry_step();
    kauri_pads.players[0].pressed = 0;
    Hold(0, after);
  }
  static void ShootAt(int row, int column) {
    while (kauri_name_entry.row < row) Hold(kDown, 8);
    while (kauri_name_entry.row > row) Hold(kUp, 8);
    while (arcade_byte(kIndex) % 10 < column) Hold(kRight, 8);
    while (arcade_byte(kIndex) % 10 > column) Hold(kLeft, 8);
    Press(kCross);
  }
  static constexpr uint16_t kCross = 0x0100, kCircle = 0x0400;
  static uint32_t At(int32_t layout, int32_t x, int32_t y) { return Cell(text_planes.set, layout, x, y); }
  static constexpr int32_t kNameX[3] = {25, 24, 25};
};

TEST_F(KauriNameEntryTest, AScoreRanksAboveTheEntriesItEqualsOrBeats) {
  struct Case {
    uint8_t score[3];
    uint8_t rank;
  };
  const Case cases[] = {
      {{0x05, 0x00, 0x00}, 3},  // equal to the third
      {{0x04, 0x99, 0x99}, 4},
      {{0x00, 0x99, 0x99}, 8},  // below all seven
      {{0x01, 0x00, 0x00}, 7},
      {{0x99, 0x99, 0x99}, 1},
  };
  for (const Case& c : cases) {
    Score(c.score[0], c.score[1], c.score[2]);
    kauri_ranking_check();
    EXPECT_EQ(Rank(), c.rank) << int(c.score[0]) << int(c.score[1]);
  }
  arcade_byte(kram::kCurrentPlayer) = 1;
  for (uint32_t k = 0; k < 3; ++k) arcade_byte(kram::kScore2 + k) = 0x09;
  kauri_ranking_check();
  EXPECT_EQ(Rank(), 1) << "player 2's score";
}

TEST_F(KauriNameEntryTest, TheInsertMovesTheEntriesBelowItsRank) {
  for (uint32_t k = 0; k < 10; ++k) arcade_byte(kram::kNameEntered + k) = uint8_t("ABC......."[k]);
  // Rank 3: the old third moves to 4, the seventh leaves; 52 bytes moved.
  Score(0x05, 0x00, 0x00);
  arcade_byte(kram::kRank) = 3;
  kauri_ranking_insert();
  const auto entry = [](uint32_t e) {
    return std::string{char('0' + arcade_byte(kRanking + 13 * e)), char(arcade_byte(kRanking + 13 * e + 3)),
                       char(arcade_byte(kRanking + 13 * e + 4))};
  };
  std::vector<std::string> got;
  for (uint32_t e = 0; e < 7; ++e) got.push_back(entry(e));
  EXPECT_EQ(got, (std::vector<std::string>{"7E1", "6E2", "5AB", "5E3", "4E4", "3E5", "2E6"}));
  EXPECT_EQ(arcade_byte(kRanking + 91), 91) << "the 39 bytes after the seventh stay";
  // Rank 7 overwrites the seventh alone.
  Score(0x01, 0x50, 0x00);
  arcade_byte(kram::kRank) = 7;
  kauri_ranking_insert();
  EXPECT_EQ(entry(5), "3E5");
  EXPECT_EQ(entry(6), "1AB");
  EXPECT_EQ(arcade_byte(kRanking + 79), 0x50);
  // Rank 8 inserts nothing.
  arcade_byte(kram::kRank) = 8;
  kauri_ranking_insert();
  EXPECT_EQ(entry(6), "1AB");
  EXPECT_EQ(arcade_byte(kRanking + 91), 91);
}

TEST_F(KauriNameEntryTest, ThreeLettersEndTheEntryAndRubOutAndEndAreNeverStored) {
  Start();
  EXPECT_EQ(At(0, 22, 6) & 0xFF, 'A');
  EXPECT_EQ(At(1, 21, 6) & 0xFF, 'A');
  EXPECT_EQ(At(2, 18, 24) & 0xFF, 0x7E) << "row 2 four columns left, its last letter 18 rows on";
  ShootAt(0, 1);  // B
  EXPECT_EQ(Name(), "B.........");
  ShootAt(2, 8);  // ']' rubs the B out
  EXPECT_EQ(Name(), "..........");
  EXPECT_EQ(kauri_name_entry.count, 0);
  ShootAt(1, 0);  // K
  ShootAt(0, 2);  // C
  EXPECT_EQ(arcade_byte(kNoInput), 0);
  ShootAt(2, 6);  // 0x5B, stored
  EXPECT_EQ(arcade_byte(kNoInput), 1) << "the third letter ends it at once";
  Hold(0, 120);
  EXPECT_EQ(arcade_byte(kDone), 1);
  EXPECT_EQ(Name(), "KC\x5B.......");
  for (uint32_t k = 0; k < 10; ++k) EXPECT_EQ(arcade_byte(kram::kNameEntered + k), uint8_t(Name()[k]));
  // '~' ends it with what was chosen.
  Start();
  ShootAt(0, 0);
  ShootAt(2, 9);
  EXPECT_EQ(arcade_byte(kNoInput), 1);
  Hold(0, 120);
  EXPECT_EQ(Name(), "A.........");
}

TEST_F(KauriNameEntryTest, RubbingOutWithNothingChosenRewritesTheFirstCell) {
  Start();
  for (int l = 0; l < 3; ++l) text_put_attr(kNameX[l], 11, 'Q', 0, l);
  Press(kCircle, 1);
  for (int l = 0; l < 3; ++l) {
    EXPECT_EQ(At(l, kNameX[l], 11) & 0xFF, '.') << l;
    EXPECT_EQ((At(l, kNameX[l], 11) >> 16) & 15, 5u) << l;
    EXPECT_EQ(At(l, kNameX[l], 12) & 0xFF, 32u) << "nothing further on";
  }
  EXPECT_EQ(kauri_name_entry.count, 0);
  EXPECT_EQ(Name(), "..........");
}

TEST_F(KauriNameEntryTest, TheClockEndsTheEntryAtTheSecondAfterZeroKeepingTheLetters) {
  arcade_byte(kFrames) = 5;
  Start();
  EXPECT_EQ(arcade_byte(kFrames), 5) << "kept from the previous entry";
  ShootAt(0, 3);  // D
  arcade_byte(kSeconds) = 0x01;
  arcade_byte(kFrames) = 0;
  Hold(0, 1);
  EXPECT_EQ(arcade_byte(kSeconds), 0x00);
  // A second is 61 frames: 60 counted down, then the one that reloads.
  Hold(0, 60);
  EXPECT_EQ(arcade_byte(kNoInput), 0);
  Hold(0, 1);
  EXPECT_EQ(arcade_byte(kNoInput), 1) << "the clock at 0x00 ends it at the next second";
  EXPECT_EQ(SpriteAt(kSightSprite).x, 0) << "the sight stopped";
  Hold(0, 100);
  EXPECT_EQ(arcade_byte(kDone), 1);
  EXPECT_EQ(Name(), "D.........");
}

TEST_F(KauriNameEntryTest, TheSoldierAndTheSightKeepToTheGrid) {
  Start();
  EXPECT_EQ(PlayerRecord()[kobj::kX], 43);
  Hold(kLeft, 20);
  EXPECT_EQ(PlayerRecord()[kobj::kX], 43);
  Hold(kUp, 20);
  EXPECT_EQ(kauri_name_entry.row, 0);
  Hold(kRight, 400);
  EXPECT_EQ(PlayerRecord()[kobj::kX], 187);
  EXPECT_EQ(arcade_byte(kIndex), 9);
  Hold(kDown, 200);
  EXPECT_EQ(kauri_name_entry.row, 2);
  EXPECT_EQ(arcade_byte(kIndex), 29);
  const uint8_t base = GetScreenOrientation() == 1 ? 164 : 172;
  EXPECT_EQ(SpriteAt(kSightSprite), (Sprite{0xF7, 0x80, 187, uint8_t(base - 32)}));
  // Walking: the pictures by bits 2-3 of x.
  Hold(kLeft, 2);
  EXPECT_EQ(PlayerRecord()[kobj::kX], 183);
  EXPECT_EQ(SpriteAt(kplayer::kSprites).tile, 6) << "x 183: bits 2-3 are 1";
  EXPECT_EQ(SpriteAt(kplayer::kSprites + 4).tile, 14);
}

TEST_F(KauriNameEntryTest, ATakenLetterFlashesInItsCellAndComesBack) {
  Start();
  Hold(kRight, 32);  // to E
  Press(kCross, 0);
  while (arcade_byte(kFlashes) == 0 && kauri_name_entry.count == 0) Hold(0, 1);
  EXPECT_EQ(arcade_byte(kFlashes + 1), 'E');
  EXPECT_EQ(arcade_byte(kFlashes), 96 - 1) << "96, counted once the frame it was taken";
  std::set<uint32_t> shown;
  while (arcade_byte(kFlashes) != 0) {
    Hold(0, 1);
    shown.insert(At(0, 22, 14) & 0xFF);
  }
  EXPECT_TRUE(shown.count(127)) << "the blank block";
  EXPECT_TRUE(shown.count(uint32_t('E' + 64)));
  EXPECT_TRUE(shown.count(uint32_t('E' + 32)));
  EXPECT_EQ(At(0, 22, 14) & 0xC0FF00FF, uint32_t('E')) << "the letter back at the end, attribute 0";
  // With all ten records busy, a letter taken starts no flash.
  for (uint32_t k = 0; k < kFlashCount; ++k) arcade_byte(kFlashes + 4 * k) = 200;
  Press(kCross, 60);
  EXPECT_EQ(kauri_name_entry.count, 2);
  for (uint32_t k = 0; k < kFlashCount; ++k) EXPECT_GT(arcade_byte(kFlashes + 4 * k), 100) << k;
}

TEST_F(KauriNameEntryTest, TheEndStoresTheRankingAndWaitsWithItsFanfare) {
  kauri_setting(kSetContinue) = 1;
  for (const uint8_t rank : {uint8_t(1), uint8_t(3)}) {
    Score(0x09, 0x00, 0x00);
    arcade_byte(kram::kSubMode) = 9;
    arcade_byte(kram::kRank) = rank;
    arcade_byte(kDone) = 1;
    for (uint32_t k = 0; k < 10; ++k) arcade_byte(kram::kNameEntered + k) = 'Z';
    DropQueued();
    kauri_sound_ring_empty();
    kauri_name_entry_mode();
    EXPECT_EQ(arcade_byte(kram::kSubMode), 10);
    EXPECT_EQ(CountQueued(0x0700), 1) << "the ranking printed";
    EXPECT_EQ(arcade_byte(kRanking + 13 * (rank - 1u)), 0x09);
    EXPECT_EQ(arcade_byte(kram::kSubModeTimer), rank == 1 ? 168 : 104);
    EXPECT_EQ(Sounds(), (std::vector<uint8_t>{45, uint8_t(rank == 1 ? 41 : 42)}));
    for (uint32_t k = 0; k < 130; ++k) ASSERT_EQ(kauri_setting(kSetRanking + int32_t(k)), arcade_byte(kRanking + k)) << k;
    // The wait: every fourth frame, then the continue offer.
    int frames = 0;
    while (arcade_byte(kram::kSubMode) == 10 && frames < 1000) {
      ++arcade_byte(kram::kFrameCounter);
      kauri_ranking_wait_mode();
      ++frames;
    }
    EXPECT_NEAR(frames, 4 * (rank == 1 ? 168 : 104), 4);
    EXPECT_EQ(arcade_byte(kram::kSubMode), 11);
  }
}

}  // namespace
