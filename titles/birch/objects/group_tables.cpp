// The guard groups' lists and the pair spawner's pairs (placeholder data of
// ours in the program's format).
//
// A guard group's list, chosen by the stage object's variant, is a run of
// 8-byte records for its bird men: {variant, entry mode, byte +43, facing,
// X offset from the camera (word), Z (word)}; a negative first word ends
// it. The seventh stage's first round sends list 0 as its screen holds at
// the right limit: three bird men on patrol (entry mode 3) in a file beyond
// the right edge, walking left (no farther out than 575, past which an
// enemy is retired at once).
//
// A pair spawner's row, chosen by its variant, names the enemy it sends at
// the left edge and the one at the right; row 0 is two footmen running in
// (type 2, entry mode 4, as the side spawner sends them). No stage sends a
// pair spawner.
#include <array>

#include "titles/birch/objects/stages.h"

namespace {

#define BIRCH_GUARD(variant, mode, x, z) variant, mode, 0, 32, uint8_t((x) & 0xFF), uint8_t((x) >> 8), uint8_t(z), 0
#define BIRCH_GUARDS_END 0xFF, 0xFF, 0, 0, 0, 0, 0, 0

constexpr uint8_t kPatrol[] = {BIRCH_GUARD(0, 3, 400, 64), BIRCH_GUARD(0, 3, 480, 64), BIRCH_GUARD(0, 3, 560, 64),
                               BIRCH_GUARDS_END};

#undef BIRCH_GUARDS_END
#undef BIRCH_GUARD

const std::array<uint32_t, 1> kGuardLists = {Addr(kPatrol)};

constexpr birch::BirchPairRow kPairs[] = {{{2, 0, 4, 52}, {2, 0, 4, 80}}};

}  // namespace

namespace birch {
const uint32_t* birch_guard_lists = kGuardLists.data();
uint32_t birch_guard_list_count = kGuardLists.size();
const BirchPairRow* birch_pair_table = kPairs;
uint32_t birch_pair_rows = std::size(kPairs);
}  // namespace birch
