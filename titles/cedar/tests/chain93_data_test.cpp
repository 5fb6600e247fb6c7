// Stage 5's chain creature's numbers against the game's: the members'
// delays and kinds, lags, boxes, the two speed circles, the facing's
// animations, the head's first slots, the forks' records and the flight
// paths read entry by entry (each path's length, its first and last
// waypoints and how it ends).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/cedar/data/chain93_data.h"
#include "titles/cedar/enemies/chain93.h"
#include "titles/cedar/machine/machine.h"

namespace {

namespace cc = cedar_chain93;

// Words lie low byte first and are put together byte by byte, so `at` may be odd, as it can be
// after a one-byte end: 0x50, 0x0E reads as 0x0E50 = 3664.
uint16_t W(uint32_t at) { return uint16_t(cc::cedar_chain_paths[at] | cc::cedar_chain_paths[at + 1] << 8); }

TEST(CedarChain93Data, MembersLagsBoxesCirclesAndSlots) {
  const uint8_t delay[10] = {0, 14, 22, 30, 38, 46, 54, 62, 70, 78}, kind[10] = {0, 1, 1, 1, 1, 1, 1, 1, 2, 3};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(cc::cedar_chain_member_table[k].delay, delay[k]) << k;
    EXPECT_EQ(cc::cedar_chain_member_table[k].kind, kind[k]) << k;
  }
  // Lags are byte offsets into a trail of two-byte words, which is why 16 means eight frames and
  // 14 means seven.
  EXPECT_EQ(cc::cedar_chain_lag_by_kind[0], 0u);
  EXPECT_EQ(cc::cedar_chain_lag_by_kind[1], 16u) << "eight frames back";
  EXPECT_EQ(cc::cedar_chain_lag_by_kind[2], 14u) << "seven";
  EXPECT_EQ(cc::cedar_chain_lag_by_kind[3], 14u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(cc::cedar_chain_box_by_kind[k][0], 182 + k);
    EXPECT_EQ(cc::cedar_chain_box_by_kind[k][1], 124 + k);
  }
  // A quarter of each speed circle, directions 0 to 8 of 32, with peaks 563 and 256; T folds the
  // other directions onto it.
  const int16_t t[2][9] = {{0, 109, 215, 312, 398, 467, 519, 551, 563}, {0, 49, 97, 142, 180, 212, 236, 250, 256}};
  // Directions wrap at 32, the second half is the first negated, and each half mirrors about its
  // middle. T(0, 13) takes entry 16 - 13 = 3 and gives 312; T(0, 20) takes entry 4 negated and
  // gives -398.
  auto T = [&](int c, int j) {
    j &= 31;
    const int sign = j >= 16 ? -1 : 1;
    j &= 15;
    return sign * t[c][j <= 8 ? j : 16 - j];
  };
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 32; ++i) {
      EXPECT_EQ(cc::cedar_chain_speeds[size_t(c)][size_t(i)][0], T(c, i)) << c << " " << i;
      // The y speed is the x curve a quarter turn (8 directions) ahead: direction 2 has x = T(0,
      // 2) = 215 and y = T(0, 10) = 519.
      EXPECT_EQ(cc::cedar_chain_speeds[size_t(c)][size_t(i)][1], T(c, i + 8)) << c << " " << i;
    }
  }
  // Entry k is (k + 1) / 2 with 8 wrapped to 0, so every animation covers two neighbouring indices
  // and index 15 shares animation 0 with index 0.
  const uint8_t dirs[16] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(cc::cedar_chain_anim_dir[k], dirs[k]);
  const uint8_t slots[14] = {11, 10, 1, 11, 3, 10, 11, 5, 11, 11, 1, 6, 11, 5};
  for (int k = 0; k < 14; ++k) EXPECT_EQ(cc::cedar_chain_head_slots[k], slots[k]);
}

