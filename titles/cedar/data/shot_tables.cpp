// The player's shots' tables (data/shot_data.h).
#include <array>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/shot_data.h"

namespace cedar_shot_data {

// ---- Mode 0 --------------------------------------------------------------------------------

const M0Dir cedar_shot_m0_dirs[kGroups][kDirections] = {
    {{14, 0, 0, 1280, 0, 0}, {6, 8, 1536, 0, 2, 0}, {0, 0, 0, -1280, 1, 0}, {-9, 8, 1536, 0, 2, 0}},
    {{14, 0, 0, 640, 0, 0}, {6, 8, 768, 0, 2, 0}, {0, 0, 0, -640, 1, 0}, {-9, 8, 768, 0, 2, 0}},
};
// Both groups share these lives. Group 1 flies at half of group 0's speeds, so its bolts cover
// half the distance.
const uint8_t cedar_shot_m0_life[kDirections] = {64, 50, 64, 50};
// The first byte picks a pattern of M0() below: 1, the upright bolt, for directions 0 and 2, and
// 0, the level one, for 1 and 3.
const uint8_t cedar_shot_m0_frame_bytes[kDirections][4] = {{1, 66, 66, 66}, {0, 67, 67, 67}, {1, 66, 66, 66}, {0, 67, 67, 67}};
const uint8_t cedar_shot_m0_motion[kDirections] = {164, 0, 148, 0};
const uint8_t cedar_shot_m0_hit_flags[kDirections] = {2, 3, 2, 3};
// The divisors match the mode's speeds in whole pixels a frame: 1280 / 256 = 5 and 1536 / 256 = 6
// in group 0; 640 / 256 = 2.5, rounded up, and 768 / 256 = 3 in group 1. A change of speed in the
// direction table needs a look here too.
const M0Spacing cedar_shot_m0_spacing[kGroups] = {{48, 5, 82, 6}, {48, 3, 64, 3}};

// ---- Mode 1 --------------------------------------------------------------------------------

namespace {
// Step 0 all 0; steps 1-3 alternate their pair, the even places first.
constexpr std::array<std::array<uint8_t, 16>, 4> SpreadSteps() {
  // These are byte offsets into a row of four 16-bit values, so they must be even and at most 6: 2
  // is the second value, 6 the last. Step 1 in direction 0 thus alternates between 4 and -4.
  constexpr uint8_t pairs[4][2] = {{0, 0}, {2, 4}, {0, 6}, {2, 6}};
  std::array<std::array<uint8_t, 16>, 4> s{};
  for (int step = 0; step < 4; ++step) {
    for (int k = 0; k < 16; ++k) s[size_t(step)][size_t(k)] = pairs[step][k & 1];
  }
  return s;
}
constexpr auto kSteps = SpreadSteps();
// A built-in array can't be initialized from a std::array, so the macro spells out all 16 elements
// as constants.
#define STEP(s) \
  {kSteps[s][0], kSteps[s][1], kSteps[s][2],  kSteps[s][3],  kSteps[s][4],  kSteps[s][5],  kSteps[s][6],  kSteps[s][7], \
   kSteps[s][8], kSteps[s][9], kSteps[s][10], kSteps[s][11], kSteps[s][12], kSteps[s][13], kSteps[s][14], kSteps[s][15]}
#define DIRECTION {STEP(0), STEP(1), STEP(2), STEP(3)}
}  // namespace

// The four directions share one sequence; what sets them apart is their row of offsets below.
const uint8_t cedar_spread_tables[kDirections][4][16] = {DIRECTION, DIRECTION, DIRECTION, DIRECTION};
#undef DIRECTION
#undef STEP
const int16_t cedar_spread_offsets[kDirections][4] = {{0, 4, -4, -8}, {10, 6, 2, -2}, {0, 4, -4, -8}, {-8, -12, -16, -20}};
// In group 1 direction 2 is slower than direction 0, 768 against 1024, with the same life of 57,
// so it reaches three quarters as far.
const int16_t cedar_shot_m1_speed[kGroups][kDirections] = {{1280, 1536, -1280, 1536}, {1024, 1024, -768, 1024}};
const uint8_t cedar_shot_m1_life[kGroups][kDirections] = {{50, 50, 50, 50}, {57, 42, 57, 42}};

// ---- Modes 3 and 4 ---------------------------------------------------------------------------

namespace {
// A swing's frame: {duration, pattern, y move, x move, 0, hit-box kind, 0, 0}.
#define SWING(d, p, dy, dx, hit) uint8_t(d), uint8_t(p), uint8_t(dy), uint8_t(dx), 0, uint8_t(hit), 0, 0
// This entry is four bytes long, not eight like a frame, so the scripts that hold it can't be
// indexed by frame number.
#define HIT_ON 253, 0, 0, 2
// Negative moves are stored as wrapped bytes, -22 as 234, and have to be read back as signed. A
// and B, C and D, E and F, G and H are pairs for one direction each, the second of a pair being
// group 1's and longer: A lasts 14 frames, B 19.
alignas(2) const uint8_t kSwingA[] = {SWING(7, 3, 0, 0, 49), SWING(7, 3, 30, -22, 49), CEDAR_END};
alignas(2) const uint8_t kSwingB[] = {SWING(6, 3, 0, 0, 49), SWING(13, 3, 27, -21, 49), CEDAR_END};
alignas(2) const uint8_t kSwingC[] = {SWING(1, 0, 0, 0, 46), HIT_ON, SWING(2, 1, -32, -44, 47), SWING(2, 2, 0, 0, 47),
                                      CEDAR_END};
alignas(2) const uint8_t kSwingD[] = {SWING(1, 0, 0, 0, 46), HIT_ON, SWING(4, 1, -30, -34, 47), SWING(12, 2, 0, 0, 47),
                                      CEDAR_END};
alignas(2) const uint8_t kSwingE[] = {SWING(4, 3, 0, 0, 49), SWING(9, 3, 35, -11, 49), CEDAR_END};
alignas(2) const uint8_t kSwingF[] = {SWING(6, 3, 0, 0, 49), SWING(13, 3, 27, -12, 49), CEDAR_END};
alignas(2) const uint8_t kSwingG[] = {SWING(1, 3, 0, 0, 49), HIT_ON, SWING(2, 4, -21, -53, 50), SWING(2, 5, 0, 16, 50),
                                      CEDAR_END};
alignas(2) const uint8_t kSwingH[] = {SWING(1, 3, 0, 0, 49), HIT_ON, SWING(4, 4, -18, -51, 50), SWING(12, 5, 2, 16, 50),
                                      CEDAR_END};
#undef HIT_ON
#undef SWING
}  // namespace

const uint8_t* const cedar_scripts_shot_m3[kSwings] = {kSwingA, kSwingB, kSwingC, kSwingD,
                                                       kSwingE, kSwingF, kSwingG, kSwingH};
// The script's moves add to the starting offset. Swing C starts at x 24, y 8, and its second frame
// moves it by -44 and -32, to -20 and -24.
const M3Dir cedar_shot_m3_dirs[kGroups][kDirections] = {
    {{21, -8, kSwingA, 36}, {24, 8, kSwingC, 0x24}, {14, 8, kSwingE, 20}, {18, -3, kSwingG, 0x24}},
    {{21, -10, kSwingB, 36}, {18, 5, kSwingD, 0x24}, {18, 4, kSwingF, 20}, {21, -8, kSwingH, 0x24}},
};

// The jump counts back from its own entry over eight frames of eight bytes, hence -64; adding or
// dropping a frame must change it. The last frame's hit kind is separate because the vertical loop
// sets it to 0 there, while the forward loops keep theirs.
#define LOOP8(box, hit, last_hit)                                                                             \
  CEDAR_FRAME(1, 0, box, hit, 0, 0), CEDAR_FRAME(1, 1, box, hit, 0, 0), CEDAR_FRAME(1, 2, box, hit, 0, 0),   \
      CEDAR_FRAME(1, 3, box, hit, 0, 0), CEDAR_FRAME(1, 4, box, hit, 0, 0), CEDAR_FRAME(1, 5, box, hit, 0, 0), \
      CEDAR_FRAME(1, 6, box, hit, 0, 0), CEDAR_FRAME(1, 7, box, last_hit, 0, 0), CEDAR_JUMP(-64)
alignas(2) const uint8_t shot_m4_vertical[] = {LOOP8(0, 61, 0)};
alignas(2) const uint8_t shot_m4_forward_a[] = {LOOP8(84, 60, 60)};
alignas(2) const uint8_t shot_m4_forward_b[] = {LOOP8(85, 62, 62)};
#undef LOOP8
// The forward speeds are vectors of about kM4VectorLength: 1254 and 249 give roughly 1280, and 627
// and 124 roughly 640. The vertical speeds aren't halved in the same way: group 1 keeps 1280 in
// direction 0 and has -768 in direction 2.
const M4Dir cedar_shot_m4_dirs[kGroups][kDirections] = {
    {{0, 1280, 0, 8, shot_m4_vertical},
     {1254, 249, 4, 18, shot_m4_forward_a},
     {0, -1280, 0, 8, shot_m4_vertical},
     {1254, 249, 4, 0, shot_m4_forward_b}},
    {{0, 1280, 0, 8, shot_m4_vertical},
     {627, 124, 4, 18, shot_m4_forward_a},
     {0, -768, 0, 8, shot_m4_vertical},
     {627, 124, 4, 0, shot_m4_forward_b}},
};
const uint8_t cedar_shot_m4_refire_wait[kGroups] = {30, 45};

// ---- Mode 5 --------------------------------------------------------------------------------

const uint8_t cedar_crawl_next[kSlopeClasses][2] = {{1, 4}, {0, 2}, {1, 3}, {1, 2}, {0, 5}, {4, 6}, {4, 5}};
// Each base is a multiple of 9, and base / 9 picks the colours in M5(): class 2 has base 45, so
// entry 5. The bases must equal those given to the CRAWL scripts below.
const uint8_t cedar_crawl_bases[kSlopeClasses] = {0, 9, 45, 27, 18, 54, 36};

// Patterns base .. base+5, base .. base+2, base+6 .. base+8, one frame each.
#define CRAWL(b, box, hit)                                                                                    \
  CEDAR_FRAME(1, (b) + 0, box, hit, 0, 0), CEDAR_FRAME(1, (b) + 1, box, hit, 0, 0),                           \
      CEDAR_FRAME(1, (b) + 2, box, hit, 0, 0), CEDAR_FRAME(1, (b) + 3, box, hit, 0, 0),                       \
      CEDAR_FRAME(1, (b) + 4, box, hit, 0, 0), CEDAR_FRAME(1, (b) + 5, box, hit, 0, 0),                       \
      CEDAR_FRAME(1, (b) + 0, box, hit, 0, 0), CEDAR_FRAME(1, (b) + 1, box, hit, 0, 0),                       \
      CEDAR_FRAME(1, (b) + 2, box, hit, 0, 0), CEDAR_FRAME(1, (b) + 6, box, hit, 0, 0),                       \
      CEDAR_FRAME(1, (b) + 7, box, hit, 0, 0), CEDAR_FRAME(1, (b) + 8, box, hit, 0, 0), CEDAR_JUMP(-96)
namespace {
alignas(2) const uint8_t kCrawl0[] = {CRAWL(0, 83, 45)};
alignas(2) const uint8_t kCrawl1[] = {CRAWL(9, 83, 45)};
alignas(2) const uint8_t kCrawl2[] = {CRAWL(45, 83, 45)};
alignas(2) const uint8_t kCrawl3[] = {CRAWL(27, 83, 45)};
alignas(2) const uint8_t kCrawl4[] = {CRAWL(18, 83, 45)};
alignas(2) const uint8_t kCrawl5[] = {CRAWL(54, 83, 45)};
alignas(2) const uint8_t kCrawl6[] = {CRAWL(36, 83, 45)};
}  // namespace
// The vertical flight takes the eighth block, 63-71, which no slope class uses.
alignas(2) const uint8_t shot_m5_vertical[] = {CRAWL(63, 0, 51)};
#undef CRAWL
// Indexed by slope class, like the bases and the next-class table, so all three must keep one
// order.
const uint8_t* const cedar_crawl_scripts[kSlopeClasses] = {kCrawl0, kCrawl1, kCrawl2, kCrawl3, kCrawl4, kCrawl5, kCrawl6};
const M5Dir cedar_shot_m5_dirs[kGroups][kDirections] = {
    {{1152, 0, 8}, {1280, 4, 4}, {-1152, 0, 8}, {1280, 4, -12}},
    {{1152, 0, 8}, {768, 4, 4}, {-768, 0, 8}, {768, 4, -12}},
};
const uint8_t cedar_shot_m5_settle[kGroups] = {2, 4};

// The tests run from the steepest inwards on each side, so their order matters: 5 fails the test
// for 7 and becomes class 2, while -4 falls through to class 4. Every input gives 0-6, which stays
// inside the tables of kSlopeClasses entries.
uint8_t cedar_crawl_class(int16_t d1) {
  if (d1 > -2 && d1 < 2) return 0;
  if (d1 >= 7) return 3;
  if (d1 >= 5) return 2;
  if (d1 >= 2) return 1;
  if (d1 <= -7) return 6;
  if (d1 <= -5) return 5;
  return 4;
}

// ---- The end-only script and the frame tables (ours) -------------------------------------------

const uint8_t shot_end_script[] = {CEDAR_END};

namespace {
namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::OneCell;
using cedar_frames::Pattern;

// Mode 0: a bolt of two of the hero's shot cells, level or upright.
constexpr std::array<Pattern, kM0Patterns> M0() {
  return {Of({CellAt(fa::kHeroShot, -16, -8, fa::kPalThrower), CellAt(fa::kHeroShot, 0, -8, fa::kPalThrower)}),
          Of({CellAt(fa::kHeroShot, -8, -16, fa::kPalThrower), CellAt(fa::kHeroShot, -8, 0, fa::kPalThrower)})};
}
// Mode 1: a small spark in the stage-7 flyers' colours.
constexpr std::array<Pattern, kM1Patterns> M1() {
  return {OneCell(fa::kShot[0], -8, fa::kPalFlyer7), OneCell(fa::kShot[1], -8, fa::kPalFlyer7)};
}
// Mode 3: the blade, two fan cells turning.
constexpr std::array<Pattern, kM3Patterns> M3() {
  std::array<Pattern, kM3Patterns> p{};
  for (int k = 0; k < kM3Patterns; ++k) {
    // With three fan cells, patterns 3-5 look the same as 0-2; pattern 2 pairs cell 2 with cell 0.
    // The swing scripts still use both sets of numbers.
    p[size_t(k)] = Of({CellAt(fa::kFan[k % 3], -16, -8, fa::kPalSoldierFlash),
                       CellAt(fa::kFan[(k + 1) % 3], 0, -8, fa::kPalSoldierFlash)});
  }
  return p;
}
// Mode 4: a ring spinning through the soldiers' shot cells.
constexpr std::array<Pattern, kM4Patterns> M4() {
  std::array<Pattern, kM4Patterns> p{};
  constexpr fa::Cell cells[4] = {fa::kShot[0], fa::kShot[1], fa::kShot[2], fa::kFizzle};
  // Four cells fill eight patterns, so one pass of the eight-frame loop shows the spin twice.
  for (int k = 0; k < kM4Patterns; ++k) p[size_t(k)] = OneCell(cells[k % 4], -8, fa::kPalGunner);
  return p;
}
// Mode 5: the drifter's cells, each slope class in its own colours (nine
// patterns a class from its base, the vertical flight's last).
constexpr std::array<Pattern, kM5Patterns> M5() {
  constexpr uint8_t palettes[8] = {fa::kPalDrifter, fa::kPalItem,  fa::kPalFlyer,   fa::kPalGunner,
                                   fa::kPalSoldier, fa::kPalFlyer7, fa::kPalThrower, fa::kPalSoldierFlash};
  std::array<Pattern, kM5Patterns> p{};
  // As the bases are multiples of 9, each block starts on drifter cell 0. Pattern 47 is cell 2 in
  // palette entry 5; the last, 71, uses entry 7, so eight palettes are enough.
  for (int k = 0; k < kM5Patterns; ++k) p[size_t(k)] = OneCell(fa::kDrifter[k % 3], -16, palettes[k / 9]);
  return p;
}
constexpr std::array<Pattern, 1> M2() { return {OneCell(fa::kFlower, -8, fa::kPalItem)}; }
constexpr std::array<Pattern, 1> M6() { return {OneCell(fa::kCoin[2], -8, fa::kPalItem)}; }
constexpr auto kM0P = M0();
constexpr auto kM1P = M1();
constexpr auto kM3P = M3();
constexpr auto kM4P = M4();
constexpr auto kM5P = M5();
constexpr auto kM2P = M2();
constexpr auto kM6P = M6();
CEDAR_FRAME_TABLE(kM0, kM0P);
CEDAR_FRAME_TABLE(kM1, kM1P);
CEDAR_FRAME_TABLE(kM3, kM3P);
CEDAR_FRAME_TABLE(kM4, kM4P);
CEDAR_FRAME_TABLE(kM5, kM5P);
CEDAR_FRAME_TABLE(kM2, kM2P);
CEDAR_FRAME_TABLE(kM6, kM6P);
}  // namespace

// The tables themselves are local to this source, and other code reaches them through these
// pointers. A const object at namespace scope is local by default too; the extern declarations in
// shot_data.h make these visible, so that include must stay.
const uint8_t* const cedar_frames_shot_m0 = kM0.data();
const uint8_t* const cedar_frames_shot_m1 = kM1.data();
const uint8_t* const cedar_frames_shot_m3 = kM3.data();
const uint8_t* const cedar_frames_shot_m4 = kM4.data();
const uint8_t* const cedar_frames_shot_m5 = kM5.data();
const uint8_t* const cedar_frames_shot_m2 = kM2.data();
const uint8_t* const cedar_frames_shot_m6 = kM6.data();

}  // namespace cedar_shot_data
