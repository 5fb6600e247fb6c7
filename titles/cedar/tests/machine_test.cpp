// CEDAR's machine model: the register stack, the status word's stack
// switch, the program data's relocation and its check, the work-RAM reset.
#include <gtest/gtest.h>

#include <vector>

#include "platform/byte_order.h"
#include "shell/tests/support.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/program.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

using cedartest::Registers;

class CedarMachine : public ::testing::Test {
 protected:
  void SetUp() override { cedartest::ResetMachine(); }
};

TEST_F(CedarMachine, PushedRegistersReadBackIntactFromAStackOnlyTwoAligned) {
  const Registers values = cedartest::DistinctRegisters(3);
  cedartest::WriteRegisters(values);
  const uint32_t top = cedar_wram(0x1002);  // 2-aligned, not 4
  cedar_cpu.a7 = top;
  cedar_regs_push_all();
  EXPECT_EQ(cedar_cpu.a7, top - 14 * 4);
  // d0 went first, to the highest place, as two halves, low half first.
  EXPECT_EQ(rd16(top - 4), values[0] & 0xffff);
  EXPECT_EQ(rd16(top - 2), values[0] >> 16);
  EXPECT_EQ(rd32(cedar_cpu.a7), values[13]);  // a5 last, on top
  cedartest::WriteRegisters(cedartest::DistinctRegisters(9));
  cedar_cpu.a7 = top - 14 * 4;
  cedar_regs_pop_all();
  EXPECT_EQ(cedar_cpu.a7, top);
  Registers back = cedartest::ReadRegisters();
  back[14] = values[14];
  back[15] = values[15];
  EXPECT_EQ(back, values);
}

TEST_F(CedarMachine, TheStatusWordMovesA7BetweenTheStacksOnlyWhenBit13Changes) {
  struct Case {
    uint16_t from, to;
    uint32_t a7, ssp, usp;  // after
  };
  // Before every case: a7 100, ssp 200, usp 300.
  const Case cases[] = {
      {0x2000, 0x2700, 100, 200, 300},  // both supervisor: nothing moves
      {0x2700, 0x0000, 300, 100, 300},  // to user: a7 to the ssp holder, from the usp holder
      {0x0000, 0x2000, 200, 200, 100},  // to supervisor: a7 to the usp holder, from the ssp holder
      {0x0000, 0x0700, 100, 200, 300},  // both user
      {0xffff, 0x2700, 100, 200, 300},
  };
  for (const Case& c : cases) {
    cedar_cpu.sr = c.from;
    cedar_cpu.a7 = 100, cedar_cpu.ssp = 200, cedar_cpu.usp = 300;
    cedar_set_sr(c.to);
    EXPECT_EQ(cedar_cpu.sr, c.to);
    EXPECT_EQ(cedar_cpu.a7, c.a7) << std::hex << c.from << " to " << c.to;
    EXPECT_EQ(cedar_cpu.ssp, c.ssp) << std::hex << c.from << " to " << c.to;
    EXPECT_EQ(cedar_cpu.usp, c.usp) << std::hex << c.from << " to " << c.to;
  }
}

// ---- The program data --------------------------------------------------------------

uint32_t Le32(const std::vector<uint8_t>& d, uint32_t at) { return pf::Le32(&d[at]); }
void PutLe32(std::vector<uint8_t>& d, uint32_t at, uint32_t v) { pf::PutLe32(&d[at], v); }
uint32_t Start(int t) { return kCedarRomTableOffsets[t] - kCedarProgramData; }

// Every table with `n` entries: entry k's offset is `offsets[k]`.
std::vector<uint8_t> Tables(const std::vector<uint32_t>& offsets) {
  std::vector<uint8_t> d(kCedarProgramDataBytes, 0);
  for (int t = 0; t < kCedarRomTables; ++t) {
    d[Start(t) + 2] = uint8_t(offsets.size());
    for (size_t k = 0; k < offsets.size(); ++k) PutLe32(d, Start(t) + 4 + 4 * uint32_t(k), offsets[k]);
  }
  return d;
}

