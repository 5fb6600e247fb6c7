// Stand-in until ILEX VIII (enemy types 6, 8, 12 and 13, the guardians;
// its thrower, type 7, leaper, type 9, climber, type 10, and dropper, type
// 11, are built), which replaces these type routines and type 13's shield
// test (enemy_standin.h): the guardians 6, 8 and 12 (kind 4) and 13 (kind 6)
// stand and take 6 hits, counted as large
// enemies (13 turns the player towards it); type 12, whose death is its
// own, dies as its head does (kill sound 15, the two-stage burst, 63 frames
// of its end frame, the guardian count but in stage 5). The shield test
// does nothing.
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/standins/enemy_standin.h"

namespace {

using namespace ilexenemy;

constexpr IlexEnemyType kHeadDeath = {nullptr, 15, IlexDeath::kTwoStage, 63, uint16_t(ilexrom::kEndFrames + 4 * 5),
                                      kReleaseQuota | kReleaseBig | kReleaseGuardian | kReleaseNotStage5};
constexpr uint8_t kGuardianHits = 6;

}  // namespace

void ilex_enemy_type_6(uint32_t handle) { ilex_standin_enemy(handle, {4, false, kGuardianHits, true, nullptr}); }
void ilex_enemy_type_8(uint32_t handle) { ilex_standin_enemy(handle, {4, false, kGuardianHits, true, nullptr}); }
void ilex_enemy_type_12(uint32_t handle) {
  ilex_standin_enemy(handle, {4, false, kGuardianHits, true, &kHeadDeath});
}
void ilex_enemy_type_13(uint32_t handle) { ilex_standin_enemy(handle, {6, false, kGuardianHits, false, nullptr}); }
void ilex_type13_shield_test(uint32_t) {}
