// GINKGO's hidden weapon command: held, the stage's weapon; released, weapon
// 16 goes. And its weapon dispatch by code.
#include "titles/ginkgo/players/weapon_command.h"

#include "shell/title/title_settings.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/control_events.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"

namespace {

constexpr uint8_t kCommandWeapon = 16, kHeldTime = 255, kTime = 64, kUnlockedTime = 80;
constexpr int32_t kWeaponTimeUnlock = 1;

}  // namespace

void ginkgo_weapon_command(int32_t player) {
  SequoiaPlayer& p = sequoia_player(player);
  // The stage bound keeps the index into stages[] below within its slots.
  if (p.state == kPlayerAbsent || sequoia_stage >= kSequoiaStageSlots) return;
  const SequoiaStageLists& s = sequoia_stage_data().stages[sequoia_stage];
  const int32_t n = player & 1;
  if (sequoia_weapon_code_matches(sequoia_input_of(n), s.weapon[n][0], sequoia_rapid_mark[n] == 1)) {
    // Weapon and time are written again on every matching call, so the time stays at its full
    // value for as long as the command is held.
    p.weapon = s.weapon[n][1];
    const bool unlocked = sequoia_playing == 1 && IsUnlockableOn(kWeaponTimeUnlock);
    // Weapon 16 is tested first, so the unlock never changes its 255.
    p.weapon_time = p.weapon == kCommandWeapon ? kHeldTime : unlocked ? kUnlockedTime : kTime;
  } else if (p.weapon == kCommandWeapon) {
    // Only weapon 16 is withdrawn on a mismatch; with the weapon then 0, later calls skip this
    // branch.
    sequoia_weapon_display_clear(p);
    p.weapon = 0;
    p.weapon_time = 0;
  }
}

int32_t ginkgo_fire_row(uint8_t weapon) {
  if (weapon == 0 || weapon == 1 || weapon == 3) return weapon;
  // This test must follow the one for 3, which also has bit 1; 6 and 18 both give row 2, while 5
  // and 9 fall through to -1.
  if (weapon & 2) return 2;
  if (weapon == 4) return 4;
  if (weapon == 8) return 5;
  return weapon == kCommandWeapon ? 6 : -1;
}