TEST_F(CedarMachine, RelocationTurnsOffsetsIntoItemAddressesButMinusOneInTheFourthTable) {
  std::vector<uint8_t> d = Tables({0, 12, 0xFFFFFFFFu});
  const uint32_t base = 0x10000000;
  cedar_rom_relocate(d.data(), base);
  for (int t = 0; t < kCedarRomTables; ++t) {
    const uint32_t items = base + Start(t) + 4 + 4 * 3;
    EXPECT_EQ(Le32(d, Start(t) + 4), items) << "table " << t;
    EXPECT_EQ(Le32(d, Start(t) + 8), items + 12) << "table " << t;
    const uint32_t last = Le32(d, Start(t) + 12);
    if (t == kCedarRomTableNoItem) EXPECT_EQ(last, 0xFFFFFFFFu);
    else EXPECT_EQ(last, items - 1) << "table " << t;  // relocated like any offset
  }
}

TEST_F(CedarMachine, TheCheckNamesTheTableAndEntryOfADamagedImage) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    const char* fault;  // null: the image is sound
    int table;
    int32_t entry;
  };
  std::vector<uint8_t> minus_one_in_table_3 = Tables({0});
  PutLe32(minus_one_in_table_3, Start(3) + 4, 0xFFFFFFFFu);
  std::vector<uint8_t> minus_one_in_table_5 = Tables({0, 4});
  PutLe32(minus_one_in_table_5, Start(5) + 8, 0xFFFFFFFFu);
  std::vector<uint8_t> long_count = Tables({0});
  long_count[Start(2) + 2] = 0xff, long_count[Start(2) + 3] = 0xff;
  std::vector<uint8_t> over_next_table = Tables({0});
  // Table 0's offsets may not reach table 1's header.
  const uint32_t room = (Start(1) - Start(0) - 4) / 4;
  over_next_table[Start(0) + 2] = uint8_t(room + 1), over_next_table[Start(0) + 3] = uint8_t((room + 1) >> 8);
  std::vector<uint8_t> item_at_end = Tables({0});
  PutLe32(item_at_end, Start(6) + 4, kCedarProgramDataBytes - Start(6) - 8);
  std::vector<uint8_t> item_inside = Tables({0});
  PutLe32(item_inside, Start(6) + 4, kCedarProgramDataBytes - Start(6) - 9);
  // An item is its unused word and a packed block: an empty block on the
  // image's last 4 bytes is sound; one that unpacks past its buffer (the A
  // banks' 1152 bytes) or whose stream ends with the image is not.
  std::vector<uint8_t> block_at_end = Tables({0});
  PutLe32(block_at_end, Start(6) + 4, kCedarProgramDataBytes - Start(6) - 16);
  std::vector<uint8_t> too_big = Tables({0});
  PutLe32(too_big, Start(6) + 8 + 4, 1153);
  std::vector<uint8_t> runs_out = Tables({0});
  PutLe32(runs_out, Start(6) + 4, kCedarProgramDataBytes - Start(6) - 16);
  PutLe32(runs_out, kCedarProgramDataBytes - 4, 2);
  const Case cases[] = {
      {"sound", Tables({0, 8}), nullptr, 0, 0},
      {"-1 in the fourth table", minus_one_in_table_3, nullptr, 0, 0},
      {"-1 elsewhere", minus_one_in_table_5, "past the program data", 5, 1},
      {"a count past the data", long_count, "count", 2, -1},
      {"a count over the next table", over_next_table, "count", 0, -1},
      {"an item at the end", item_at_end, "past the program data", 6, 0},
      {"an item on the last byte", item_inside, "past the program data", 6, 0},
      {"an empty block at the end", block_at_end, nullptr, 0, 0},
      {"a block larger than its buffer", too_big, "more than its buffer holds", 6, 0},
      {"a block whose stream runs out", runs_out, "ends early", 6, 0},
      {"a short image", std::vector<uint8_t>(Start(4) + 2, 0), "header", 4, -1},
  };
  for (const Case& c : cases) {
    int table = -9;
    int32_t entry = -9;
    const char* fault = cedar_rom_fault(c.data.data(), uint32_t(c.data.size()), &table, &entry);
    if (c.fault == nullptr) {
      EXPECT_EQ(fault, nullptr) << c.what << ": " << fault;
      continue;
    }
    ASSERT_NE(fault, nullptr) << c.what;
    EXPECT_NE(std::string(fault).find(c.fault), std::string::npos) << c.what << ": " << fault;
    EXPECT_EQ(table, c.table) << c.what;
    EXPECT_EQ(entry, c.entry) << c.what;
  }
}

