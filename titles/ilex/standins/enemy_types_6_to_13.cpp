// Stand-in until ILEX VIII (enemy types 8, 9 and 12, the guardians
// among them; its flier, type 6, thrower, type 7, climber, type 10,
// dropper, type 11, and last guardian, type 13, are built), which replaces
// these type routines: type 9 walks towards the player
// (enemy_standin.h); the guardians 8 and 12 (kind 4)
// stand and take 6 hits, counted as large
// enemies; type 12, whose death is its
// own, dies as its head does (kill sound 15, the two-stage burst, 63 frames
// of its end frame, the guardian count but in stage 5).
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/standins/enemy_standin.h"

namespace {

using namespace ilexenemy;

constexpr IlexEnemyType kHeadDeath = {nullptr, 15, IlexDeath::kTwoStage, 63, uint16_t(ilexrom::kEndFrames + 4 * 5),
                                      kReleaseQuota | kReleaseBig | kReleaseGuardian | kReleaseNotStage5};
constexpr IlexStandInEnemy kWalker = {3, true, 0, false, nullptr};
constexpr uint8_t kGuardianHits = 6;

}  // namespace

void ilex_enemy_type_8(uint32_t handle) { ilex_standin_enemy(handle, {4, false, kGuardianHits, true, nullptr}); }
void ilex_enemy_type_9(uint32_t handle) { ilex_standin_enemy(handle, kWalker); }
void ilex_enemy_type_12(uint32_t handle) {
  ilex_standin_enemy(handle, {4, false, kGuardianHits, true, &kHeadDeath});
}
