// Stand-in until the player's hit, dying, ladder and special-action
// routines and the shot modes are built: the routines the control chain
// starts, each letting the player go on with his control, and the shot
// table, whose 24 entries all take the shot (result 0) without launching
// anything.
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"

namespace cedar_players {

namespace {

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

void cedar_player_hit_start() { BackToControl(4); }
void cedar_player_dying_start() { BackToControl(8); }
void cedar_special_start() {
  wr8(cedar_wram(kWrSpecialReq), 0);
  cedar_player_set_hook(kWrInputHook, cedar_player_move);
}
void cedar_player_ladder_up_start() {}
void cedar_player_ladder_down_start() {}

}  // namespace cedar_players
