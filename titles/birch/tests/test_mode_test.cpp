// The test mode, on work-RAM fixtures with its switch forced: out of reach
// with the module's switches, the menu and its keys, EXIT, and the pages
// of inputs and outputs and of the DIP switches, checked by their cells.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

constexpr uint32_t kColumn = 128, kRow = 4;

uint32_t Cell(uint32_t column, uint32_t row) { return BirchImageAddr(kScroll1Map) + column * kColumn + row * kRow; }
std::string Text(uint32_t column, uint32_t row, uint32_t n, bool down = false) {
  std::string s;
  for (uint32_t i = 0; i < n; ++i) s += char(rd16(down ? Cell(column, row + i) : Cell(column + i, row)) - 0x8800);
  return s;
}
uint8_t& T(uint32_t field) { return birch_test_control[field]; }

// The test task in slot 7 beside two tasks of the game, for `frames`
// frames; `forced` turns the test switch on (DIP C bit 7, read inverted).
void RunTestTask(bool forced, int frames) {
  FreshBoard();
  if (forced) BirchIoPage[kIoDipC] = uint8_t(BirchIoPage[kIoDipC] & 0x7F);
  RunKernel(
      [] {
        CreateBody<3>([] {
          for (;;) birch_sleep(1);
        });
        CreateBody<9>([] {
          for (;;) birch_sleep(1);
        });
        birch_create(7, birch_test_task);
      },
      frames);
}

TEST(BirchTestMode, TheModulesSwitchesNeverOpenItAndTheForcedSwitchOpensItAtOnce) {
  RunTestTask(false, 30);
  EXPECT_EQ(T(2), 0);
  EXPECT_NE(birch_task_slot(3).state, kBirchTaskFree);
  RunTestTask(true, 3);
  EXPECT_EQ(T(2), 2);
  EXPECT_EQ(T(3), 2);
  for (int slot = 0; slot < kBirchTaskSlots; ++slot) {
    if (slot != 7) {
      EXPECT_EQ(birch_task_slot(slot).state, kBirchTaskFree) << slot;
    }
  }
  EXPECT_EQ(Text(23, 3, 18), "T E S T    M E N U");
  EXPECT_EQ(Text(24, 24, 7), "10 EXIT");
  EXPECT_EQ(rd16(Cell(22, 6)), 0x893Eu);
}

// The menu running with the cursor on item `cursor`, then a frame of
// player 1's input (now, before).
void MenuFrame(uint8_t cursor, uint8_t now, uint8_t before) {
  FreshBoard();
  T(2) = 2;
  T(3) = 2;
  T(0) = cursor;
  T(6) = 0;
  wr8(A5(kPlayerInputs), now);
  wr8(A5(kPlayerInputs + 1), before);
  birch_test_step();
}

TEST(BirchTestMode, TheMenusKeysWrapAndPush1HeldBlocksThem) {
  struct Case {
    uint8_t cursor, now, before;
    uint8_t after;
  };
  for (const Case& c : {Case{0, 0x08, 0, 9}, Case{9, 0x04, 0, 0}, Case{4, 0x04, 0, 5}, Case{4, 0x18, 0x10, 4},
                        Case{4, 0x18, 0x18, 4}}) {
    MenuFrame(c.cursor, c.now, c.before);
    EXPECT_EQ(T(0), c.after) << int(c.cursor) << " " << int(c.now);
    EXPECT_EQ(T(2), 2);
    if (c.after != c.cursor) {
      EXPECT_EQ(rd16(Cell(22, 6 + 2u * c.after)), 0x893Eu);
      EXPECT_EQ(rd16(Cell(22, 6 + 2u * c.cursor)), kBlank1);
    }
  }
  // A new PUSH1 runs the item under the cursor.
  MenuFrame(8, 0x10, 0);
  EXPECT_EQ(T(2), 4);
  EXPECT_EQ(T(7), 8);
  // A held UP moves again after 9 frames.
  MenuFrame(5, 0x08, 0);
  int moves = 1;
  for (int f = 0; f < 18; ++f) {
    wr8(A5(kPlayerInputs + 1), 0x08);
    const uint8_t before = T(0);
    birch_test_step();
    moves += T(0) != before;
  }
  EXPECT_EQ(moves, 3);
}

TEST(BirchTestMode, ExitWithTheSwitchOnReopensTheMenu) {
  FreshBoard();
  wr8(A5(kTestSwitch), 1);
  T(2) = 4;
  T(3) = 0;
  T(7) = 9;
  birch_test_step();
  EXPECT_EQ(T(2), 0);
  birch_test_step();
  EXPECT_EQ(T(2), 2);
}

// The page of item `item` opened.
void Page(uint8_t item) {
  T(2) = 4;
  T(3) = 0;
  T(7) = item;
  birch_test_step();
}

