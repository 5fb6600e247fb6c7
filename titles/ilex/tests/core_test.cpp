// The work-RAM image (addresses wrap, 16-bit values big-endian), the bank
// switch, the pools' free-slot stacks and the game frame's eleven steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/tests/support.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/game_frame.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;

class IlexCore : public ::testing::Test {
 protected:
  void SetUp() override { ilextest::ResetAll(); }
};

TEST_F(IlexCore, ValuesAreBigEndianAndEveryAddressWraps) {
  ilex_wr16(0x1000, 0x1234);
  EXPECT_EQ(ilex_ram.image[0x1000], 0x12);
  EXPECT_EQ(ilex_ram.image[0x1001], 0x34);
  EXPECT_EQ(ilex_rd16(0x1000), 0x1234);
  // A 16-bit value at 0xFFFF takes its low byte from 0x0000.
  ilex_ram.image[0xFFFF] = 0xAB;
  ilex_ram.image[0x0000] = 0xCD;
  EXPECT_EQ(ilex_rd16(0xFFFF), 0xABCD);
  ilex_wr16(0xFFFF, 0x5678);
  EXPECT_EQ(ilex_ram.image[0xFFFF], 0x56);
  EXPECT_EQ(ilex_ram.image[0x0000], 0x78);
  // Addresses past 0xFFFF (from data) stay inside the image, and so do
  // fills and copies that cross the end.
  EXPECT_EQ(ilex_rd8(0x10000 + 0x1000), 0x12);
  ilex_fill(0xFFFE, 4, 0x11);
  EXPECT_EQ(ilex_ram.image[0xFFFE], 0x11);
  EXPECT_EQ(ilex_ram.image[0x0001], 0x11);
  EXPECT_EQ(ilex_ram.banks[0][0], 0);
}

TEST_F(IlexCore, TheBankSwitchCopiesABankOnceAndRefusesBanksAboveFour) {
  for (int n = 0; n < kIlexBanks; ++n) ilex_ram.banks[n][0] = uint8_t(0xB0 + n);
  SelectRomBank(2);
  EXPECT_EQ(ilex_rd8(kIlexWindow), 0xB2);
  EXPECT_EQ(ilex_port.current_bank, 2);
  // The current bank again copies nothing.
  ilex_wr8(kIlexWindow, 0x55);
  SelectRomBank(2);
  EXPECT_EQ(ilex_rd8(kIlexWindow), 0x55);
  // A bank from an image byte above 4: nothing copied, reported once.
  shelltest::Diagnostics diag;
  SelectRomBank(0xD9);
  SelectRomBank(200);
  EXPECT_EQ(ilex_rd8(kIlexWindow), 0x55);
  EXPECT_EQ(ilex_port.current_bank, 2);
  EXPECT_TRUE(diag.Contains("ROM bank 217"));
  EXPECT_FALSE(diag.Contains("ROM bank 200"));
}

TEST_F(IlexCore, StackFillsPutTheLastHandleOnTopAndTheHandleRule) {
  struct Case {
    const IlexPool& pool;
    uint32_t top, first_handle, last_handle;
    bool clears;
  };
  const Case cases[] = {
      {kIlexEnemyPool, 0x1480, 0x0890, 0x0FE0, true},
      {kIlexBlockPool, 0x14D0, 0x1010, 0x13B0, false},
      {kIlexMissilePool, 0x150C, 0x13D0, 0x1470, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pool.name);
    ilex_fill(c.pool.first, c.pool.records * c.pool.record_bytes, 0x77);
    ilex_pool_stack_fill(c.pool);
    EXPECT_EQ(ilex_rd8(c.pool.count), c.pool.records);
    EXPECT_EQ(ilex_rd16(c.pool.pointer), c.top);
    // The top entry is the last handle; the area's last entry the first.
    EXPECT_EQ(ilex_rd16(c.top), c.last_handle);
    EXPECT_EQ(ilex_rd16(c.pool.area_end() - 2), c.first_handle);
    const uint32_t last = c.pool.record(c.pool.records - 1);
    EXPECT_EQ(ilex_rd8(last + 3), c.clears ? 0 : 0x77);
    EXPECT_EQ(ilex_rd8(last + ilexobj::kType), c.clears ? 0 : 0x77);
    EXPECT_EQ(ilex_rd8(last + 6), 0x77);
  }
  // The stacks' areas lie end to end, up to the ranking block.
  EXPECT_EQ(kIlexEnemyPool.area_end(), kIlexBlockPool.area);
  EXPECT_EQ(kIlexBlockPool.area_end(), kIlexMissilePool.area);
  EXPECT_EQ(kIlexMissilePool.area_end(), kRanking);
  // A handle is its record + 16, and reaches h - 16 .. h + 31: a whole
  // 48-byte enemy record.
  EXPECT_EQ(kIlexEnemyPool.handle(1), 0x08C0u);
  EXPECT_EQ(ilex_record_of(0x08C0), 0x08B0u);
  EXPECT_EQ(kIlexHandleReachBefore + kIlexHandleReachAfter + 1, kIlexEnemyPool.record_bytes);
}

std::vector<std::string> g_steps;

TEST_F(IlexCore, TheGameFrameRunsItsElevenStepsInOrder) {
  ilex_set_frame_step_observer([](const char* step) { g_steps.push_back(step); });
  g_steps.clear();
  for (int n = 0; n < kIlexBanks; ++n) ilex_ram.banks[n][0] = uint8_t(0xB0 + n);
  ilex_port.switch_setting_a = 0x7F;
  ilex_port.switch_setting_b = 0xFF;
  struct Case {
    uint8_t mode;
    uint8_t frame_bank;
    uint8_t window;  // the bank in the window afterwards
  };
  // A game_mode of 4 or more runs no mode; the banks are still selected.
  for (const Case& c : {Case{4, 2, 0xB2}, Case{9, 4, 0xB4}, Case{0xFF, 0xD9, 0xB3}}) {
    ilex_wr8(kGameMode, c.mode);
    ilex_wr8(kFrameBank, c.frame_bank);
    ilex_wr8(kTextLayer, 0x41);
    ilex_game_frame();
    EXPECT_EQ(ilex_rd8(kGameMode), c.mode);
    EXPECT_EQ(ilex_rd8(kIlexWindow), c.window);
  }
  const std::vector<std::string> one = {"frame count", "palette",       "scroll", "inputs",    "switch write", "sound code",
                                        "coins",       "switch decode", "bank 3", "game mode", "frame bank"};
  ASSERT_EQ(g_steps.size(), 33u);
  EXPECT_EQ(std::vector<std::string>(g_steps.begin(), g_steps.begin() + 11), one);
  // The frame count wraps.
  ilex_wr16(kFrameCount, 0xFFFF);
  ilex_game_frame();
  EXPECT_EQ(ilex_rd16(kFrameCount), 0x0000);
  ilex_set_frame_step_observer(nullptr);
}

}  // namespace
