// The animation scripts of lists C and D (placeholders of our own): every
// kind's variant shows one pattern for as long as it runs; the explosion and
// the burst step through the effect frames and hold the last; the path
// gunner walks.
#include "titles/alder/tables/enemy_scripts.h"

namespace {

constexpr uint32_t kKindScripts = 0;
constexpr uint32_t kDirectionScripts = kKindScripts + 2 * kSmallEnemyKinds * kScriptVariants;
constexpr uint32_t kShotScripts = kDirectionScripts + 2 * 32;
constexpr uint32_t kExplosion = kShotScripts + 2 * kShotKinds * kScriptVariants;
constexpr uint32_t kBurst = kExplosion + 5;
constexpr uint32_t kGunnerWalk = kBurst + 3;
constexpr uint32_t kEntries = kGunnerWalk + 2 * 3;
constexpr uint32_t kGunner = 26;

struct Table {
  uint32_t e[kEntries];
  constexpr Table() : e{} {
    uint32_t at = 0;
    auto still = [&](uint32_t pattern) {
      e[at++] = AnimFrame(pattern, 0);
      e[at++] = AnimLink(-1);
    };
    for (uint32_t k = 0; k < kSmallEnemyKinds; ++k)
      for (uint32_t v = 0; v < kScriptVariants; ++v) still(kPatternSmallEnemy + 4 * k + (v & 3));
    for (uint32_t d = 0; d < 32; ++d) still(kPatternDirection + d);
    for (uint32_t k = 0; k < kShotKinds; ++k)
      for (uint32_t v = 0; v < kScriptVariants; ++v) still(kPatternShot + k);
    for (uint32_t p = 19; p <= 22; ++p) e[at++] = AnimFrame(p, 4);
    e[at++] = AnimLink(-1);
    e[at++] = AnimFrame(19, 3);
    e[at++] = AnimFrame(20, 3);
    e[at++] = AnimLink(-1);
    // The path gunner's walk, by facing: standing, then its stride.
    for (uint32_t facing = 0; facing < 2; ++facing) {
      e[at++] = AnimFrame(kPatternSmallEnemy + 4 * kGunner + facing, 8);
      e[at++] = AnimFrame(kPatternSmallEnemy + 4 * kGunner + 2 + facing, 8);
      e[at++] = AnimLink(-2);
    }
  }
};
constexpr Table kTable;

uint32_t At(uint32_t entry) { return Addr(alder_enemy_scripts + entry); }

}  // namespace

const uint32_t* const alder_enemy_scripts = kTable.e;
const uint32_t alder_enemy_script_entries = kEntries;

uint32_t alder_kind_script(uint32_t kind, uint32_t variant) {
  return At(kKindScripts + 2 * ((kind < kSmallEnemyKinds ? kind : 0) * kScriptVariants + (variant & 7)));
}
uint32_t alder_direction_script(uint32_t direction) { return At(kDirectionScripts + 2 * (direction & 31)); }
uint32_t alder_shot_script(uint32_t kind, uint32_t variant) {
  return At(kShotScripts + 2 * ((kind < kShotKinds ? kind : 0) * kScriptVariants + (variant & 7)));
}
uint32_t alder_explosion_script() { return At(kExplosion); }
uint32_t alder_burst_script() { return At(kBurst); }
uint32_t alder_gunner_walk_script(uint32_t facing) { return At(kGunnerWalk + 3 * (facing & 1)); }