TEST(CedarChain93Data, TheHeadsAndTailsDirectionAnimations) {
  const uint8_t attr[8] = {0x60, 0x60, 0x60, 0x50, 0x50, 0x90, 0xA0, 0xA0};
  // Patterns repeat four directions on, so among the bytes checked here the attribute is what
  // tells direction d from d + 4.
  const uint8_t head[8][2] = {{2, 3}, {4, 5}, {6, 7}, {4, 5}, {2, 3}, {4, 5}, {6, 7}, {4, 5}};
  const uint8_t tail[8] = {1, 2, 3, 2, 1, 2, 3, 2};
  for (int d = 0; d < 8; ++d) {
    SCOPED_TRACE(d);
    // A head record is two four-byte frames, then a control entry at 8 marked by bit 7, whose
    // signed 32-bit jump counts from the entry's own start: 8 - 8 = 0. The tail has one frame, so
    // its entry sits at 4 and jumps by -4. The top byte is made unsigned before its shift because
    // a set bit 7 would not fit an int.
    const uint8_t* h = cc::cedar_chain_head_anims[d];
    EXPECT_EQ(h[0], 6u);
    EXPECT_EQ(h[1], head[d][0]);
    EXPECT_EQ(h[2], attr[d]);
    EXPECT_EQ(h[4], 6u);
    EXPECT_EQ(h[5], head[d][1]);
    EXPECT_EQ(h[6], attr[d]);
    EXPECT_NE(h[8] & 0x80, 0);
    EXPECT_EQ(int32_t(h[10] | h[11] << 8 | h[12] << 16 | uint32_t(h[13]) << 24), -8) << "back to the first";
    const uint8_t* t = cc::cedar_chain_tail_anims[d];
    EXPECT_EQ(t[0], 6u);
    EXPECT_EQ(t[1], tail[d]);
    EXPECT_EQ(t[2], attr[d]);
    EXPECT_EQ(int32_t(t[6] | t[7] << 8 | t[8] << 16 | uint32_t(t[9]) << 24), -4) << "the same frame";
  }
}

// A path as the table writes it: "steps: x, y", "claim", "fork k", "end".
std::vector<std::string> Read(uint32_t at) {
  std::vector<std::string> out;
  // Bounds the walk, so a path that lost its end fails the test instead of running on; the longest
  // expected path has 24 entries.
  for (int guard = 0; guard < 64; ++guard) {
    const uint8_t first = cc::cedar_chain_paths[at];
    // The end must be tested before bit 7, since 255 has that bit set too.
    if (first == 255) {
      out.push_back("end");
      return out;
    }
    if (first & 0x80) {
      // The number is 32 bits, low word first. A claim (0) lets the path go on at the next entry;
      // a fork closes the list, because the flight continues on one of that fork's two paths.
      const uint32_t n = W(at + 2) | uint32_t(W(at + 4)) << 16;
      out.push_back(n == 0 ? "claim" : "fork " + std::to_string(n));
      if (n != 0) return out;
    } else {
      EXPECT_EQ(cc::cedar_chain_paths[at + 1], 0u) << "circle 0 everywhere";
      out.push_back(std::to_string(first) + ": " + std::to_string(W(at + 2)) + ", " + std::to_string(W(at + 4)));
    }
    at += 6;
  }
  ADD_FAILURE() << "no end";
  return out;
}

