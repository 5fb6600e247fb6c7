// The type-81 crawler's numbers: its walk and pause rows and the keep-off
// by the rank, whose sum with 112 is where it stops short of the player
// (80 at rank 120).
#include <gtest/gtest.h>

#include "titles/cedar/data/crawler81_data.h"

namespace {

namespace cc = cedar_crawler81;

TEST(Crawler81Data, TheWalkPauseAndKeepOffTablesHoldTheGamesNumbers) {
  const uint8_t walk[4][16] = {{180, 180, 120, 180, 120, 240, 120, 180, 180, 120, 240, 120, 120, 180, 120, 180},
                               {60, 120, 180, 180, 120, 60, 120, 180, 180, 120, 60, 180, 120, 180, 120, 60},
                               {60, 240, 240, 60, 120, 60, 60, 240, 240, 60, 60, 120, 60, 240, 240, 60},
                               {60, 180, 240, 60, 240, 60, 240, 60, 240, 240, 60, 60, 240, 180, 240, 60}};
  const uint8_t pause[2][16] = {{42, 72, 72, 72, 102, 42, 72, 72, 72, 102, 42, 72, 42, 42, 42, 42},
                                {42, 102, 102, 72, 72, 42, 102, 72, 72, 102, 42, 72, 72, 102, 102, 42}};
  const int16_t keep[16] = {16, 16, 16, 16, 0, 0, 0, 0, 0, 0, -16, -16, -16, -16, -32, -32};
  for (int k = 0; k < 16; ++k) {
    for (int r = 0; r < 4; ++r) EXPECT_EQ(cc::cedar_t81_walk_time[r][k], walk[r][k]) << r << " " << k;
    for (int r = 0; r < 2; ++r) EXPECT_EQ(cc::cedar_t81_pause_time[r][k], pause[r][k]) << r << " " << k;
    EXPECT_EQ(cc::cedar_t81_keep_off[k], keep[k]);
  }
  EXPECT_EQ(cc::kKeepOffBase + cc::cedar_t81_keep_off[120 >> 3], 80);
  EXPECT_EQ(cc::kKeepOffBase + cc::cedar_t81_keep_off[0], 128);
}

}  // namespace
