// Task 0, the program's first: the video bases, two cleared tables, the
// four palette groups, the settings and switches into the game record, the
// display, then task 1 (the game flow, or an empty task under the test
// switches) and its own end.
#include <cstring>

#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/flow/services.h"
#include "titles/cedar/graphics/palettes.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"

namespace {

constexpr uint16_t kVideoBases[4] = {0x1D00, 0x1E80, 0x1EC0, 0x1F00};
constexpr uint32_t kIoAfterBases = 0x30a, kIoTestWord = 0x322;
constexpr uint32_t kWrTable1 = 0x10000, kWrTable2 = 0x10800;
constexpr uint32_t kGrFlipBase = 0x60, kGrSwitchValue = 0x66;
constexpr uint8_t kSwitchTable[4] = {3, 4, 5, 6};
constexpr uint16_t kDisplayControl = 0x400E, kSetupFirst = 0x4000, kSetupSecond = 0x5502;
constexpr uint8_t kStartHistoryTestBit = 4;
constexpr uint32_t kFlowTask = 1;
// The four groups' first colours (ours): black, until the attract loop
// loads its own.
const uint16_t kStartPalettes[32 * 16] = {};

void SleepFrames(int n) {
  for (int k = 0; k < n; ++k) cedar_task_sleep_frame();
}

void ClearTable(uint32_t at) {
  cedar_cpu.a0 = cedar_wram(at);
  set_w(cedar_cpu.d1, 1023);
  cedar_clear_words();
}

}  // namespace

void cedar_empty_task() {}

void cedar_boot_task() {
  CedarCpuState& c = cedar_cpu;
  c.a7 = cedar_wram(kWrTask0Stack);
  for (uint32_t k = 0; k < 4; ++k) wr16(cedar_io(kIoSpriteBase + 2 * k), kVideoBases[k]);
  wr16(cedar_io(kIoAfterBases), 0);
  wr16(cedar_wram(kWrSpriteBase), kVideoBases[0]);
  ClearTable(kWrTable1);
  ClearTable(kWrTable2);
  c.a0 = Addr(kStartPalettes);
  c.d0 = 8;
  c.d1 = 0;
  cedar_pal_load_part1();
  cedar_pal_load_group2();
  cedar_pal_load_group3();
  cedar_pal_load_group0();
  cedar_task_sleep_60();
  std::memcpy(cedar_image() + kCedarWorkRam + kWrRecordBlock, cedar_ranking_image, kRecordBlockBytes);
  // Bytes 0x60-0x63 of the record are the best score's pointer: the top
  // score is the four bytes it points at (a pointer outside work RAM
  // leaves it 0).
  const uint32_t best = rd32(cedar_wram(kCedarBestScorePointer));
  if (best - cedar_wram(0) <= kCedarWorkRamBytes - 4) std::memmove(Mem(cedar_wram(kCedarTopScore)), Mem(best), 4);
  const uint32_t sw2 = ~uint32_t(cedar_setting_switch(2)) & 0xff;
  const uint16_t flip = (sw2 & 0x10) != 0 ? 0x8000 : 0;
  wr16(cedar_game_record(kGrFlipBase), flip);
  wr16(cedar_wram(kWrSecondDisplay), kDisplayControl | flip);
  c.d1 = sw2 & 0xf8 & 0x70;
  cedar_rank_settings_load();
  wr8(cedar_game_record(kGrSwitchValue), kSwitchTable[sw2 & 3]);
  const uint32_t k = (~uint32_t(cedar_setting_switch(1)) & 0x30) >> 4;
  wr32(cedar_game_record(kGrExtraLifeEntry), Addr(cedar_extra_life_settings) + cedar_extra_life_settings[k]);
  wr16(cedar_wram(kWrScroll1X), 0);
  wr16(cedar_wram(kWrScroll1Y), 0);
  wr16(cedar_wram(kWrLayerControl), kSetupFirst);
  SleepFrames(1);
  c.d0 = 0x400000;
  cedar_plane1_clear_screen();
  wr16(cedar_wram(kWrLayerControl), kSetupSecond);
  SleepFrames(1);
  c.d0 = 12;
  cedar_sysflags_set();
  const bool normal = (cedar_setting_switch(2) & 0x80) != 0 && (rd8(cedar_wram(kWrStartHistory)) & kStartHistoryTestBit) == 0;
  if (normal) {
    SleepFrames(2);
    set_w(c.d0, kFlowTask);
    c.a0 = cedar_routine_addr(cedar_attract_task);
  } else {
    wr16(cedar_io(kIoTestWord), 0);
    c.d1 = c.d2 = c.d3 = 0;
    set_w(c.d0, kFlowTask);
    c.a0 = cedar_routine_addr(cedar_empty_task);
  }
  cedar_task_create();
  cedar_task_exit();
}
