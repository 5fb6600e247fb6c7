// The type-94 grabber's numbers and scripts (grabber94_data.h); its frame
// table is ours: a machine's maw on its block, its jaws opening wide to
// aim and to bite, shut on the player, bursting apart at its death; its
// shot a spinning spark.
#include "titles/cedar/data/grabber94_data.h"

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_grabber94 {

const uint8_t cedar_t94_wait[2][16] = {{60, 120, 60, 120, 60, 120, 60, 60, 60, 60, 120, 60, 120, 60, 120, 60},
                                       {1, 60, 1, 60, 1, 60, 1, 120, 60, 1, 60, 1, 60, 1, 60, 120}};
const uint8_t cedar_t94_pattern_pick[2][16] = {{2, 4, 2, 4, 2, 4, 2, 2, 2, 2, 4, 2, 4, 2, 4, 2},
                                               {0, 2, 0, 2, 0, 2, 0, 4, 2, 0, 2, 0, 2, 0, 2, 4}};
const int8_t cedar_t94_wait_rank[16] = {60, 60, 60, 30, 30, 30, 0, 0, 0, 0, 0, -30, -30, -30, -30, -30};

namespace {

using Circle = std::array<CedarDirVector, 16>;
// A circle by its quarter's values (0, a, b, c, r).
constexpr Circle ByQuarter(int16_t a, int16_t b, int16_t c, int16_t r) {
  return cedar_dir_table_by_quarters<16>({{{0, r}, {a, c}, {b, b}, {c, a}}});
}
constexpr Circle kR384 = ByQuarter(146, 271, 354, 384), kR435 = ByQuarter(166, 307, 401, 435),
                 kR486 = ByQuarter(185, 343, 448, 486), kR537 = ByQuarter(205, 379, 495, 537),
                 kR588 = ByQuarter(224, 415, 542, 588), kR662 = ByQuarter(252, 467, 610, 662);

}  // namespace

const std::array<Circle, 16> cedar_t95_speeds = {kR384, kR384, kR435, kR435, kR435, kR486, kR486, kR486,
                                                 kR486, kR537, kR537, kR537, kR537, kR588, kR588, kR662};
const int16_t cedar_t95_offset[17] = {-6, 22, -6, 22, -7, 18, -7, 13, -7, 13, -7, 13, 14, 23, 9, 19, 9};

#define CEDAR_T94(d, p) CEDAR_FRAME(d, p, 0, 40, 0, 15)
namespace {
// Close on into lurk; ready, then the five aim poses on into it.
alignas(2) const uint8_t kCloseLurk[] = {CEDAR_T94(8, 5), CEDAR_T94(8, 4), CEDAR_T94(8, 3), CEDAR_T94(8, 1),
                                         CEDAR_T94(8, 0), CEDAR_T94(8, 1), CEDAR_T94(8, 2), CEDAR_T94(8, 1),
                                         CEDAR_JUMP(-32)};
alignas(2) const uint8_t kReadyAim[] = {
    CEDAR_T94(9, 5), CEDAR_T94(9, 6), CEDAR_T94(9, 7), CEDAR_T94(9, 6), CEDAR_JUMP(-32),
    CEDAR_T94(8, 5), CEDAR_JUMP(-46), CEDAR_T94(8, 6), CEDAR_JUMP(-60), CEDAR_T94(8, 7), CEDAR_JUMP(-74),
    CEDAR_T94(8, 8), CEDAR_JUMP(-88), CEDAR_T94(8, 9), CEDAR_JUMP(-102)};
}  // namespace
const uint8_t* const cedar_script_t94_close = kCloseLurk;
const uint8_t* const cedar_script_t94_lurk = kCloseLurk + 32;
const uint8_t* const cedar_script_t94_ready = kReadyAim;
// Poses of patterns 5, 6, 7, 8 and 9 at 38, 52, 66, 80 and 94 (a frame
// entry takes 8 bytes, a jump 6).
const int16_t cedar_t94_aim_poses[16] = {38, 38, 52, 66, 66, 66, 80, 94, 94, 94, 80, 66, 66, 66, 52, 38};
alignas(2) const uint8_t cedar_script_t94_alert[] = {CEDAR_T94(8, 1), CEDAR_T94(8, 3), CEDAR_T94(8, 4),
                                                     CEDAR_T94(8, 5), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t94_grab[] = {
    CEDAR_T94(4, 5), CEDAR_T94(4, 7), CEDAR_T94(4, 8), CEDAR_T94(4, 9), CEDAR_T94(4, 8), CEDAR_T94(4, 9),
    CEDAR_T94(6, 8), CEDAR_T94(6, 9), CEDAR_T94(6, 8), CEDAR_T94(6, 9), CEDAR_T94(8, 18), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t94_death[] = {CEDAR_T94(4, 12), CEDAR_T94(4, 13), CEDAR_T94(4, 14),
                                                     CEDAR_T94(4, 15), CEDAR_T94(4, 16), CEDAR_T94(4, 17),
                                                     CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t95[] = {CEDAR_FRAME(8, 10, 0, 27, 0, 15), CEDAR_FRAME(8, 11, 0, 27, 0, 15),
                                               CEDAR_JUMP(-16)};
#undef CEDAR_T94

namespace {

namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::OneCell;
using cedar_frames::Pattern;
using cedar_frames::PoofCell;

constexpr uint8_t kPal = fa::kPalGunner;
// The maw open by `open` pixels: its upper jaw over the lower, on its block.
constexpr Pattern Maw(int open) {
  return Of({CellAt(fa::kBossCoreLeft, -16, -40 - open, kPal), CellAt(fa::kBossCoreRight, 0, -40 - open, kPal),
             CellAt(fa::kMachine, -16, -24, kPal), CellAt(fa::kMachine, 0, -24, kPal)});
}
constexpr std::array<Pattern, 19> GrabberP() {
  std::array<Pattern, 19> p{};
  const int open[10] = {0, 1, 2, 3, 5, 7, 9, 11, 13, 15};
  for (int k = 0; k < 10; ++k) p[size_t(k)] = Maw(open[k]);
  p[10] = OneCell(fa::kBossShot, -8, kPal);
  p[11] = OneCell(fa::kGunnerShot[1], -8, kPal);
  for (int k = 0; k < 6; ++k) p[size_t(12 + k)] = OneCell(k < 3 ? fa::kBurst[k] : PoofCell(k - 3), -24, kPal);
  p[18] = Of({CellAt(fa::kBossCoreLeft, -16, -40, kPal), CellAt(fa::kBossCoreRight, 0, -40, kPal),
              CellAt(fa::kDebrisLarge, -8, -32, kPal), CellAt(fa::kMachine, -16, -24, kPal),
              CellAt(fa::kMachine, 0, -24, kPal)});
  return p;
}
constexpr auto kGrabberP = GrabberP();
CEDAR_FRAME_TABLE(kGrabber, kGrabberP);

}  // namespace

const uint8_t* const cedar_frames_t94 = kGrabber.data();

}  // namespace cedar_grabber94
