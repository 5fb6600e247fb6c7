// Stage 5's boss arena's numbers against the game's: the arena state's
// places, the targets' spots and plans read through their offsets, the
// sparks' lists, the launchers' spots and the chain master's waits, rows,
// offsets and launch waits by the rank, the risers' waits, rows, spots,
// script starts and scripts read as the riser reads them, the speed
// circles by the rank, the arch's and the flat floor's heights and the
// bridge's palette and places.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/machine/machine.h"

namespace {

namespace ca = cedar_arena;

// Joins two table bytes, low byte first, at a byte offset, so the tables read the same whatever
// the host's own byte order. The bytes 0x02, 0x04 give 0x0402.
uint16_t W(const uint8_t* t, uint32_t at) { return uint16_t(t[at] | t[at + 1] << 8); }

// The addresses are pinned as plain numbers because the blocks touch one another. The triggers
// take one byte per launcher, so 14 of them from 0xD6A0 end at 0xD6AD and the arch zone's x starts
// on the next byte. One launcher more would put its trigger on that x.
TEST(CedarArenaData, TheArenaStateLiesAtItsPlaces) {
  EXPECT_EQ(kWrArenaPhase, 0xC6F4u);
  EXPECT_EQ(kWrArenaTargets, 0xC6F5u);
  EXPECT_EQ(kWrChainTokens, 0xD610u);
  EXPECT_EQ(kWrRiserTokens, 0xD611u);
  EXPECT_EQ(kWrLauncherClaims, 0xD692u);
  EXPECT_EQ(kWrLauncherTriggers, 0xD6A0u);
  EXPECT_EQ(kWrArchZoneX, 0xD6AEu);
  EXPECT_EQ(kWrArchZoneWidth, 0xD6B0u);
  EXPECT_EQ(kWrLauncherTriggers + ca::kLaunchers, kWrArchZoneX) << "the byte past the triggers";
}

// The plan table opens with five 16-bit offsets, counted from the table's own start, each leading
// to eight (ticks, sub-state) pairs. Sub-state 0 is shut and 2 is open, so variant 0's second
// pair, 90 and 2, holds the target open for 90 ticks.
TEST(CedarArenaData, TargetSpotsAndPlans) {
  const ca::Spot spots[5] = {{3624, 72}, {3704, 80}, {3784, 88}, {3880, 80}, {3960, 72}};
  const uint8_t plans[5][16] = {{0, 0, 90, 2, 150, 0, 90, 2, 90, 0, 45, 2, 45, 2, 1, 2},
                                {90, 0, 90, 2, 90, 0, 90, 2, 90, 0, 45, 2, 45, 2, 1, 2},
                                {30, 0, 90, 2, 120, 0, 90, 2, 150, 0, 45, 2, 45, 2, 1, 2},
                                {90, 0, 90, 2, 120, 0, 90, 2, 90, 0, 60, 2, 60, 2, 1, 2},
                                {60, 0, 90, 2, 90, 0, 90, 2, 120, 0, 45, 2, 45, 2, 1, 2}};
  for (int v = 0; v < 5; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(ca::cedar_arena_target_spots[v].x, spots[v].x);
    EXPECT_EQ(ca::cedar_arena_target_spots[v].y, spots[v].y);
    // Variant v's offset sits at byte 2 * v. The plan is reached through it and not by a fixed
    // stride, so the plans may move as long as the offsets move with them.
    const uint16_t at = W(ca::cedar_arena_target_plans, 2u * v);
    for (int b = 0; b < 16; ++b) EXPECT_EQ(ca::cedar_arena_target_plans[at + b], plans[v][b]) << b;
  }
  // The item shares its x with the middle target, spot 2, and lies 16 above it.
  EXPECT_EQ(ca::kItemX, 3784);
  EXPECT_EQ(ca::kItemY, 104);
}

// Sixteen 16-bit offsets come first, then lists of four (x, y) places of 4 bytes each. Bytes 0 and
// 2 of a list are its first place, bytes 12 and 14 its last; both ends are compared for each list,
// which catches an offset that is off by one place.
TEST(CedarArenaData, SparkListsOfFourPlaces) {
  const int16_t first[16][2] = {{3560, 76},  {3632, 96},  {3668, 116}, {3692, 84},  {3736, 108}, {3744, 76},
                                {3776, 108}, {3788, 140}, {3800, 88},  {3828, 136}, {3872, 84},  {3892, 136},
                                {3916, 100}, {3928, 76},  {3960, 100}, {3992, 100}};
  const int16_t last[16][2] = {{3604, 92},  {3640, 112}, {3660, 80},  {3676, 100}, {3692, 136}, {3704, 88},
                               {3712, 120}, {3736, 144}, {3824, 144}, {3836, 100}, {3824, 76},  {3864, 116},
                               {3892, 108}, {3936, 92},  {3976, 88},  {4020, 88}};
  for (int v = 0; v < 16; ++v) {
    const uint16_t at = W(ca::cedar_arena_spark_spots, 2u * v);
    EXPECT_EQ(int16_t(W(ca::cedar_arena_spark_spots, at)), first[v][0]) << v;
    EXPECT_EQ(int16_t(W(ca::cedar_arena_spark_spots, at + 2)), first[v][1]) << v;
    EXPECT_EQ(int16_t(W(ca::cedar_arena_spark_spots, at + 12)), last[v][0]) << v;
    EXPECT_EQ(int16_t(W(ca::cedar_arena_spark_spots, at + 14)), last[v][1]) << v;
  }
  // The inner places are sampled on list 9, whose offset is at byte 18 (2 * 9): +4 is the x of its
  // second place and +8 the x of its third.
  const uint16_t at9 = W(ca::cedar_arena_spark_spots, 18);
  EXPECT_EQ(int16_t(W(ca::cedar_arena_spark_spots, at9 + 4)), 3624);
  EXPECT_EQ(int16_t(W(ca::cedar_arena_spark_spots, at9 + 8)), 3912);
}

// Two indexes are taken from the rank. The pick waits change each 8 ranks and the launch waits
// each 16, and both masks drop bit 7, which keeps the indexes within 0 to 15 and 0 to 7.
TEST(CedarArenaData, LaunchersAndTheChainMastersNumbersByTheRank) {
  const int16_t xs[14] = {3552, 3616, 3648, 3680, 3712, 3744, 3776, 3808, 3840, 3872, 3904, 3936, 3968, 3992};
  const int16_t ys[14] = {80, 112, 120, 128, 136, 144, 148, 146, 144, 136, 128, 120, 112, 96};
  for (int n = 0; n < 14; ++n) {
    EXPECT_EQ(ca::cedar_launcher_spots[n].x, xs[n]) << n;
    EXPECT_EQ(ca::cedar_launcher_spots[n].y, ys[n]) << n;
    // The spots run strictly left to right, with no two launchers at one x.
    if (n > 0) {
      EXPECT_GT(ca::cedar_launcher_spots[n].x, ca::cedar_launcher_spots[n - 1].x);
    }
  }
  // The first wait is the pair's second value; the launch wait by the rank.
  struct Case {
    // Rank 40 gives pick index (40 & 0x78) >> 3 = 5 and launch index (40 & 0x70) >> 4 = 2, hence
    // the waits 90, 60 and 30. Rank 88 gives 11 and 5, hence 40, 10 and 60.
    int rank, first_wait, other_wait, launch;
  } const cases[] = {{40, 90, 60, 30}, {120, 40, 10, 80}, {0, 90, 60, 10}, {56, 60, 30, 40}, {88, 40, 10, 60}};
  for (const Case& c : cases) {
    EXPECT_EQ(ca::cedar_chain_pick_waits[(c.rank & 0x78) >> 3][1], c.first_wait) << c.rank;
    EXPECT_EQ(ca::cedar_chain_pick_waits[(c.rank & 0x78) >> 3][0], c.other_wait) << c.rank;
    EXPECT_EQ(ca::cedar_launch_waits[(c.rank & 0x70) >> 4], c.launch) << c.rank;
  }
  // A row is sixteen slots, and repeats set the odds: an even draw from row 1 would give 0 twelve
  // times in sixteen and 2 four times, while row 0 gives 2 from any slot.
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(ca::cedar_chain_pick_rows[0][k], 2u);
    EXPECT_EQ(ca::cedar_chain_pick_rows[1][k], k < 12 ? 0u : 2u);
  }
  EXPECT_EQ(ca::cedar_chain_pick_offsets[0], -192);
  EXPECT_EQ(ca::cedar_chain_pick_offsets[1], 32);
}

