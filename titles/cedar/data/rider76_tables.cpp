// The type-76 rider's tables (rider76_data.h); its frame table is ours: a
// walker's top on a bird's wings (riding), its guard a spinning fan held
// before it, its deaths falling apart in bursts and puffs, in the
// soldiers' colours.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/rider76_data.h"

namespace cedar_rider76 {

// Holds what tells the eleven riders apart, the guard's timing, and the scripts and patterns that
// picture them. The scripts pick patterns 0-30 by number, and RiderP fills exactly those, so the
// two must change together. In each variant the sign of the speed agrees with the facing: 160 goes
// with a positive speed, 96 with a negative one. A rider without a guard has its own death set and
// starts on script B; 65535 is the most the ride field can hold.
const Variant cedar_t76_variants[kVariants] = {
    {160, true, 0, 153, 392, false},    {96, true, 0, -153, 336, false},  {160, false, 1, 256, 272, true},
    {96, true, 0, -256, 128, false},    {160, true, 0, 256, 208, false},  {96, true, 0, -153, 336, false},
    {160, false, 1, 153, 304, true},    {96, true, 0, -153, 368, false},  {160, true, 0, 256, 240, false},
    {160, false, 1, 153, 65535, true},  {160, false, 1, 256, 65535, true},
};
// Nibbles 0 and 15 give the short pair, and the other two pairs have seven nibbles each, so the
// short one comes up twice in sixteen.
const uint8_t cedar_t76_guard_times[16][2] = {{60, 50},   {180, 120}, {180, 120}, {120, 80}, {120, 80}, {180, 120},
                                              {180, 120}, {120, 80},  {120, 80},  {180, 120}, {180, 120}, {120, 80},
                                              {120, 80},  {180, 120}, {120, 80},  {60, 50}};

// The dying frames carry the same box and size numbers as the riding ones, so changing the picture
// doesn't change them.
#define CEDAR_T76(d, p) CEDAR_FRAME(d, p, 0, 40, 0, 15)
alignas(2) const uint8_t cedar_script_t76_a[] = {CEDAR_T76(10, 0), CEDAR_T76(15, 1), CEDAR_T76(10, 2),
                                                 CEDAR_T76(15, 1), CEDAR_JUMP(-32)};
// The wing cells alternate just as in script A; only the rider's top differs.
alignas(2) const uint8_t cedar_script_t76_b[] = {CEDAR_T76(10, 4), CEDAR_T76(15, 3), CEDAR_T76(10, 5),
                                                 CEDAR_T76(15, 3), CEDAR_JUMP(-32)};
alignas(2) const uint8_t cedar_script_t76_wake[] = {CEDAR_T76(9, 10), CEDAR_T76(9, 11), CEDAR_T76(9, 12),
                                                    CEDAR_JUMP(-24)};
// The jump goes back one frame only, so the fall plays once and then stays on pattern 18, where
// the other two deaths end.
alignas(2) const uint8_t cedar_script_t76_death[] = {CEDAR_T76(4, 13), CEDAR_T76(4, 14), CEDAR_T76(4, 15),
                                                     CEDAR_T76(4, 16), CEDAR_T76(4, 17), CEDAR_T76(255, 18),
                                                     CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t76_death_a[] = {CEDAR_T76(4, 25), CEDAR_T76(4, 26), CEDAR_T76(4, 27),
                                                       CEDAR_T76(4, 28), CEDAR_T76(4, 29), CEDAR_T76(4, 30),
                                                       CEDAR_END};
alignas(2) const uint8_t cedar_script_t76_death_b[] = {CEDAR_T76(4, 19), CEDAR_T76(4, 20), CEDAR_T76(4, 21),
                                                       CEDAR_T76(4, 22), CEDAR_T76(4, 23), CEDAR_T76(4, 24),
                                                       CEDAR_END};
alignas(2) const uint8_t cedar_script_t76_guard[] = {CEDAR_T76(9, 6), CEDAR_T76(9, 7), CEDAR_T76(9, 8),
                                                     CEDAR_T76(9, 9), CEDAR_JUMP(-32)};
#undef CEDAR_T76

namespace {

namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::OneCell;
using cedar_frames::Of;
using cedar_frames::Pattern;
using cedar_frames::PoofCell;

constexpr uint8_t kPal = fa::kPalSoldier;
constexpr Pattern Ride(fa::Cell top, fa::Cell wing) {
  // One wing cell serves both sides and keeps the flyers' palette, apart from the rider's own.
  return Of({CellAt(top, -8, -28, kPal), CellAt(wing, -16, -12, fa::kPalFlyer), CellAt(wing, 0, -12, fa::kPalFlyer)});
}
constexpr std::array<Pattern, 31> RiderP() {
  std::array<Pattern, 31> p{};
  p[0] = Ride(fa::kTopStand, fa::kFlyer[0]);
  p[1] = Ride(fa::kTopStand, fa::kFlyer[1]);
  p[2] = Ride(fa::kTopHold, fa::kFlyer[0]);
  p[3] = Ride(fa::kTopAim[0], fa::kFlyer[1]);
  p[4] = Ride(fa::kTopAim[1], fa::kFlyer[0]);
  p[5] = Ride(fa::kTopAim[2], fa::kFlyer[0]);
  // Three fan cells fill four patterns, so pattern 9 shows the cell of pattern 6 again.
  for (int k = 0; k < 4; ++k) p[size_t(6 + k)] = OneCell(fa::kFan[k % 3], -12, fa::kPalThrower);
  for (int k = 0; k < 3; ++k) p[size_t(10 + k)] = Ride(fa::kTopDuck, fa::kFlyer[k & 1]);
  for (int k = 0; k < 6; ++k) p[size_t(13 + k)] = Ride(fa::kTopReel, fa::kFall[k % 3]);
  // The first three steps are bursts, the last three puffs: k = 4 gives pattern 23 the puff cell
  // 1.
  for (int k = 0; k < 6; ++k) p[size_t(19 + k)] = OneCell(k < 3 ? fa::kBurst[k] : PoofCell(k - 3), -16, kPal);
  for (int k = 0; k < 6; ++k) p[size_t(25 + k)] = OneCell(k < 3 ? fa::kFall[k] : PoofCell(k - 3), -16, kPal);
  return p;
}
constexpr auto kRiderP = RiderP();
CEDAR_FRAME_TABLE(kRider, kRiderP);

}  // namespace

const uint8_t* const cedar_frames_t76 = kRider.data();

}  // namespace cedar_rider76
