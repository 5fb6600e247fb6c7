// damson_stages: DAMSON's module with the stand-in fighters on the stages in
// place of its flow (stages_round.h).
#include "platform/module.h"
#include "titles/damson/tests/stages_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_stages", damson_stages_main};
