// The ending: the name entries it offers, the parade when pool C runs
// short, and the crawl's initials.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "titles/birch/adapters/title_classes.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

constexpr uint32_t kColumn = 128;

uint32_t Player(uint32_t i) { return A5(kPlayers + i * kPlayerBytes); }
uint32_t Map1() { return BirchImageAddr(kScroll1Map); }

// Runs the ending's dispatch once a frame in the game task's slot from
// this step, for `frames` frames.
void RunEnding(uint32_t step, int frames, std::function<void(int)> after_frame = {}) {
  RunKernel(
      [step] {
        wr16(A5(kFlowSubState), step);
        CreateBody<2>([] {
          for (;;) {
            birch_ending_dispatch();
            birch_sleep(1);
          }
        });
      },
      frames, std::move(after_frame));
}

TEST(BirchEnding, TheNameEntryIsOfferedToTheMarkedPlayersOfTheLayout) {
  struct Case {
    uint8_t play_type, marked;
    std::vector<uint8_t> entering;  // the players whose entry started
    uint32_t step;
  };
  const Case cases[] = {
      {0, 0, {0, 0, 0}, 10},  // nobody marked: step 8 passes at once
      {0, 7, {2, 2, 2}, 8},
      {1, 7, {2, 2, 0}, 8},   // two-player layout: players 1 and 2 only
      {0, 2, {0, 2, 0}, 8},
  };
  for (const Case& c : cases) {
    FreshBoard();
    birch_obj_pools_init();
    BirchDefaultRanking(birch_live_ranking);
    birch_rank_to_ram();
    // PLAY TYPE comes from DIP B bit 7 (the register reads inverted) every frame.
    if (c.play_type != 0) BirchIoPage[kIoDipB] = uint8_t(BirchIoPage[kIoDipB] & 0x7F);
    wr8(A5(kGameCleared), 1);
    for (uint32_t n = 0; n < 3; ++n) {
      wr8(Player(n) + kObjActive, 1);
      wr8(Player(n) + kPlSlot, uint8_t(n));
      wr32(Player(n) + kPlPanel, Map1() + 0x400 * n);
    }
    birch_sys.entry_players = c.marked;
    RunEnding(8, 2);
    for (uint32_t n = 0; n < 3; ++n) EXPECT_EQ(rd8(Player(n) + kPlSlotStep), c.entering[n]) << int(c.marked) << " " << n;
    EXPECT_EQ(rd16(A5(kFlowSubState)), c.step) << int(c.marked);
  }
}

TEST(BirchEnding, WithPoolCShortTheParadeIsSmallerAndTheSceneGoesOn) {
  struct Case {
    uint8_t free;
    int parade;  // parade objects that appear
  };
  for (const Case& c : {Case{30, 8}, Case{5, 3}, Case{2, 0}, Case{0, 0}}) {
    FreshBoard();
    // The scene's set-up clears the pools; pool C runs short while the
    // flow waits after it.
    bool short_now = false;
    RunEnding(2, 12, [&c, &short_now](int) {
      if (short_now || rd16(A5(kFlowSubState)) != 4) return;
      short_now = true;
      wr8(A5(kPoolFreeCounts + 2), c.free);
    });
    int parade = 0, keeper = 0;
    std::vector<uint32_t> variants;
    for (uint32_t i = 0; i < 30; ++i) {
      const uint32_t o = A5(kPoolC + i * kObjectBytes);
      if (rd8(o + kObjActive) == 0) continue;
      parade += rd8(o + kObjType) == 34;
      keeper += rd8(o + kObjType) == 35;
      if (rd8(o + kObjType) == 34) variants.push_back(rd8(o + kObjVariant));
    }
    EXPECT_EQ(parade, c.parade) << int(c.free);
    EXPECT_EQ(keeper, c.free > 0 ? 1 : 0) << int(c.free);
    if (c.parade == 3) {
      std::sort(variants.begin(), variants.end());
      EXPECT_EQ(variants, (std::vector<uint32_t>{5, 6, 7}));
    }
    // The sequence does not wait for the objects: the fade-in is under way.
    EXPECT_GE(rd16(A5(kFlowSubState)), 4u) << int(c.free);
  }
}

TEST(BirchEnding, TheCrawlCreditsTheInitialsOnlyAtItsThreePlaces) {
  struct Case {
    uint32_t pixels;
    uint32_t character;  // whose initials are written, or 3 for none
    uint32_t cell;       // where (map offset of the first letter)
  };
  for (const Case& c : {Case{1264, 1, 0x2178}, Case{1296, 0, 0x108}, Case{1328, 2, 0x118}, Case{1280, 3, 0}}) {
    for (uint32_t character = 0; character < 3; ++character) {
      FreshBoard();
      birch_obj_pools_init();
      wr8(Player(0) + kObjActive, 1);
      wr8(Player(0) + kObjCharacter, uint8_t(character));
      wr8(Player(0) + 2, 8);  // parked: its module does nothing
      for (uint32_t i = 0; i < 3; ++i) wr8(Player(0) + 276 + i, uint8_t(2 + 2 * i));  // B C D
      birch_sys.entry_players = 1;
      birch_sys.crawl_mode = 2;
      birch_sys.crawl_pos = (c.pixels << 16) - 0x8000;
      wr16(A5(kFlowSubState), 10);
      wr16(A5(kFlowTimer), 1000);
      wr8(A5(kGameFrameCounter), 0);
      birch_ending_dispatch();
      EXPECT_EQ(rd16(A5(kScroll1Y)), c.pixels & 0x1FF);
      for (uint32_t place : {0x2178u, 0x108u, 0x118u}) {
        const bool credited = c.character == character && c.cell == place;
        for (uint32_t i = 0; i < 3; ++i) {
          const uint32_t at = Map1() + place + 2 * i * kColumn;
          EXPECT_EQ(rd16(at) == 0x8800u + kBirchNameGlyphs[1 + i], credited) << c.pixels << " " << character;
          if (credited) {
            EXPECT_EQ(rd16(at + 2), 26);
          }
        }
      }
    }
  }
}

}  // namespace
