// The ranking: the name entry and its place in the table, a stored ranking
// on its way into work RAM, and the attract's ranking scene with its
// blinking new entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "shell/title/title_settings.h"
#include "titles/birch/adapters/title_classes.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint32_t kRight = 1, kLeft = 2, kPush2 = 0x20, kThird = 0x40;
constexpr uint32_t kCodes = 276, kLetter = 283, kOffer = 284, kPlace = 282;

uint32_t Map1() { return BirchImageAddr(kScroll1Map); }
uint32_t Player(uint32_t i) { return A5(kPlayers + i * kPlayerBytes); }
uint32_t Entry(uint32_t place) { return A5(kRanking + place * 12); }

// The default ranking in work RAM and player 0 at its name entry with this
// score (BCD).
uint32_t AtEntry(uint32_t score) {
  FreshBoard();
  BirchDefaultRanking(birch_live_ranking);
  birch_rank_to_ram();
  const uint32_t p = Player(0);
  wr8(p + kObjActive, 1);
  wr8(p + kPlSlot, 0);
  wr8(p + kPlSlotState, 8);
  wr32(p + kPlPanel, Map1());
  wr32(p + kPlScore, score);
  wr8(p + kObjCharacter, 2);
  wr8(p + kPlLevel, 5);
  cpu.a0 = p;
  cpu.d5 = cpu.d6 = 0;
  birch_name_entry();
  return p;
}

void Frame(uint32_t p, uint32_t held = 0, uint32_t pressed = 0) {
  cpu.a0 = p;
  cpu.d5 = held;
  cpu.d6 = pressed;
  birch_name_entry();
}

bool Ended(uint32_t p) { return rd8(p + kPlSlotState) == 10; }

TEST(BirchNameEntry, AnEqualScoreGoesAboveTheOlderEntryAndTheLastPlaceFallsOut) {
  // The default ranking's fiftieth place has 31000 points.
  const uint32_t p = AtEntry(0x31000);
  EXPECT_EQ(rd8(p + kPlace), 49);
  Frame(p, 0, kPush2);  // A
  for (uint32_t code : {2u, 4u}) {
    for (uint32_t i = 0; i < code / 2; ++i) Frame(p, kRight, kRight);
    Frame(p, 0, kPush2);
  }
  EXPECT_EQ(rd8(p + kOffer), 58);
  Frame(p, 0, kPush2);  // END with three letters
  ASSERT_TRUE(Ended(p));
  const uint32_t e = Entry(49);
  EXPECT_EQ(rd32(e), 0x31000u);
  EXPECT_EQ(rd8(e + 4), 0);
  EXPECT_EQ(rd8(e + 5), 2);
  EXPECT_EQ(rd8(e + 6), 4);
  EXPECT_EQ(rd8(e + 7), 2);
  EXPECT_EQ(rd8(e + 8), 5);
  EXPECT_EQ(rd8(e + 9), 5);   // the place digits stay with the place
  EXPECT_EQ(rd8(e + 10), 0);
  EXPECT_EQ(rd8(e + 11), 1);
  EXPECT_EQ(rd32(Entry(48)), 0x32000u);
  // The live ranking holds the table.
  EXPECT_EQ(0, std::memcmp(birch_live_ranking, Mem(A5(kRanking)), kBirchRankingBytes));

  // A better score moves the older entries down, their place digits staying.
  const uint32_t q = AtEntry(0x79500);
  EXPECT_EQ(rd8(q + kPlace), 1);
  Frame(q, 0, kLeft);
  Frame(q, kLeft, kLeft);  // END offered first
  EXPECT_EQ(rd8(q + kOffer), 58);
  Frame(q, 0, kPush2);
  EXPECT_EQ(rd32(Entry(2)), 0x79000u);
  EXPECT_EQ(rd8(Entry(2) + 10), 3);
  // END as the first letter stores three blanks.
  for (uint32_t i = 4; i < 7; ++i) EXPECT_EQ(rd8(Entry(1) + i), 56);

  // A score below the fiftieth place makes no entry.
  const uint32_t r = AtEntry(0x100);
  EXPECT_TRUE(Ended(r));
  EXPECT_EQ(rd8(r + kPlCount), 180);
}

