// The ranking and the name entry, and the service screens, on the image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/tests/ilex_support.h"
#include "titles/ilex/text/ranking.h"
#include "titles/ilex/text/text_layer.h"

namespace {

using namespace ilexmap;
using namespace ilexrank;
using ilextext::Cell;

// Drives the high-score table, the name entry and the service pages by writing the game's work
// RAM, calling its routines frame by frame and reading the RAM back. In the ranking tests the
// score check comes first: it places an entry and leaves its rank in kRecord, and the name entry
// then types into that same entry, which is why StartEntry has to run before a press means
// anything. The service tests go through ServiceModeFrame or call single page routines. Both
// fixtures work on one global RAM image, so SetUp resets it, and a loop that needs a fresh table
// calls SetUp again.
class IlexRanking : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    // The block is ten 16-bit entry addresses in rank order (20 bytes), then ten 7-byte entries,
    // each a four-byte score and a three-character name.
    uint8_t block[90];
    IlexDefaultRanking(block);
    // Scores 10000, 9000, ... 1000 by rank.
    for (uint32_t k = 0; k < 10; ++k) {
      // Scores are packed decimal, high byte first, so they sort like the numbers they spell. Rank
      // 0 gets 01 00 in its middle bytes for 10000, rank 1 gets 00 90 for 9000; the % 10 turns
      // rank 0's ten into a zero digit because its 1 sits in the byte before.
      block[20 + 7 * k + 1] = k == 0 ? 1 : 0;
      block[20 + 7 * k + 2] = uint8_t((10 - k) % 10 << 4);
    }
    ilex_copy_in(kRanking, block, 90);
    ilex_wr16(kWrapCell, 0x20C4);
    // The default name is stored with its length in front, as is the prompt below, whose two
    // characters from column 9 put the first typed letter in column 11.
    ilex_wr8(kDefaultName, 3);
    ilex_copy_in(kDefaultName + 1, reinterpret_cast<const uint8_t*>("YOU"), 3);
    ilex_wr8(kPromptCount, 2);
    ilex_wr16(kPromptCell, Cell(17, 9));
    ilex_copy_in(kPromptText, reinterpret_cast<const uint8_t*>("N:"), 2);
  }
  static uint32_t Entry(uint32_t rank) { return ilex_rd16(kRanking + 2 * rank); }
  static uint32_t ScoreAt(uint32_t entry) { return uint32_t(ilex_rd16(entry)) << 16 | ilex_rd16(entry + 2); }
  static std::string Name(uint32_t entry) {
    return std::string(reinterpret_cast<const char*>(ilex_ram.image + entry + 4), 3);
  }
  // Starts from mode step 7 so that either outcome shows as a change: 8 for a ranked score, 4 for
  // one below the table. The result is read after three calls, not after the first.
  static void RunRankCheck(uint32_t score) {
    ilex_wr16(kScore1, score >> 16), ilex_wr16(kScore1 + 2, score);
    ilex_wr8(kModeStep, 7);
    for (int i = 0; i < 3; ++i) CheckHighScoreRank();
  }
  // One frame of the name entry with the first pad's word.
  static void Frame(uint32_t pad_word, uint8_t stick = 0) {
    ilex_port.pad_word = pad_word;
    ilex_wr8(kPadNow, stick);
    ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
    ilex_name_entry_step();
  }
  // The released frames on both sides make this a fresh press whatever came before, and the two
  // held frames must still count as one.
  static void Press(uint32_t pad_word) {
    Frame(0), Frame(pad_word), Frame(pad_word), Frame(0);
  }
  // 9500 ranks second, between 10000 and 9000. The four idle frames step through the entry's
  // set-up one stage at a time; with fewer, a press would arrive before the cursor accepts it.
  static void StartEntry() {
    ilex_wr8(kScreenSide, 1);
    RunRankCheck(0x00009500);
    ilex_wr8(kSubStep, 0);
    ilex_wr8(kServiceBusy, 0);
    Frame(0);  // the screen
    Frame(0);  // the grid, the prompt
    Frame(0);  // the tune
    Frame(0);  // the cursor's first step: a press moves at once
  }
  static uint32_t Cursor() { return ilex_rd16(kRecord + kCursor); }
};

