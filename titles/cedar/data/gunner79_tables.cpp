// The type-79 gunner's tables (gunner79_data.h); its frame table is ours:
// a cannon on a machine block (its muzzle flashing as it fires), the
// block alone as the body left to stand on, the boss's debris flying off,
// the boss's shot, in the gunner's colours.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/gunner79_data.h"

namespace cedar_gunner79 {

const uint8_t cedar_t79_wait_a[16] = {90, 120, 120, 90, 120, 90, 180, 120, 90, 120, 90, 90, 180, 120, 120, 90};
const uint8_t cedar_t79_wait_b[16] = {60, 120, 180, 120, 120, 180, 120, 180, 180, 120, 180, 120, 180, 180, 180, 60};
const int8_t cedar_t79_wait_rank[16] = {60, 60, 30, 30, 30, 0, 0, 0, 0, -30, -30, -30, -30, -60, -60, -80};
const std::array<CedarDirVector, 16> cedar_dir16_speed =
    cedar_dir_table_by_quarters<16>({{{0, 563}, {214, 519}, {397, 397}, {519, 214}}});

#define CEDAR_T79(d, p) CEDAR_FRAME(d, p, 0, 40, 0, 15)
alignas(2) const uint8_t cedar_script_t79_idle[] = {CEDAR_T79(60, 1), CEDAR_JUMP(-8)};
// Call 25 goes on behind itself: the flash gives way to the idle loop.
alignas(2) const uint8_t cedar_script_t79_fire[28] = {CEDAR_T79(8, 0), CEDAR_CALL(25), CEDAR_T79(60, 1), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t79_body[] = {CEDAR_T79(60, 2), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_t79_body2[] = {CEDAR_T79(60, 12), CEDAR_END};
alignas(2) const uint8_t cedar_script_t79_debris[] = {CEDAR_T79(4, 3), CEDAR_T79(4, 4), CEDAR_T79(4, 5),
                                                      CEDAR_T79(4, 6), CEDAR_T79(4, 7), CEDAR_T79(4, 8),
                                                      CEDAR_JUMP(-48)};
alignas(2) const uint8_t cedar_script_t80[] = {CEDAR_FRAME(8, 9, 0, 27, 0, 15), CEDAR_FRAME(8, 10, 0, 27, 0, 15),
                                               CEDAR_FRAME(8, 11, 0, 27, 0, 15), CEDAR_JUMP(-24)};
#undef CEDAR_T79

namespace {

namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::OneCell;
using cedar_frames::Of;
using cedar_frames::Pattern;
using cedar_frames::TwoCells;

constexpr uint8_t kPal = fa::kPalGunner;
constexpr Pattern Gun(fa::Cell top) {
  return Of({CellAt(top, -8, -40, kPal), CellAt(fa::kMachine, -16, -24, kPal), CellAt(fa::kMachine, 0, -24, kPal)});
}
constexpr std::array<Pattern, 13> GunnerP() {
  return {Gun(fa::kBossMuzzle),
          Gun(fa::kBossCannon),
          TwoCells(fa::kMachine, fa::kMachine, -24, kPal),
          OneCell(fa::kDebrisLarge, -8, kPal),
          OneCell(fa::kDebrisSmall, -10, kPal),
          OneCell(fa::kDebrisLarge, -12, kPal),
          OneCell(fa::kDebrisSmall, -12, kPal),
          OneCell(fa::kDebrisLarge, -10, kPal),
          OneCell(fa::kDebrisSmall, -8, kPal),
          OneCell(fa::kBossShot, -8, kPal),
          OneCell(fa::kGunnerShot[0], -8, kPal),
          OneCell(fa::kBossShot, -8, kPal),
          TwoCells(fa::kMachine, fa::kBossTurret, -24, kPal)};
}
constexpr auto kGunnerP = GunnerP();
CEDAR_FRAME_TABLE(kGunner, kGunnerP);

}  // namespace

const uint8_t* const cedar_frames_t79 = kGunner.data();

}  // namespace cedar_gunner79
