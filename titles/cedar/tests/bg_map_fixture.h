// A fixture of the background tests: the pools built, a cleared map
// (layer 1's tile RAM) and a small shape table, with cells and floors set
// by the test.
#pragma once

#include <cstring>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace cedartest {

// Shapes of the tests: 1 solid, 2 its lower half (0xF0 in every strip),
// 3 solid from row 2 of each half (0xFC), 4 empty strips, 5 the lower
// half of the cell (bytes 4-7 solid), 6 its two lowest rows.
alignas(4) inline const uint8_t kShapes[6 * 8] = {
    255,  255,  255,  255,  255,  255,  255,  255,  0xf0, 0xf0, 0xf0, 0xf0, 0xf0, 0xf0, 0xf0, 0xf0, 0xfc, 0xfc, 0xfc, 0xfc,
    0xfc, 0xfc, 0xfc, 0xfc, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    255,  255,  255,  255,
    0,    0,    0,    0,    0xc0, 0xc0, 0xc0, 0xc0,
};
inline constexpr uint16_t kSolid = 1 << 10, kHalf = 2 << 10, kFromTwo = 3 << 10, kEmptyStrips = 4 << 10, kLowerCell = 5 << 10,
                   kLowTwo = 6 << 10;

class BgMap : public PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    std::memset(Mem(cedar_image_addr(kCedarPlane2)), 0, kCedarPlaneBytes);
    wr32(cedar_wram(kWrBgShapes), Addr(kShapes));
  }
  // The collision word of the cell holding (x, r); its graphics code.
  static void Cell(uint32_t x, uint32_t r, uint16_t word, uint16_t code = 0) {
    const uint32_t at = cedar_image_addr(kCedarPlane2 + (r & 0x300) * 16 + (r & 0xf0) / 4 + (x & 0x3f0) * 4);
    wr16(at, code);
    wr16(at + 2, word);
  }
  // A solid floor: cells solid from row `top` (a multiple of 16) down for
  // `cells`, in the columns x0..x1.
  static void Floor(uint32_t x0, uint32_t x1, uint32_t top, int cells = 2) {
    for (uint32_t x = x0; x <= x1; x += 16)
      for (int k = 0; k < cells; ++k) Cell(x, top + 16 * uint32_t(k), kSolid);
  }
};

}  // namespace cedartest