// ---- The work-RAM reset ---------------------------------------------------------

TEST_F(CedarMachine, TheCoinRatesComeFromTheRateTableBySettingSwitchZero) {
  struct Case {
    uint32_t s;  // the switches, active high
    uint16_t rate1, rate2;
  };
  const Case cases[] = {
      {0x00, 0x0101, 0x0103}, {0x01, 0x0103, 0x0103}, {0x03, 0x0301, 0x0103}, {0x04, 0, 0x0103},
      {0x07, 6, 0x0103},      {0x08, 0x0101, 0x0106}, {0x10, 0x0101, 0x0301}, {0x18, 0x0101, 0},
      {0x20, 0x0101, 2},      {0x28, 0x0101, 4},      {0x30, 0x0101, 6},      {0x38, 0x0101, 0x0101},
      {0x3f, 6, 0x0101},      {0x02, 0x0106, 0x0103}, {0xc5, 2, 0x0103},  // bits above 5 are not read
  };
  for (const Case& c : cases) {
    wr16(cedar_io(kIoSetting0), ~c.s);
    cedar_apply_switches();
    EXPECT_EQ(rd16(cedar_wram(kWrCoinRate1)), c.rate1) << "s " << c.s;
    EXPECT_EQ(rd16(cedar_wram(kWrCoinRate2)), c.rate2) << "s " << c.s;
  }
}

TEST_F(CedarMachine, TheWorkRamResetTakesTheSwitchesAndCreatesTaskZero) {
  struct Case {
    uint8_t high, low;  // I/O 0x381 and 0x380, active low
    uint8_t mark;       // work RAM +0xd890
  };
  const Case cases[] = {
      {0xff, 0xc7, 1},  // 0x381 reads 0: 0x380 has bits 3-5
      {0xc7, 0xff, 1},
      {0x07, 0xff, 1},  // more bits than 3-5
      {0xf7, 0xc7, 0},  // 0x381 is not 0 and lacks bits 4 and 5
      {0xff, 0xff, 0},
      {0xff, 0xe7, 0},
  };
  for (const Case& c : cases) {
    shelltest::RunInKernel([&c] {
      cedartest::ResetMachine();
      cedar_task_semas_create();
      wr8(cedar_wram(0x1234), 0x55);
      wr8(cedar_io(kIoSwitchHigh), c.high);
      wr8(cedar_io(kIoSwitchLow), c.low);
      wr16(cedar_io(kIoSetting0), 0xffbf);
      cedar_cpu.sr = 0x2700;
      cedar_cpu.ssp = cedar_cpu.a7 = cedar_image_addr(kCedarInitialSsp);
      cedar_cpu.usp = cedar_image_addr(kCedarInitialUsp);
      cedar_work_ram_init();
      EXPECT_EQ(rd8(cedar_wram(0x1234)), 0);  // cleared
      EXPECT_EQ(rd8(cedar_wram(kWrSwitchMark)), c.mark) << std::hex << int(c.high) << " " << int(c.low);
      EXPECT_EQ(rd16(cedar_wram(kWrCoinRate1)), 0x0101);
      EXPECT_EQ(rd16(cedar_wram(kWrCoinRate2)), 0x0103);
      EXPECT_EQ(rd8(cedar_wram(kWrInitMark)), 0xff);
      EXPECT_EQ(rd8(cedar_task_slot(0) + kSlotState), kTaskCreated);
      EXPECT_EQ(rd32(cedar_task_slot(0) + kSlotEntry), cedar_routine_addr(cedar_boot_task));
      EXPECT_EQ(cedar_task_live_mask, 1u);
      EXPECT_GT(cedar_task_thread_ids[0], 0);
      EXPECT_EQ(cedar_cpu.sr, 0x2000);
      // The ring was emptied with code 240 in it.
      EXPECT_EQ(rd16(cedar_wram(kWrRingRead)), 0);
      EXPECT_EQ(rd16(cedar_wram(kWrRing)), 240);
      cedar_task_threads_end();
    });
  }
}

}  // namespace
