// damson_game: the damson module with a referee for whole runs of the
// one-player game (game_referee.h).
#include "platform/module.h"
#include "titles/damson/tests/game_referee.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_game", damson_game_main};
