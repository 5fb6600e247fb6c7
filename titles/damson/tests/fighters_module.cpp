// damson_fighters: DAMSON's module with rounds of characters 0 and 4 (or
// 1 and 2) on their own code (fighters_round.h).
#include "platform/module.h"
#include "titles/damson/tests/fighters_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_fighters", damson_fighters_main};
