// The ring's frame lists (the game's) and its frame table (ours, of the
// sprite bank's cells, family_art.h).
#include "titles/cedar/data/bank_cell.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/ring_data.h"
#include "titles/cedar/machine/machine.h"

namespace cedar_ring_data {

// A jump back over n entries; the last repeats the entry before it.
#define CEDAR_BACK(n) CEDAR_JUMP(-2 * (n))
namespace {
alignas(2) const uint8_t kLook0[] = {12, 3, 12, 4, 12, 5, CEDAR_BACK(3)};
alignas(2) const uint8_t kLook2[] = {12, 6, 12, 7, 12, 8, CEDAR_BACK(3)};
alignas(2) const uint8_t kLook4[] = {12, 9, 12, 10, 12, 11, CEDAR_BACK(3)};
alignas(2) const uint8_t kBreakA[] = {3, 6, 3, 3, 3, 17, 3, 18, 3, 19, CEDAR_BACK(1)};
alignas(2) const uint8_t kBreakB[] = {4, 3, 4, 17, 4, 18, 1, 19, CEDAR_BACK(1)};
alignas(2) const uint8_t kBreakC[] = {5, 17, 5, 18, 1, 19, CEDAR_BACK(1)};
}  // namespace
const RingLook cedar_ring_looks[3] = {{165, 120, kLook0}, {131, 121, kLook2}, {132, 122, kLook4}};
const uint8_t* const cedar_ring_break_frames[3] = {kBreakA, kBreakB, kBreakC};
alignas(2) const uint8_t cedar_ring_idle_frames[] = {10, 2, 10, 1, 1, 0, CEDAR_BACK(1)};
alignas(2) const uint8_t cedar_ring_hit_frames[] = {4, 2, 4, 1, 4, 0, 4, 2, 4, 1, 1, 0, CEDAR_BACK(1)};
alignas(2) const uint8_t cedar_ring_burst_frames[] = {3, 12, 3, 13, 3, 14, 3, 15, 3, 16, CEDAR_BACK(1)};
#undef CEDAR_BACK

namespace {

namespace fa = cedar_family_art;
using cedar_frames::BankCell;
using cedar_frames::Pattern;

constexpr std::array<Pattern, 20> All() {
  std::array<Pattern, 20> p{};
  // The core: its eye open (0), half shut (1), shut (2).
  p[0] = BankCell(fa::kBossCoreLeft, fa::kPalFlyer);
  p[1] = BankCell(fa::kBossCoreRight, fa::kPalFlyer);
  p[2] = BankCell(fa::kBossCoreRight, fa::kPalSoldierFlash);
  // The parts' looks: three shapes, each in three turns.
  const fa::Cell looks[3] = {fa::kDebrisLarge, fa::kDebrisSmall, fa::kBossShot};
  for (int l = 0; l < 3; ++l)
    for (int k = 0; k < 3; ++k) p[size_t(3 + 3 * l + k)] = BankCell(looks[l], k == 1 ? fa::kPalItem : fa::kPalFlyer);
  for (int k = 0; k < 3; ++k) p[size_t(12 + k)] = BankCell({k, cedar_walk::kPoofRow}, fa::kPalItem);
  p[15] = BankCell(fa::kBurst[0], fa::kPalItem);
  p[16] = BankCell(fa::kBurst[1], fa::kPalItem);
  p[17] = BankCell(fa::kBurst[2], fa::kPalFlyer);
  p[18] = BankCell(fa::kFizzle, fa::kPalFlyer);
  p[19] = cedar_frames::Of({});
  return p;
}

constexpr auto kRingP = All();
CEDAR_FRAME_TABLE(kRing, kRingP);

}  // namespace

const uint8_t* const cedar_ring_sprites = kRing.data();

}  // namespace cedar_ring_data
