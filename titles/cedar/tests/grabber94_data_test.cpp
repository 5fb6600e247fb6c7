// The type-94 grabber's numbers: its wait and pattern rows, the rank's
// change, the shots' circles by the rank (their radius and their rule)
// and the start offsets whose neighbours share a word.
#include <gtest/gtest.h>

#include "titles/cedar/data/grabber94_data.h"

namespace {

namespace cg = cedar_grabber94;

TEST(Grabber94Data, TheWaitsPicksAndRankChangeHoldTheGamesNumbers) {
  const uint8_t wait[2][16] = {{60, 120, 60, 120, 60, 120, 60, 60, 60, 60, 120, 60, 120, 60, 120, 60},
                               {1, 60, 1, 60, 1, 60, 1, 120, 60, 1, 60, 1, 60, 1, 60, 120}};
  const uint8_t pick[2][16] = {{2, 4, 2, 4, 2, 4, 2, 2, 2, 2, 4, 2, 4, 2, 4, 2},
                               {0, 2, 0, 2, 0, 2, 0, 4, 2, 0, 2, 0, 2, 0, 2, 4}};
  const int8_t rank[16] = {60, 60, 60, 30, 30, 30, 0, 0, 0, 0, 0, -30, -30, -30, -30, -30};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 16; ++k) {
      EXPECT_EQ(cg::cedar_t94_wait[r][k], wait[r][k]);
      EXPECT_EQ(cg::cedar_t94_pattern_pick[r][k], pick[r][k]);
    }
  for (int k = 0; k < 16; ++k) EXPECT_EQ(cg::cedar_t94_wait_rank[k], rank[k]);
  // A wait is a byte sum: 1 + (-30) wraps to 227.
  EXPECT_EQ(uint8_t(cg::cedar_t94_wait[1][0] + cg::cedar_t94_wait_rank[15]), 227);
}

TEST(Grabber94Data, TheShotsCirclesGoByTheRankAndTheirRule) {
  struct Radius {
    int first, last;        // rank / 8
    int q[5];               // the quarter's values
  } const radii[] = {{0, 1, {0, 146, 271, 354, 384}},  {2, 4, {0, 166, 307, 401, 435}},
                     {5, 8, {0, 185, 343, 448, 486}},  {9, 12, {0, 205, 379, 495, 537}},
                     {13, 14, {0, 224, 415, 542, 588}}, {15, 15, {0, 252, 467, 610, 662}}};
  for (const Radius& k : radii) {
    const int* r = k.q;
    auto t = [r](int j) { return j <= 4 ? r[j] : j <= 8 ? r[8 - j] : j <= 12 ? -r[j - 8] : -r[16 - j]; };
    for (int rank = k.first; rank <= k.last; ++rank)
      for (int i = 0; i < 16; ++i)
        EXPECT_EQ(cg::cedar_t95_speeds[size_t(rank)][size_t(i)],
                  (CedarDirVector{int16_t(t(i)), int16_t(t((i + 4) % 16))}))
            << rank << " " << i;
  }
  EXPECT_EQ(cg::cedar_t95_speeds[0][0], (CedarDirVector{0, 384}));
  EXPECT_EQ(cg::cedar_t95_speeds[15][4], (CedarDirVector{662, 0}));
}

TEST(Grabber94Data, DirectionIndexITakesOffsetWordsIAndIPlusOne) {
  const int16_t words[17] = {-6, 22, -6, 22, -7, 18, -7, 13, -7, 13, -7, 13, 14, 23, 9, 19, 9};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(cg::cedar_t95_offset[i], words[i]);
  // Index 12 starts (14, 23); index 11's dy is index 12's dx.
  EXPECT_EQ(cg::cedar_t95_offset[12], 14);
  EXPECT_EQ(cg::cedar_t95_offset[13], 23);
}

}  // namespace