TEST(BirchNameEntry, TheOfferRunsAndWrapsBySlot) {
  struct Case {
    std::vector<uint32_t> letters;  // codes given before
    uint32_t press;
    uint32_t offer;
  };
  const Case cases[] = {
      {{}, kLeft, 58},          // slot 0: A left gives END
      {{}, kRight, 2},
      {{0}, kLeft, 60},         // slot 1: A left gives delete
      {{0, 0}, kLeft, 60},
      {{0, 0, 0}, kLeft, 60},   // three letters: END and delete toggle
      {{0, 0, 0}, kRight, 60},
  };
  for (const Case& c : cases) {
    const uint32_t p = AtEntry(0x90000);
    for (uint32_t code : c.letters) {
      wr8(p + kOffer, uint8_t(code));
      Frame(p, 0, kPush2);
    }
    Frame(p, c.press, c.press);
    EXPECT_EQ(rd8(p + kOffer), c.offer) << c.letters.size() << " " << c.press;
  }
  // From delete, slot 1 wraps to A; slot 0's END wraps to A as well.
  const uint32_t p = AtEntry(0x90000);
  Frame(p, 0, kPush2);
  Frame(p, kLeft, kLeft);
  Frame(p, kRight, kRight);
  EXPECT_EQ(rd8(p + kOffer), 0);
}

TEST(BirchNameEntry, DeleteRemovesTheLastLetterAndTheThirdButtonDoesTheSame) {
  const uint32_t p = AtEntry(0x90000);
  for (uint8_t code : {10, 12, 14}) {
    wr8(p + kOffer, code);
    Frame(p, 0, kPush2);
  }
  EXPECT_EQ(rd8(p + kLetter), 3);
  Frame(p, kRight, kRight);  // END to delete
  ASSERT_EQ(rd8(p + kOffer), 60);
  Frame(p, 0, kPush2);
  EXPECT_EQ(rd8(p + kLetter), 2);
  EXPECT_EQ(rd8(p + kCodes + 2), 56);
  EXPECT_EQ(rd8(p + kOffer), 56);
  Frame(p, 0, kThird);
  EXPECT_EQ(rd8(p + kLetter), 1);
  EXPECT_EQ(rd8(p + kCodes + 1), 56);
  EXPECT_EQ(rd8(p + kCodes + 0), 10);
}

TEST(BirchNameEntry, HoldingRightRepeatsEveryTenFramesAndTenIdleSecondsEndIt) {
  uint32_t p = AtEntry(0x90000);
  std::vector<int> changes;
  uint8_t offer = rd8(p + kOffer);
  for (int f = 0; f < 31; ++f) {
    Frame(p, kRight, f == 0 ? kRight : 0);
    if (rd8(p + kOffer) != offer) changes.push_back(f);
    offer = rd8(p + kOffer);
  }
  EXPECT_EQ(changes, (std::vector<int>{0, 10, 20, 30}));

  // Two letters given, then nothing accepted for 600 frames.
  p = AtEntry(0x90000);
  for (uint8_t code : {6, 8}) {
    wr8(p + kOffer, code);
    Frame(p, 0, kPush2);
  }
  int frames = 0;
  while (!Ended(p) && frames < 700) {
    Frame(p);
    ++frames;
  }
  EXPECT_EQ(frames, 600);
  EXPECT_EQ(rd8(Entry(0) + 4), 6);
  EXPECT_EQ(rd8(Entry(0) + 5), 8);
  EXPECT_EQ(rd8(Entry(0) + 6), 56);
  // The letters drawn in the panel come from the name-code table.
  EXPECT_EQ(rd16(Map1() + 520), 0x8800 + kBirchNameGlyphs[3]);
}

TEST(BirchRankingLoad, AStoredEntryOutOfRangeNeverReachesTheTables) {
  FreshBoard();
  CreateTitleSettings();
  ResetTitleSettings();
  auto* settings = static_cast<CBirchTitleSettings*>(GetBirchTitleSettings());
  const uint32_t level = settings->GetSettingsBlock()->game_level;
  struct Case {
    size_t byte;
    uint8_t value;
  };
  // A place digit, a name code, a character and a level past their tables.
  for (const Case& c : {Case{10, 200}, Case{5, 250}, Case{7, 9}, Case{8, 99}}) {
    uint8_t* stored = settings->Ranking(level);
    BirchDefaultRanking(stored);
    stored[3 * kBirchEntryBytes + c.byte] = c.value;
    settings->LoadIntoGame();
    birch_rank_to_ram();
    uint8_t expected[kBirchRankingBytes];
    BirchDefaultRanking(expected);
    EXPECT_EQ(0, std::memcmp(Mem(A5(kRanking)), expected, kBirchRankingBytes)) << c.byte;
  }
}

// ---- The ranking scene --------------------------------------------------------------

struct Scene {
  std::vector<uint16_t> scroll;     // a5+4136 after each frame
  std::vector<uint16_t> attribute;  // the attribute at place 0's highlight
  int frames = 0;                   // until the scene handed over
};

