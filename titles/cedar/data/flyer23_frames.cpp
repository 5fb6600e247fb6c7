// The type-23 flyers' scripts and frame tables (flyer23_data.h), ours: a
// broad two-celled bird (wider than the type-38 flyers' one cell) flapping,
// walking on the fallen-bird cells, bursting as it dies; stage 7's in the
// stage-7 flyers' colours. The second variant's patterns follow the
// game's numbering (perch 15, fly 1 2 1 0, burst 9-14, hurt 8, shoot 7,
// look 18, walk 3 4 3 5); the first variant's use the same table.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_flyer23 {

// Every frame loads the flyer's probe box 81 and hit box 31.
#define CEDAR_T23(d, p) CEDAR_FRAME(d, p, 81, 31, 0, 2)
// A frame takes 8 bytes and CEDAR_JUMP counts back from its own start, so a looping script's jump
// is -8 times its number of frames: two frames here, hence -16. A frame added or taken out needs
// the jump changed with it, or the loop lands on the wrong place. The arrays are const, so it is
// the header's extern declarations that let other sources link to them.
alignas(2) const uint8_t cedar_script_t23_setup[] = {CEDAR_T23(8, 15), CEDAR_T23(8, 18), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_t23_perch[] = {CEDAR_T23(6, 16), CEDAR_T23(6, 15), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_t23_launch[] = {CEDAR_T23(4, 16), CEDAR_T23(4, 0), CEDAR_JUMP(-16)};
// Pattern 1 is two wing[1] cells, 2 one cell of each and 0 two wing[0] cells, so the beat passes
// from one wing pose to the other and back.
alignas(2) const uint8_t cedar_script_t23_flight[] = {CEDAR_T23(4, 1), CEDAR_T23(4, 2), CEDAR_T23(4, 1),
                                                      CEDAR_T23(4, 0), CEDAR_JUMP(-32)};
alignas(2) const uint8_t cedar_script_t23_drop[] = {CEDAR_T23(8, 6), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t23_fire[] = {CEDAR_T23(8, 7), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t23_walk[] = {CEDAR_T23(6, 3), CEDAR_T23(6, 4), CEDAR_T23(6, 3),
                                                    CEDAR_T23(6, 5), CEDAR_JUMP(-32)};
alignas(2) const uint8_t cedar_script_t23_hover[] = {CEDAR_T23(6, 18), CEDAR_T23(6, 2), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_t23_charge[] = {CEDAR_T23(3, 17), CEDAR_T23(3, 4), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_t23_hurt[] = {CEDAR_T23(8, 8), CEDAR_JUMP(-8)};
// Plays once and stops at CEDAR_END: the three burst cells (9-11), then the three poof cells
// (12-14).
alignas(2) const uint8_t cedar_script_t23_death[] = {CEDAR_T23(6, 9),  CEDAR_T23(6, 10), CEDAR_T23(6, 11),
                                                     CEDAR_T23(6, 12), CEDAR_T23(6, 13), CEDAR_T23(6, 14), CEDAR_END};

alignas(2) const uint8_t cedar_script_t23b_perch[] = {CEDAR_T23(8, 15), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t23b_fly[] = {CEDAR_T23(4, 1), CEDAR_T23(4, 2), CEDAR_T23(4, 1), CEDAR_T23(4, 0),
                                                    CEDAR_JUMP(-32)};
// Holds flying pattern 1, where the first variant's drop has pattern 6 of its own.
alignas(2) const uint8_t cedar_script_t23b_drop[] = {CEDAR_T23(8, 1), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t23b_vanish[] = {CEDAR_T23(6, 9),  CEDAR_T23(6, 10), CEDAR_T23(6, 11),
                                                       CEDAR_T23(6, 12), CEDAR_T23(6, 13), CEDAR_T23(6, 14), CEDAR_END};
alignas(2) const uint8_t cedar_script_t23b_hurt[] = {CEDAR_T23(8, 8), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t23b_shoot[] = {CEDAR_T23(8, 7), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t23b_look[] = {CEDAR_T23(8, 18), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t23b_walk[] = {CEDAR_T23(6, 3), CEDAR_T23(6, 4), CEDAR_T23(6, 3),
                                                     CEDAR_T23(6, 5), CEDAR_JUMP(-32)};
#undef CEDAR_T23

namespace {

namespace fa = cedar_family_art;
using cedar_frames::OneCell;
using cedar_frames::Pattern;
using cedar_frames::PoofCell;
using cedar_frames::TwoCells;

// Builds one look's patterns at compile time. Only the wing cells and the palette differ between
// looks, so the numbering is the same in both and one set of scripts serves either table. A new
// pattern needs kFlyerPatterns raised too.
constexpr std::array<Pattern, kFlyerPatterns> FlyerP(const fa::Cell (&wing)[2], uint8_t pal) {
  std::array<Pattern, kFlyerPatterns> p{};
  p[0] = TwoCells(wing[0], wing[0], -16, pal);
  p[1] = TwoCells(wing[1], wing[1], -16, pal);
  p[2] = TwoCells(wing[0], wing[1], -16, pal);
  // The walk changes only the first cell; its script's order 3 4 3 5 goes back to kFall[0] between
  // the other two.
  for (int k = 0; k < 3; ++k) p[size_t(3 + k)] = TwoCells(fa::kFall[k], wing[1], -16, pal);
  p[6] = TwoCells(wing[1], fa::kFall[1], -16, pal);
  p[7] = TwoCells(wing[0], fa::kGunnerShot[0], -16, pal);
  p[8] = TwoCells(fa::kBurst[0], wing[1], -16, pal);
  for (int k = 0; k < 3; ++k) p[size_t(9 + k)] = OneCell(fa::kBurst[k], -16, pal);
  for (int k = 0; k < 3; ++k) p[size_t(12 + k)] = OneCell(PoofCell(k), -16, pal);
  p[15] = OneCell(wing[1], -16, pal);
  p[16] = OneCell(wing[0], -16, pal);
  p[17] = TwoCells(wing[1], wing[0], -12, pal);
  p[18] = TwoCells(fa::kFall[2], fa::kFall[2], -16, pal);
  return p;
}
constexpr auto kFlyer7P = FlyerP(fa::kFlyer7, fa::kPalFlyer7);
constexpr auto kFlyerP = FlyerP(fa::kFlyer, fa::kPalFlyer);
// The tables bear the same names as the wing cells in family_art.h, so the cells must stay
// qualified with fa:: above.
CEDAR_FRAME_TABLE(kFlyer7, kFlyer7P);
CEDAR_FRAME_TABLE(kFlyer, kFlyerP);

}  // namespace

const uint8_t* const cedar_t23_gfx[2] = {kFlyer7.data(), kFlyer.data()};
// The same table as cedar_t23_gfx[0], so the second variant has the stage-7 look in every stage,
// and a change to that table shows in both variants.
const uint8_t* const cedar_frames_t23 = kFlyer7.data();

}  // namespace cedar_flyer23