TEST(CedarArenaData, RiserWaitsRowsSpotsAndScriptStarts) {
  EXPECT_EQ(ca::cedar_riser_waits[0], 30u);
  EXPECT_EQ(ca::cedar_riser_waits[1], 60u);
  // How many slots of rows 0 and 1 hold 0 before the fours begin; rows 2 and 3 hold no 0 and are
  // written out below.
  const int zeros[2] = {4, 12};
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(ca::cedar_riser_pick_rows[0][k], k < zeros[0] ? 0u : 4u);
    EXPECT_EQ(ca::cedar_riser_pick_rows[1][k], k < zeros[1] ? 0u : 4u);
    EXPECT_EQ(ca::cedar_riser_pick_rows[2][k], k < 8 ? 2u : 4u);
    EXPECT_EQ(ca::cedar_riser_pick_rows[3][k], 4u);
  }
  EXPECT_EQ(ca::cedar_riser_pick_offsets[0], -192);
  EXPECT_EQ(ca::cedar_riser_pick_offsets[1], -32);
  EXPECT_EQ(ca::cedar_riser_pick_offsets[2], 32);
  const int16_t spots[10][2] = {{3568, 72}, {3616, 88}, {3696, 96}, {3728, 80}, {3776, 104},
                                {3808, 72}, {3864, 96}, {3904, 80}, {3952, 88}, {4000, 64}};
  // Four script starts per spot, as byte offsets into the riser scripts. Repeats weight the
  // choice: spot 3 has 54, 68, 78, 68, so the script at 68 fills two of its four slots.
  const uint16_t starts[10][4] = {{0, 6, 0, 6},       {16, 24, 16, 24},     {34, 44, 34, 44},   {54, 68, 78, 68},
                                  {92, 100, 92, 100}, {108, 118, 108, 118}, {130, 142, 152, 142},
                                  {164, 178, 164, 178}, {192, 202, 212, 202}, {222, 232, 222, 232}};
  // Ten different spots fill sixteen entries, 10 to 15 repeating 0 to 5, so that a 4-bit index
  // finds a spot without a range check. The starts must repeat in step: spot 13 is spot 3 again,
  // and its starts are entries 52 to 55.
  for (int s = 0; s < 16; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(ca::cedar_riser_spots[s].x, spots[s % 10][0]);
    EXPECT_EQ(ca::cedar_riser_spots[s].y, spots[s % 10][1]);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ca::cedar_riser_script_starts[4 * s + k], starts[s % 10][k]);
  }
}

