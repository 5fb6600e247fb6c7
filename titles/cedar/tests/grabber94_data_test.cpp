// The type-94 grabber's numbers: its wait and pattern rows, the rank's
// change, the shots' circles by the rank (their radius and their rule)
// and the start offsets whose neighbours share a word; the aim poses and
// every jump read from the scripts' own bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "titles/cedar/data/grabber94_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/objects/script.h"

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

// The entries' starts of a script walked from its first byte over `length`
// bytes, by each entry's own size.
std::vector<int> EntryStarts(const uint8_t* script, int length) {
  std::vector<int> starts;
  for (int at = 0; at < length; at += int(cedar_script_entry_size(script[at]))) starts.push_back(at);
  return starts;
}
int JumpTarget(const uint8_t* entry) {
  return int(int32_t(uint32_t(entry[2]) | uint32_t(entry[3]) << 8 | uint32_t(entry[4]) << 16 |
                     uint32_t(entry[5]) << 24));
}

TEST(Grabber94Data, EachAimPoseIsAFrameOfItsPatternWhoseJumpReachesTheReadyLoop) {
  // The pose's pattern by direction index: 5 straight up, 9 straight down.
  const uint8_t pattern[16] = {5, 5, 6, 7, 7, 7, 8, 9, 9, 9, 8, 7, 7, 7, 6, 5};
  const uint8_t* ready = cg::cedar_script_t94_ready;
  int end = 0;
  for (int16_t off : cg::cedar_t94_aim_poses) end = std::max(end, off + 8 + 6);
  const std::vector<int> starts = EntryStarts(ready, end);
  for (int i = 0; i < 16; ++i) {
    const int off = cg::cedar_t94_aim_poses[i];
    SCOPED_TRACE(i);
    ASSERT_TRUE(std::count(starts.begin(), starts.end(), off)) << off;  // an entry's start
    ASSERT_LT(ready[off], 240);
    EXPECT_EQ(ready[off + 1], pattern[i]);
    const uint8_t* jump = ready + off + 8;
    ASSERT_EQ(jump[0], 254);
    EXPECT_EQ(off + 8 + JumpTarget(jump), 0);  // the ready loop's first frame
  }
  // The ready loop itself: four frames and a jump back to its first.
  ASSERT_EQ(ready[32], 254);
  EXPECT_EQ(32 + JumpTarget(ready + 32), 0);
}

TEST(Grabber94Data, EveryScriptsJumpLandsOnAFrameOfItsOwn) {
  struct Script {
    const char* name;
    const uint8_t* bytes;
    int frames;  // frame entries before its closing jump
    int lands;   // the frame the jump goes on at
  } const scripts[] = {{"close", cg::cedar_script_t94_close, 8, 4}, {"alert", cg::cedar_script_t94_alert, 4, 3},
                       {"grab", cg::cedar_script_t94_grab, 11, 10},  {"death", cg::cedar_script_t94_death, 6, 5},
                       {"shot", cg::cedar_script_t95, 2, 0}};
  for (const Script& k : scripts) {
    SCOPED_TRACE(k.name);
    const std::vector<int> starts = EntryStarts(k.bytes, k.frames * 8 + 1);
    ASSERT_EQ(int(starts.size()), k.frames + 1);
    for (int f = 0; f < k.frames; ++f) ASSERT_LT(k.bytes[starts[size_t(f)]], 240);
    const int at = starts.back();
    ASSERT_EQ(k.bytes[at], 254);
    EXPECT_EQ(at + JumpTarget(k.bytes + at), starts[size_t(k.lands)]);
  }
  // Lurk is the close script's fifth frame on: the maw shut.
  EXPECT_EQ(cg::cedar_script_t94_lurk, cg::cedar_script_t94_close + 32);
  EXPECT_EQ(cg::cedar_script_t94_lurk[1], 0);
}

TEST(Grabber94Data, EveryFrameOfItsScriptsHasABoxTheCollisionsMeet) {
  // The frames' hit-box kinds as the scripts hold them: the grabber's a
  // box the hero's shots meet, its shot's one that strikes the hero.
  struct Script {
    const uint8_t* bytes;
    int frames;
    int8_t touch;
  } const scripts[] = {{cg::cedar_script_t94_close, 8, kBoxHarmless}, {cg::cedar_script_t94_ready, 4, kBoxHarmless},
                       {cg::cedar_script_t94_alert, 4, kBoxHarmless}, {cg::cedar_script_t94_grab, 11, kBoxHarmless},
                       {cg::cedar_script_t94_death, 6, kBoxHarmless}, {cg::cedar_script_t95, 2, kBoxHarm}};
  std::vector<std::pair<const uint8_t*, int8_t>> frames;
  for (const Script& k : scripts)
    for (int f = 0; f < k.frames; ++f) frames.emplace_back(k.bytes + 8 * f, k.touch);
  for (int16_t off : cg::cedar_t94_aim_poses) frames.emplace_back(cg::cedar_script_t94_ready + off, kBoxHarmless);
  for (const auto& [f, touch] : frames) {
    ASSERT_LT(f[0], 240);
    const int8_t* box = cedar_hit_boxes[f[5]];
    SCOPED_TRACE(int(f[5]));
    EXPECT_GT(box[kHitBoxHalfWidth], 0);
    EXPECT_GT(box[kHitBoxHalfHeight], 0);
    EXPECT_EQ(box[kHitBoxTouch], touch);
  }
}

}  // namespace
