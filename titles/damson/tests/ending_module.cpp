// damson_ending: the module of ending_round.h.
#include "platform/module.h"
#include "titles/damson/tests/ending_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_ending", damson_ending_main};