TEST(CedarChain93Data, EveryPathByItsLengthFirstAndLastEntriesAndItsEnd) {
  struct Case {
    // `entries` counts everything Read returns, claims and the closing end or fork included.
    const char* name;
    size_t entries;
    const char *first, *before_last, *last;
  } const starts[14] = {
      {"start 0", 11, "8: 3536, 96", "16: 3776, 208", "fork 1"},
      {"start 1", 10, "14: 3584, 120", "14: 3648, 216", "fork 2"},
      {"start 2", 14, "17: 3664, 152", "18: 3616, 104", "end"},
      {"start 3", 9, "16: 3648, 152", "16: 3776, 212", "fork 3"},
      {"start 4", 6, "24: 3760, 160", "8: 3744, 220", "fork 4"},
      {"start 5", 3, "16: 3728, 176", "12: 3734, 200", "fork 5"},
      {"start 6", 18, "8: 3760, 146", "8: 3936, 120", "end"},
      {"start 7", 13, "16: 3840, 152", "16: 3744, 152", "end"},
      {"start 8", 13, "18: 3816, 176", "8: 3936, 120", "end"},
      {"start 9", 15, "8: 3888, 144", "4: 3936, 120", "end"},
      {"start 10", 24, "16: 3936, 144", "12: 3616, 112", "end"},
      {"start 11", 7, "14: 3968, 124", "16: 3976, 216", "fork 7"},
      {"start 12", 14, "14: 3936, 128", "6: 3936, 120", "end"},
      {"start 13", 19, "16: 4008, 112", "8: 3756, 144", "end"},
  };
  for (int n = 0; n < 14; ++n) {
    SCOPED_TRACE(starts[n].name);
    // The table opens with a word per start giving its path's offset from the table's own
    // beginning; start 5's lies at byte 10.
    const std::vector<std::string> p = Read(W(2u * n));
    // Has to stop the test on a mismatch: with fewer than two entries, size() - 2 below would
    // index outside the list.
    ASSERT_EQ(p.size(), starts[n].entries);
    EXPECT_EQ(p.front(), starts[n].first);
    EXPECT_EQ(p[p.size() - 2], starts[n].before_last);
    EXPECT_EQ(p.back(), starts[n].last);
  }
  // A `last` is the waypoint before the end, or the fork itself where the path runs into another
  // one. Forks 6, 8 and 9 are met that way: 5 leads to 6, and 7 to 9 or 8.
  struct Fork {
    uint8_t channel, slot;
    size_t taken_entries, other_entries;
    const char *taken_first, *taken_last, *other_first, *other_last;
  } const forks[9] = {
      {3, 4, 5, 13, "10: 3784, 192", "24: 3712, 130", "32: 3840, 208", "16: 3936, 120"},
      {1, 2, 5, 12, "claim", "16: 3648, 120", "23: 3688, 188", "10: 3896, 124"},
      {2, 4, 6, 11, "12: 3784, 192", "26: 3712, 132", "16: 3840, 212", "22: 3936, 112"},
      {4, 0, 9, 9, "16: 3712, 232", "30: 3552, 80", "16: 3712, 228", "20: 3680, 132"},
      {5, 7, 5, 11, "10: 3752, 208", "fork 6", "11: 3752, 216", "20: 3904, 128"},
      {5, 13, 14, 6, "12: 3904, 184", "16: 3992, 96", "13: 3880, 176", "10: 3808, 144"},
      {5, 9, 5, 4, "14: 3952, 216", "fork 9", "20: 3936, 228", "fork 8"},
      {5, 8, 6, 10, "14: 3808, 192", "8: 3840, 144", "12: 3800, 212", "12: 3776, 146"},
      {7, 12, 6, 5, "10: 3912, 160", "12: 3968, 112", "claim", "6: 3872, 136"},
  };
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k + 1);
    // Paths number forks from 1 and the records from 0, so "fork 5" is record 4: channel 5, slot
    // 7.
    const cc::ChainFork& f = cc::cedar_chain_forks[k];
    EXPECT_EQ(f.channel, forks[k].channel);
    EXPECT_EQ(f.slot, forks[k].slot);
    const std::vector<std::string> t = Read(f.taken), o = Read(f.other);
    ASSERT_EQ(t.size(), forks[k].taken_entries);
    ASSERT_EQ(o.size(), forks[k].other_entries);
    EXPECT_EQ(t.front(), forks[k].taken_first);
    EXPECT_EQ(o.front(), forks[k].other_first);
    EXPECT_EQ(t.back() == "end" ? t[t.size() - 2] : t.back(), forks[k].taken_last);
    EXPECT_EQ(o.back() == "end" ? o[o.size() - 2] : o.back(), forks[k].other_last);
  }
  // Paths are found by offset, so a byte added or lost in the middle would shift everything behind
  // it.
  EXPECT_EQ(sizeof cc::cedar_chain_paths, 1821u);
  EXPECT_EQ(cc::cedar_chain_paths[1820], 255u) << "the last path's end byte";
}

}  // namespace
