// Stand-in until the shot modes are built: the shot table, whose 24
// entries all take the shot (result 0) without launching anything.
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

}  // namespace cedar_players
