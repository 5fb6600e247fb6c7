// The bursts' tables (burst_data.h). The frame tables are ours (the
// crawler's, with its fragments' explosion, are in crawler81_frames.cpp):
// the guardians' explosion, a burst that grows and fades in puffs, in the
// boss's colours, in the flyers' stage-7 colours while the player's stage
// byte is 7.
#include "titles/cedar/data/burst_data.h"

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_burst {

// The displacement is split low word first, so a reader of little-endian memory finds one 32-bit
// value after the -1. For -36 the words are -1, -36, -1; the shift keeps the sign, which fills the
// high word.
#define CEDAR_BURST_LOOP(bytes) -1, int16_t((bytes) & 0xffff), int16_t((bytes) >> 16)

// No two delays are equal, so fragments that begin waiting in the same frame each burst in a frame
// of their own: fragment 0 after 1, fragment 7 after 9, fragment 6 last after 60.
const int8_t cedar_burst_delay[16] = {1, 20, 45, 51, 52, 56, 60, 9, 10, 31, 15, 37, 18, 21, 17, 30};
// Sixteen fragments need seventeen words because the pairs overlap: fragment 1 takes (0, 40),
// fragment 2 (40, -24) and fragment 15 (-8, -88). Changing one inner word moves two fragments.
const int16_t cedar_burst_offset[17] = {0, 0, 40, -24, 7, 8, -24, 8, -56, -40, 0, 0, 24, -8, 24, -8, -88};

// Six entries and the end word. Only an entry's first word may be tested for the end, since dx and
// dy are often negative.
alignas(2) const int16_t cedar_gd_burst_core[19] = {8, 0, -16, 8, 4, -8, 4, 16, 8, 4, 24, 0, 4, 16, -24, 4, 20, -8, -1};
// Six entries are 36 bytes, so the jump returns to the first and the whole list repeats.
alignas(2) const int16_t cedar_gd_burst_turret[21] = {8, 0,  0,   8, -8, 8, 8, -16, 16, 8, -8,
                                                      -8, 8, 0, -16, 8, -16, 8, CEDAR_BURST_LOOP(-36)};
// Seventeen entries that quicken: three delays of 8, eleven of 4, three of 2, then the end.
alignas(2) const int16_t cedar_gd_burst_base[52] = {
    8, 16, -16, 8, -32, 0, 8, -32, -32, 4, -16, 0,   4, 32, -16, 4, 0,  -32, 4, 64, -32, 4, 16, 0, 4, 56, -40, 4,
    0, -16, 4,  16, -32, 4, 32, 0,   4,  -16, -32, 4, 48, -32, 2, 16, -16, 2,  -32, -32, 2, -16, 16, -1};
// Twenty entries, but -48 bytes go back only eight of them, to entry 12 {4, 16, 0}; the first
// twelve play once.
alignas(2) const int16_t cedar_gd_burst_mount[63] = {
    8, -48, -16, 8, -16, -16, 8, 48,  -32, 8,  0,   0,   4, -16, -16, 4,  0,  -32, 4,  -32, 0,
    4, 0,   -16, 4, 16,  0,   4, 0,   -32, 4,  -48, 0,   4, -32, -16, 4,  16, 0,   4,  32,  -32,
    4, -16, -16, 4, -48, -32, 16, 48, 0,   16, -16, -32, 16, -32, 0,  16, 0,  -32, CEDAR_BURST_LOOP(-48)};
alignas(2) const int16_t cedar_gd_burst_mount_part[27] = {8, 0,  -16, 8, -8, 8,  8, 16, 16, 8, -24, -16, 8, 0,
                                                          -24, 8, 16, 16, 8, 24, 8, 8, -16, 24, CEDAR_BURST_LOOP(-48)};
// The jump covers twelve of the 35 entries and lands on entry 23 {0, 40, 8}. The kind 1 run before
// it is therefore played once, and the repeated part is all kind 0.
alignas(2) const int16_t cedar_gd_turret_fx_list[108] = {
    0, 8,  48, 0, 32, 32,  0, 16, 32,  0, 24,  48, 0, 0,  -48, 0, 16, -32, 0, -16, -16, 0, -24, -48, 1, 80, 8,
    1, 48, -24, 1, 16, 24, 1, 32, -32, 1, 0,   -16, 1, 64, 0,  1, 48, 16,  1, 24, -48, 1, 64,  0,   1, 16, 16,
    1, 40, 8,  1, 64, -40, 1, 8,  -16, 1, 24,  0,   1, 0,  32, 0, 40, 8,   0, 0,  24,  0, -16, -16, 0, 48, 0,
    0, -24, 16, 0, 32, -16, 0, -8, 0,  0, 8,   24,  0, 56, 16, 0, 16, -24, 0, 24, 0,   0, -16, -16, CEDAR_BURST_LOOP(-72)};
#undef CEDAR_BURST_LOOP

#define CEDAR_BURST_FRAME(p) CEDAR_FRAME(6, p, 0, 0, 0, 15)
// A frame entry is 8 bytes, so -8 returns to pattern 9 and holds it.
alignas(2) const uint8_t cedar_script_burst[] = {CEDAR_BURST_FRAME(5), CEDAR_BURST_FRAME(6), CEDAR_BURST_FRAME(7),
                                                 CEDAR_BURST_FRAME(8), CEDAR_BURST_FRAME(9), CEDAR_JUMP(-8)};
#undef CEDAR_BURST_FRAME
// Here -32 spans all four frames, a cycle of 16 ticks.
alignas(2) const uint8_t cedar_script_guard_burst[] = {CEDAR_FRAME(4, 0, 8, 0, 0, 0), CEDAR_FRAME(4, 1, 8, 0, 0, 0),
                                                       CEDAR_FRAME(4, 2, 8, 0, 0, 0), CEDAR_FRAME(4, 3, 8, 0, 0, 0),
                                                       CEDAR_JUMP(-32)};

namespace {

namespace fa = cedar_family_art;
using cedar_frames::Explosion;

constexpr auto kDeathP = Explosion(fa::kPalItem);
constexpr auto kDeath7P = Explosion(fa::kPalFlyer7);
CEDAR_FRAME_TABLE(kDeath, kDeathP);
CEDAR_FRAME_TABLE(kDeath7, kDeath7P);

}  // namespace

const uint8_t* const cedar_frames_guard_death = kDeath.data();
const uint8_t* const cedar_frames_guard_death7 = kDeath7.data();

}  // namespace cedar_burst
