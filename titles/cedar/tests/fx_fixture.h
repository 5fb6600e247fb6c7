// A fixture of the effect block types' tests: the machine with the pools
// built, the active player's record, a scroll position, the blocks
// cleared; blocks spawned as the scenes spawn them and frames run.
#pragma once

#include <gtest/gtest.h>

#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/fx_blocks.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace cedartest {

class FxFixture : public PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
    Scroll(0, 40);
    cedar_blocks_init();
  }
  static void Scroll(int16_t x, int16_t y) {
    wr16(cedar_wram(kWrCameraX + 2), uint16_t(x));
    wr16(cedar_wram(kWrCameraY + 2), uint16_t(y));
  }
  static uint32_t Spawn(uint8_t type, int16_t x = 0, int16_t y = 0, uint8_t variant = 0, uint8_t number = 0,
                        uint8_t active = 1) {
    cedar_block_alloc();
    if ((cedar_cpu.d0 & 0xffff) != 0) return 0;
    const uint32_t b = cedar_cpu.a4;
    wr8(b + kFxActive, active);
    wr8(b + kFxType, type);
    wr8(b + kFxVariant, variant);
    wr8(b + kFxPair, number);
    cedar_fx_set_x(b, x);
    cedar_fx_set_y(b, y);
    return b;
  }
  // One frame: the runner, the lists emptied after it as the sprite
  // builder empties them; the vertical-blank count on by one.
  static void Frame() {
    cedar_fx_lists_clear();
    cedar_fx_run_all();
    wr8(cedar_wram(kWrVblankCount), rd8(cedar_wram(kWrVblankCount)) + 1u);
  }
  static bool Listed(uint32_t b) {
    for (int k = 0; k < 4; ++k)
      for (uint32_t i = 0; i < cedar_fx_list_count(k); ++i)
        if (cedar_fx_list_block(k, i) == b) return true;
    return false;
  }
  static uint8_t State(uint32_t b) { return rd8(b + kFxState); }
  static uint8_t Sub(uint32_t b) { return rd8(b + kFxSub); }
  static bool Live(uint32_t b) { return rd8(b + kFxActive) != 0; }
};

}  // namespace cedartest
