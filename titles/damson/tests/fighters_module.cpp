// damson_fighters: DAMSON's module with a round of characters 0 and 4 on
// their own code (fighters_round.h).
#include "platform/module.h"
#include "titles/damson/tests/fighters_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_fighters", damson_fighters_main};
