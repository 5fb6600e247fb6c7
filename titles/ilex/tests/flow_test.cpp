// ILEX's game flow: the boot mode.
#include <gtest/gtest.h>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;

class IlexFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
  }
};

TEST_F(IlexFlow, TheBootTakesFourFramesAndEndsInTheAttractOrTheServiceScreens) {
  for (const uint8_t test_switch : {0, 1}) {
    SCOPED_TRACE(int(test_switch));
    ilextest::ResetAll();
    ilex_wr8(kTestSwitch, test_switch);
    ilex_fill(kModeTimer, 12, 0x55);
    ilex_wr8(kModeStep, 0);
    for (int frame = 1; frame <= 3; ++frame) {
      ilex_boot_mode();
      EXPECT_EQ(ilex_rd8(kGameMode), 0) << frame;
    }
    // The palette request of the first frame is dropped again before a
    // palette frame serves it; the random register is seeded.
    EXPECT_EQ(ilex_rd8(kPaletteRequest), 0);
    EXPECT_EQ(ilex_rd8(kFormFlag), 0);
    EXPECT_EQ(ilex_rd8(kServiceBusy), 1);
    EXPECT_EQ(ilex_rd8(kRndHi), kIlexSeedHi);
    EXPECT_EQ(ilex_rd8(kRndLo), kIlexSeedLo);
    EXPECT_EQ(ilex_rd8(kSpriteList + 2), kHiddenSprite);
    ilex_boot_mode();
    EXPECT_EQ(ilex_rd8(kGameMode), test_switch != 0 ? 3 : 1);
    EXPECT_EQ(ilex_rd8(kServiceBusy), 0);
    for (uint32_t a = kModeTimer; a < kTestSwitch; ++a) EXPECT_EQ(ilex_rd8(a), 0) << a;
  }
}

}  // namespace
