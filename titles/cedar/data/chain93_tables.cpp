// Stage 5's chain creature's numbers (chain93_data.h), as the game has
// them, and its scripts and frame tables, ours: a head of jaws that turns
// its look by its facing, a chain of glowing orbs, a smaller orb before
// the tail and a tail of spinning blades.
#include "titles/cedar/data/chain93_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_chain93 {

// From the second member on the delays rise by 8, so the members start evenly spaced: place k
// waits 6 + 8k, as in 14 for place 1 and 78 for place 9.
const MemberSetUp cedar_chain_member_table[kMembers] = {{0, 0},  {14, 1}, {22, 1}, {30, 1}, {38, 1},
                                                        {46, 1}, {54, 1}, {62, 1}, {70, 2}, {78, 3}};
const uint16_t cedar_chain_lag_by_kind[4] = {0, 16, 14, 14};
const std::array<uint8_t, 2> cedar_chain_box_by_kind[4] = {{182, 124}, {183, 125}, {184, 126}, {185, 127}};
// Each list of nine values is a quarter turn from 0 to the radius, both ends included, in a circle
// of 32 steps. The order of the two circles matters: the second is reached at byte 128, after 32
// entries of 4 bytes.
const std::array<cedar_arena::Circle32, 2> cedar_chain_speeds = {
    cedar_arena::CircleByT({0, 109, 215, 312, 398, 467, 519, 551, 563}),
    cedar_arena::CircleByT({0, 49, 97, 142, 180, 212, 236, 250, 256})};
// Entry i is (i + 1) / 2, wrapped to 0 at 15, which centres each animation on its direction.
// Facings 2 to 5 give 1, while 30, 31, 0 and 1 all give 0.
const uint8_t cedar_chain_anim_dir[16] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0};
const uint8_t cedar_chain_head_slots[kStartPaths] = {11, 10, 1, 11, 3, 10, 11, 5, 11, 11, 1, 6, 11, 5};

// ---- Scripts -----------------------------------------------------------------------------------

namespace {

// Directions share patterns, and these bits tell them apart: 1, 3, 5 and 7 all show patterns 4 and
// 5, but with 0x60, 0x50, 0x90 and 0xA0.
constexpr uint8_t kAttr[8] = {0x60, 0x60, 0x60, 0x50, 0x50, 0x90, 0xA0, 0xA0};
#define CEDAR_ANIM(d, k, p) 6, uint8_t(p), kAttr[d], 0
// Six bytes, unlike the 4-byte frames. The cast turns a negative distance into its two's
// complement bytes, so -8 is stored as F8 FF FF FF.
#define CEDAR_ANIM_JUMP(back) 0x80, 0, CEDAR_LE32(uint32_t(back))
#define CEDAR_HEAD(d, a, b) CEDAR_ANIM(d, 0, a), CEDAR_ANIM(d, 1, b), CEDAR_ANIM_JUMP(-8)
// A row is two 4-byte frames and a 6-byte jump, 14 in all; -8 from the jump is the row's first
// frame, so the jaws go on opening and shutting.
alignas(2) const uint8_t kHead[8][14] = {{CEDAR_HEAD(0, 2, 3)}, {CEDAR_HEAD(1, 4, 5)}, {CEDAR_HEAD(2, 6, 7)},
                                         {CEDAR_HEAD(3, 4, 5)}, {CEDAR_HEAD(4, 2, 3)}, {CEDAR_HEAD(5, 4, 5)},
                                         {CEDAR_HEAD(6, 6, 7)}, {CEDAR_HEAD(7, 4, 5)}};
#define CEDAR_TAIL(d, p) CEDAR_ANIM(d, 0, p), CEDAR_ANIM_JUMP(-4)
// One frame and a jump make 10 bytes, and -4 repeats that frame until another animation is chosen.
alignas(2) const uint8_t kTail[8][10] = {{CEDAR_TAIL(0, 1)}, {CEDAR_TAIL(1, 2)}, {CEDAR_TAIL(2, 3)},
                                         {CEDAR_TAIL(3, 2)}, {CEDAR_TAIL(4, 1)}, {CEDAR_TAIL(5, 2)},
                                         {CEDAR_TAIL(6, 3)}, {CEDAR_TAIL(7, 2)}};
#undef CEDAR_TAIL
#undef CEDAR_HEAD
#undef CEDAR_ANIM_JUMP
#undef CEDAR_ANIM

}  // namespace