// Each script as the riser reads it: its (direction, ticks) entries up to
// the control entry, which sets state 2 and sub-state 4.
TEST(CedarArenaData, RiserScriptsEndInTheJumpState) {
  // The first number of each row is the script's byte offset, and the rest are its pairs. With the
  // 4-byte control entry each script ends where the next begins: the one at 54 has five pairs, 10
  // + 4 bytes, and the next is at 68.
  const std::vector<std::vector<int>> scripts = {
      {0, 30, 60},
      {6, 2, 34, 0, 32, 2, 20},
      {16, 28, 40, 31, 36},
      {24, 4, 40, 2, 16, 0, 48},
      {34, 26, 32, 28, 40, 31, 48},
      {44, 1, 32, 0, 32, 31, 48},
      {54, 31, 32, 30, 36, 26, 16, 29, 26, 31, 48},
      {68, 0, 48, 1, 32, 0, 76},
      {78, 1, 32, 2, 36, 4, 42, 1, 50, 0, 20},
      {92, 30, 68, 0, 52},
      {100, 2, 68, 0, 56},
      {108, 31, 66, 30, 34, 0, 88},
      {118, 1, 66, 2, 24, 1, 32, 0, 52},
      {130, 30, 36, 28, 40, 30, 48, 0, 24},
      {142, 30, 36, 0, 64, 1, 28},
      {152, 4, 40, 3, 32, 0, 32, 31, 16},
      {164, 31, 32, 30, 36, 31, 32, 0, 32, 31, 16},
      {178, 0, 32, 2, 36, 4, 20, 0, 32, 31, 16},
      {192, 28, 82, 0, 32, 31, 16},
      {202, 31, 32, 0, 32, 31, 36},
      {212, 6, 30, 4, 40, 3, 20},
      {222, 2, 36, 0, 32, 30, 48},
      {232, 4, 40, 30, 36, 0, 16},
  };
  const uint8_t* t = ca::cedar_riser_scripts;
  for (const std::vector<int>& s : scripts) {
    SCOPED_TRACE(s[0]);
    uint32_t at = uint32_t(s[0]);
    for (size_t k = 1; k < s.size(); k += 2, at += 2) {
      EXPECT_EQ(t[at], s[k]);
      EXPECT_EQ(t[at + 1], s[k + 1]);
    }
    // The top bit tells a control entry from a direction, since the directions listed stay below
    // 32.
    EXPECT_NE(t[at] & 0x80, 0);
    EXPECT_NE(t[at + 1], 0);
    EXPECT_EQ(W(t, at + 2), 0x0402u) << "state 2 in the low byte, sub-state 4 in the high";
  }
  // The last script starts at 232 and takes three pairs and the control entry, 6 + 4 bytes, so
  // nothing follows it.
  EXPECT_EQ(sizeof ca::cedar_riser_scripts, 242u);
}

