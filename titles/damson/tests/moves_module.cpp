// damson_moves: DAMSON's module with a round of two human sides on pad
// scripts in place of its flow (moves_round.h).
#include "platform/module.h"
#include "titles/damson/tests/moves_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_moves", damson_moves_main};
