// The type-74 thrower pair's tables (thrower_data.h); its frame table is
// ours: the anchor a post of the walk's fan thrower's base, the partner a
// soldier's legs under the thrower's top (its arm up to throw), falling
// apart in puffs, the shot a spinning fan, in the thrower's colours.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/thrower_data.h"

namespace cedar_thrower74 {

// Bit 0 of the sub-type picks the direction and bit 1 the length: sub-type 2 walks at -179 for 180
// frames.
const FirstWalk cedar_t74_first_walk[4] = {{-179, 120}, {179, 120}, {-179, 180}, {179, 180}};
const uint16_t cedar_t74_walk_times[2][4] = {{180, 120, 60, 180}, {120, 60, 180, 120}};
// Repeated values weight the draw: an even counter waits about 154 frames on average, an odd one
// about 131. The entries are bytes, so no wait may pass 255.
const uint8_t cedar_t74_throw_waits[2][16] = {
    {180, 120, 150, 180, 120, 150, 180, 180, 150, 120, 180, 150, 180, 150, 120, 150},
    {150, 120, 120, 150, 120, 120, 150, 120, 120, 150, 120, 120, 150, 120, 120, 150},
};
// Three aims at about 22, 45 and 68 degrees, of equal length within a row: about 511 in the first,
// 612 in the second.
const CedarDirVector cedar_t75_speeds[2][3] = {{{472, -195}, {361, -361}, {195, -472}},
                                               {{566, -234}, {433, -433}, {234, -566}}};

#define CEDAR_T74(d, p) CEDAR_FRAME(d, p, 40, 40, 0, 15)
// Two frames of 8 bytes each, so -16 returns to the first one.
alignas(2) const uint8_t cedar_script_t74_anchor[] = {CEDAR_T74(20, 0), CEDAR_T74(20, 1), CEDAR_JUMP(-16)};
// The end scripts loop as well, so they do not stop by themselves.
alignas(2) const uint8_t cedar_script_t74_anchor_end[] = {CEDAR_T74(6, 2), CEDAR_T74(6, 7), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_t74_partner[] = {CEDAR_T74(8, 3), CEDAR_T74(8, 4), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_t74_throw[] = {CEDAR_T74(8, 5), CEDAR_T74(8, 3), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_t74_end[] = {CEDAR_T74(6, 6), CEDAR_T74(6, 7), CEDAR_JUMP(-16)};
// Three frames, hence -24; patterns 8 to 10 are the fan's.
alignas(2) const uint8_t cedar_script_t75_shot[] = {CEDAR_FRAME(3, 8, 0, 27, 0, 15), CEDAR_FRAME(3, 9, 0, 27, 0, 15),
                                                    CEDAR_FRAME(3, 10, 0, 27, 0, 15), CEDAR_JUMP(-24)};
#undef CEDAR_T74

namespace {

namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::OneCell;
using cedar_frames::Of;
using cedar_frames::Pattern;
using cedar_frames::PoofCell;

constexpr uint8_t kPal = fa::kPalThrower;
// Two cells make a figure 32 high, centred on the object's x with its feet at the object's y.
constexpr Pattern Stack(fa::Cell top, fa::Cell legs) { return Of({CellAt(top, -8, -32, kPal), CellAt(legs, -8, -16, kPal)}); }
// The scripts above name these patterns by position, so a new one belongs at the end.
constexpr std::array<Pattern, 11> PairP() {
  return {Stack(fa::kThrowerBase, fa::kThrowerBase),
          Stack(fa::kThrowerTop, fa::kThrowerBase),
          OneCell(PoofCell(0), -16, kPal),
          Stack(fa::kThrowerTop, fa::kLegsWalk1),
          Stack(fa::kThrowerTop, fa::kLegsWalk2),
          Stack(fa::kThrowerThrow, fa::kLegsStand),
          OneCell(PoofCell(1), -16, kPal),
          OneCell(PoofCell(2), -16, kPal),
          OneCell(fa::kFan[0], -8, kPal),
          OneCell(fa::kFan[1], -8, kPal),
          OneCell(fa::kFan[2], -8, kPal)};
}
constexpr auto kPairP = PairP();
CEDAR_FRAME_TABLE(kPair, kPairP);

}  // namespace

// The table itself is local to this file; other files reach it through this pointer.
const uint8_t* const cedar_t74_gfx = kPair.data();

}  // namespace cedar_thrower74
