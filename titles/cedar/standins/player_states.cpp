// Stand-in until the player's dying, form-change and special-action
// routines, the clear walk and the shot modes are built: the routines the
// control chain and the hit and stage-clear starts call, each letting the
// player go on with his control (the clear walk and the stage's end set
// the stage-end byte at once), and the shot table, whose 24 entries all
// take the shot (result 0) without launching anything.
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"

namespace cedar_players {

namespace {

constexpr uint32_t kWrStageEnd = 0x092c;

void BackToControl(uint8_t state_bit) {
  const uint32_t p = cedar_cpu.a1;
  wr8(p + kPlrState, rd8(p + kPlrState) & ~state_bit);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_control);
}

void ShotTaken() { set_w(cedar_cpu.d0, 0); }

constexpr CedarRoutine kShots[kShotEntries] = {
    ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken,
    ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken,
    ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken,
};

}  // namespace

const CedarRoutine* cedar_shot_mode_table = kShots;

void cedar_player_dying_start() { BackToControl(8); }
void cedar_special_start() {
  wr8(cedar_wram(kWrSpecialReq), 0);
  cedar_player_set_hook(kWrInputHook, cedar_player_move);
}
void cedar_player_morph_unshape() {
  const uint32_t p = cedar_cpu.a1;
  wr8(p + kPlrForm, rd8(p + kPlrForm) & ~4u);
}
void cedar_armour_burst() {}
void cedar_player_clear_start() { wr8(cedar_wram(kWrStageEnd), 255); }
void cedar_player_clear_done() { wr8(cedar_wram(kWrStageEnd), 255); }

}  // namespace cedar_players
