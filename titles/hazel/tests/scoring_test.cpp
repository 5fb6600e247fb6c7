// HAZEL's scores and ranking on the machine a game start leaves: the
// ranking's places for equal scores and the order of two players, the
// high score and its box, the extend at its threshold, the counter stop,
// the name entry's letters, its default names and its time limit.
#include <gtest/gtest.h>

#include <vector>

#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/scoring.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/tests/play_fixture.h"

namespace {

using namespace hazel_play;
using namespace hazel_layout;
using hazeltest::InGame;
using hazeltest::Passes;

void Digits(uint16_t at, uint32_t value) {
  for (int i = 7; i >= 0; --i, value /= 10) hazel_work.Write8(uint16_t(at + i), uint8_t(value % 10));
}

uint32_t Value(uint16_t at) {
  uint32_t v = 0;
  for (uint16_t i = 0; i < 8; ++i) v = v * 10 + hazel_work.Read8(uint16_t(at + i));
  return v;
}

void Ranking(std::vector<uint32_t> scores) {
  for (uint16_t e = 0; e < 5; ++e) {
    Digits(uint16_t(hazel_addr::kRanking + 16 * e), scores[e]);
    hazel_work.Fill(uint16_t(hazel_addr::kRanking + 16 * e + 8), 8, uint8_t(10 + e));  // A, B, ...
  }
}

std::vector<uint32_t> Places() {
  std::vector<uint32_t> v;
  for (uint16_t e = 0; e < 5; ++e) v.push_back(Value(uint16_t(hazel_addr::kRanking + 16 * e)));
  return v;
}

TEST(HazelScoring, AScoreEqualToAnEntryRanksBelowIt) {
  struct Case {
    uint32_t score;
    bool placed;
    uint8_t place;
  };
  for (const Case& c : {Case{100, false, 0}, Case{99, false, 0}, Case{300, true, 4}, Case{301, true, 3},
                        Case{900, true, 1}, Case{101, true, 5}}) {
    InGame([&] {
      Ranking({500, 400, 300, 200, 100});
      Digits(0x9000, c.score);
      hazel_reg_ix = 0x9000;
      EXPECT_EQ(hazel_rank_insert(), c.placed) << c.score;
      if (!c.placed) return;
      EXPECT_EQ(hazel_work.Read8(0xE102), c.place) << c.score;
      EXPECT_EQ(Places()[c.place - 1u], c.score);
      EXPECT_EQ(hazel_reg_de, hazel_addr::kRanking + 16 * (c.place - 1) + 8);
    });
  }
}

// The award of `value` (8 digits at 0x9000) to player 1.
void Award(uint32_t value) {
  Digits(0x9000, value);
  hazel_reg_hl = 0x9007;
  hazel_add_score_p1();
}

TEST(HazelScoring, TheHighScoreMovesOnlyWhenPassedAndItsBoxIsDrawnOnceAGame) {
  InGame([] {
    hazel_work.Write8(hazel_addr::kGameRunning, 128);
    SetField(kPlayer1, kActive, kInPlay);
    Digits(hazel_addr::kHighScore, 500);
    hazel_work.Write16(0xE01C, 0x9100);
    Digits(0x9100, 99999);
    Award(500);
    EXPECT_EQ(Value(hazel_addr::kHighScore), 500u) << "equal is not enough";
    EXPECT_EQ(hazel_work.Read8(0xE025), 0);
    Award(1);
    EXPECT_EQ(Value(hazel_addr::kHighScore), 501u);
    EXPECT_EQ(hazel_work.Read8(0xE025), 18);
    const uint16_t box = hazel_work.Read16(kHighScoreBox);
    EXPECT_EQ(hazeltest::Tiles(box, 8), hazeltest::BoxCodes(kHighScoreBox));
    // Once a game: cleared, it is not drawn again.
    hazel_text_box_clear(kHighScoreBox);
    Award(1);
    EXPECT_EQ(Value(hazel_addr::kHighScore), 502u);
    EXPECT_EQ(hazeltest::Tiles(box, 8), std::vector<uint8_t>(8, 0x24));
  });
}

TEST(HazelScoring, AnAwardThatReachesTheExtendThresholdGrantsTheLife) {
  for (uint32_t award : {uint32_t(499), uint32_t(500), uint32_t(501)}) {
    InGame([&] {
      hazel_work.Write8(hazel_addr::kGameRunning, 128);
      SetField(kPlayer1, kActive, kInPlay);
      SetField(kPlayer1, kLives, 2);
      Digits(hazel_addr::kHighScore, 99999);
      hazel_work.Write16(0xE01C, 0x9100);
      Digits(0x9100, 500);
      Award(award);
      EXPECT_EQ(Field(kPlayer1, kLives), award >= 500 ? 3 : 2) << award;
      EXPECT_EQ(hazel_work.Read16(0xE01C), award >= 500 ? 0x9108 : 0x9100) << award;
      // The marker comes in a special record.
      EXPECT_EQ(Field(kSpecials, hazel_obj::kState), award >= 500 ? kLive : kFree) << award;
    });
  }
}

TEST(HazelScoring, AScorePastItsCounterStopsTheGameWithTheCounterStopValue) {
  InGame([] {
    hazel_work.Write8(hazel_addr::kGameRunning, 128);
    SetField(kPlayer1, kActive, kInPlay);
    Digits(hazel_addr::kScore1, 99990);
    Digits(hazel_addr::kHighScore, 99990);
    hazel_work.Write16(0xE01C, 0x9100);
    Digits(0x9100, 9999999);
    hazel_task_create(kTitleSlot, [] { Award(10); hazel_task_end(); }, 0);
    Passes(2);
    EXPECT_EQ(Value(hazel_addr::kScore1), Value(kCounterStopValue));
    EXPECT_EQ(Value(hazel_addr::kHighScore), Value(kCounterStopValue));
    EXPECT_EQ(hazel_work.Read8(0xE02A), 255);
    // The texts on the overlay while the other tasks wait 2400 frames; then
    // the game over in slot 3.
    EXPECT_EQ(hazel_render.overlay_tiles[32 * 10 + 18], 12) << "COUNTER STOP's C";
    Passes(2400);
    EXPECT_EQ(hazel_render.overlay_tiles[32 * 10 + 18], 0x24);
    Passes(2);
    EXPECT_TRUE(hazel_tasks.slots[kStageSlot].entry == hazel_ranking_task);
  });
  // A score under the counter's third digit goes on.
  InGame([] {
    hazel_work.Write8(hazel_addr::kGameRunning, 128);
    SetField(kPlayer1, kActive, kInPlay);
    Digits(hazel_addr::kScore1, 99980);
    hazel_work.Write16(0xE01C, 0x9100);
    Digits(0x9100, 9999999);
    Award(10);
    EXPECT_EQ(Value(hazel_addr::kScore1), 99990u);
    EXPECT_EQ(hazel_work.Read8(0xE02A), 0);
  });
}

// The ranking after a game with both players' scores; the players placed
// (the mask) and the first's place.
struct Placed {
  uint8_t mask, first;
  std::vector<uint32_t> places;
};
Placed AfterGame(uint32_t p1, uint32_t p2) {
  Placed p{};
  InGame([&] {
    hazel_work.Write8(hazel_addr::kGameRunning, 128);
    Ranking({500, 400, 300, 200, 100});
    Digits(hazel_addr::kScore1, p1);
    Digits(hazel_addr::kScore2, p2);
    hazel_task_create(kStageSlot, hazel_ranking_task, 0);
    Passes(10);
    p.mask = hazel_work.Read8(0xE100);
    p.first = hazel_work.Read8(0xE103);
    p.places = Places();
  });
  return p;
}

TEST(HazelScoring, TheHigherScoreIsPlacedFirstAndOnEqualScoresPlayerTwo) {
  Placed p = AfterGame(450, 350);
  EXPECT_EQ(p.mask, 3);
  EXPECT_EQ(p.first, 2);
  EXPECT_EQ(p.places, (std::vector<uint32_t>{500, 450, 400, 350, 300}));
  // Equal: player 2 goes first, player 1's entry below it.
  p = AfterGame(450, 450);
  EXPECT_EQ(p.first, 2);
  EXPECT_EQ(p.places, (std::vector<uint32_t>{500, 450, 450, 400, 300}));
  EXPECT_EQ(hazel_work.Read16(0xE10E) + 16, hazel_work.Read16(0xE10C)) << "player 2's entry above player 1's";
  p = AfterGame(50, 0);
  EXPECT_EQ(p.mask, 0);
}

// The name entry of player 1 over `frames` frames with `pressed` the pad
// words of each frame; the name field's tiles after.
std::vector<uint8_t> NameEntry(int frames, uint16_t (*pressed)(int32_t), uint8_t (*port)(int32_t), uint16_t mode = 1) {
  std::vector<uint8_t> name;
  InGame([&] {
    hazel_live_options.display_mode = mode;
    hazel_work.Write8(hazel_addr::kGameRunning, 128);
    Ranking({500, 400, 300, 200, 100});
    Digits(hazel_addr::kScore1, 1000);
    hazel_task_create(kStageSlot, hazel_ranking_task, 0);
    Passes(frames, [&](int32_t f) {
      hazel_input.players[0].plain_pressed = pressed(f);
      hazel_work.Write8(hazel_addr::kPort1, uint8_t(~port(f)));
    });
    for (uint16_t i = 0; i < 8; ++i) name.push_back(hazel_work.Read8(uint16_t(hazel_addr::kRanking + 8 + i)));
  });
  return name;
}

TEST(HazelScoring, TheNameEntryTypesTheLetterUnderTheCursorInEveryDisplayMode) {
  // CROSS at the start (A), right (B), CIRCLE deletes it, right twice (C
  // then D), CROSS; then the end mark: down four rows, right twice, CROSS.
  // The letters lie where the cursor reads them in every display mode (the
  // name entry's layout flag puts the grid a line lower in all of them).
  for (uint16_t mode : {uint16_t(1), uint16_t(0), uint16_t(2)}) {
  const std::vector<uint8_t> name = NameEntry(
      600,
      [](int32_t f) -> uint16_t {
        switch (f) {
          case 40: return 0x0040;
          case 60: return 0x0040;
          case 80: return 0x0020;
          case 140: return 0x0040;
          case 300: return 0x0040;
          default: return 0;
        }
      },
      [](int32_t f) -> uint8_t {
        if (f == 50 || f == 100 || f == 120) return 0x01;  // right
        if (f == 160 || f == 180 || f == 200 || f == 220) return 0x04;  // down
        if (f == 240 || f == 260) return 0x01;
        return 0;
      },
      mode);
  EXPECT_EQ(name, (std::vector<uint8_t>{10, 13, 0x24, 0x24, 0x24, 0x24, 0x24, 0x24})) << "display mode " << mode;
  }
}

TEST(HazelScoring, EightEqualTilesGiveTheNextDefaultNameAndTheTimeLimitEndsTheEntry) {
  // Nothing typed: the 3600 frames run out, the eight blanks become the
  // first default name.
  const std::vector<uint8_t> name = NameEntry(3600 + 200, [](int32_t) -> uint16_t { return 0; },
                                               [](int32_t) -> uint8_t { return 0; });
  std::vector<uint8_t> expected(hazel_work.bytes + kDefaultNamesAlt + 8, hazel_work.bytes + kDefaultNamesAlt + 16);
  EXPECT_EQ(name, expected);
}

}  // namespace
