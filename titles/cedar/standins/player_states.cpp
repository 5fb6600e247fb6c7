// Stand-in until the player's special-action routines and the shot modes
// are built: the routines the control chain and the hit start call (the
// special action lets the player go on with his control, the armour
// pieces' burst does nothing), and the shot table, whose 24 entries all
// take the shot (result 0) without launching anything.
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"

namespace cedar_players {

namespace {

void ShotTaken() { set_w(cedar_cpu.d0, 0); }

constexpr CedarRoutine kShots[kShotEntries] = {
    ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken,
    ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken,
    ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken,
};

}  // namespace

const CedarRoutine* cedar_shot_mode_table = kShots;

void cedar_special_start() {
  wr8(cedar_wram(kWrSpecialReq), 0);
  cedar_player_set_hook(kWrInputHook, cedar_player_move);
}
void cedar_armour_burst() {}

}  // namespace cedar_players
