// DAMSON's build of the display layer.
#include <vector>

#include <gtest/gtest.h>

#include "portlayer/damson_display.h"

namespace {

// Works out CLUT ids from x, y positions, then loads 256 colours and reads them back by id.
TEST(DamsonClut, IdsAndLoads) {
  EXPECT_EQ(gpu_get_clut_x64(0, 490), 0);
  EXPECT_EQ(gpu_get_clut_x64(16, 490), 1);
  EXPECT_EQ(gpu_get_clut_x64(0, 491), 16);
  // Sixteen ids to a row from y 490: (505 - 490) x 16 + 240 / 16 = 255.
  EXPECT_EQ(gpu_get_clut_x64(240, 505), 255);
  EXPECT_EQ(gpu_get_clut_x64(0, 489), -16);

  std::vector<uint16_t> colours(256);
  for (int i = 0; i < 256; ++i) colours[size_t(i)] = uint16_t(i == 0 ? 0 : 0x100 + i);
  EXPECT_EQ(gpu_load_clut_x64(colours.data(), 0, 504), 224);
  EXPECT_EQ(gpu_clut_colours_x64(224)[0], 0) << "transparent stays 0";
  // A nonzero colour gains bit 15 on loading: 0x0101 becomes 0x8101.
  EXPECT_EQ(gpu_clut_colours_x64(224)[1], 0x8101);
  // Entry 255 = 15 x 16 + 15, so it lands in id 224 + 15.
  EXPECT_EQ(gpu_clut_colours_x64(239)[15], 0x81FF);

  // Ids that would leave 0-255 write nothing.
  std::vector<uint16_t> white(256, 0x7FFF);
  for (auto [x, y] : {std::pair{0, 489}, {16, 504}, {0, 506}, {0, 100}}) {
    gpu_load_clut_x64(white.data(), x, y);
  }
  EXPECT_EQ(gpu_clut_colours_x64(224)[1], 0x8101);
  EXPECT_EQ(gpu_clut_colours_x64(0)[0], 0);
  EXPECT_EQ(gpu_clut_colours_x64(256), nullptr);
}

}  // namespace
