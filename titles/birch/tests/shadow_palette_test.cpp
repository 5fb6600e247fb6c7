// The ground shadows of the placeholder data against the palettes the
// players load: the object table builder draws every shadow in palette 1,
// which is also the second character's body palette, so a shadow's colours
// must stay dark whichever of that character's look rows palette 1 holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "titles/birch/players/players.h"
#include "tools/birch_data/birch_data.h"

namespace {

bool Dark(uint16_t colour) { return (colour & 0xF) <= 3 && (colour >> 4 & 0xF) <= 3 && (colour >> 8 & 0xF) <= 3; }

TEST(BirchShadowTiles, StayDarkInEveryRowPaletteOneHolds) {
  std::vector<birch_data::Page> pages(birch_data::kPages,
                                      birch_data::Page(size_t(birch_data::kPageSide) * birch_data::kPageSide, 15));
  birch_data::ProgramData program;
  birch_data::DrawSprites(pages, program);
  // The tile codes the object table builder writes for the shadows.
  for (uint32_t code : {0x1FE6u, 0x1FE7u, 0x1FE8u, 0x1FF8u, 0x1FB8u, 0x1FD8u, 0x35BDu, 0x35BEu, 0x35BFu}) {
    const birch_data::Page& page = pages[code >> 8];
    const int x0 = int(code & 15) * 16, y0 = int(code & 0xF0);
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint8_t index = page[size_t(y0 + y) * birch_data::kPageSide + size_t(x0 + x)];
        if (index == 15) continue;  // clear
        ++drawn;
        ASSERT_TRUE(Dark(program.object_palette[16 + index])) << std::hex << code << ": index " << int(index);
        for (size_t look = 0; look < 5; ++look)
          ASSERT_TRUE(Dark(BirchLookPaletteTable[1][look][index]))
              << std::hex << code << ": index " << std::dec << int(index) << " in look " << look;
      }
    EXPECT_GT(drawn, 0) << std::hex << code;
  }
}

}  // namespace