// Placing a score moves addresses, not entries. For 8500, ranks 0 and 1 stay, the new score takes
// rank 2, the old ranks 2 to 8 slide down by one, and the entry that held 1000 is the one
// rewritten.
TEST_F(IlexRanking, ScoresRankAboveEqualEntriesAndTheLastEntryIsReused) {
  struct Case {
    const char* name;
    uint32_t score;
    int32_t rank;  // -1: not in the table
    uint8_t mode_step;
  };
  const Case cases[] = {
      {"equal to the best takes rank 0", 0x00010000, 0, 8},
      {"between 9000 and 8000", 0x00008500, 2, 8},
      {"equal to the last takes rank 9", 0x00001000, 9, 8},
      {"below all ten", 0x00000999, -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A ranked score overwrites the last entry, so every case needs the table rebuilt.
    SetUp();
    std::vector<uint32_t> before;
    for (uint32_t r = 0; r < 10; ++r) before.push_back(Entry(r));
    const uint32_t dropped_score = ScoreAt(before[9]);
    RunRankCheck(c.score);
    EXPECT_EQ(ilex_rd8(kModeStep), c.mode_step);
    EXPECT_EQ(ilex_rd8(kSubStep), 0);
    if (c.rank < 0) {
      for (uint32_t r = 0; r < 10; ++r) EXPECT_EQ(Entry(r), before[r]);
      EXPECT_EQ(ScoreAt(before[9]), dropped_score);
      continue;
    }
    const uint32_t rank = uint32_t(c.rank);
    EXPECT_EQ(ilex_rd8(kRecord + kEntryRank), rank);
    EXPECT_EQ(ilex_rd8(kRecord + kNotTop), rank != 0 ? 1 : 0);
    // The dropped entry's address reappears at the new rank, which shows that its storage was
    // reused.
    EXPECT_EQ(Entry(rank), before[9]);
    EXPECT_EQ(ScoreAt(Entry(rank)), c.score);
    // The name starts as three dots; letters not typed later stay dots, as in "AB." below.
    EXPECT_EQ(Name(Entry(rank)), "...");
    for (uint32_t r = 0; r < rank; ++r) EXPECT_EQ(Entry(r), before[r]);
    for (uint32_t r = rank + 1; r < 10; ++r) EXPECT_EQ(Entry(r), before[r - 1]);
  }
}

TEST_F(IlexRanking, TheNameEntryTakesOnePressAtATime) {
  StartEntry();
  EXPECT_EQ(Cursor(), kEndCell);
  // One frame of the 3400 is spent by the end of StartEntry, so changing its number of frames
  // changes this value.
  EXPECT_EQ(ilex_rd16(kSubTimer), 3400 - 1);
  EXPECT_EQ(ilex_rd8(Cell(17, 9)), 'N');
  EXPECT_EQ(ilex_rd8(Cell(14, 26)), 0x1E);
  EXPECT_EQ(ilex_rd8(Cell(14, 28)), 0x1F);
  // Right from the end cell goes to the stored first cell: A.
  Frame(0, 1);
  EXPECT_EQ(Cursor(), 0x20C4u);
  // Holding select enters one character.
  Frame(0);
  for (int i = 0; i < 30; ++i) Frame(0x40);
  Frame(0);
  EXPECT_EQ(ilex_rd8(kRecord + kLetters), 1);
  EXPECT_EQ(ilex_rd8(Cell(17, 11)), 'A');
  // A cell's attribute lies 0x400 above its character code.
  EXPECT_EQ(ilex_rd8(Cell(17, 11) + 0x400), 8);
  // Right once: B; then to the end cell (left from A) and choose it.
  Frame(0, 1);
  Press(0x40);
  Frame(0, 2);
  EXPECT_EQ(Cursor(), 0x20C4u);
  // A held direction repeats every 10 frames.
  for (int i = 0; i < 9; ++i) Frame(0, 2);
  EXPECT_EQ(Cursor(), 0x20C4u);
  Frame(0, 2);
  EXPECT_EQ(Cursor(), kEndCell);
  Frame(0);
  Press(0x40);
  EXPECT_EQ(ilex_rd8(kSub2Step), 5);
  // The pointer stays on the name's first character while letters are entered. Name() expects the
  // start of the entry and skips the four score bytes itself, hence the - 4.
  const uint32_t name = ilex_rd16(kRecord + kNamePtr);
  EXPECT_EQ(Name(name - 4), "AB.");
}

TEST_F(IlexRanking, DeleteSpaceAndTheDefaultName) {
  StartEntry();
  // Delete with nothing entered: nothing changes, the cursor comes back.
  Press(0x20);
  EXPECT_EQ(ilex_rd8(kRecord + kLetters), 0);
  EXPECT_EQ(Cursor(), kEndCell);
  // The at sign (two left of delete) enters a space.
  ilex_wr16(kRecord + kCursor, kDeleteCell - 2);
  Press(0x40);
  EXPECT_EQ(ilex_rd8(kRecord + kLetters), 1);
  const uint32_t name = ilex_rd16(kRecord + kNamePtr);
  EXPECT_EQ(ilex_rd8(name), ' ');
  // Only spaces entered, then the end cell: the default name.
  ilex_wr16(kRecord + kCursor, kEndCell);
  Press(0x40);
  EXPECT_EQ(Name(name - 4), "YOU");
}

TEST_F(IlexRanking, TheCursorWrapsAndItsHighlightBlinks) {
  StartEntry();
  struct Case {
    uint32_t from;
    uint8_t stick;
    uint32_t to;
  };
  const Case cases[] = {
      {Cell(6, 28), 1, Cell(8, 4)},  {Cell(8, 4), 2, Cell(6, 28)}, {Cell(14, 10), 4, Cell(6, 10)},
      {Cell(6, 10), 8, Cell(14, 10)}, {Cell(6, 10), 4, Cell(8, 10)}, {Cell(6, 4), 2, kEndCell},
  };
  for (const Case& c : cases) {
    ilex_wr16(kRecord + kCursor, c.from);
    // A call with the stick released ends the hold left by the previous case, so the next call
    // moves at once instead of waiting for the repeat.
    ilex_wr8(kPadNow, 0);
    MoveNameCursor(kRecord);
    ilex_wr8(kPadNow, c.stick);
    MoveNameCursor(kRecord);
    EXPECT_EQ(Cursor(), c.to) << std::hex << c.from;
  }
  // A wrap cell outside the layer leaves the cursor on the end cell.
  ilex_wr16(kWrapCell, 0x2400);
  ilex_wr16(kRecord + kCursor, kEndCell);
  ilex_wr8(kRecord + kRepeat, 9);
  ilex_wr8(kPadNow, 1);
  MoveNameCursor(kRecord);
  EXPECT_EQ(Cursor(), kEndCell);
  // The highlight: 10 frames of every 16.
  int lit = 0;
  // Two whole periods of 16 calls give 2 x 10 = 20 lit ones; kFrameCount is not advanced here.
  for (int i = 0; i < 32; ++i) {
    BlinkNameCursor(kRecord);
    lit += ilex_rd8(kEndCell + 0x400) == 8;
  }
  EXPECT_EQ(lit, 20);
}

TEST_F(IlexRanking, APromptOutsideTheLayerPrintsNothing) {
  ilex_wr16(kPromptCell, 0x2400);
  const std::vector<uint8_t> before(ilex_ram.image + 0x2400, ilex_ram.image + 0x2440);
  StartNameEntry(kRecord);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), ilex_ram.image + 0x2400));
  // The typing cell stays at the prompt's own address, whereas a prompt inside the layer moves it
  // on by the prompt's length.
  EXPECT_EQ(ilex_rd16(kRecord + kTypeCell), 0x2400);
}

class IlexServiceScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilex_wr8(kGameMode, 3);
    ServiceModeFrame();
  }
  // Moves the current buttons into the previous-frame byte before storing the new ones, since a
  // press is recognised by the difference between the two.
  static void Buttons(uint8_t in0) {
    ilex_wr8(kStartBits + 1, ilex_rd8(kStartBits));
    ilex_wr8(kStartBits, in0);
    ServiceModeFrame();
  }
};

TEST_F(IlexServiceScreens, BothStartButtonsChangeThePageOnce) {
  EXPECT_EQ(ilex_rd8(0x0504), 0);
  // A nonzero step makes its reset by the page change visible.
  ilex_wr8(kSub2Step, 3);
  Buttons(3);
  EXPECT_EQ(ilex_rd8(kSubStep), 1);
  EXPECT_EQ(ilex_rd8(kSub2Step), 0);
  EXPECT_EQ(ilex_rd8(kScreenSide), 1);
  for (int i = 0; i < 5; ++i) Buttons(3);
  // Letting go of one button and holding the other does not turn the page; both have to be
  // released and pressed again.
  Buttons(1);
  EXPECT_EQ(ilex_rd8(kSubStep), 1);
  Buttons(0);
  Buttons(3);
  EXPECT_EQ(ilex_rd8(kSubStep), 0);  // two pages without the third-page input
}