const uint8_t* const cedar_chain_head_anims[8] = {kHead[0], kHead[1], kHead[2], kHead[3],
                                                  kHead[4], kHead[5], kHead[6], kHead[7]};
const uint8_t* const cedar_chain_tail_anims[8] = {kTail[0], kTail[1], kTail[2], kTail[3],
                                                  kTail[4], kTail[5], kTail[6], kTail[7]};
alignas(2) const uint8_t cedar_script_chain_emerge[] = {CEDAR_FRAME(3, 0, 0, 158, 0, 41),
                                                        CEDAR_FRAME(3, 1, 0, 158, 0, 41), CEDAR_END};

// ---- Frame tables ------------------------------------------------------------------------------

namespace {

namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::OneCell;
using cedar_frames::Pattern;

constexpr uint8_t kChain = fa::kPalFlyer, kHeadPal = fa::kPalGunner;

// 0, 1 rising out of the hatch, 2-7 its three looks (up, aslant, across)
// with the jaws shut and open, 8 sinking away.
constexpr std::array<Pattern, 9> HeadP() {
  std::array<Pattern, 9> p{};
  p[0] = OneCell(fa::kBossHand, 0, kHeadPal);
  p[1] = OneCell(fa::kBossHand, -6, kHeadPal);
  // The order is tied to kHead: directions 0 and 4 use the first look (patterns 2, 3), the odd
  // directions the second (4, 5), 2 and 6 the third (6, 7).
  const fa::Cell looks[3] = {fa::kBossHand, fa::kBossArm, fa::kBossTurret};
  for (int k = 0; k < 3; ++k) {
    p[size_t(2 + 2 * k)] = OneCell(looks[k], -8, kHeadPal);
    // The open look is the shut one with a second cell laid at the mouth, in the chain's palette.
    // For k = 1 the pair is patterns 4 and 5.
    p[size_t(3 + 2 * k)] = Of({CellAt(looks[k], -8, -8, kHeadPal), CellAt(fa::kBossMuzzle, -8, -12, kChain)});
  }
  p[8] = OneCell(fa::kDebrisSmall, -4, kHeadPal);
  return p;
}
// 0 hidden, 1 shown.
constexpr std::array<Pattern, 2> Shown(fa::Cell c) { return {Of({}), OneCell(c, -8, kChain)}; }
// 0 hidden, 1-3 the blades' turns.
constexpr std::array<Pattern, 4> TailP() {
  // The empty pattern holds index 0, so that the blades stay at the numbers 1 to 3 that kTail
  // names.
  return {Of({}), OneCell(fa::kFan[0], -8, kChain), OneCell(fa::kFan[1], -8, kChain),
          OneCell(fa::kFan[2], -8, kChain)};
}

constexpr auto kHeadP = HeadP();
constexpr auto kBodyP = Shown(fa::kBossShot);
constexpr auto kNeckP = Shown(fa::kBossMuzzle);
constexpr auto kTailP = TailP();
CEDAR_FRAME_TABLE(kHeadT, kHeadP);
CEDAR_FRAME_TABLE(kBodyT, kBodyP);
CEDAR_FRAME_TABLE(kNeckT, kNeckP);
CEDAR_FRAME_TABLE(kTailT, kTailP);

}  // namespace

const uint8_t* const cedar_frames_chain_head = kHeadT.data();
const uint8_t* const cedar_frames_chain_body = kBodyT.data();
const uint8_t* const cedar_frames_chain_neck = kNeckT.data();
const uint8_t* const cedar_frames_chain_tail = kTailT.data();
// Entry 0 is the orbs' table, which has patterns 0 and 1 only. The head's direction animations use
// patterns 2 to 7, which are found in cedar_frames_chain_head.
const uint8_t* const cedar_chain_frames_by_kind[4] = {kBodyT.data(), kBodyT.data(), kNeckT.data(), kTailT.data()};

}  // namespace cedar_chain93