Scene RunScene(const std::vector<uint32_t>& new_places) {
  FreshBoard();
  BirchDefaultRanking(birch_live_ranking);
  birch_rank_to_ram();
  for (uint32_t place : new_places) wr8(Entry(place) + 11, 1);
  Scene scene;
  RunKernel(
      [] {
        CreateBody<0>([] {
          wr16(A5(kAttractState), 14);
          while (rd16(A5(kAttractState)) == 14) {
            birch_rank_show();
            birch_sleep(1);
          }
          for (;;) birch_sleep(1);
        });
      },
      2200,
      [&](int frame) {
        if (rd16(A5(kAttractState)) == 14) scene.frames = frame;
        scene.scroll.push_back(rd16(A5(kScroll1Y)));
        scene.attribute.push_back(rd16(Map1() + 24 * kColumn + 5 * kRow + 2));
      });
  return scene;
}

int FirstMove(const Scene& s) {
  for (size_t i = 0; i < s.scroll.size(); ++i)
    if (s.scroll[i] != 0) return int(i);
  return -1;
}

TEST(BirchRankingScene, NewEntriesBlinkInTurnBeforeTheListMovesOrAtItsEnd) {
  const Scene plain = RunScene({});
  const Scene top = RunScene({0, 1, 2, 3});
  const Scene bottom = RunScene({42, 45, 49});
  // The list runs from 0 to 1008 in steps of 4.
  uint16_t most = 0;
  for (size_t i = 1; i < plain.scroll.size(); ++i) {
    const int step = plain.scroll[i] - plain.scroll[i - 1];
    if (plain.scroll[i] != 0) {
      EXPECT_TRUE(step == 0 || step == 4) << i;
    }
    most = std::max(most, plain.scroll[i]);
  }
  EXPECT_EQ(most, 1008);
  // Three of the four top entries blink 180 frames each before the list
  // moves; the fourth is not highlighted.
  EXPECT_EQ(FirstMove(top) - FirstMove(plain), 540);
  EXPECT_EQ(top.frames - plain.frames, 540);
  const int first = FirstMove(top) - 540;
  std::vector<uint16_t> seen(top.attribute.begin() + first, top.attribute.begin() + first + 180);
  EXPECT_NE(std::find(seen.begin(), seen.end(), 28), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 16), seen.end());
  // The bottom entries blink at 1008, one after another.
  EXPECT_EQ(FirstMove(bottom), FirstMove(plain));
  EXPECT_EQ(bottom.frames - plain.frames, 540);
  // Every flag is cleared when the scene ends.
  for (uint32_t place = 0; place < 50; ++place) EXPECT_EQ(rd8(Entry(place) + 11), 0) << place;
}

TEST(BirchRankingScene, APlaceNumberLeavesOutItsTensZeroAndAScoreItsLeadingZeros) {
  FreshBoard();
  BirchDefaultRanking(birch_live_ranking);
  birch_rank_to_ram();
  struct Case {
    uint32_t place;
    uint32_t tens, units;
  };
  for (const Case& c : {Case{0, kPanelBlank, birch_big_digit_cell(1)},
                        Case{9, birch_big_digit_cell(1), birch_big_digit_cell(0)},
                        Case{49, birch_big_digit_cell(5), birch_big_digit_cell(0)}}) {
    const uint32_t upper = Map1() + 22 * kColumn + 8 * kRow;
    cpu.a1 = upper;
    cpu.a3 = upper + kRow;
    cpu.a4 = Entry(c.place);
    birch_rank_draw_line();
    EXPECT_EQ(rd16(upper - 10 * kColumn), c.tens) << c.place;
    EXPECT_EQ(rd16(upper - 8 * kColumn), c.units) << c.place;
    // The name codes from their table, the emblem of the entry's character.
    EXPECT_EQ(rd16(upper + 18 * kColumn), 0x8800u + kBirchNameGlyphs[rd8(Entry(c.place) + 4) / 2]);
  }
  // The last line drawn, place 50 with 31000: its leading zeros left out,
  // its last digit drawn; its new-entry flag is cleared when it is drawn.
  const uint32_t upper = Map1() + 22 * kColumn + 8 * kRow;
  EXPECT_EQ(rd16(upper + 2 * 2 * kColumn), kPanelBlank);
  EXPECT_EQ(rd16(upper + 3 * 2 * kColumn), birch_big_digit_cell(3));
  EXPECT_EQ(rd16(upper + 7 * 2 * kColumn), birch_big_digit_cell(0));
  wr8(Entry(20) + 11, 1);
  cpu.a4 = Entry(20);
  birch_rank_draw_line();
  EXPECT_EQ(rd8(Entry(20) + 11), 0);
}

}  // namespace
