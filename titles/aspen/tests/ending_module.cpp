// aspen_ending: DAMSON's endings in place of the flow (the module of
// titles/damson/tests/ending_round.h, which says what it runs and prints)
// with aspen's record and configuration.
#include "platform/module.h"
#include "titles/damson/tests/ending_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"aspen_ending", damson_ending_main};