// Only a quarter of each circle is written out, nine values from 0 to the radius; the other
// entries follow by symmetry. The radius array serves the failure messages alone.
TEST(CedarArenaData, RiserSpeedCirclesByTheRank) {
  const int radius[5] = {25, 51, 76, 102, 153};
  const int16_t t[5][9] = {{0, 4, 9, 13, 17, 20, 23, 24, 25},
                           {0, 9, 19, 28, 36, 42, 47, 49, 51},
                           {0, 14, 29, 42, 53, 63, 70, 74, 76},
                           {0, 19, 38, 56, 72, 84, 94, 99, 102},
                           {0, 29, 58, 84, 108, 127, 141, 149, 153}};
  // A sine over 32 steps built from the quarter table: steps 16 to 31 are negative, and steps 9 to
  // 15 mirror 7 to 1. For circle 0, step 20 becomes step 4 with a minus sign, -17, and step 12
  // mirrors to step 4, 17.
  auto T = [&](int c, int j) {
    j &= 31;
    const int sign = j >= 16 ? -1 : 1;
    j &= 15;
    return sign * t[c][j <= 8 ? j : 16 - j];
  };
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 32; ++i) {
      EXPECT_EQ(ca::cedar_riser_speeds[size_t(c)][size_t(i)][0], T(c, i)) << radius[c] << " " << i;
      // The y speed is the same curve a quarter turn, 8 steps, ahead. Entry 24 of circle 0 is thus
      // x -25 and y 0, because 24 + 8 wraps to step 0.
      EXPECT_EQ(ca::cedar_riser_speeds[size_t(c)][size_t(i)][1], T(c, i + 8)) << radius[c] << " " << i;
    }
  }
  EXPECT_EQ(ca::cedar_riser_speeds[0][0][1], 25) << "entry 0 straight up";
  EXPECT_EQ(ca::cedar_riser_speeds[4][8][0], 153) << "entry 8 toward +x";
  const int by_index[16] = {25, 25, 25, 25, 51, 51, 51, 76, 76, 76, 76, 102, 102, 102, 153, 153};
  for (int k = 0; k < 16; ++k) {
    // The select table holds byte offsets, and one circle of 32 pairs of 16-bit speeds takes 128
    // bytes, so the division gives the circle's number.
    EXPECT_EQ(ca::cedar_riser_speeds[ca::cedar_riser_speed_select[k] / 128][0][1], by_index[k]) << k;
  }
  EXPECT_EQ(ca::cedar_riser_speeds[ca::cedar_riser_speed_select[(40 & 0x78) >> 3] / 128][0][1], 51) << "rank 40";
  EXPECT_EQ(ca::cedar_riser_speeds[ca::cedar_riser_speed_select[(120 & 0x78) >> 3] / 128][0][1], 153) << "rank 120";
}

// One height serves 8 pixels of the zone. At x 3776 the index is (3776 - 3520) / 8 = 32 and the
// height 160.
TEST(CedarArenaData, ArchAndFlatHeightsAndTheBridge) {
  const uint8_t arch[72] = {80,  84,  88,  92,  96,  100, 104, 108, 112, 116, 120, 124, 128, 130, 132, 134, 136, 138,
                            140, 142, 144, 146, 148, 150, 152, 153, 154, 155, 156, 157, 158, 159, 160, 160, 160, 160,
                            160, 159, 158, 157, 156, 155, 154, 153, 152, 150, 148, 146, 144, 142, 140, 138, 136, 134,
                            132, 130, 128, 124, 120, 116, 112, 108, 104, 100, 96,  92,  88,  84,  80,  80,  80,  80};
  for (int k = 0; k < 72; ++k) EXPECT_EQ(ca::cedar_arch_heights[k], arch[k]) << k;
  // The zone's right edge is itself read, at index 704 / 8 = 88, so the table needs 89 entries and
  // not 88.
  EXPECT_EQ(sizeof ca::cedar_flat_heights, 89u);
  for (uint8_t h : ca::cedar_flat_heights) EXPECT_EQ(h, 64u);
  EXPECT_EQ(ca::kArchX + ca::kArchWidth, 4080);
  EXPECT_EQ(ca::kArchWidth / 8, 70) << "the last index read";
  EXPECT_EQ(ca::kFlatWidth / 8, 88);
  const uint16_t palette[16] = {0xF111, 0xF078, 0xF09A, 0xF0BC, 0xF0DE, 0xFBEF, 0xFFFF, 0xF553,
                                0xF664, 0xF775, 0xF886, 0xF997, 0xFAA8, 0xFBB9, 0xFDDB, 0x0000};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(ca::cedar_bridge_palette[k], palette[k]) << k;
  for (int k = 0; k < 11; ++k) {
    // Both tables step by 64, so each block has the same 192 to slide: the last starts at 832 and
    // stops at 640.
    EXPECT_EQ(ca::cedar_bridge_start_x[k], 192 + 64 * k);
    EXPECT_EQ(ca::cedar_bridge_stop_x[k], 64 * k);
  }
}

}  // namespace
