// damson_cpu: DAMSON's module with rounds against the computer opponent in
// place of its flow (cpu_round.h).
#include "platform/module.h"
#include "titles/damson/tests/cpu_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_cpu", damson_cpu_main};
