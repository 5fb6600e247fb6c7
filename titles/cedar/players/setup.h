// The player's set-up for a new game or the attract demo, his resets for
// a life (the reset keeps his form, form 0 made 1, and frame set 3; he
// stands at his stage's start place facing +x), the state's first set-up
// (the hooks at the control, the walk step and the movement, the screen
// bounds) and the routine runners (a2 the frame-set block of +18; the
// first clears the frame's input, the second does not). The six the
// program's core calls are its globals (neighbours.h), named here too.
#pragma once

#include <cstdint>

#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/control.h"

namespace cedar_players {

inline constexpr uint32_t kPlrStartObject = 56, kPlrSecondCopy = 57, kPlrEntryWord = 60, kPlrScore = 88;

using ::cedar_player_reset;
using ::cedar_player_reset_full;
using ::cedar_player_routine_run;
using ::cedar_player_routine_run2;
using ::cedar_player_setup;
using ::cedar_player_state_init;
void cedar_player_enter();
void cedar_player_reset_state();

}  // namespace cedar_players
