// The jointed arm's frame lists (the game's) and its frame table (ours,
// of the sprite bank's cells, family_art.h).
#include "titles/cedar/data/arm_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/bank_cell.h"
#include "titles/cedar/machine/machine.h"

namespace cedar_arm_data {

// A jump back over n entries; the last repeats the entry before it.
#define CEDAR_BACK(n) CEDAR_JUMP(-2 * (n))
alignas(2) const uint8_t cedar_arm_root_frames[] = {8, 10, 8, 11, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_arm_hand_frames[] = {15, 12, 15, 13, 15, 14, 15, 15, 18, 0, 18, 0, 18, 1, CEDAR_BACK(3)};
alignas(2) const uint8_t cedar_arm_fire_frames[] = {10, 0, 10, 2, 20, 3, 10, 4, 10, 3, 10, 2, 10, 0,
                                                   18, 0, 18, 0, 18, 1, CEDAR_BACK(3)};
alignas(2) const uint8_t cedar_arm_burst_frames[] = {5, 16, 5, 17, 5, 18, 5, 19, 5, 20, 5, 21, CEDAR_BACK(1)};
#undef CEDAR_BACK

namespace {

namespace fa = cedar_family_art;
using cedar_frames::Of;
using cedar_frames::Pattern;

constexpr Pattern Cell(fa::Cell c, uint8_t palette = fa::kPalGunner) { return cedar_frames::BankCell(c, palette); }

constexpr std::array<Pattern, 23> All() {
  std::array<Pattern, 23> p{};
  // The hand: open, closing; then drawing back and firing.
  p[0] = Cell(fa::kGunnerTop[0]);
  p[1] = Cell(fa::kGunnerTop[1]);
  p[2] = Cell(fa::kGunnerReel);
  p[3] = Cell(fa::kGunnerFire);
  p[4] = Cell(fa::kGunnerFire, fa::kPalSoldierFlash);
  // The links, thick near the hand to thin near the root; the root.
  for (int k = 0; k < 5; ++k) p[size_t(5 + k)] = Cell(fa::kBossArm, k < 2 ? fa::kPalGunner : fa::kPalDrifter);
  p[10] = Cell(fa::kBossTurret);
  p[11] = Cell(fa::kBossTurret, fa::kPalSoldierFlash);
  // The hand coming out, as a puff turning into the hand.
  for (int k = 0; k < 3; ++k) p[size_t(12 + k)] = Cell({k, cedar_walk::kPoofRow}, fa::kPalItem);
  p[15] = Cell(fa::kGunnerTop[0], fa::kPalSoldierFlash);
  for (int k = 0; k < 3; ++k) {
    p[size_t(16 + k)] = Cell({k, cedar_walk::kPoofRow}, fa::kPalItem);
    p[size_t(19 + k)] = Cell(fa::kBurst[k], fa::kPalItem);
  }
  p[22] = Of({});
  return p;
}

constexpr auto kArmP = All();
CEDAR_FRAME_TABLE(kArm, kArmP);

}  // namespace

const uint8_t* const cedar_arm_sprites = kArm.data();

}  // namespace cedar_arm_data
