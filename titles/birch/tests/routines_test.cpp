// The system task's command queue and the task bodies of the routine
// table: fades and their steps, the pulse of entry 29, the dimming of
// entries 13 and 26.
#include <gtest/gtest.h>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

uint32_t Page(uint32_t p) { return BirchImageAddr(kPalette + p * kPalettePageBytes); }
uint32_t Brightness(uint32_t at) { return rd16(at) >> 12; }
uint32_t QueueAt(uint32_t offset) { return A5(kCmdQueue + offset); }

void FillQueueEmpty() {
  for (uint32_t i = 0; i < 32; ++i) wr16(QueueAt(2 * i), 0xFFFF);
}

TEST(BirchSystemTask, RunsOneCommandAPassAndWrapsItsReadIndex) {
  FreshBoard();
  FillQueueEmpty();
  wr16(QueueAt(0), 0x0726);
  uint32_t d0 = 0, d1 = 0, read_after_first = 0;
  RunKernel([] { birch_create(15, birch_sys_task); }, 3, [&](int frame) {
    if (frame != 2) return;
    d0 = cpu.d0, d1 = cpu.d1;
    read_after_first = rd16(A5(kCmdRead));
  });
  // Entry 0x0726 ran command 7 with 0x26 (d1 = 7 x 4), then the queue was
  // empty: an entry 0xFFFF keeps the read index where it is.
  EXPECT_EQ(d0 & 0xFF, 0x26u);
  EXPECT_EQ(d1, 28u);
  EXPECT_EQ(read_after_first, 2u);
  EXPECT_EQ(rd16(QueueAt(0)), 0xFFFFu);
  EXPECT_EQ(rd16(A5(kCmdRead)), 2u);

  // From 62 the read index wraps to 0; commands 0 (print message 1, then 2)
  // run one a pass.
  FreshBoard();
  FillQueueEmpty();
  wr16(A5(kCmdRead), 62);
  wr16(QueueAt(62), 0x0001);
  wr16(QueueAt(0), 0x0002);
  wr16(QueueAt(2), 0x0A00);  // a task body is not run from the queue
  RunKernel([] { birch_create(15, birch_sys_task); }, 2);
  EXPECT_EQ(rd16(A5(kCmdRead)), 4u);
  EXPECT_EQ(rd16(BirchImageAddr(kScroll1Map + 26 * 128 + 16 * 4)), 0x8800u + 'I');
  EXPECT_EQ(rd16(BirchImageAddr(kScroll1Map + 43 * 128 + 29 * 4)), 0x8800u + 'P');
}

TEST(BirchPalettes, StepsOnLongsOfTwoColours) {
  FreshBoard();
  const uint32_t at = Page(2);
  struct Case {
    uint32_t before, down, up;
  };
  // A step down subtracts from both halves of a long unless both are at 0,
  // so a half at 0 borrows from the other.
  for (const Case& c : {Case{0x3ABC0DEF, 0x2ABBFDEF, 0x4ABC1DEF}, Case{0x0ABC0DEF, 0x0ABC0DEF, 0x1ABC1DEF},
                        Case{0xF123F456, 0xE123E456, 0x01240456}}) {
    wr32(at, c.before);
    birch_palette_step_down_page(2);
    EXPECT_EQ(rd32(at), c.down) << std::hex << c.before;
    wr32(at, c.before);
    birch_palette_step_up_page(2);
    EXPECT_EQ(rd32(at), c.up) << std::hex << c.before;
  }
  wr32(at, 0xF123F456);
  birch_palette_clear_page(2);
  EXPECT_EQ(rd32(at), 0x01230456u);
}

// Starts task body `entry` of the routine table in slot 13 through its task
// entry.
void StartEntry(uint32_t entry, uint32_t word = 0) {
  if (entry <= 14) birch_create(13, birch_routine_task_10, 2 * (entry - 10), word);
  else if (entry <= 35) birch_create(13, birch_routine_task_15, 2 * (entry - 15), word);
  else if (entry <= 37) birch_create(13, birch_routine_task_36, 2 * (entry - 36), word);
  else birch_create(13, birch_routine_task_41, 2 * (entry - 41), word);
}

