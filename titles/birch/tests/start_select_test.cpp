// The character select at the game's start: the panels of each layout,
// the first free character, the clock's end confirming the offer, and the
// settled character shown in colour.
#include <gtest/gtest.h>

#include <vector>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

constexpr uint32_t kColumn = 128, kRow = 4;
uint32_t Player(uint32_t i) { return PlayerRecord(i); }
uint32_t Map1() { return TextCell(0, 0); }

void Panels(bool two_players, uint8_t joined) {
  FreshBoard();
  birch_select = {};
  wr8(A5(kPlayType), two_players ? 1 : 0);
  wr8(A5(kPlayersIn), joined);
  birch_start_select_setup();
}

TEST(BirchStartSelect, EachLayoutHasItsPanels) {
  struct Case {
    bool two;
    std::vector<uint32_t> columns;  // 0: no panel
  };
  for (const Case& c : {Case{true, {8, 40, 0}}, Case{false, {8, 24, 40}}}) {
    Panels(c.two, 7);
    for (uint32_t n = 0; n < 3; ++n) {
      const uint32_t p = Player(n);
      EXPECT_EQ(rd8(p + kPlSlot), n);
      if (c.columns[n] == 0) {
        EXPECT_EQ(rd32(p + 172), 0u);
        EXPECT_EQ(rd32(p + 164), 0u);
        continue;
      }
      EXPECT_EQ(rd32(p + 172), Map1() + c.columns[n] * kColumn + 21 * kRow) << n;
      EXPECT_EQ(rd32(p + 168), Map1() + c.columns[n] * kColumn + 26 * kRow) << n;
      EXPECT_EQ(rd32(p + 160), BirchImageAddr(kObjectTable0) + 0x40 * n);
      // The cursor's first place: 72 + 128 per 16 columns.
      EXPECT_EQ(rd16(rd32(p + 164)), 72 + 8 * (c.columns[n] - 8));
    }
  }
  // The panel's frame and the first portrait in colour.
  Panels(false, 1);
  birch_start_select_step();
  const uint32_t frame = Map1() + 8 * kColumn + 21 * kRow;
  EXPECT_EQ(rd16(frame), 0x8E00u);
  EXPECT_EQ(rd16(frame + 6 * kRow), 0x9250u);
  EXPECT_EQ(rd16(frame + kColumn + kRow), 0x94E1u);
  EXPECT_EQ(rd16(frame + 5 * kColumn + kRow), 0x94E5u);
}

TEST(BirchStartSelect, TheOfferStartsOnTheFirstFreeCharacter) {
  struct Case {
    uint8_t taken, offer;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{2, 0}}) {
    Panels(false, 1);
    birch_select.taken = c.taken;
    birch_start_select_step();
    EXPECT_EQ(rd8(Player(0) + 176), c.offer) << int(c.taken);
    EXPECT_EQ(rd8(Player(0) + 2), 2);
    // A taken character's portrait is greyed.
    const uint32_t first = Map1() + 8 * kColumn + 21 * kRow + kColumn + kRow;
    EXPECT_EQ(rd16(first), (c.taken & 1) != 0 ? 0x9591u : 0x94E1u);
  }
}

TEST(BirchStartSelect, WhenTheClockRunsOutAChoosingPlayerConfirmsTheOffer) {
  Panels(false, 3);
  birch_start_select_step();
  wr8(Player(1) + 2, 4);  // player 2 has confirmed already
  wr8(Player(0) + 176, 1);
  birch_select.time_up = 1;
  birch_start_select_step();
  EXPECT_EQ(rd8(Player(0) + 2), 4);
  EXPECT_EQ(rd8(Player(0) + 176), 1);
  EXPECT_EQ(rd8(Player(1) + 2), 4);
  EXPECT_EQ(birch_select.confirmed, 1);
  // The name plate of the offer and the steady cursor over it.
  EXPECT_EQ(rd16(Map1() + 8 * kColumn + 26 * kRow), 0x9520u);
  const uint32_t entry = BirchImageAddr(kObjectTable0);
  EXPECT_EQ(rd16(entry), 112u);
  EXPECT_EQ(rd16(entry + 6), 0x111Fu);
}

// A settled player's panel shows the character the select settled for his
// slot in colour (here not the one the demo plays would give), while the
// result blinks and after it.
TEST(BirchStartSelect, TheResultShowsTheSettledCharacter) {
  Panels(false, 7);
  birch_start_select_step();
  for (uint8_t& c : birch_sys.demo_characters) c = 0;
  BirchSelectedChars[1] = 2;
  wr8(Player(1) + 176, 2);
  wr8(Player(1) + 2, 10);
  const uint32_t frame = Map1() + 24 * kColumn + 21 * kRow;
  auto portrait = [&](uint32_t c) { return rd16(frame + (1 + 5 * c) * kColumn + kRow); };
  for (int step = 0; step < 31; ++step) {
    birch_start_select_step();
    EXPECT_EQ(portrait(2), 0x94EBu) << step;
    EXPECT_EQ(portrait(0), 0x9591u) << step;
  }
  EXPECT_EQ(rd8(Player(1) + 2), 14);
}

}  // namespace
