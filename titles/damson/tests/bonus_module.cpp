// damson_bonus: DAMSON's module with a one-player round on the bonus stage
// in place of its flow (bonus_round.h).
#include "platform/module.h"
#include "titles/damson/tests/bonus_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_bonus", damson_bonus_main};