// Runs task body `entry` and reports each frame's brightness of `colour`.
std::vector<uint32_t> Brightnesses(uint32_t entry, uint32_t colour, int frames) {
  std::vector<uint32_t> seen;
  RunKernel([&] { StartEntry(entry); }, frames, [&](int) { seen.push_back(Brightness(colour)); });
  return seen;
}

TEST(BirchPalettes, Entry29PulsesBetween15And6) {
  FreshBoard();
  const std::vector<uint32_t> seen = Brightnesses(29, Page(1) + 32, 140);
  // A level a step of two frames: 15 down to 6, 6 again and up, 15 again
  // and down; every third turn at the top rests 30 frames more.
  std::vector<uint32_t> levels;
  for (size_t i = 1; i < seen.size(); i += 2) levels.push_back(seen[i]);
  const std::vector<uint32_t> want = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 14};
  ASSERT_GE(levels.size(), want.size());
  EXPECT_EQ(std::vector<uint32_t>(levels.begin(), levels.begin() + long(want.size())), want);
  EXPECT_EQ(Brightness(Page(1) + 64), 0u);  // the next palette is left alone
}

TEST(BirchPalettes, Entry13DimsToEightOnlyFromNineUp) {
  for (uint32_t start : {8u, 9u, 12u}) {
    FreshBoard();
    wr16(Page(0), start << 12 | 0x123);
    wr16(Page(2) + 10, start << 12 | 0x456);
    wr8(A5(kFadeBusy), 1);
    const std::vector<uint32_t> seen = Brightnesses(13, Page(0), 12);
    EXPECT_EQ(seen.back(), start <= 8 ? start : 8u) << start;
    EXPECT_EQ(Brightness(Page(2) + 10), start <= 8 ? start : 8u) << start;
    EXPECT_EQ(rd8(A5(kFadeBusy)), 1) << start;  // entry 13 leaves the flag
  }
}

// Entry 43 fades in palette d2 of page 0, 32 bytes a palette: the game
// passes values up to 255, which reach past palette page 5 but stay inside
// the image (its last byte is 0x2E000 short of the image's end).
TEST(BirchPalettes, Entry43ReachesPastPageFiveButStaysInTheImage) {
  FreshBoard();
  const uint32_t palette = BirchImageAddr(kPalette + 255 * 32);
  ASSERT_GT(palette, Page(5) + 0x400);
  for (uint32_t i = 0; i < 16; ++i) wr16(palette + 2 * i, 0x0123);
  ASSERT_LE(palette + 32, BirchImageAddr(kImageBytes));
  wr32(palette + 32, 0x12345678);  // what follows is left alone
  wr8(A5(kFadeBusy), 1);
  RunKernel([] { StartEntry(43, 255); }, 34);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(rd16(palette + 2 * i), 0xF123u) << i;
  EXPECT_EQ(rd32(palette + 32), 0x12345678u);
  EXPECT_EQ(rd8(A5(kFadeBusy)), 0);
}

TEST(BirchPalettes, FadesStepFifteenTimesAndClearTheBusyFlag) {
  struct Case {
    uint32_t entry, start, end;
    int frames;  // until the busy flag is clear
  };
  // Fade in: cleared, 15 steps with a sleep before each and one after;
  // fade out: 15 steps each followed by its sleep.
  for (const Case& c : {Case{15, 15, 15, 32}, Case{16, 15, 0, 30}, Case{27, 7, 15, 16}, Case{28, 15, 0, 15}}) {
    FreshBoard();
    for (uint32_t p = 0; p < 4; ++p) wr16(Page(p), c.start << 12 | 0x321);
    wr8(A5(kFadeBusy), 1);
    int cleared = -1;
    RunKernel([&] { StartEntry(c.entry); }, 40, [&](int frame) {
      if (cleared < 0 && rd8(A5(kFadeBusy)) == 0) cleared = frame;
    });
    // The task starts after the first frame's work and clears the flag in
    // the frame its last sleep ends; the next frame's end sees it.
    EXPECT_EQ(cleared, c.frames + 2) << c.entry;
    for (uint32_t p = 0; p < 4; ++p) EXPECT_EQ(Brightness(Page(p)), c.end) << c.entry << " page " << p;
    EXPECT_EQ(birch_task_slot(13).state, kBirchTaskFree);
  }
}

}  // namespace