TEST(BirchTestMode, ThePush1OfPlayerOneTogglesCoinLockOneOncePerPress) {
  FreshBoard();
  wr16(A5(kVideoControlCopy), 0x003E);
  Page(0);
  EXPECT_EQ(Text(15, 3, 9), "I N P U T");
  std::string locks;
  for (uint8_t in : {0x10, 0x10, 0x10, 0x00, 0x10, 0x10}) {
    wr8(A5(kPlayerInputs + 1), rd8(A5(kPlayerInputs)));
    wr8(A5(kPlayerInputs), in);
    birch_test_step();
    locks += char('0' + ((rd8(A5(kCoinOutputs)) >> 2) & 1));
  }
  EXPECT_EQ(locks, "111100");
  // 1P START flips the screen while held; 1P and 2P START held leave the
  // page with the video control word it found.
  wr8(A5(kStartButtons), 1);
  birch_test_step();
  EXPECT_EQ(rd16(A5(kVideoControlCopy)), 0x803Eu);
  wr8(A5(kStartButtons + 1), 3);
  birch_test_step();
  EXPECT_EQ(T(2), 2);
  EXPECT_EQ(rd16(A5(kVideoControlCopy)), 0x003Eu);
}

TEST(BirchTestMode, TheDipPageShowsTheSettingsInWords) {
  FreshBoard();
  wr8(A5(kDemoSoundOff), 0);
  wr8(A5(kDipA), 0xFF);
  wr8(A5(kDipB), 0x00);
  Page(8);
  EXPECT_EQ(Text(27, 3, 10), "DIP SWITCH");
  EXPECT_EQ(Text(24, 20, 4), "ON  ");
  for (uint32_t column = 42; column < 50; ++column) {
    EXPECT_EQ(Text(column, 12, 4, true), "ON  ") << column;
    EXPECT_EQ(Text(column, 17, 4, true), "OFF ") << column;
  }
  wr8(A5(kDemoSoundOff), 1);
  birch_test_step();
  EXPECT_EQ(Text(24, 20, 4), "OFF ");
}

}  // namespace

namespace {

// A frame of player `p`'s input: `now`, with the previous frame's clear.
void Press(uint32_t p, uint8_t now) {
  wr8(A5(kPlayerInputs + 2 * p), now);
  wr8(A5(kPlayerInputs + 2 * p + 1), 0);
  birch_test_step();
  wr8(A5(kPlayerInputs + 2 * p), 0);
}

TEST(BirchTestMode, TheSoundCodeStepsAndWrapsAsAByte) {
  struct Case {
    uint8_t code, key, after;
  };
  for (const Case& c : {Case{0x00, 0x04, 0xFF}, Case{0xF5, 0x02, 0x05}, Case{0x10, 0x01, 0x00}, Case{0xFF, 0x08, 0x00}}) {
    FreshBoard();
    Page(1);
    birch_test_control[12] = c.code;
    Press(0, c.key);
    EXPECT_EQ(birch_test_control[12], c.after) << int(c.code);
    // The digits' cells are 0x8800 + digit.
    EXPECT_EQ(Text(37, 9, 2), (std::string{char(c.after >> 4), char(c.after & 15)}));
  }
  // PUSH1 plays the code; a held UP steps it again every 11 frames.
  FreshBoard();
  Page(1);
  birch_test_control[12] = 0x21;
  Press(0, 0x10);
  EXPECT_EQ(rd16(A5(kSoundRing)), 0x21u);
  int steps = 0;
  for (int f = 0; f < 23; ++f) {
    wr8(A5(kPlayerInputs), 0x08);
    wr8(A5(kPlayerInputs + 1), f == 0 ? 0 : 0x08);
    const uint8_t before = birch_test_control[12];
    birch_test_step();
    steps += birch_test_control[12] != before;
  }
  EXPECT_EQ(steps, 3);
}

// The cross-hatch page open, entry 1 marked for editing (nothing in the
// program marks it).
uint32_t Hatch(bool marked) {
  FreshBoard();
  wr16(A5(kLayerControlCopy), 0x12F2);
  Page(3);
  const uint32_t entry1 = A5(19968 + 10);
  if (marked) wr8(entry1 + 1, 1);
  return entry1;
}

TEST(BirchTestMode, TheCrossHatchEditsOnlyAMarkedEntryAndLeavesClean) {
  // As the program stands the editing never starts: the keys change no
  // entry and the table is empty after the first frame.
  uint32_t e = Hatch(false);
  EXPECT_EQ(rd16(A5(kLayerControlCopy)), 0x06F2u);
  EXPECT_EQ(rd16(BirchImageAddr(kObjectTable2) + 4), 0x1C80u);  // entry 0 for the first frame
  Press(0, 0x01);
  EXPECT_EQ(rd16(e + 2), 0x100u);
  EXPECT_EQ(rd16(BirchImageAddr(kObjectTable2) + 4), 0u);

  // Marked: a stamp at x 0x1F0 gives the next entry x 0x200, code + 1.
  e = Hatch(true);
  wr16(e + 2, 0x1F0);
  wr16(e + 6, 0x0042);
  Press(0, 0x10);
  const uint32_t next = e + 10;
  EXPECT_EQ(rd8(next), 1);
  EXPECT_EQ(rd16(next + 2), 0x200u);
  EXPECT_EQ(rd16(next + 6), 0x0043u);
  EXPECT_EQ(rd8(e + 1), 0);  // the stamped entry is left
  // The offset from entry 0 (0x100, 0xB0): dx 0xF0, dy 0 negated.
  EXPECT_EQ(rd16(A5(8064)), 0xF0u);
  EXPECT_EQ(birch_test_control[32], 1);

  // The code's nibbles wrap within themselves.
  e = Hatch(true);
  wr16(e + 6, 0xF123);
  Press(1, 0x10);
  EXPECT_EQ(rd16(e + 6), 0x0123u);
  Press(1, 0x20);
  EXPECT_EQ(rd16(e + 6), 0x0223u);
  Press(2, 0x10);
  EXPECT_EQ(rd16(e + 6), 0x0224u);

  // 1P and 2P START: layer control 0x12C0 in its upper bits, both object
  // tables empty.
  wr8(A5(kStartButtons + 1), 3);
  birch_test_step();
  EXPECT_EQ(birch_test_control[2], 2);
  EXPECT_EQ(rd16(A5(kLayerControlCopy)), 0x12F2u);
  for (uint32_t table : {kObjectTable0, kObjectTable2})
    for (uint32_t w = 0; w < 64; ++w) EXPECT_EQ(rd16(BirchImageAddr(table) + 2 * w), 0u);
}

TEST(BirchTestMode, StampsStopAtTheListsLastEntryAndTheRecordsEnd) {
  // Stamping on and on from a marked entry: the list ends at its 48th
  // entry and nothing is written past it.
  uint32_t e = Hatch(true);
  for (int i = 0; i < 60; ++i) {
    wr8(e + 1, 1);  // keep the newest entry marked
    Press(0, 0x10);
    if (rd8(e + 10) != 0) e += 10;
  }
  EXPECT_EQ(e, A5(19968 + 47 * 10));
  EXPECT_EQ(birch_test_control[32], 46);
  // The offset record stops where its area ends.
  e = Hatch(true);
  birch_test_control[26] = 0;
  const uint32_t end = A5(19968) - 2;
  std::memcpy(birch_test_control + 26, &end, 4);
  Press(0, 0x10);
  EXPECT_EQ(rd8(e + 10), 0);  // no room for its offsets: no stamp
  Press(0, 0x20);             // the record's end mark still fits
  EXPECT_EQ(rd16(end), 0x7FFFu);
  uint32_t write;
  std::memcpy(&write, birch_test_control + 26, 4);
  EXPECT_EQ(write, A5(19968));
  Press(0, 0x20);
  std::memcpy(&write, birch_test_control + 26, 4);
  EXPECT_EQ(write, A5(19968));
}

}  // namespace

