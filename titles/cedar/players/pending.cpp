// The actions not built yet release the player at once.
#include "titles/cedar/players/mode_actions.h"

void cedar_double_start() { cedar_players::EndUntaken(); }
