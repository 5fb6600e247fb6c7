// The walker troop's and the rising hazard's tables (data/walker_data.h).
#include <array>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/walker_data.h"

namespace cedar_walker_data {

// Defines the constant data that walker_data.h declares: limits, delays and speeds by rank,
// animation scripts, and the pictures those scripts show. The longer number tables are worked out
// by constexpr builders, and macros then spell the results out into the plain arrays the header
// promises. The walker scripts name pictures by number and Walker() fills its array by those same
// numbers, so a script and its patterns have to change together. The drip scripts differ in that
// their numbers refer to another frame table.
const uint8_t cedar_walker_gen_a_max[kRankRows] = {2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
// Two below cedar_walker_gen_a_max in every row, so the limit is 0 in rows 0-4 and first reaches 1
// in row 5.
const uint8_t cedar_walker_gen_b_max[kRankRows] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
// A, B, A eight times over, 16 of 'A' to 8 of 'B'. As 24 is a multiple of three, going from the
// last entry back to the first keeps the rhythm.
const char cedar_walker_kind_cycle[24] = {'A', 'B', 'A', 'A', 'B', 'A', 'A', 'B', 'A', 'A', 'B', 'A',
                                          'A', 'B', 'A', 'A', 'B', 'A', 'A', 'B', 'A', 'A', 'B', 'A'};

namespace {
constexpr uint8_t R = 0x40, L = 0x80;
}  // namespace
// The higher the count, the more columns say left: 1, 4, 8, 13 and 16 of the 16. With count 0 only
// column 7 gives left, and with count 4 the random column no longer matters.
const uint8_t cedar_walker_side_table[kSideRows][16] = {
    {R, R, R, R, R, R, R, L, R, R, R, R, R, R, R, R},
    {R, R, R, L, R, R, R, L, R, R, R, L, R, R, R, L},
    {R, L, R, L, R, L, R, L, R, L, R, L, R, L, R, L},
    {L, L, L, R, L, L, L, R, L, L, L, R, L, L, L, L},
    {L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L},
};

namespace {
// Row 0 less each row's step; rows 12 and 13 as given.
constexpr std::array<std::array<uint16_t, 8>, kRankRows> DelaysAb() {
  constexpr uint16_t row0[8] = {45, 70, 85, 50, 45, 35, 95, 70};
  // Kept as its own row because no single step gives it: against row 0 it is 17 lower in some
  // words (45 to 28) and 18 in others (70 to 52).
  constexpr uint16_t row12[8] = {28, 52, 68, 32, 28, 18, 78, 52};
  // The zeros for rows 12 and 13 are placeholders that are not read. The largest step, 20, stays
  // below row 0's smallest word, 35, so the unsigned result cannot wrap; row 14 starts 25, 50, 65.
  constexpr uint16_t less[kRankRows] = {0, 2, 2, 5, 5, 10, 10, 10, 10, 10, 15, 15, 0, 0, 20, 20};
  std::array<std::array<uint16_t, 8>, kRankRows> t{};
  for (int r = 0; r < kRankRows; ++r) {
    for (int k = 0; k < 8; ++k) t[size_t(r)][size_t(k)] = (r == 12 || r == 13) ? row12[k] : uint16_t(row0[k] - less[r]);
  }
  return t;
}
// Word 0 of every row and rows 0 and 15 as given; the other words of rows
// 1-14 ours, between rows 0 and 15 by word 0's place.
constexpr std::array<std::array<uint16_t, 8>, kRankRows> DelaysCde() {
  constexpr uint16_t first[kRankRows] = {140, 138, 138, 135, 135, 120, 120, 120, 120, 120, 105, 105, 102, 102, 100, 100};
  constexpr uint16_t row0[8] = {140, 230, 321, 100, 190, 250, 0, 0};
  constexpr uint16_t row15[8] = {100, 190, 281, 80, 170, 230, 0, 0};
  std::array<std::array<uint16_t, 8>, kRankRows> t{};
  for (int r = 0; r < kRankRows; ++r) {
    // How far the row has moved from row 0 (140) towards row 15 (100): row 5 starts with 120, so
    // 20 of 40, which is half way.
    const int gone = 140 - first[r];  // of 40
    // Half way, row 5's word 1 is 230 - 40 x 20 / 40 = 210. The division drops fractions, so row 3
    // (5 of 40) takes 2, not 2.5, off word 3 and gets 98. Words 6 and 7 are 0 at both ends and
    // stay 0.
    for (int k = 0; k < 8; ++k) t[size_t(r)][size_t(k)] = uint16_t(row0[k] - (row0[k] - row15[k]) * gone / 40);
    t[size_t(r)][0] = first[r];
  }
  return t;
}
constexpr auto kAb = DelaysAb();
constexpr auto kCde = DelaysCde();
// A built-in array cannot be initialised from a std::array, so each element is written out by
// index.
#define ROW(t, r) {t[r][0], t[r][1], t[r][2], t[r][3], t[r][4], t[r][5], t[r][6], t[r][7]}
#define ROWS(t)                                                                                                     \
  {ROW(t, 0), ROW(t, 1), ROW(t, 2),  ROW(t, 3),  ROW(t, 4),  ROW(t, 5),  ROW(t, 6),  ROW(t, 7),                     \
   ROW(t, 8), ROW(t, 9), ROW(t, 10), ROW(t, 11), ROW(t, 12), ROW(t, 13), ROW(t, 14), ROW(t, 15)}
}  // namespace

const uint16_t cedar_walker_delays_ab[kRankRows][8] = ROWS(kAb);
const uint16_t cedar_walker_delays_cde[kRankRows][8] = ROWS(kCde);
#undef ROWS
#undef ROW
const int16_t cedar_walker_speed[kRankRows] = {-204, -230, -230, -256, -256, -281, -281, -281,
                                               -332, -332, -332, -332, -384, -384, -384, -435};
// Faster than cedar_walker_speed in every row: by 128 in rows 0-10 and 12-14, by 180 in row 11 and
// by 102 in row 15.
const int16_t cedar_walker_speed_fast[kRankRows] = {-332, -358, -358, -384, -384, -409, -409, -409,
                                                    -460, -460, -460, -512, -512, -512, -512, -537};
const uint16_t cedar_walker_march[8] = {240, 240, 240, 240, 240, 120, 240, 240};
// Holds only 0-3, the positive offsets 240 to 96 of cedar_walker_slot_dx, while the left table
// holds only 5-7, the negative ones. Entry 4 (48) is in neither.
const uint8_t cedar_walker_slots_r[16] = {3, 1, 2, 3, 0, 1, 2, 1, 3, 1, 2, 0, 2, 1, 2, 3};
const uint8_t cedar_walker_slots_l[16] = {6, 5, 6, 7, 6, 5, 6, 5, 6, 7, 6, 5, 7, 7, 5, 7};
const int16_t cedar_walker_slot_dx[8] = {240, 192, 144, 96, 48, -96, -144, -192};
const Ledge cedar_walker_ledges[kLedges] = {{2024, 161}, {2084, 97}, {2152, 161}, {2216, 97}};
// speed_y and accel_y have opposite signs: added once a step, -56 turns 1216 negative at the 22nd
// step (1216 - 1232 = -16), and the ledge's 1024 at the 19th.
const HopSpeed cedar_walker_hop_speed = {486, 1216, -56};
const HopSpeed cedar_walker_ledge_speed = {512, 1024, -56};
const uint8_t cedar_walker_coin[16] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
// The values have to stay 0 or 1, matching the two entries of cedar_walker_appear_scripts.
const uint8_t cedar_walker_appear_pick[16] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};

// ---- Scripts (ours) -----------------------------------------------------------------------

namespace {
// A frame on the soldiers' probe line (63) and body box (34), size class 4.
#define WF(d, p) CEDAR_FRAME(d, p, 63, 34, 34, 4)
// Four bytes, with the bits to clear before the bits to set. Like KIND's two, the length is even,
// so the frames that follow stay on even addresses.
#define HIT_FLAGS(clear, set) 253, 0, uint8_t(clear), uint8_t(set)
#define KIND(k) 252, uint8_t(k)
}  // namespace

// A frame takes eight bytes, so -32 goes back over four of them to the first.
alignas(2) const uint8_t walker_walk[] = {WF(6, 0), WF(6, 1), WF(6, 2), WF(6, 3), CEDAR_JUMP(-32)};
// Kind 'A' rises out of the ground and becomes 'B' to the shots' test.
alignas(2) const uint8_t walker_appear_a[] = {WF(6, 4), WF(6, 5), HIT_FLAGS(0, 4), KIND('B'), WF(6, 6), WF(6, 7),
                                              CEDAR_CALL(0)};
// Built like walker_appear_a, with the shots' flag set only after two frames, but the kind becomes
// 'A' here instead of 'B'.
alignas(2) const uint8_t walker_appear_cde[] = {WF(6, 22), WF(6, 23), HIT_FLAGS(0, 4), KIND('A'), WF(6, 24), WF(6, 25),
                                                CEDAR_CALL(0)};
namespace {
alignas(2) const uint8_t kAppearF0[] = {WF(5, 26), WF(5, 27), HIT_FLAGS(0, 4), KIND('A'), WF(5, 28), WF(5, 29),
                                        CEDAR_CALL(0)};
// The slower of the two: four frames of 8 make 32, against 20 for kAppearF0.
alignas(2) const uint8_t kAppearF1[] = {WF(8, 30), WF(8, 31), HIT_FLAGS(0, 4), KIND('A'), WF(8, 32), WF(8, 33),
                                        CEDAR_CALL(0)};
}  // namespace
const uint8_t* const cedar_walker_appear_scripts[2] = {kAppearF0, kAppearF1};
alignas(2) const uint8_t walker_face_left[] = {WF(8, 0), CEDAR_CALL(0)};
alignas(2) const uint8_t walker_face_right[] = {WF(8, 2), CEDAR_CALL(0)};
alignas(2) const uint8_t walker_look[] = {WF(20, 8), WF(20, 0), WF(20, 8), CEDAR_CALL(1)};
alignas(2) const uint8_t walker_waiting[] = {WF(60, 9), WF(30, 8), CEDAR_CALL(0)};
alignas(2) const uint8_t walker_leap_land[] = {WF(8, 9), CEDAR_CALL(0)};
// Struck and going on: the shots' test and the contact back on, then the
// walk (ours: the walk's loop inside the script).
alignas(2) const uint8_t walker_struck[] = {WF(6, 10), HIT_FLAGS(0, 7), WF(6, 0), WF(6, 1), WF(6, 2), WF(6, 3),
                                            CEDAR_JUMP(-32)};
// Kind 'A''s appearing played backwards, patterns 7 to 4. The flag that the appearing scripts set
// is cleared before the first frame.
alignas(2) const uint8_t walker_leaving[] = {HIT_FLAGS(4, 0), WF(6, 7), WF(6, 6), WF(6, 5), WF(6, 4), CEDAR_CALL(1)};
alignas(2) const uint8_t walker_death[] = {WF(4, 11), WF(4, 12), WF(6, 13), CEDAR_CALL(1)};
// Pattern 14 is a copy of the last death frame, so the change from walker_death to this script
// does not show.
alignas(2) const uint8_t walker_corpse[] = {WF(20, 14), CEDAR_END};
alignas(2) const uint8_t walker_debris_a[] = {WF(3, 15), WF(3, 16), CEDAR_JUMP(-16)};
// The same two pictures as walker_debris_a in the opposite order, so two pieces started together
// show different ones.
alignas(2) const uint8_t walker_debris_b[] = {WF(3, 16), WF(3, 15), CEDAR_JUMP(-16)};
#undef KIND
#undef HIT_FLAGS
#undef WF

// ---- Frame tables (ours) -------------------------------------------------------------------

namespace {
namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::Pattern;

// A figure: a top cell over a leg cell, standing on the place.
constexpr Pattern Figure(fa::Cell top, fa::Cell legs, uint8_t palette) {
  // The offsets put the object's place at the bottom centre: the figure reaches 8 to the left and
  // 32 up.
  return Of({CellAt(top, -8, -32, palette), CellAt(legs, -8, -16, palette)});
}
constexpr std::array<Pattern, kWalkerPatterns> Walker() {
  // Patterns not assigned below, 18-21 as well as 34 and 35, keep the empty value they get here.
  std::array<Pattern, kWalkerPatterns> p{};
  // The standing legs come between the two strides, so the loop passes through them twice.
  constexpr fa::Cell legs[4] = {fa::kLegsWalk1, fa::kLegsStand, fa::kLegsWalk2, fa::kLegsStand};
  for (int k = 0; k < 4; ++k) p[size_t(k)] = Figure(fa::kTopStand, legs[k], fa::kPalGunner);
  // Rising out of the ground: legs first, then the whole figure.
  p[4] = Of({CellAt(fa::kLegsCrouch, -8, -16, fa::kPalGunner)});
  // Not built with Figure because the top sits 8 lower, at -24, and overlaps the crouching legs.
  p[5] = Of({CellAt(fa::kTopDuck, -8, -24, fa::kPalGunner), CellAt(fa::kLegsCrouch, -8, -16, fa::kPalGunner)});
  p[6] = Figure(fa::kTopDuck, fa::kLegsHalf, fa::kPalGunner);
  p[7] = Figure(fa::kTopHold, fa::kLegsStand, fa::kPalGunner);
  p[8] = Figure(fa::kTopAim[1], fa::kLegsStand, fa::kPalGunner);
  p[9] = Figure(fa::kTopDuck, fa::kLegsKneel, fa::kPalGunner);
  p[10] = Figure(fa::kTopReel, fa::kLegsStand, fa::kPalSoldierFlash);
  p[11] = Figure(fa::kTopReel, fa::kLegsHalf, fa::kPalSoldierFlash);
  p[12] = Of({CellAt(fa::kLyingLeft, -16, -16, fa::kPalSoldierFlash), CellAt(fa::kLyingRight, 0, -16, fa::kPalSoldierFlash)});
  // The same pose as pattern 12 in the normal palette, so the flash ends with the last death
  // frame.
  p[13] = Of({CellAt(fa::kLyingLeft, -16, -16, fa::kPalGunner), CellAt(fa::kLyingRight, 0, -16, fa::kPalGunner)});
  p[14] = p[13];
  p[15] = Of({CellAt(fa::kDebrisSmall, -8, -8, fa::kPalGunner)});
  p[16] = Of({CellAt(fa::kDebrisLarge, -8, -8, fa::kPalGunner)});
  p[17] = Figure(fa::kTopReel, fa::kLegsKneel, fa::kPalGunner);
  // The other kinds' appearing, in the soldiers' and the thrower's colours.
  for (int k = 0; k < 4; ++k) {
    // The first two frames use a different top from the last two, which makes the figure
    // straighten up. These patterns share the walk's legs, so a change to legs alters them too.
    p[size_t(22 + k)] = Figure(k < 2 ? fa::kTopDuck : fa::kTopStand, legs[k], fa::kPalSoldier);
    p[size_t(26 + k)] = Figure(k < 2 ? fa::kTopDuck : fa::kTopStand, legs[k], fa::kPalThrower);
    p[size_t(30 + k)] = Figure(k < 2 ? fa::kTopLeap : fa::kTopStand, legs[k], fa::kPalThrower);
  }
  return p;
}
constexpr std::array<Pattern, 2> Hopper() {
  return {Of({CellAt(fa::kMachine, -8, -16, fa::kPalItem)}),
          Of({CellAt(fa::kMachine, -16, -16, fa::kPalItem), CellAt(fa::kMachine, 0, -16, fa::kPalItem)})};
}
constexpr auto kWalkerP = Walker();
constexpr auto kHopperP = Hopper();
CEDAR_FRAME_TABLE(kWalkerTable, kWalkerP);
CEDAR_FRAME_TABLE(kHopperTable, kHopperP);
}  // namespace

const uint8_t* const cedar_frames_walker = kWalkerTable.data();

// ---- The rising hazard ------------------------------------------------------------------

namespace {
constexpr std::array<int16_t, 32> Gravity() {
  std::array<int16_t, 32> g{};
  // One value for all variants and ranks; the table keeps 32 entries because it is indexed like
  // the two timing tables.
  for (auto& v : g) v = -133;
  return g;
}
constexpr std::array<uint8_t, 32> ByVariant(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  std::array<uint8_t, 32> t{};
  const uint8_t v[4] = {a, b, c, d};
  // Eight rank steps for each variant: variant 'B' at rank 0x35 reads 8 + 3 = 11, and 11 / 8 = 1
  // picks b, a hang time of 108. A rank of 128 or more would read the next variant's entries.
  for (int i = 0; i < 32; ++i) t[size_t(i)] = v[i / 8];
  return t;
}
constexpr auto kGravity = Gravity();
constexpr auto kRest = ByVariant(0, 10, 30, 30);
constexpr auto kHang = ByVariant(60, 108, 150, 150);
#define E8(t, i) t[i], t[i + 1], t[i + 2], t[i + 3], t[i + 4], t[i + 5], t[i + 6], t[i + 7]
#define E32(t) E8(t, 0), E8(t, 8), E8(t, 16), E8(t, 24)
}  // namespace
const int16_t cedar_hopper_gravity[32] = {E32(kGravity)};
const uint8_t cedar_hopper_rest_time[32] = {E32(kRest)};
const uint8_t cedar_hopper_hang_time[32] = {E32(kHang)};
#undef E32
#undef E8
const uint8_t* const cedar_frames_hopper = kHopperTable.data();

// ---- The type-50 drip attack ------------------------------------------------------------

alignas(2) const uint8_t drip_emitter_script[] = {CEDAR_FRAME(2, 20, 0, 0, 0, 2), CEDAR_FRAME(2, 21, 0, 0, 0, 2), CEDAR_JUMP(-16)};
alignas(2) const uint8_t drip_tail_script[] = {CEDAR_FRAME(2, 22, 0, 0, 0, 2), CEDAR_END};
// Loops without an end of its own, unlike the splashes, so the fall lasts until something outside
// the script stops it.
alignas(2) const uint8_t drip_drop_script[] = {CEDAR_FRAME(3, 23, 0, 0, 0, 2), CEDAR_FRAME(3, 24, 0, 0, 0, 2), CEDAR_JUMP(-16)};
alignas(2) const uint8_t drip_splash_h[] = {CEDAR_FRAME(3, 25, 0, 0, 0, 2), CEDAR_FRAME(3, 26, 0, 0, 0, 2), CEDAR_END};
alignas(2) const uint8_t drip_splash_t[] = {CEDAR_FRAME(3, 27, 0, 0, 0, 2), CEDAR_FRAME(3, 26, 0, 0, 0, 2), CEDAR_END};
// Shows the same pictures as drip_splash_h, but with 2 for each frame instead of 3.
alignas(2) const uint8_t drip_splash[] = {CEDAR_FRAME(2, 25, 0, 0, 0, 2), CEDAR_FRAME(2, 26, 0, 0, 0, 2), CEDAR_END};

// ---- Type-14 debris ---------------------------------------------------------------------

const int32_t cedar_t14_velocities[4][2] = {
    {-197888, -296192}, {-136192, -328960}, {-350208, -350208}, {-189440, -457728}};
namespace {
constexpr std::array<Pattern, 6> Debris14() {
  // The lowest bit of the pattern picks the small or the large piece and the next bit the palette,
  // so variant 6 shows the large piece in the drifter's colours.
  return {Of({CellAt(fa::kDebrisSmall, -8, -8, fa::kPalSoldier)}), Of({CellAt(fa::kDebrisLarge, -8, -8, fa::kPalSoldier)}),
          Of({CellAt(fa::kDebrisSmall, -8, -8, fa::kPalDrifter)}), Of({CellAt(fa::kDebrisLarge, -8, -8, fa::kPalDrifter)}),
          Of({CellAt(fa::kBurst[0], -8, -8, fa::kPalItem)}),      Of({CellAt(fa::kFizzle, -8, -8, fa::kPalItem)})};
}
constexpr auto kDebris14P = Debris14();
CEDAR_FRAME_TABLE(kDebris14Table, kDebris14P);
}  // namespace
const uint8_t* const cedar_frames_t14 = kDebris14Table.data();

}  // namespace cedar_walker_data