namespace {

uint16_t Code() { return uint16_t(birch_test_control[14] | birch_test_control[15] << 8); }

// Frames of the page of item `item` with player 1 holding `held` since
// before the page opened: the frames at which the code changed.
std::vector<int> HeldFrames(uint8_t item, uint8_t held, int frames) {
  FreshBoard();
  wr8(A5(kPlayerInputs), held);
  wr8(A5(kPlayerInputs + 1), held);
  Page(item);
  std::vector<int> changes;
  for (int f = 1; f <= frames; ++f) {
    const uint16_t before = Code();
    birch_test_step();
    if (Code() != before) changes.push_back(f);
  }
  return changes;
}

TEST(BirchTestMode, TheLayerPagesStepTheCodeAndRepeatHeldKeys) {
  // A key held while the page opens acts after 40 frames, then every 11.
  EXPECT_EQ(HeldFrames(7, 0x08, 70), (std::vector<int>{40, 51, 62}));
  // SCROLL 3: UP steps by 8, by 32 with PUSH1 held too.
  HeldFrames(7, 0x08, 40);
  EXPECT_EQ(Code(), 8);
  HeldFrames(7, 0x18, 40);
  EXPECT_EQ(Code(), 32);
  // The object page: DOWN from 0x0000 gives 0xFF80.
  FreshBoard();
  Page(4);
  Press(0, 0x04);
  EXPECT_EQ(Code(), 0xFF80);
  EXPECT_EQ(rd16(BirchImageAddr(kObjectTable2) + 4), 0xFF80u);
  // The stage: 8 on the object page, 7 then 0 on a layer page.
  struct Case {
    uint8_t item, stage, next;
  };
  for (const Case& c : {Case{4, 7, 8}, Case{4, 8, 0}, Case{5, 7, 0}, Case{6, 6, 7}}) {
    FreshBoard();
    Page(c.item);
    wr8(A5(kStage), c.stage);
    Press(0, 0x40);
    EXPECT_EQ(rd8(A5(kStage)), c.next) << int(c.item) << " " << int(c.stage);
  }
  // Leaving the SCROLL 2 page brings the text palettes back.
  FreshBoard();
  Page(6);
  wr8(A5(kStartButtons + 1), 3);
  birch_test_step();
  EXPECT_EQ(birch_test_control[2], 2);
  EXPECT_EQ(rd16(BirchImageAddr(kPalette + kPalettePageBytes + 2)), kBirchDefaultPalette[1]);
}

}  // namespace
