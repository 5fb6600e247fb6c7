// Stand-in until CEDAR program III builds the shot modes: the shot table,
// whose 24 entries are all the stand-in hero's shot (result 0).
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/standins/shared.h"

namespace cedar_players {

namespace {

constexpr CedarRoutine ShotTaken = cedar_standin::PlayerShot;

constexpr CedarRoutine kShots[kShotEntries] = {
    ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken,
    ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken,
    ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken, ShotTaken,
};

}  // namespace

const CedarRoutine* cedar_shot_mode_table = kShots;

}  // namespace cedar_players
