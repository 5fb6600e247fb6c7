// The start task on the scheduler: what it writes (the video bases, the
// cleared tables, the settings record and the top score, the switches'
// words and pointers, the display words, the first plane's screen, the
// flag bits), its frames of sleep, and which task 1 it makes by the
// switches.
#include <gtest/gtest.h>

#include <cstring>

#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/flow/services.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

struct Outcome {
  int created_at = -1;  // the frame task 1 was made
  uint32_t entry = 0;
};

// Runs task 0 until it makes task 1 (the frame after), or until frame
// `stop` (the game flow's task, which would load the attract loop's
// pictures, is then not made).
Outcome Boot(uint8_t switch1, uint8_t switch2, uint8_t start_history, int stop = 200, const uint8_t* ranking = nullptr) {
  cedartest::ResetMachine();
  Outcome out;
  cedartest::SchedulerRun run(200);
  run.before = [&] {
    if (ranking != nullptr) std::memcpy(cedar_ranking_image, ranking, kCedarRecordBytes);
    cedar_setting_switch(1) = switch1;
    cedar_setting_switch(2) = switch2;
    wr8(cedar_wram(kWrStartHistory), start_history);
    for (uint32_t at = 0x10000; at < 0x11000; at += 2) wr16(cedar_wram(at), 0xaaaa);
    for (uint32_t at = 0; at < kCedarPlaneBytes; at += 4) wr16(cedar_image_addr(kCedarPlane1 + at), 0x1234);
    wr16(cedar_wram(kWrScroll1X), 7);
  };
  run.at_frame = [&](int frame) {
    if (out.created_at < 0 && rd32(cedar_task_slot(1) + kSlotEntry) != 0) {
      out.created_at = frame;
      out.entry = rd32(cedar_task_slot(1) + kSlotEntry);
    }
    if (frame == stop || out.created_at >= 0) cedar_scheduler_state = 2;
  };
  EXPECT_EQ(cedartest::RunScheduler({{0, cedar_boot_task}}, run), 0);
  return out;
}

// The first plane's cell code at (x, y).
uint32_t Plane1Cell(uint32_t x, uint32_t y) {
  return rd16(cedar_image_addr(kCedarPlane1 + (x & 0x100) * 32 + (x & 0xf8) / 2 + (y & 0x1f8) * 16));
}

TEST(BootTask, WithTheSwitchesOffItSetsUpTheGameRecordAndTheDisplay) {
  // A ranking whose best score's pointer names the third score.
  uint8_t ranking[kCedarRecordBytes];
  for (size_t k = 0; k < kCedarRecordBytes; ++k) ranking[k] = uint8_t(k);
  const uint32_t third = cedar_wram(kCedarRecordScoreLow + 8);
  std::memcpy(ranking + kCedarRecordScorePointers, &third, 4);
  // Its last two frames' sleep begun: everything but task 1 is done.
  uint8_t kept[kCedarRecordBytes];
  std::memcpy(kept, cedar_ranking_image, sizeof kept);
  const Outcome o = Boot(0xff, 0xff, 0, 63, ranking);
  std::memcpy(cedar_ranking_image, kept, sizeof kept);
  EXPECT_EQ(std::memcmp(cedar_image() + kCedarWorkRam + kWrRecordBlock, ranking, kCedarRecordBytes), 0);
  const uint8_t top[4] = {80, 81, 82, 83};
  EXPECT_EQ(std::memcmp(cedar_image() + kCedarWorkRam + kCedarTopScore, top, 4), 0);

  // 60 frames after the palettes, one after each display word, then two
  // more before the game flow's task.
  EXPECT_EQ(o.created_at, -1);
  const uint16_t bases[4] = {0x1d00, 0x1e80, 0x1ec0, 0x1f00};
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(rd16(cedar_io(kIoSpriteBase + 2 * k)), bases[k]);
  EXPECT_EQ(rd16(cedar_wram(kWrSpriteBase)), 0x1d00u);
  for (uint32_t at = 0x10000; at < 0x11000; at += 2) ASSERT_EQ(rd16(cedar_wram(at)), 0u) << std::hex << at;
  EXPECT_EQ(rd16(cedar_game_record(0x60)), 0u);
  EXPECT_EQ(rd16(cedar_wram(kWrSecondDisplay)), 0x400eu);
  EXPECT_EQ(rd8(cedar_game_record(0x66)), 3u);
  // Switch byte 1 all off: the extra lives' first sub-table (3, 6, 7).
  const uint32_t sub = rd32(cedar_game_record(kGrExtraLifeEntry));
  EXPECT_EQ(rd16(sub), 3u);
  EXPECT_EQ(rd16(sub + 2), 6u);
  EXPECT_EQ(rd16(sub + 4), 7u);
  EXPECT_EQ(rd16(cedar_wram(kWrScroll1X)), 0u);
  EXPECT_EQ(rd16(cedar_wram(kWrLayerControl)), 0x5502u);
  // The first plane's screen from (0, 64): 16 rows of 24 cells cleared;
  // the rows above it kept.
  EXPECT_EQ(Plane1Cell(0, 64), 0x5000u);
  EXPECT_EQ(Plane1Cell(184, 64 + 15 * 8), 0x5000u);
  EXPECT_EQ(Plane1Cell(0, 56), 0x1234u);
  EXPECT_EQ(rd8(cedar_wram(kWrSysFlags)) & 12u, 12u);
}

TEST(BootTask, TheSwitchesPickTheFlipTheSubTableAndTheTestTask) {
  const struct {
    const char* what;
    uint8_t switch1, switch2, history;
    uint16_t flip, display;
    uint8_t value66, first_extra;
  } cases[] = {
      {"bit 4 of switch byte 2 on: flipped", 0xff, 0xef, 4, 0x8000, 0xc00e, 3, 3},
      {"switch byte 2's low bits pick +0x66", 0xff, 0xfd, 4, 0, 0x400e, 5, 3},
      {"switch byte 1's bits 4-5 pick the last sub-table", 0xcf, 0xff, 4, 0, 0x400e, 3, 4},
      {"bit 7 of switch byte 2 on (the frame sleeps take 6)", 0xff, 0x7f, 0, 0, 0x400e, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Bit 2 of +0xb63e or switch byte 2's bit 7 on: the empty test task.
    const Outcome o = Boot(c.switch1, c.switch2, c.history);
    EXPECT_EQ(rd16(cedar_game_record(0x60)), c.flip);
    EXPECT_EQ(rd16(cedar_wram(kWrSecondDisplay)), c.display);
    EXPECT_EQ(rd8(cedar_game_record(0x66)), c.value66);
    EXPECT_EQ(rd16(rd32(cedar_game_record(kGrExtraLifeEntry))), c.first_extra);
    EXPECT_EQ(o.entry, cedar_routine_addr(cedar_empty_task));
    // Without the two frames' wait.
    EXPECT_EQ(o.created_at, (c.switch2 & 0x80) != 0 ? 62 : 72);
    EXPECT_EQ(rd8(cedar_task_slot(0) + kSlotState), 0u) << "task 0 ended";
  }
}

}  // namespace