TEST_F(IlexServiceScreens, TheSoundTestSkipsFourCodes) {
  struct Case {
    uint8_t from, pressed, to;
  };
  // Going up from 8 lands on 11 and from 20 on 23, so 9, 10, 21 and 22 are passed over in both
  // directions, and 63 and 0 are neighbours. The code is shown as two hexadecimal digits: 63 gives
  // 3 and 15.
  for (const Case& c : {Case{8, 1, 11}, Case{11, 2, 8}, Case{63, 1, 0}, Case{0, 2, 63}, Case{20, 1, 23}, Case{23, 2, 20}}) {
    ilex_wr8(0x0501, c.from);
    ilex_wr8(kInput1 + 1, 0);
    ilex_wr8(kInput1, c.pressed);
    SoundTest();
    EXPECT_EQ(ilex_rd8(0x0501), c.to) << int(c.from);
    EXPECT_EQ(ilex_rd8(Cell(19, 26)), c.to >> 4);
    EXPECT_EQ(ilex_rd8(Cell(19, 27)), c.to & 15);
  }
  // The first button plays it: 0x3F, the filler, 0, the filler, the code.
  ilex_wr8(0x0501, 0x21);
  ilex_wr8(kInput1, 0x10);
  SoundTest();
  const uint8_t ring[5] = {0x3F, 0xFF, 0, 0xFF, 0x21};
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(ilex_rd8(kSoundRing + i), ring[i]);
}

TEST_F(IlexServiceScreens, TheSettingsPageShowsSwitchesAndInputBits) {
  struct Case {
    uint8_t dip_b;
    uint8_t shown;
  };
  // The number shown is not simply bits 5 and 6 of the switch byte: 0 and 1 are exchanged, while 2
  // and 3 stand as they are.
  for (const Case& c : {Case{0x00, 1}, Case{0x20, 0}, Case{0x40, 2}, Case{0x60, 3}}) {
    ilex_wr8(kDipB, c.dip_b);
    DrawServiceSettings();
    EXPECT_EQ(ilex_rd8(Cell(8, 14)), c.shown);
  }
  ilex_wr8(kInput1, 0x21);
  ilex_wr8(kInput2, 0x02);
  ilex_wr8(kStartBits, 0x03);
  DrawInputBits();
  // Each bit has its own row from 16 down. 0x21 sets bits 0 and 5, rows 16 and 21; the two start
  // bits fill rows 22 and 23. The second input's bit 1 appears in column 20, row 17.
  const uint8_t column10[10] = {1, 0, 0, 0, 0, 1, 1, 1, 0, 0};
  for (uint32_t r = 0; r < 10; ++r) EXPECT_EQ(ilex_rd8(Cell(16 + r, 10)), column10[r]) << r;
  EXPECT_EQ(ilex_rd8(Cell(17, 20)), 1);
  // Free play: only its message, no digits.
  ilex_wr8(kFreePlay, 1);
  // The marker would be overwritten if digits were drawn.
  ilex_fill(Cell(2, 8), 1, 'x');
  DrawServiceCoinage();
  EXPECT_EQ(ilex_rd8(Cell(2, 8)), 'x');
}

TEST_F(IlexServiceScreens, ThePagesPostTheirScreenBuilds) {
  // Settings page: wait, reset and labels, wait, background clear, wait.
  for (int i = 0; i < 2; ++i) ServiceModeFrame();
  EXPECT_EQ(ilex_rd8(kSub2Step), 2);
  EXPECT_EQ(ilex_rd8(kServiceBusy), 1);
  const uint16_t posted[] = {0x0000, 0x0300, 0x0301, 0x0302, 0x022B, 0x0217, 0x021E, 0x021F, 0x0220};
  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(ilex_rd16(kServiceRing + 2 * i), posted[i]) << i;
  // 0xF8 in the sprite list's first byte shows that the sprites were hidden as well.
  EXPECT_EQ(ilex_rd8(0x1E00), 0xF8);
}

}  // namespace
